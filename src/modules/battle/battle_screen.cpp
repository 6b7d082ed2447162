/*
 * Turns the notifications of a running fight into slots, banners, cut-ins and sounds, and posts
 * the player's commands back the same way. Derived screens supply the looks, the buttons and what
 * a win or loss does. A fight goes from _initUI through start to battleWin or battleLost, and
 * battleFinishLayerCreate then fills _overlay, which marks it as over. Speed and pause act on the
 * global Scheduler and Director, so they outlive the screen unless endFight undoes them.
 */
#include "modules/battle/battle_screen.h"

#include <fmt/core.h>

#include "base/random.h"
#include "core/layout_parts.h"
#include "core/routes/guide.h"
#include "core/routes/home.h"
#include "core/routes/session.h"
#include "core/screen_switch.h"
#include "core/toast.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "host/audio/audio.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr int kLinesPerEvent = 10;
constexpr int kDoubleSpeedLevel = 8;
constexpr int kTripleSpeedVip = 5;
constexpr int kWarningSeconds = 10;
constexpr Id kDefaultMusicCity = 1003;
constexpr double kMoveInMillis = 1000;
constexpr float kTopBarClearance = 20;
constexpr float kSkillNameX = 280;

// VIP is tested first, so VIP 5 gives triple speed even at user level 1, while level 8 without it
// gives double.
int highestSpeed() {
    if (userVipData().vip >= kTripleSpeedVip) return 3;
    return userData().level >= kDoubleSpeedLevel ? 2 : 1;
}

// Other states stay silent. The path is built from kind, name and state, as in
// sound/hero/NAME_attack.mp3, so each actor needs files named that way.
void playActorSound(const ActorState& actor) {
    if (actor.StateName != "attack" && actor.StateName != "dead") return;
    use<Audio>().playEffect(fmt::format("sound/{}/{}_{}.mp3", actor.ActorType == ActorKind::hero ? "hero" : "drevok",
                                        actor.ActorName, actor.StateName));
}

// Without the reset of time scale and director, a fight left at triple speed or in a pause would
// leave the next screen fast or frozen. Both _onDestroy and clearBattle call this, so every step
// has to bear being repeated.
void endFight() {
    sceneLayer(BATTLE_LAYER_TAG).removeAllChildren();
    sceneLayer(EFFECT_LAYER_TAG).removeAllChildren();
    PurgeAllCachedData();
    use<Scheduler>().setTimeScale(1);
    use<Director>().resume();
    use<Audio>().stopMusic();
}

}  // namespace

// rememberedSpeed is kept as a reference and written by cycleSpeed, so the variable must outlive
// the screen.
BattleScreen::BattleScreen(const std::string& name, ExitFunc exit, int& rememberedSpeed)
    : DrevokUIBase(name, {.ccbiPath = "ccb/" + name + ".ccbi", .exit = exit}),
      _slots(getCbiOwner(), "m" + name),
      _rememberedSpeed(rememberedSpeed) {}

void BattleScreen::_initUI() {
    const Size window = winSize();
    Node& cover = getView().addChild(makeNode<Node>(window), 0, kCutInCoverTag);
    cover.setAnchor({0.5F, 0.5F});
    cover.setPosition(window.width / 2, window.height / 2);
    cover.setVisible(false);
    // Puts the bar out of sight at once; start later slides it back by the same distance.
    slideTopBar(0, 1);
    // The remembered speed is capped by what the player may use now: 3 becomes 2 when only double
    // speed is open. The remembered value itself is left as it was.
    applySpeed(std::min(_rememberedSpeed, highestSpeed()));
    setScheduleCallback([this] { watchPause(); }, 0);
    observeFight();
}

void BattleScreen::_onDestroy() { endFight(); }

void BattleScreen::observeFight() {
    observe(NotifycationIconTableInit,
            [this](const HeroIcon& hero) { _slots.iconTableInit(hero, lookOf(hero.actorId)); });
    observe(UpdateSpProgressBar, [this](const std::vector<HeroBars>& bars) { _slots.updateSpProgressBar(bars); });
    observe(NotifycationBattleHeroSkillEnable, [this](int hero) {
        if (Button* button = _slots.setSkillReady(hero, true)) onSkillReady(*button);
    });
    observe(NotifycationBattleHeroSkillDisable, [this](int hero) { _slots.setSkillReady(hero, false); });
    observe(NotifycationBattleHeroDead, [this](int hero) {
        _slots.battleHeroDead(hero);
        onHeroDead();
        talk("heroDie");
    });
    observe(BattleSwallowEffectBegin, [this](const SkillCutIn& cutIn) { showCutIn(cutIn); });
    observe(BattleSwallowEffectEnd, [this] { layoutPart(getView(), kCutInCoverTag).setVisible(false); });
    observe(NotifycationActorStateChange, playActorSound);
    observe(NotifycationPlaySoundEffect,
            [](const std::string& file) { use<Audio>().playMusic("sound/music/" + file, false); });
    observe(NotifycationBattleAutoStartNow, [this] { start(); });
    observe(NotifycationBattleWin, [this](int stars) { battleWin(stars); });
    observe(NotifycationBattleLost, [this] { battleLost(); });
    observe(NotifycationPlayerCancelExitGame, [this] { resume(); });
    observe(NotifycationBattleExitBySDK, getParam().exit);
}

