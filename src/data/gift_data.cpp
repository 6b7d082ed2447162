/*
 * Books claimed gifts in the player's record as their replies arrive. Weekly claims first store
 * the status there, then credit the items, call back, and last tell the sign-in model, which holds
 * the second copy. VIP gifts and exchanges check the rewards before they change anything, so a
 * reply that fails the check takes no diamonds or materials.
 */
#include "data/gift_data.h"

#include "core/user_data.h"
#include "data/activities/sign_in_model.h"
#include "data/player_data.h"
#include "data/replies.h"
#include "data/rewards.h"
#include "data/ware_house_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr int kClaimedOnce = 1;
constexpr int kClaimedDouble = 2;

// Changes nothing for a null reward or for a status other than the two claimed ones, so an
// unexpected value can't overwrite what the record holds.
void keepStatus(SignInReward* reward, int status) {
    if (reward && (status == kClaimedOnce || status == kClaimedDouble)) reward->status = status;
}

}  // namespace

bool GiftData::requestWeekAward(int day, Callback<const SignInClaim&> callback) {
    // The request carries no day: `day` just picks the entry and the row that take the status.
    return sendAndApply(WeekAwardRequest{}, [day, callback](const SignInClaim& claim) {
        if (auto& week = userData().week) keepStatus(atPosition(week->week_list, day), claim.status);
        CommonAddProp(claim.prop);
        // The claimer hears of its reward before the rows change.
        callback(claim);
        use<SignInModel>().weekClaimed(day, claim.status);
    });
}

bool GiftData::requestWeekExtra(Callback<const SignInClaim&> callback) {
    return sendAndApply(WeekExtraRequest{}, [callback](const SignInClaim& claim) {
        // The record may hold no week at all; the items are credited even then.
        if (auto& week = userData().week) keepStatus(&week->extra_gift, claim.status);
        CommonAddProp(claim.prop);
        callback(claim);
        use<SignInModel>().weekClaimed(SignInModel::kBonusRow, claim.status);
    });
}

bool GiftData::requestVipGift(int level, Callback<> callback) {
    return sendAndApply(VipGiftRequest{level}, [level, callback](const VipGiftRequest::Reply& reply) {
        requireKnownRewards(reply.prop);
        // Marks this level's gift as taken in the player's own list.
        userData().vip_gift.push_back(level);
        use<PlayerData>().updateCash(-reply.cash);
        CommonAddProp(reply.prop);
        callback();
    });
}

bool GiftData::requestExchange(const std::string& id, const std::vector<PropCount>& materials, Callback<> callback) {
    return sendAndApply(ExchangeGetRequest{id, 1}, [materials, callback](const ExchangeGetRequest::Reply& reply) {
        requireKnownRewards(reply.prop);
        // The materials go first: the gains carry their new totals, which may be of a material too.
        for (const auto& [propId, num] : materials) use<WareHouseData>().updateUserPropCountByCfgId(propId, -num);
        CommonAddProp(reply.prop);
        callback();
    });
}

}  // namespace velmora
