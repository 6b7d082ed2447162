/*
 * Runs the exploration game's screen: a drag slides the field under a reticle that stays
 * mid-window, and shots and bombs go to the server, whose replies decide what happens on the
 * field. openExplore loads the field into the shared ExploreGame before the screen opens, because
 * _initUI builds its creatures from that state. Two gates guard the main controls: a flag that the
 * bomb closes, and a count of running cooldown dials. Controls come back only when both are clear,
 * so code that closes a gate must also see to its reopening.
 */
#include "modules/recruit/explore_screen.h"

#include <fmt/format.h>

#include "components/item_alerts.h"
#include "components/new_hero_reveal.h"
#include "components/particle_effects.h"
#include "components/shortage_popups.h"
#include "components/system_popups.h"
#include "components/tips_bubble.h"
#include "core/game_tables.h"
#include "core/logger.h"
#include "core/node_effects.h"
#include "core/routes/guide.h"
#include "core/routes/open.h"
#include "core/routes/recruit.h"
#include "core/system_timer.h"
#include "data/explore_data.h"
#include "data/game_clock.h"
#include "data/lookups.h"
#include "data/player_data.h"
#include "data/prop_info.h"
#include "data/recruit_data.h"
#include "data/red_notice_manager.h"
#include "host/audio/audio.h"
#include "host/gfx/art.h"
#include "link/requests.h"
#include "modules/recruit/explore_layer.h"

