#pragma once

#include "modules/battle/battle_context.h"
#include "modules/battle/battle_screen.h"
#include "modules/battle/loot_counters.h"
#include "modules/battle/star_panel.h"

namespace velmora {

struct PassConfig;

/// The screen of every fight against the undead. Its controls and guide steps are in stage_screen.cpp, its answers
/// to the fight's events in stage_screen_events.cpp, and its end in stage_screen_outcome.cpp.
class BattleLayer : public BattleScreen {
public:
    BattleLayer();

private:
    void _addListeners() override;
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    HeroLook lookOf(Id heroId) const override;
    std::vector<std::string_view> functionButtons() const override;
    void onBattleStart() override;
    void onSkillReady(Button& button) override;
    void onHeroDead() override { _stars.countDeath(); }
    void onBattleLayerStatusChange(bool paused) override;
    static void battleSkillBtnClick(const Button& button);
    void onBattleSpeedUpClick();
    void onBattleAutoFightClicked();
    void showAutoFight();
    void BattleLayerGuideUpdate();
    void pointAtSkill(std::string_view outlet);

    void observeEvents();
    void observeWaves();
    void battleHeroSkillDisableAll();
    void battleDrevokCountUpdate(int count);
    void BattleLayerSetTimeLimitStage(int seconds);
    void BattleLayerTimeLimitUpdate(int seconds);
    void BattleLayerFinalWave(WaveBanner type) const;
    void BattleLayerMassiveKill(int size);
    void BattleLayerBossComing(const std::string& name) const;
    void BattleLayerNewDrevokShow(const std::string& name);
    void enableNewDrevokBtn(bool on) const;
    void setBattleNewDrevokInfoShow(bool shown);

    void battleWin(int stars) override;
    void battleLost() override;
    void onVictoryLightTurned();
    void battleSendFinishRequest();
    void BattleWinCallBack(const CombatResult& result);
    void battleLostAnimFinish();
    void onBattleLayerExitClick();
    void reportScore() const;
    void returnToEntry();

    StageBattleContext& _battle = use<StageBattleContext>();
    const PassConfig& _stage;
    StarPanel _stars{getCbiOwner()};
    LootCounters _loot{getCbiOwner()};
    Point _killBannerHome;
    Handle<> _countDown;
    bool _isTimeLimitStage = false;
    int _pveBattleScore = 0;

    bool _lightTurned = false;
    /// From the sending of the report until it is accepted for good, or its refusal has been read.
    bool _reported = false;
    bool _leaving = false;
};

void BattleLayerEnter();
void BattleLayerExit();

/// The screen that the latest stage battle was entered from.
ScreenRecord stageEntryScreen();

}  // namespace velmora