// Runs when the fight announces its start, and not when the screen opens. Until then the level
// badges stay on the slots and the top bar stays hidden.
void BattleScreen::start() {
    use<NotificationCenter>().post(NotifycationSetBattleState, BattleState::run);
    _slots.removeLevelBadges();
    slideTopBar(0.3f, -1);
    use<Audio>().playEffect("sound/other/pve_start.mp3");
    onBattleStart();
    talk("start");
    FinishOverlay::readyVictory(getView());
}

// Moves are relative, so a call with 1 must be matched by one with -1. A bar 80 high travels 100
// each way, clearance included.
void BattleScreen::slideTopBar(float seconds, float direction) const {
    const Point way{0, direction * (own("TopBar").size().height + kTopBarClearance)};
    for (Node* node : {&own("TopBar"), &getChild("mBattlePauseBtn"), &getChild("mBattleSpeedUpBtn")}) {
        node->run(act::moveBy(seconds, way));
    }
}

// Picks a line from 0 to 9, giving keys such as bullshit_start_7, so each event needs ten texts.
void BattleScreen::talk(std::string_view event) {
    const int line = use<Random>().between(0, kLinesPerEvent - 1);
    use<NotificationCenter>().post(NotifycationBattleTalkBullShit, fmt::format("bullshit_{}_{}", event, line));
}

void BattleScreen::showBanner(std::string_view key) const {
    using namespace act;
    setLang("mBattleFinalLabel", key);
    Node& banner = getChild("mBattleFinalWave");
    const float width = banner.parent()->size().width;
    // A banner may still be sliding. Stopping it and setting x anew keeps the relative moves from
    // adding up: in a parent 800 wide, x goes from 1200 to 400, rests a second, then ends at -400.
    banner.stopAllActions();
    banner.setX(1.5f * width);
    banner.run(sequence({show(), moveBy(0.25f, {-width, 0}), delay(1), moveBy(0.25f, {-width, 0}), hide()}));
}

bool BattleScreen::showClock(int seconds) const {
    auto& clock = own<Label>("DrevokNum");
    const std::string text = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    // Comparing the text lets callers ask as often as they like. Each second acts once; otherwise
    // the banner and the ticking would start over on every call.
    if (clock.text() == text) return false;
    if (seconds == kWarningSeconds) {
        showBanner("Pve_battle_timeCopy_lastTenSec");
        talk("lasttenSec");
    } else if (seconds < kWarningSeconds) {
        clock.stopAllActions();
        clock.run(act::sequence({act::scaleTo(0.15f, 1), act::scaleTo(0.15f, 0.8f)}));
        use<Audio>().playEffect("sound/other/count.mp3");
    }
    clock.setText(text);
    return true;
}

void BattleScreen::showCutIn(const SkillCutIn& cutIn) const {
    using namespace act;
    // The cover is hidden again by BattleSwallowEffectEnd, not by the animation below.
    layoutPart(getView(), kCutInCoverTag).setVisible(true);
    const bool enemy = cutIn.isEnenmyHero;
    Node& panel = own(enemy ? "EnemyHeroLayer" : "HeroLayer");
    own<Sprite>(enemy ? "EnemyHeroStand" : "HeroStand").setFrame(cutIn.heroName + "_head_new.png");
    const float width = panel.size().width;
    // The sign chooses the window edge. With a panel 300 wide in a window of 960, the player's
    // slides from 1260 to 960 and the enemy's from -300 to 0; both then go back the way they came.
    const float outwards = enemy ? -width : width;
    panel.stopAllActions();
    panel.setX(enemy ? outwards : winSize().width + outwards);
    panel.run(sequence({show(), moveBy(0.12f, {-outwards, 0}), delay(1), moveBy(0.12f, {outwards, 0}), hide()}));

    auto& skill = getChild<Label>(enemy ? "mBattleEnemySkillName" : "mBattleSkillName");
    skill.setText(Util::getLan(cutIn.skillName));
    skill.stopAllActions();
    skill.setX(2 * outwards);
    // The delay equals the panel's slide-in time, so the name starts moving once the panel has
    // arrived.
    skill.run(sequence({delay(0.12f), moveTo(0.15f, {kSkillNameX, skill.position().y})}));
    use<Audio>().playEffect("sound/hero/charge.mp3");
}