namespace velmora {
namespace {

constexpr Id kHelpDialogue = 2020;
constexpr float kShootDialSeconds = 2;
constexpr float kRayDialSeconds = 7;
constexpr int kPadPriority = MIDLAYER_PRIORITY + 6;
constexpr int kFireButtonPriority = MIDLAYER_PRIORITY + 5;
constexpr int kHelpPriority = MIDLAYER_PRIORITY + 2;
constexpr int kDialZ = 100;
constexpr const char* kControls[] = {"mELShootBtn", "mELRayBtn", "mELExitBtn", "mELHelpBtn"};

/// The shell's name, description or source.
std::string shellText(std::optional<std::string> (*key)(Id)) { return Util::getLan(key(BULLET_PROP_ID).value_or("")); }

// A plain function, so that the same pointer can be registered with the system timer and
// unregistered later. It looks the screen up on each call and does nothing when none is open.
void DecCountDownTimerEL() {
    if (ExploreLayer* game = liveExplore()) game->DecCountDownTimerEL();
}

void updateBulletNum() {
    if (ExploreLayer* game = liveExplore()) game->updateBulletNum();
}

/// What a shot's reply does to the field, once the player's side is booked.
void strikeTarget(ExploreLayer& screen, Id targetId, const ShootReply& reply, int damage) {
    ExploreGame& game = use<ExploreGame>();
    Drevok* target = game.find(targetId);
    // The reply comes later than the shot, so the creature is looked up afresh by id. If it has
    // gone or is already dying by then, the hit is dropped.
    if (!target || target->dying) return;
    target->hp -= damage;
    // Health may fall below zero, the bar may not: 30 of 100 less 50 leaves -20, which shows as 0.
    if (ProgressBar* bar = target->hpBar.get()) bar->setPercentage(std::max(0.0f, 100.0f * target->hp / target->hpMax));
    // A kill needs both spent health and a successor in the reply. Without a successor the
    // creature keeps standing and can be hit again.
    if (target->hp > 0 || reply.drevok.empty()) return;
    // Marked before the animation starts, so that a further reply for the same creature stops at
    // the check above.
    target->dying = true;
    target->replacement = reply.drevok.front();
    target->replacementCountdown = reply.countdown;
    // The walk must stop before the death animation begins; stopping all actions afterwards would
    // cut the death off too.
    if (Sprite* sprite = target->DSprite.get()) sprite->stopAllActions();
    screen.playShootDeadAnimationEL(targetId);
    if (!reply.prop.empty()) {
        use<Audio>().playEffect("sound/other/exploration_items1.mp3");
        screen.playPropJumpOutAnimationEL(reply.prop.front().prop_id, reply.prop.front().num);
    }
    game.CUR_DREVOK_ID.reset();
}

void buyBullets(Id /*id*/, Amount count, Amount /*price*/) { ExploreData::requestBuyBullets(count); }

}  // namespace

// Null when the screen is not open, so callers test the result.
ExploreLayer* liveExplore() { return findScreen<ExploreLayer>(); }

ExploreLayer::ExploreLayer()
    : DrevokUIBase("ExploreLayer", {.ccbiPath = "ccb/ExploreLayer.ccbi", .exit = ExploreLayerExit}),
      _game(use<ExploreGame>()) {}

void ExploreLayer::_addListeners() {
    addListener("onExploreLayerShootBtnClicked", [this] { onShoot(); });
    addListener("onExploreLayerRayBtnClicked", [this] { onRay(); });
    addListener("onExploreLayerExitBtnClicked", [] { switchToScreen({}); });
    addListener("onExploreLayerHelpBtnClicked", [this] { onHelp(); });
    addListener("onExplorePropLayerExitBtnClicked", [this] {
        // The panel is hidden first, then its rewards are cleared away, so they are not seen
        // vanishing one by one.
        setTenRewardLayerVisible(false);
        cleanAllTenRewardResourceEL();
    });
    addListener("onExploreLayerTestBtnClicked", [this] { playTenRewardEffect(); });
}

void ExploreLayer::_initUI() {
    use<GameClock>().addCareRefreshFunc(owner(), velmora::updateBulletNum);
    // Comes before the creatures are made and before any drag, since it sets the bounds and the
    // shell count that the rest of the screen reads.
    ExploreLayerInit();
    ResetActionRed(NotificationAction::EXPLORE_RESET);
    createTitleMapBatchEL();
    // Reads the table as it stands in the shared state; it must have been filled before the screen
    // opened.
    for (const DrevokEntry& entry : _game.dummy_table) createNewDrevokEL(entry, _game.BOSS_DIS_CT_COUNT_EL);
    setScheduleCallback([this] { UpdateEL(); }, 0);

    auto fixedCross = makeNode<Sprite>("make_add.png");
    fixedCross->setScale(0.5f);
    fixedCross->setPosition(touchLayer().size().width / 2, touchLayer().size().height / 2);
    touchLayer().addChild(fixedCross, 0);

    // This second cross is a child of the field and so moves with it. onTouchMovedEL puts it back
    // on the reticle after each drag step, while the first cross lies on the touch layer and needs
    // no such care.
    auto cross = makeNode<Sprite>("make_add.png");
    cross->setScale(0.62f);
    cross->setPosition(reticleCentre());
    field().addChild(cross, 0);
    _fieldCross = cross;

    for (const char* pad : {"mELShootBtnSwallowLayer", "mELRayBtnSwallowLayer"})
        getChild(pad).swallowTouches(kPadPriority);
    for (const char* button : {"mELShootBtn", "mELRayBtn"}) getChild(button).setTouchPriority(kFireButtonPriority);
    registerTipsEL();
    // This registration is ended by hand in _onDestroy, with the same function.
    sys_timer_scheduler_register(velmora::DecCountDownTimerEL);
    observe(showRotateBgImgAndNameEL, [this](const RewardSlot& slot) { showRewardSlot(slot); });
    observe(use<PlayerData>(), PlayerData::bullet_changed, [this] { updateBulletNum(); });
    use<Audio>().playMusic("sound/music/explore_bgm.mp3");
    buildEffectsAhead();
}

/// The deaths, the bomb's show and the lights of its rewards, so that none of them stalls its first frame.
void ExploreLayer::buildEffectsAhead() {
    std::vector<std::string> frames{"explore_bomb.png",       "lightEffectBlue.png", "lightEffectPurple.png",
                                    "lightEffectOrange.png",  "lightEffectRed.png",  "explore_ray_black.png",
                                    "explore_shoot_black.png"};
    const auto add = [&frames](const std::vector<std::string>& more) {
        frames.insert(frames.end(), more.begin(), more.end());
    };
    add(framesOf("burns_", kBurnFrames));
    add(framesOf("skill_explode_", kExplodeFrames));
    // The right-hand walks are enough, because the left directions use the same frames. The
    // pointer is used without a test, so each kind listed here must be one that drevokKind knows.
    for (const Id code : {DREVOK_TYPE_1, DREVOK_TYPE_2, DREVOK_TYPE_3}) {
        const DrevokKind& kind = *drevokKind(code);
        add(walkFrames(kind, DICT_UP_R));
        add(walkFrames(kind, DICT_DW_R));
        add(deathFrames(kind));
    }
    use<Art>().buildAhead(std::move(frames));
}

// Opens the flag gate once the screen is built. The reward panel's exit button stays off until
// that panel shows.
void ExploreLayer::_initComplete() { setNewIntroAllBtnEnableEL(true); }

void ExploreLayer::_onDestroy() {
    sys_timer_scheduler_unregister(velmora::DecCountDownTimerEL);
    // Heroes won by a bomb but not yet revealed join the roster here, so leaving in the middle of
    // the show does not lose them.
    RecruitData::enrolUnrevealed(std::vector<HeroRecord>(_unrevealed.begin(), _unrevealed.end()));
    use<Audio>().stopMusic();
}

void ExploreLayer::ExploreLayerInit() {
    _game.BulletCount = userData().bullet;
    // The resting places are stored in this order and appended to the list, so this may run only
    // once for each screen.
    for (const char* bracket : {"mTargetUpLeft", "mTargetUpRight", "mTargetDownLeft", "mTargetDownRight"}) {
        _bracketsOpen.push_back(getChild(bracket).position());
    }
    // The game state lives outside the screen, so a value left by an earlier visit has to be
    // cleared.
    _game.isGunSightZooming = false;
    setText("mExploreLayerBulletCntLabel", _game.BulletCount);
    const Size window = winSize();
    const Size ground = field().size();
    // The reticle stays half a window away from each edge of the field, so the window never looks
    // past it. A window of 960 by 640 over a field 4096 square gives x from 480 to 3616 and y from
    // 320 to 3776.
    _game.bounds = {window.width / 2, ground.width - window.width / 2, window.height / 2,
                    ground.height - window.height / 2};
    touchLayer().setTouchHandler({.priority = BASELAYER_PRIORITY,
                                  .swallow = false,
                                  .began = [this](const Touch& touch) { _beginPos = touch.location; },
                                  .moved = [this](const Touch& touch) { onTouchMovedEL(touch); }});
}

void ExploreLayer::onTouchMovedEL(const Touch& touch) {
    // The step runs from the previous touch event, not from where the finger first went down: from
    // (500, 300) to (510, 296) it is (10, -4).
    const Point step{touch.location.x - _beginPos.x, touch.location.y - _beginPos.y};
    const Point shift = fieldShiftForDrag(reticleCentre(), step, _game.bounds);
    field().setPosition(field().position() + shift);
    // Moves on even when a bound held the field back. Travel beyond the bound is thus forgotten,
    // and the field answers at once when the finger turns round.
    _beginPos = touch.location;
    // Must follow the field's move, since the reticle's place in field coordinates has changed
    // with it.
    if (Node* cross = _fieldCross.get()) cross->setPosition(reticleCentre());
}

void ExploreLayer::registerTipsEL() {
    auto& tips = getChild<Button>("mELBulletTips");
    sysRegisterTips(tips, [](Button& button) {
        // The texts are fetched inside the callback, so they are looked up when the tip is shown
        // and not when the screen is built.
        sysShowTips(button, shellText(getPorpNameStrByID), shellText(getPorpDescStrByID),
                    Util::getLan("TIPS_SOURCE", shellText(getPorpSourceStrByID)));
    });
}

// Copies the player's count into the game state as well as the label, because onShoot and the
// buying board read the copy.
void ExploreLayer::updateBulletNum() {
    _game.BulletCount = userData().bullet;
    setText("mExploreLayerBulletCntLabel", _game.BulletCount);
    CommonGaiZhangEffect(getChild("mExploreLayerBulletCntLabel"));
}

// ---- Controls ----

void ExploreLayer::setAllBtnEnableEL(bool enabled) {
    // Switching off always works, switching on only when both gates are clear. If the bomb's show
    // ends while its dial still runs, this returns, and the end of the dial switches the controls
    // on; if the dial ends first, the flag's return does it.
    if (enabled && (!_game.EL_ALL_BTN_ENABLE_STATUE || _dials > 0)) return;
    for (const char* control : kControls) getChild(control).setTouchEnabled(enabled);
}

void ExploreLayer::setNewIntroAllBtnEnableEL(bool enabled) {
    // Stored before the call below, which reads it.
    _game.EL_ALL_BTN_ENABLE_STATUE = enabled;
    setAllBtnEnableEL(enabled);
    getChild("mExploreLayerPropLayerExitBtn")
        .setTouchEnabled(enabled && getChild("mExploreLayerPropLayer").isVisible());
}

void ExploreLayer::onShoot() {
    // With no shells left the press leads to the buying board, and no dial starts.
    if (_game.BulletCount <= 0) return openBulletBoard();
    ShootDrevokEL();
}

// Sound, dial and particles start on each shot, whether or not it holds a creature, and do not
// wait for the server.
void ExploreLayer::ShootDrevokEL() {
    use<Audio>().playEffect("sound/other/exploration_shot.mp3");
    ShootColdDownEffectEL();
    ShootBulletParticleEffectEL();
    // Held by the reticle at the last frame, and still standing: the frame after a kill holds nobody.
    const Drevok* target = _game.isGunSightZooming && _game.CUR_DREVOK_ID ? _game.find(*_game.CUR_DREVOK_ID) : nullptr;
    if (target && target->dying) target = nullptr;
    // The critical note also appears at once, from the damage already held for this shot.
    if (target && use<ExploreData>().shotDamage() == kCriticalDamage)
        CommonNote(Util::getLan("EEL_D_CRI"), NoteType::rise);
    // Id 0 means that nobody was held; the shot is still sent to the server.
    shootAt(target ? target->id : 0);
}

bool ExploreLayer::shootAt(Id targetId) {
    // Keeps the id and not the pointer, because the creature may be gone when the reply arrives.
    const auto strike = [this, targetId](const ShootReply& reply, int damage) {
        if (targetId != 0) strikeTarget(*this, targetId, reply, damage);
    };
    return use<ExploreData>().requestShot(targetId, {owner(), strike});
}

/// A dial that darkens a control and runs down; all controls wait for it.
void runDial(ExploreLayer& screen, Node& over, std::string_view frame, float seconds, Point anchor, Handle<>* kept) {
    auto dial = makeNode<ProgressBar>(frame, ProgressBar::Direction::radial);
    dial->setPercentage(100);
    dial->setAnchor(anchor);
    dial->setScale(over.scaleX(), over.scaleY());
    // Over the buttons, which lie above the touch layer here.
    Node& root = screen.getView();
    // The button's position is in its parent's coordinates while the dial hangs on the root, so it
    // goes through world coordinates.
    dial->setPosition(root.toLocal(over.parent()->toWorld(over.position())));
    root.addChild(dial, kDialZ);
    // Only a caller that may have to take the dial away early passes a place to keep it.
    if (kept) *kept = dial;
    const auto end = [&screen](Node& node) {
        node.removeFromParent();
        screen.stopRayDial();
    };
    // The tween's t runs from 0 to 1, so the dial empties from 100: a quarter of the way through
    // it shows 75.
    dial->run(act::sequence({act::tween(seconds, [bar = dial.get()](float t) { bar->setPercentage(100 * (1 - t)); }),
                             act::callWithNode(end)}));
}

void ExploreLayer::ShootColdDownEffectEL() {
    setAllBtnEnableEL(false);
    // Each increment is paired with one call to stopRayDial, normally made when the dial runs out.
    ++_dials;
    Node& button = getChild("mELShootBtn");
    runDial(*this, button, "explore_shoot_black.png", kShootDialSeconds, {1, 0.5f}, nullptr);
}

void ExploreLayer::rayColdDownEffectEL() {
    setAllBtnEnableEL(false);
    ++_dials;
    Node& button = getChild("mELRayBtn");
    runDial(*this, button, "explore_ray_black.png", kRayDialSeconds, {0, 1}, &_rayDial);
}

/// The end of any dial: one fewer to wait for.
void ExploreLayer::stopRayDial() {
    _dials = std::max(0, _dials - 1);
    setAllBtnEnableEL(true);
}

void ExploreLayer::ShootBulletParticleEffectEL() {
    // The spot belongs to the field, so the burst stays where the shot landed while the field is
    // dragged on. It removes itself after a second.
    Node& spot = field().addChild(makeNode<Node>());
    spot.setPosition(reticleCentre());
    RunSmallPaticleEffect(spot, 0, "particle/hitEffect.plist", 0);
    spot.run(act::sequence({act::delay(1), act::removeSelf()}));
}

void ExploreLayer::onRay() {
    if (!_game.EL_ALL_BTN_ENABLE_STATUE) return;
    // Closed before anything else, so that a second press cannot start another bomb. Each way out
    // that starts no show has to open it again, which is why backOn goes to both popups.
    setNewIntroAllBtnEnableEL(false);
    // A search value of 0 skips the question and the diamond price.
    if (userData().search == 0) return launchBomb();
    // Looks the screen up when called, so it does nothing if the screen has closed meanwhile.
    const auto backOn = [] {
        if (ExploreLayer* game = liveExplore()) game->setNewIntroAllBtnEnableEL(true);
    };
    createPopupExt3({.title = Util::getLan("EL_RAY_BOMB"),
                     .content = Util::getLan("EL_ASK_USE_RAY_BOMB"),
                     .onEnough = [this] { launchBomb(); },
                     .onInsufficient = [backOn] { DiamondNeedPopup1(ExploreLayerExit, backOn); },
                     .propID = CASH_PROP_ID,
                     .needed = EL_DIAMMOND_PER_BOMB,
                     .owned = use<PlayerData>().getCash(),
                     .onBack = backOn});
}

void ExploreLayer::launchBomb() {
    rayColdDownEffectEL();
    const auto show = [this](const ReplyTo<BombRequest>& reply) {
        // A failed reply opens the flag gate but leaves the dial alone. If it comes after one
        // second, the controls still wait for the rest of the dial's seven.
        if (!reply.ok()) return setNewIntroAllBtnEnableEL(true);
        startBombShow(reply.data);
    };
    // False means that no reply will come to reopen the controls, so both gates are undone below.
    if (use<ExploreData>().requestBomb({owner(), show})) return;
    if (Node* dial = _rayDial.get()) {
        dial->removeFromParent();
        // A dial removed early never reaches its own last step. The count is lowered by hand, or
        // it would stay at one and keep the controls locked.
        stopRayDial();
    }
    setNewIntroAllBtnEnableEL(true);
}

void ExploreLayer::openBulletBoard() {
    BuyPropAlert({.id = BULLET_PROP_ID,
                  .name = shellText(getPorpNameStrByID),
                  .amount = kMostBulletsBought,
                  .ownCount = _game.BulletCount,
                  .icon = propIconFrame(BULLET_PROP_ID),
                  .price = DIAMMOND_PER_BULLET,
                  .desc = shellText(getPorpDescStrByID),
                  .inc = 1,
                  .maxInc = BULLET_PER_DOZEN,
                  .okCallback = buyBullets});
}

void ExploreLayer::onHelp() {
    use<GuideRoutes>().TalkLayerEnter(kHelpDialogue, {}, true);
    Node& help = getChild("mExploreLayerHelpLayer");
    help.setVisible(true);
    // The layer stops taking touches when it hides, so that it cannot catch presses meant for the
    // field. Each opening sets the handler anew.
    help.setTouchHandler({.priority = kHelpPriority, .began = [&help](const Touch&) {
                              help.setVisible(false);
                              help.setTouchEnabled(false);
                          }});
}

// ---- Ways in and out ----

void ExploreLayerEnter() { openScreen<ExploreLayer>(); }

void ExploreLayerExit() { closeScreen<ExploreLayer>(); }

void onExploreLayerTestBtnClicked() {
    if (ExploreLayer* game = liveExplore()) game->playTenRewardEffect();
}

void openExplore() {
    const auto enter = [](const ExploreInfo& info) {
        // The state must be filled before the switch, because the new screen reads it while it is
        // being built.
        initDrevokDataEL(info);
        switchToScreen({ExploreLayerExit, ExploreLayerEnter});
    };
    // Both the wait and the request belong to the whole run and not to a screen, as the screen
    // they lead to does not exist yet.
    whenLineIsFree(wholeRun(), [enter] { use<ExploreData>().requestField({wholeRun(), enter}); });
}

}  // namespace velmora
