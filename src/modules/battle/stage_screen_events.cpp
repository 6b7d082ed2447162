/*
 * Turns the notifications of a running fight into counters, banners, sounds and spoken lines.
 * observeEvents registers the handlers and leaves the wave group out for an elite battle. Loot and
 * star progress pass on to _loot and _stars. The enemy counter changes for good into a clock once
 * a time limit is announced, and _isTimeLimitStage then keeps counts away from it. In a score
 * battle the count is also kept in _pveBattleScore, which is reported when the fight ends.
 */
#include <utility>

#include "host/audio/audio.h"
#include "host/ui.h"
#include "modules/battle/stage_screen.h"

namespace velmora {
namespace {

constexpr int kSmallestGroupKill = 5;
constexpr int kCountDownFrom = 4;
constexpr double kBannerMillis = 1500;
constexpr float kClockIconShift = 10;

}  // namespace

void BattleLayer::observeEvents() {
    observe(NotifycationBattleStarInit,
            [this](const StarRules& rules) { _stars.BattleStarInit(rules, _slots.heroCount()); });
    observe(NotifycationBattleHeroSkillDisableALL, [this] { battleHeroSkillDisableAll(); });
    observe(NotifycationBossComing, [this](const std::string& name) { BattleLayerBossComing(name); });
    observe(NotifycationGoldDrop, [this](Amount total) { _loot.BattleLayerGoldGain(total); });
    observe(NotifycationTreasureDrop, [this](const TreasureDrop& drop) { _loot.BattleLayerTreasureGain(drop); });
    observe(NotifycationSurvivorGoldDrop, [this](const SurvivorGoldDrop& drop) {
        _loot.BattleLayerSurvivorGoldGain(drop);
        if (_stars.countSurvivor()) talk("survivorIsEnough");
    });
    if (!_battle.isElite()) observeWaves();
}

/// An elite battle shows none of this.
void BattleLayer::observeWaves() {
    observe(NotifycationDrevokCountUpdate, [this](int count) { battleDrevokCountUpdate(count); });
    observe(NotifycationTimeLimitStage, [this](int seconds) { BattleLayerSetTimeLimitStage(seconds); });
    observe(NotifycationTimeLimitUpdate, [this](int seconds) { BattleLayerTimeLimitUpdate(seconds); });
    observe(NotifycationFinalWave, [this](WaveBanner type) { BattleLayerFinalWave(type); });
    observe(NotifycationMassiveKill, [this](int size) { BattleLayerMassiveKill(size); });
    observe(NotifycationBattleLayerNewDrevokShow, [this](const std::string& name) { BattleLayerNewDrevokShow(name); });
}

void BattleLayer::battleHeroSkillDisableAll() {
    _slots.setNoSkillReady();
    setBattleFuncBtn(false);
    // Empty unless the clock has reached the count-down, so it is tested first.
    if (_countDown) _countDown->removeFromParent();
}

void BattleLayer::battleDrevokCountUpdate(int count) {
    // A count would overwrite the clock, so a timed stage drops it before the score is touched as
    // well.
    if (_isTimeLimitStage) return;
    setText("mBattleLayerDrevokNum", count);
    // The latest count replaces the score and isn't added to it: after 10 and then 25, reportScore
    // sends 25.
    if (_battle.isScoreBattle()) _pveBattleScore = count;
}

void BattleLayer::BattleLayerSetTimeLimitStage(int seconds) {
    auto& icon = getChild<Sprite>("mBattleLayerDrevokNumSprite");
    icon.setFrame("fighting_time.png");
    // The clock stands a little left of the counter; a second notice leaves it there.
    if (!std::exchange(_isTimeLimitStage, true)) icon.setX(icon.position().x - kClockIconShift);
    // Shows the starting time at once, without waiting for the first update.
    BattleLayerTimeLimitUpdate(seconds);
}

void BattleLayer::BattleLayerTimeLimitUpdate(int seconds) {
    // showClock comes first in the test so that the clock is drawn at every update. The count-down
    // needs a value of exactly 4: a clock that went from 5 to 3 would start none.
    if (showClock(seconds) && seconds == kCountDownFrom)
        _countDown = getView().addChild(loadPart("ccb/daojishi.ccbi").root());
}

void BattleLayer::BattleLayerFinalWave(WaveBanner type) const {
    switch (type) {
        case WaveBanner::firstWave: return showBanner("Pve_battle_First_start");
        case WaveBanner::timedStart: return showBanner("Pve_battle_timeCopy_start");
        case WaveBanner::lastTenSeconds: showBanner("Pve_battle_timeCopy_lastTenSec"); return talk("lasttenSec");
        case WaveBanner::lastWave:
            showBanner("PVE_BATTLE_LAST_WAVE_ARLERT");
            use<Audio>().playMusic("sound/music/pve_finalwave.mp3");
            return talk("lastWave");
    }
}

void BattleLayer::BattleLayerMassiveKill(int size) {
    // A group of 4 gets no banner and no line, and doesn't reach the star panel either; a group of
    // 5 gets all three.
    if (size < kSmallestGroupKill) return;
    setText("mBattleLayerKillText", size);
    getChild("mBattleLayerKillLayer").setPosition(_killBannerHome);
    getCbiOwner().play("kill");
    _stars.countGroupKill(size);
    talk("anyGroupKill");
}

void BattleLayer::BattleLayerBossComing(const std::string& name) const {
    using namespace act;
    getChild<Sprite>("mBattleLayerBossHead").setFrame(name + "_head_l.png");
    setLang("mBattleLayerBossName", name);
    Node& banner = getChild("mBattleLayerBossLayer");
    const float width = banner.size().width;
    // The moves are relative, so an earlier run must be stopped and the banner put back at its
    // start, or two boss notices would add their shifts together. At a width of 300 it goes from
    // -300 to 0, waits a second and returns to -300, 1.4 seconds in all.
    banner.stopAllActions();
    banner.setX(-width);
    banner.run(sequence({show(), moveBy(0.2f, {width, 0}), delay(1), moveBy(0.2f, {-width, 0}), hide()}));
    getCbiOwner().play("boss");
    use<Audio>().playEffect("sound/other/boss_appear.mp3");
    talk("BossAppear");
}

void BattleLayer::BattleLayerNewDrevokShow(const std::string& name) {
    if (_battle.BattleHavePassed) return;
    getChild<Button>("mBattleLayerNewDrevokBtn").setFrame(name + "_head_y.png");
    getChild<Sprite>("mBattleLayerImage").setFrame(name + "_head_l.png");
    setLang("mBattleLayerNewName", name);
    setLang("mBattleLayerNewTip", "tip_" + name);
    setLang("mBattleNewFeature", "Feature_" + name);
    showBanner("new_drevok_appear");
    // The button follows 1.5 seconds after the banner is started, and stays until the info panel
    // is opened or closed.
    setTimeout([this] { enableNewDrevokBtn(true); }, kBannerMillis);
}

void BattleLayer::enableNewDrevokBtn(bool on) const { getChild("mBattleLayerNewBtnLayer").setVisible(on); }

void BattleLayer::setBattleNewDrevokInfoShow(bool shown) {
    // Hidden on opening and on closing alike, so the panel can be opened once for each newcomer
    // announced.
    enableNewDrevokBtn(false);
    getChild("mBattleNewDrevokLayer").setVisible(shown);
    // An open panel counts as a pause, so closing it also takes the screen out of the paused
    // state.
    onBattleLayerStatusChange(shown);
}

}  // namespace velmora
