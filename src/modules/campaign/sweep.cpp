/*
 * Lets a player collect the rewards of a mastered stage again without fighting it. setUp decides
 * which controls show. A tap goes through offer, which checks tries and energy and asks for
 * diamonds when no free sweep is left, and then through send, which makes the request. The counts
 * are read afresh from the player's data at each step, so the buttons must be refreshed once a
 * reply has changed them.
 */
#include "modules/campaign/sweep.h"

#include <fmt/core.h>

#include "components/buy_energy_alert.h"
#include "components/shortage_popups.h"
#include "components/system_popups.h"
#include "data/activities/welfare_week_model.h"
#include "data/lookups.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "modules/campaign/stage_panel.h"
#include "modules/campaign/sweep_result.h"

namespace velmora {
namespace {

bool welfareWeekRuns() { return !use<WelfareWeekModel>().checkActivityExpire(); }

bool hasWelfare() { return use<WelfareWeekModel>().hasWelfare(); }

// Either a high enough VIP level or the welfare benefit is enough for a single sweep; larger
// batches have a VIP level of their own.
bool maySweep() { return userVipData().vip >= SweepRequest::kVipLevel || hasWelfare(); }

void refuse(std::string_view key) { CommonNote(Util::getLan(key), NoteType::unique); }

}  // namespace

void Sweep::setUp() {
    for (const char* outlet : {"mDescFreeFarm", "mFreeFarmCount", "button2"}) {
        _panel.getChild(outlet).setVisible(maySweep());
    }
    const PassPtr record = PveData::pveOpened(_stage.id);
    // The record is null for a stage that is not opened, so it is tested before its state and
    // stars are read.
    const bool mastered = record && record->state == PVE_STAGE_STATE_FINISH && record->star >= kStarsPerStage;
    const bool offered = mastered && _arg.stageType != STATE_TYPE_DAILY_TASK;
    _panel.getChild("mFarmLayer").setVisible(offered);
    _panel.getChild("mWelfareTipLabel").setVisible(hasWelfare());
    refreshSaodangTimes();
}

void Sweep::refreshSaodangTimes() {
    const int tries = triesLeft();
    _panel.setText("mFreeFarmCount", PveData::freeSweepsLeft());
    // Shows the number that a tap on the same button would send, since both take it from
    // FarmMultiNum.
    _panel.setLang("button2", tries > 0 ? "Pvepass_Button_FarmN" : "Desc_CantFarm", FarmMultiNum());
    _panel.setText("mRemainEnterCount", fmt::format("{}/{}", tries, PveData::ELITE_SWEEP_COUNT));
    _panel.getChild("button3").setVisible(tries == 0);
}

int Sweep::triesLeft() const {
    if (!PveData::isElitePve(&_stage)) return PveData::NORMAL_SWEEP_COUNT;
    return std::max(PveData::ELITE_SWEEP_COUNT - GetSpePassById(_stage.id).num, 0);
}

int Sweep::FarmMultiNum() const {
    // With 3 tries and 2 free sweeps the batch is 2, all free; with 3 tries and no free sweep it
    // is 3, all paid.
    const int free = PveData::freeSweepsLeft();
    return free > 0 ? std::min(triesLeft(), free) : triesLeft();
}

void Sweep::onSaodangClicked() {
    if (!maySweep()) return refuse("Desc_FarmVipNeed");
    offer(1);
}

void Sweep::onSaodangMultiClicked() {
    const int times = FarmMultiNum();
    if (times > 1 && userVipData().vip < SweepRequest::kBatchVipLevel) return refuse("Desc_MultiFarmVipNeed");
    offer(times);
}

void Sweep::offer(int times) {
    // The tries come first, because a batch of 0 would pass the energy check below.
    if (triesLeft() == 0) return refuse("Desc_FarmNoCount");
    if (use<PlayerData>().getEnergy() < _stage.energy * times) return BuyEnergyAlert();
    if (PveData::freeSweepsLeft() > 0) return send(times);
    createPopupExt3({.title = Util::getLan("Pvepass_Button_FarmOne"),
                     .content = Util::getLan("Desc_FarmNoFree"),
                     .onEnough =
                         [this, panel = _panel.owner(), times] {
                             // The popup may be answered after the panel has closed, and this
                             // object works on that panel, so its life is checked first.
                             if (panel.alive()) send(times);
                         },
                     .onInsufficient = [] { DiamondNeedPopup(BattleInfoLayerExit); },
                     .propID = CASH_PROP_ID,
                     .needed = times * SweepRequest::kDiamonds,
                     .owned = use<PlayerData>().getCash()});
}

void Sweep::send(int times) {
    // The reply comes with the progress from before the sweeps, which the result needs as the
    // start of its count.
    const auto swept = [this, times](const SweepRequest::Reply& reply, PlayerProgress before) {
        ShowFarmResultInfo(_panel.getView(), {&_stage, times, reply, before, welfareWeekRuns()}, _arg.priority);
        refreshSaodangTimes();
    };
    PveData::requestSweep(_stage, times, {_panel.owner(), swept});
}

}  // namespace velmora
