/*
 * Looks up the price of the next energy purchase and carries the purchase out. An accepted reply
 * updates the day's count, the diamonds and the energy before the caller's callback runs; a
 * refusal changes nothing but still reports false.
 */
#include "data/energy_purchase.h"

#include "core/toast.h"
#include "core/util.h"
#include "data/game_clock.h"
#include "data/player_data.h"
#include "data/static_data.h"
#include "host/audio/audio.h"
#include "link/requests.h"
#include "rules/api/home.h"

namespace velmora {

std::optional<Amount> nextEnergyPrice() {
    // Rows go by the number of the purchase: after two today, row 3 is read.
    const ConsumeConfig* prices = ConsumeData::getCfgData(userData().limit.buy_energy + 1);
    return prices ? std::optional(prices->energy) : std::nullopt;
}

bool requestBuyEnergy(Amount price, Callback<bool> done) {
    return sendRequestToServerPost(BuyEnergyRequest{}, [price, done](const ReplyTo<BuyEnergyRequest>& reply) {
        if (reply.ok()) {
            // The price of the purchase that the server counted: its day may have turned before ours.
            const ConsumeConfig* charged = ConsumeData::getCfgData(reply.data.buy_energy);
            userData().limit.buy_energy = reply.data.buy_energy;
            // Falls back to the price the caller passed when the table has no row for that count.
            use<PlayerData>().updateCash(-(charged ? charged->energy : price));
            use<GameClock>().EnergyChange(kEnergyPerPurchase);
            CommonNote(Util::getLan("EL_BUY_SUC"));
            use<Audio>().playEffect("sound/other/success1.mp3");
        }
        done(reply.ok());
    });
}

}  // namespace velmora
