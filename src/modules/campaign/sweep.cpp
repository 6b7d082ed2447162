#include "modules/campaign/sweep.h"

#include <fmt/core.h>

#include "components/buy_energy_alert.h"
#include "components/shortage_popups.h"
#include "components/system_popups.h"
#include "core/global_events.h"
#include "data/activities/welfare_week_model.h"
#include "data/game_clock.h"
#include "data/lookups.h"
#include "data/player_data.h"
#include "data/pve_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/rewards.h"
#include "modules/campaign/stage_panel.h"
#include "modules/campaign/sweep_result.h"

namespace velmora {
namespace {

bool welfareWeekRuns() { return !use<WelfareWeekModel>().checkActivityExpire(); }

bool hasWelfare() { return use<WelfareWeekModel>().hasWelfare(); }

bool maySweep() { return userVipData().vip >= SweepRequest::kVipLevel || hasWelfare(); }

int freeSweepsLeft() { return std::max(userVipData().fast_battle_num - use<PlayerData>().getPveAutomatic(), 0); }

void refuse(std::string_view key) { CommonNote(Util::getLan(key), NoteType::unique); }

void PvepassFarmCallback(const PassConfig& stage, int times, int questType, const SweepRequest::Reply& reply) {
    // First, with what the result will show, so that a damaged reply changes nothing.
    for (const SweepRequest::Drops& drops : reply.prop_view) {
        for (const PropAmount& drop : drops.prop) gameData().requireProp(drop.prop_id);
    }
    CommonAddProp(reply.prop_info);
    auto& player = use<PlayerData>();
    UpdateTask(questType, times);
    if (questType == TASK_TYPE_ELITE_PVE_BATTLE) UpdateTask(TASK_TYPE_NORMAL_PASS, times);
    use<GameClock>().SetUserEnergy(reply.energy, reply.server_time, reply.energy_time);
    if (PveData::isElitePve(&stage)) GetSpePassById(stage.id).num += times;
    if (freeSweepsLeft() == 0) {
        player.updateCash(-times * SweepRequest::kDiamonds);
    } else {
        player.setPveAutomatic(player.getPveAutomatic() + times);
    }
    userData().exp = reply.user_info.exp;
    use<GameClock>().GainLevels(reply.user_info.levelup, reply.user_info.level);
}

}  // namespace

void Sweep::setUp() {
    for (const char* outlet : {"mDescFreeFarm", "mFreeFarmCount", "button2"}) {
        _panel.getChild(outlet).setVisible(maySweep());
    }
    const PassPtr record = PveData::pveOpened(_stage.id);
    const bool mastered = record && record->state == PVE_STAGE_STATE_FINISH && record->star >= kStarsPerStage;
    const bool offered = mastered && _arg.stageType != STATE_TYPE_DAILY_TASK;
    _panel.getChild("mFarmLayer").setVisible(offered);
    _panel.getChild("mWelfareTipLabel").setVisible(hasWelfare());
    refreshSaodangTimes();
}

void Sweep::refreshSaodangTimes() {
    const int tries = triesLeft();
    _panel.setText("mFreeFarmCount", freeSweepsLeft());
    _panel.setLang("button2", tries > 0 ? "Pvepass_Button_FarmN" : "Desc_CantFarm", FarmMultiNum());
    _panel.setText("mRemainEnterCount", fmt::format("{}/{}", tries, PveData::ELITE_SWEEP_COUNT));
    _panel.getChild("button3").setVisible(tries == 0);
}

int Sweep::triesLeft() const {
    if (!PveData::isElitePve(&_stage)) return PveData::NORMAL_SWEEP_COUNT;
    return std::max(PveData::ELITE_SWEEP_COUNT - GetSpePassById(_stage.id).num, 0);
}

int Sweep::FarmMultiNum() const { return freeSweepsLeft() > 0 ? std::min(triesLeft(), freeSweepsLeft()) : triesLeft(); }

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
    if (triesLeft() == 0) return refuse("Desc_FarmNoCount");
    if (use<PlayerData>().getEnergy() < _stage.energy * times) return BuyEnergyAlert();
    if (freeSweepsLeft() > 0) return send(times);
    createPopupExt3({.title = Util::getLan("Pvepass_Button_FarmOne"),
                     .content = Util::getLan("Desc_FarmNoFree"),
                     .onEnough =
                         [this, panel = _panel.owner(), times] {
                             if (panel.alive()) send(times);
                         },
                     .onInsufficient = [] { DiamondNeedPopup(BattleInfoLayerExit); },
                     .propID = CASH_PROP_ID,
                     .needed = times * SweepRequest::kDiamonds,
                     .owned = use<PlayerData>().getCash()});
}

/// The quest follows the stage's own kind, as it does on the server, whatever the opener of the panel called it.
void Sweep::send(int times) {
    const int questType = PveData::isElitePve(&_stage) ? TASK_TYPE_ELITE_PVE_BATTLE : TASK_TYPE_NORMAL_PASS;
    const auto swept = [=, this, panel = _panel.owner(), &stage = _stage](const SweepRequest::Reply& reply) {
        const PlayerProgress before{userData().level, userData().exp};
        PvepassFarmCallback(stage, times, questType, reply);
        if (panel.alive()) {
            ShowFarmResultInfo(_panel.getView(), {&stage, times, reply, before, welfareWeekRuns()}, _arg.priority);
            refreshSaodangTimes();
        }
        globalDispatcher().send(sweep_success);
    };
    sendAndApply(PackQuestRequest(SweepRequest{_stage.id, times}, questType), swept);
}

}  // namespace velmora
