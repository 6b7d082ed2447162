/*
 * Plays a flash bomb from its reply to its rewards. startBombShow stores the reply and the landing
 * point in the shared ExploreGame, sends the undead to gather there and throws the bomb. The
 * bomb's action sequence drives the rest: its last step starts the flash, sets the undead burning
 * and brings in the new batch. Timers then open the reward overlay and, once the icons have
 * landed, reveal the hero.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "base/random.h"
#include "components/icons.h"
#include "components/new_hero_reveal.h"
#include "core/game_tables.h"
#include "core/logger.h"
#include "core/util.h"
#include "data/recruit_data.h"
#include "host/audio/audio.h"
#include "host/gfx/art.h"
#include "host/ui.h"
#include "modules/recruit/explore_layer.h"

namespace velmora {

namespace {

constexpr float kGatherSeconds = 2;
constexpr float kBurnFrameSeconds = 2 * DREVOK_WALK_ACTION_INTERVAL;
constexpr float kExplodeFrameSeconds = 1.8f * DREVOK_WALK_ACTION_INTERVAL;
constexpr double kOverlayAfterExplosionMillis = 2000;
constexpr int kRewardSlots = 10;
constexpr float kFlightStagger = 0.3f;
constexpr float kLabelBelow = 81;
// Before the shoot and ray buttons (+ 5): on a tie the control enabled last would win, and the end of the ray's dial
// enables them while the overlay shows.
constexpr int kOverlayPriority = MIDLAYER_PRIORITY + 4;
// One below the overlay's number, so that the close button gets its touch before the overlay
// swallows it.
constexpr int kOverlayClosePriority = MIDLAYER_PRIORITY + 3;
constexpr Color kBlinkRed{128, 0, 0};

/// A walk to the point in the given time, after which the creature stands where it is.
void RunDrevokActionToPos(Sprite& sprite, const DrevokKind& kind, int direction, Point target, float seconds) {
    // The walk animation repeats for ever, so the sequence has to end it on arrival. The caller
    // stops earlier actions first, or an old walk would move the sprite along with this one.
    faceAndWalk(sprite, kind, direction);
    sprite.run(
        act::sequence({act::moveTo(seconds, target), act::callWithNode([](Node& node) { node.stopAllActions(); })}));
}

/// Slot i of ten, as a share of the overlay: two rows of five.
Point rewardSlot(int index, Size overlay) {
    static constexpr std::array kColumns{0.20f, 0.35f, 0.50f, 0.65f, 0.80f};
    // Slot 7 has column 7 % 5 = 2 and lies in the second row: half the width, 0.33 of the height.
    return {overlay.width * kColumns[index % 5], index < 5 ? overlay.height * 0.60f : overlay.height * 0.33f};
}

}  // namespace

void ExploreLayer::startBombShow(const BombReply& reply) {
    for (const BombHero& hero : reply.hero) {
        if (const HeroConfig* row = gameData().findHero(hero.hero_id))
            use<Art>().buildAhead({row->name + "_head_l.png"});
    }
    _game.BOMB_CB_TBL = reply;
    if (!reply.hero.empty()) _unrevealed.push_back(reply.hero.front());
    // Must be set before the next two calls, which both aim at it. It is fixed once in field
    // coordinates, so bomb and undead keep to the same spot of ground even if the field moves
    // afterwards.
    _game.BOMB_POS_AFTER_JUMP = field().toLocal(touchLayer().toWorld(touchLayer().size().centre()));
    drevokGatherEL();
    bombJumpActionEL();
}

// Runs twice for a bomb: at the throw, and when it comes to rest 0.65 seconds later. The second
// run starts a fresh two-second walk from where each one stands; the blast follows 2.2 seconds
// after it, so the walkers arrive 0.2 seconds early.
void ExploreLayer::drevokGatherEL() {
    const Point centre = reticleCentre();
    const std::vector<std::string> firstBurn = framesOf("burns_", 1);
    for (Drevok& drevok : _game.DrevokTbl) {
        const DrevokKind* kind = drevokKind(drevok.drevok);
        Sprite* sprite = drevok.DSprite.get();
        // One that is dying keeps its actions, because stopping them would also cancel the step
        // that takes it out of the table.
        if (!kind || !sprite || drevok.dying) continue;
        const GatherPlace place = gatherPlace(sprite->position(), centre);
        sprite->stopAllActions();
        RunDrevokActionToPos(*sprite, *kind, place.direction, _game.BOMB_POS_AFTER_JUMP + place.offset, kGatherSeconds);
        // All of them catch fire on one frame, which should not wait for the flames' first picture.
        sprite->foresee(firstBurn);
    }
}

void ExploreLayer::bombJumpActionEL() {
    const Point landing = _game.BOMB_POS_AFTER_JUMP;
    auto bomb = makeNode<Sprite>("explore_bomb.png");
    bomb->setPosition(field().toLocal(touchLayer().toWorld({0, touchLayer().size().height})));
    field().addChild(bomb, std::numeric_limits<int>::max());
    use<Audio>().playEffect("sound/other/exploration_didi.mp3");
    Random& random = use<Random>();
    const float bounce = 5.0f * random.between(0, 7);
    const float spin = 180.0f * random.between(0, 2);
    // The flash waits unseen where the bomb lands, readying its first pictures meanwhile.
    auto flash = makeNode<Sprite>();
    flash->setScale(3);
    flash->setPosition(landing);
    flash->foresee(framesOf("skill_explode_", 2));
    field().addChild(flash, std::numeric_limits<int>::max());
    // The flash is a separate node, so its handle is tested; the undead burn either way.
    const auto blast = [this, flash = Handle<Sprite>(*flash)](Node& self) {
        if (flash) playExplodeAnimationEL(*flash);
        explodeAllDrevok();
        self.removeFromParent();
    };
    // The bomb comes down 120 short of the target and hops the rest. The blast comes 0.5 + 0.15 +
    // 0.2 + 4 * 0.5 = 2.85 seconds after the throw.
    bomb->run(act::sequence({
        act::spawn(
            {act::jumpTo(0.5f, {landing.x - 120, landing.y}, 100), act::rotateBy(0.5f, 360), act::scaleTo(0.5f, 0.5f)}),
        act::spawn({act::jumpBy(0.15f, {120, 0}, bounce), act::rotateBy(0.15f, spin)}),
        act::call([this] { drevokGatherEL(); }),
        act::delay(0.2f),
        act::tintTo(0.5f, kBlinkRed),
        act::tintTo(0.5f, COLOR_WHITE),
        act::tintTo(0.5f, kBlinkRed),
        act::tintTo(0.5f, COLOR_WHITE),
        act::callWithNode(blast),
    }));
}

void ExploreLayer::playExplodeAnimationEL(Sprite& blast) {
    use<Audio>().playEffect("sound/other/exploration_explosion.mp3");
    blast.run(act::sequence(
        {act::animate(framesOf("skill_explode_", kExplodeFrames), kExplodeFrameSeconds), act::removeSelf()}));
    shakeScreenEL();
}

void ExploreLayer::shakeScreenEL() {
    Node& ground = field();
    const Point rest = ground.position();
    ground.stopAllActions();
    std::vector<Action> steps;
    for (const Point offset : {Point{-20, 0}, Point{20, 0}, Point{-10, 10}, Point{0, -20}, Point{0, 20}}) {
        steps.push_back(act::moveBy(0.03f, offset));
    }
    // The five shoves add up to (-10, 10), not to nothing, so the field is put back where it stood
    // when the shake began.
    steps.push_back(act::callWithNode([rest](Node& node) { node.setPosition(rest); }));
    ground.run(act::sequence(std::move(steps)));
}

void ExploreLayer::explodeAllDrevok() {
    const auto burns = framesOf("burns_", kBurnFrames);
    for (Drevok& drevok : _game.DrevokTbl) {
        Sprite* sprite = drevok.DSprite.get();
        if (!sprite) continue;
        drevok.dying = true;
        // This also cancels the death of one already shot, and with it the arrival of its
        // replacement; the new batch comes instead.
        sprite->stopAllActions();
        if (ProgressBar* bar = drevok.hpBar.get()) bar->setPercentage(0);
        const Id id = drevok.id;
        const auto gone = [this, id](Node& node) {
            // Found by id, since the new batch already stands in the same table and positions in
            // it shift with each erasure.
            std::erase_if(_game.DrevokTbl, [id](const Drevok& d) { return d.id == id; });
            node.removeFromParent();
        };
        sprite->run(act::sequence({act::animate(burns, kBurnFrameSeconds), act::callWithNode(gone)}));
    }
    // Copied now, because another bomb may overwrite the stored reply before the timer fires. With
    // ten rewards the reveal waits 0.3 * 10 + 1 = 4 seconds from the opening of the overlay.
    const std::optional<BombHero> hero = _game.BOMB_CB_TBL && !_game.BOMB_CB_TBL->hero.empty()
                                             ? std::optional(_game.BOMB_CB_TBL->hero.front())
                                             : std::nullopt;
    const auto rewards = _game.BOMB_CB_TBL ? std::ssize(_game.BOMB_CB_TBL->display) : 0;
    const auto showTenRewardInfo = [this, hero, rewards] {
        setNewIntroAllBtnEnableEL(true);
        playTenRewardEffect();
        if (hero) revealBombHero(*hero, kFlightStagger * rewards + 1);
    };
    setTimeout(showTenRewardInfo, kOverlayAfterExplosionMillis);
    // Only after the loop: added earlier, the newcomers would burn too, and the growing table
    // would break the iteration.
    createNewBatchDrevok();
    // UpdateEL sets this id but does not clear it, so it would go on naming one that burns.
    _game.CUR_DREVOK_ID.reset();
}

void ExploreLayer::createNewBatchDrevok() {
    if (!_game.BOMB_CB_TBL) return;
    if (_game.BOMB_CB_TBL->drevok.empty()) return lerror("explore: a bomb without a new batch");
    for (const DrevokEntry& entry : _game.BOMB_CB_TBL->drevok) createNewDrevokEL(entry, _game.BOMB_CB_TBL->countdown);
}

// ---- The ten rewards ----

void ExploreLayer::setTenRewardLayerVisible(bool visible) {
    Node& overlay = getChild("mExploreLayerPropLayer");
    overlay.setVisible(visible);
    // The overlay covers the whole field, which walks on beneath it undrawn.
    field().setVisible(!visible);
    if (visible) {
        use<Audio>().playEffect("sound/other/exploration_items10.mp3");
        overlay.swallowTouches(kOverlayPriority);
        getChild("mExploreLayerPropLayerExitBtn").setTouchPriority(kOverlayClosePriority);
    } else {
        overlay.setTouchEnabled(false);
        getChild("mExploreLayerPropLayerExitBtn").setTouchEnabled(false);
    }
}

void ExploreLayer::cleanAllTenRewardResourceEL() {
    for (const Handle<>& node : _rewardNodes) {
        if (Node* shown = node.get()) shown->removeFromParent();
    }
    _rewardNodes.clear();
}

void ExploreLayer::playTenRewardEffect() {
    if (!_game.BOMB_CB_TBL) return;
    const BombReply& reply = *_game.BOMB_CB_TBL;
    setTenRewardLayerVisible(true);
    getChild("mExploreLayerPropLayerExitBtn").setTouchEnabled(_game.EL_ALL_BTN_ENABLE_STATUE);
    // Clears what the last bomb left before new icons enter the same list.
    cleanAllTenRewardResourceEL();
    Node& overlay = getChild("mExploreLayerPropLayer");
    const int shown = std::min<int>(kRewardSlots, std::ssize(reply.display));
    for (int i = 0; i < shown; ++i) {
        const BombDisplayEntry& entry = reply.display[i];
        Ref<Sprite> icon = createMaterialIconByID(entry.prop_id);
        if (!icon) {
            lwarn("explore: no icon for a reward", entry.prop_id);
            // The slot stays empty, and the other icons keep their places and times, since both
            // come from i.
            continue;
        }
        const Point slot = rewardSlot(i, overlay.size());
        icon->setPosition(overlay.size().centre());
        icon->setScale(0.01f);
        overlay.addChild(icon, 3);
        _rewardNodes.emplace_back(icon);
        const RewardSlot landed{entry.prop_id, static_cast<int>(slot.x), static_cast<int>(slot.y), entry.amount};
        // Each icon sets off as the one before it arrives. The tenth starts at 2.7 seconds and
        // announces its landing at 2.7 + 0.3 + 0.075 = 3.075.
        icon->run(
            act::sequence({act::delay(kFlightStagger * i),
                           act::spawn({act::moveTo(0.3f, slot), act::scaleTo(0.3f, 1.1168f), act::rotateBy(0.3f, 360)}),
                           act::scaleTo(0.075f, 1),
                           act::call([landed] { use<NotificationCenter>().post(showRotateBgImgAndNameEL, landed); })}));
    }
}

// The light lies at 1, the icon at 3 and the label at 4. Label and light join _rewardNodes, so
// that cleaning takes them away with the icons.
void ExploreLayer::showRewardSlot(const RewardSlot& slot) {
    const PropConfig* row = gameData().findProp(slot.PropID);
    if (!row) return;
    Node& overlay = getChild("mExploreLayerPropLayer");
    auto label = makeNode<Label>(Util::getLan(row->name) + "×" + std::to_string(slot.Count), 18);
    label->setWraps(true);
    label->setSize({150, 48});
    label->setColor(getFontColorByPropQuality(row->quality));
    label->setOutline(2);
    label->setPosition(slot.PosX - 3, slot.PosY - kLabelBelow);
    overlay.addChild(label, 4);
    _rewardNodes.emplace_back(label);
    if (auto light = getRotateBgColorImageByPropQuality(row->quality)) {
        light->setPosition(slot.PosX, slot.PosY);
        overlay.addChild(light, 1);
        _rewardNodes.emplace_back(light);
    }
}

/// Each bomb keeps its own hero, whom a later bomb cannot replace before the reveal.
void ExploreLayer::revealBombHero(const BombHero& hero, double afterSeconds) {
    setTimeout(
        [this, hero] {
            // Taken off the list before the reveal, so that leaving later does not enrol the hero
            // again.
            std::erase_if(_unrevealed, [&hero](const BombHero& h) { return h.hero_id == hero.hero_id; });
            const std::vector<HeroRecord> records{hero};
            PlayGetNewHeroAnimationETRL(hero.hero_id, hero.medal, getView(), {}, records);
            RecruitData::enrolUnrevealed(records);  // When no reveal could be built.
        },
        afterSeconds * 1000);
}

}  // namespace velmora