// A hero that the player does not have gets a default look instead of failing.
HeroLook BattleScreen::ownedLook(Id heroId, int squadType) {
    const HeroPtr hero = use<HeroData>().getHeroById(heroId);
    if (!hero) return {};
    return {hero->quality, hero->level, hero->star, SquadData::getPosByHeroId(heroId, squadType).has_value()};
}

// The result is keyed by hero id. Entries with a zero position or id are skipped, and if an id
// occurs twice, the later position stands.
BattlePositions BattleScreen::positionsOf(const std::vector<StationedHero>& squad) {
    BattlePositions positions;
    for (const auto& [pos, id] : squad) {
        if (pos != 0 && id != 0) positions[id] = pos;
    }
    return positions;
}

void BattleScreen::playBattleMusic(Id cityId) {
    use<Audio>().playMusic(fmt::format("sound/music/{}_battle_bgm.mp3", cityId == 0 ? kDefaultMusicCity : cityId));
}

// The button's tag is all that tells the fight whose skill to use, so it must be set before the
// button can be tapped.
void BattleScreen::castSkill(const Button& button) {
    auto& centre = use<NotificationCenter>();
    // The guide holds the first battle until the skill that it points at is tapped.
    if (use<GuideRoutes>().getCurGuideIndexGL() < GUIDE_SECOND)
        centre.post(NotifycationSetBattleState, BattleState::run);
    centre.post(NotifycationSetBattleHeroSkill, button.tag());
}

void BattleScreen::moveHeroesIn() { use<NotificationCenter>().post(NotifycationBattleHeroMoveIn); }

void BattleScreen::moveHeroesInSoon() { setTimeout(moveHeroesIn, kMoveInMillis); }

// Scales the whole scheduler, and leaves the remembered speed alone so that _initUI can apply a
// capped value without overwriting the player's choice.
void BattleScreen::applySpeed(int speed) {
    _speed = speed;
    use<Scheduler>().setTimeScale(static_cast<float>(speed));
    getChild<Button>("mBattleSpeedUpBtn").setFrame(fmt::format("fighting_x{}.png", speed));
}

// At the highest speed the next tap returns to 1, with a note on what would unlock more. With
// double speed open the order is 1, 2, note and 1; with triple speed it is 1, 2, 3, 1 without a
// note.
void BattleScreen::cycleSpeed() {
    const int highest = highestSpeed();
    if (_speed == highest && highest < 3) {
        CommonNote(Util::getLan(highest == 1 ? "Pve_battle_speedup_need_level" : "Pve_battle_speedup_need_vip_lvl"),
                   NoteType::unique);
    }
    _rememberedSpeed = _speed < highest ? _speed + 1 : 1;
    applySpeed(_rememberedSpeed);
}

void BattleScreen::setBattleFuncBtn(bool on) const {
    for (const std::string_view button : functionButtons()) getChild<Button>(button).setEnabled(on);
}

void BattleScreen::setBattleStatusBtn(bool shown) const { getChild("mBattleStatusLayer").setVisible(shown); }

void BattleScreen::onBattleLayerStatusChange(bool paused) {
    paused ? use<Director>().pause() : use<Director>().resume();
    _paused = paused;
    _slots.setBattleHeroSkillEnable(!paused);
    setBattleFuncBtn(!paused);
}

void BattleScreen::pause() {
    onBattleLayerStatusChange(true);
    setBattleStatusBtn(true);
}

// Once the fight is over this must do nothing, or it would switch the function buttons back on
// that battleFinishLayerCreate has switched off.
void BattleScreen::resume() {
    if (isOver()) return;
    onBattleLayerStatusChange(false);
    setBattleStatusBtn(false);
}

/// Timers stand still in a pause, so this runs only when something else has resumed the director.
void BattleScreen::watchPause() {
    // The exchange clears the flag in the same step, so the skills are enabled once per pause.
    // After an ordinary resume the flag is already false and nothing happens.
    if (std::exchange(_paused, false)) _slots.setBattleHeroSkillEnable(true);
}

FinishOverlay& BattleScreen::battleFinishLayerCreate(std::function<void()> finishStep) {
    setBattleFuncBtn(false);
    setBattleStatusBtn(false);
    getChild("mHeroSlots").run(act::fadeOut(0.3f));
    use<GuideRoutes>().removeNewFuncGuidePointer();
    // From here on isOver is true. The returned reference points into _overlay and is valid only
    // as long as the screen.
    return _overlay.emplace(getView(), std::move(finishStep));
}

void clearBattle() {
    ClearUILayer();
    endFight();
}

// A default ScreenRecord stands for the home screen.
ScreenRecord orHome(const ScreenRecord& screen) { return screen.available() ? screen : ScreenRecord(); }

void pushOverHome(ExitFunc battleExit, const ScreenRecord& screen) {
    use<DialogManager>().popupUI({battleExit, use<HomeRoutes>().MainLayer.enter}, screen);
}

}  // namespace velmora
