/*
 * Keeps the undead on the field: creates them, walks them about, finds the one aimed at, turns the
 * compass and buries the dead. All of this works on the table in the shared ExploreGame, where
 * createNewDrevokEL adds a record with its sprite and a finished death erases it by id. The
 * reticle stays at the middle of the window while the field moves, so its place is worked out
 * afresh in field coordinates when needed. Walking is a chain of sprite actions that goes on until
 * those actions are stopped.
 */
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include <cmath>

#include "base/random.h"
#include "components/icons.h"
#include "core/game_tables.h"
#include "core/logger.h"
#include "core/node_util.h"
#include "core/time_format.h"
#include "core/util.h"
#include "host/ui.h"
#include "modules/recruit/explore_layer.h"

namespace velmora {
namespace {

constexpr int kLongestPause = 8;
constexpr int kNoticeOpacity = 255;
constexpr Size kDropCard{150, 165};
constexpr float kFloorTile = 464;
constexpr int kFloorTiles = 10;
constexpr float kBannerFontSize = 31;

// Relies on the direction constants being consecutive from DICT_UP_L to DICT_DW_R, as the range
// check below does.
int randomDirection() { return use<Random>().between(DICT_UP_L, DICT_DW_R); }

/// One step, then a pause of whole seconds, then the next step in a new direction, until the actions are stopped.
void RunDrevokAction(Sprite& sprite, const DrevokKind& kind, int direction) {
    // The sprite must already be in its place, since the edge test starts from there.
    direction = turnAtEdge(kind, direction, sprite.position(), use<ExploreGame>().bounds);
    if (direction < DICT_UP_L || direction > DICT_DW_R) return lerror("explore: no walk direction", direction);
    faceAndWalk(sprite, kind, direction);
    const Handle<Sprite> handle = sprite;
    // The kind is held by reference through all these callbacks and must outlive them, which the
    // constant table behind drevokKind ensures.
    const auto pause = [handle, &kind] {
        // Ends the endless walk animation, so that the creature stands still during the pause.
        handle->stopAllActions();
        const auto next = [handle, &kind] { RunDrevokAction(*handle, kind, randomDirection()); };
        handle->run(
            act::sequence({act::delay(static_cast<float>(use<Random>().between(1, kLongestPause))), act::call(next)}));
    };
    // Time and length of a step both grow with walkFrames, so the kinds walk at the same speed.
    sprite.run(act::sequence(
        {act::moveBy(kind.walkFrames * ACTION_INTERVAL_DREVOK_WALK, walkStep(kind, direction)), act::call(pause)}));
}

}  // namespace

void faceAndWalk(Sprite& sprite, const DrevokKind& kind, int direction) {
    // The walk pictures exist for "ne" and "se" only; going left mirrors them.
    sprite.setFlipX(goesLeft(direction));
    sprite.run(act::forever(act::animate(walkFrames(kind, direction), DREVOK_WALK_ACTION_INTERVAL)));
}

// ---- The state ----

Drevok* ExploreGame::find(Id id) {
    // The pointer leads into the table and holds only until a record is added or erased. Across
    // time, keep the id instead.
    const auto found = std::ranges::find(DrevokTbl, id, &Drevok::id);
    return found == DrevokTbl.end() ? nullptr : &*found;
}

Drevok* ExploreGame::aimTest(Point reticle) {
    for (Drevok& drevok : DrevokTbl) {
        const DrevokKind* kind = drevokKind(drevok.drevok);
        if (!drevok.DSprite || drevok.dying || !kind) continue;
        if (inAimBox(*kind, reticle, drevok.DSprite->position())) return &drevok;
    }
    return nullptr;
}

void initDrevokDataEL(const ExploreInfo& info) {
    ExploreGame& game = use<ExploreGame>();
    game.DrevokTbl.clear();
    game.CUR_DREVOK_ID.reset();
    // Only data is taken here: the entries wait in dummy_table, and no record or sprite is made
    // from them yet.
    game.dummy_table = info.drevok;
    game.BOSS_DIS_CT_COUNT_EL = info.countdown;
}

Ref<Sprite> getRotateBgColorImageByPropQuality(int quality) {
    static constexpr std::array kLights = {"lightEffectBlue.png", "lightEffectPurple.png", "lightEffectOrange.png",
                                           "lightEffectRed.png"};
    // Quality 5 gives index 2, the orange light. Outside 3 to 6 there is none, so callers test for
    // null.
    if (quality < 3 || quality > 6) return nullptr;
    auto light = makeNode<Sprite>(kLights[quality - 3]);
    light->run(act::forever(act::rotateBy(4, 360)));
    return light;
}

Color getFontColorByPropQuality(int quality) { return HERO_GRADE_COLOR[quality]; }

// ---- The field ----

Point ExploreLayer::reticleCentre() const { return field().toLocal(winSize().centre()); }

void ExploreLayer::createTitleMapBatchEL() {
    Node& floor = getChild("mELBgTitleMap");
    const Size size = floor.size();
    for (int row = 1; row <= kFloorTiles; ++row) {
        for (int column = 1; column <= kFloorTiles; ++column) {
            auto& tile = floor.addChild(makeNode<Sprite>("map_piece.png", Size{kFloorTile, kFloorTile}));
            tile.setPosition(size.width * (0.05f + 0.1f * (column - 1)), size.height * 0.1f * (row - 1));
        }
    }
}

void ExploreLayer::createNewDrevokEL(const DrevokEntry& entry, std::optional<std::int64_t> countdown) {
    const DrevokKind* kind = drevokKind(entry.drevok);
    if (!kind) return lerror("explore: an undead of an unknown kind", entry.drevok);
    const Size window = winSize();
    Random& random = use<Random>();
    // Keeps half a window away from the field's edges. A draw of 50 gives half a window plus half
    // of the remainder, which is the middle of the field.
    const Point place{window.width / 2 + random.between(0, 99) / 100.0f * (kFieldSide - window.width),
                      window.height / 2 + random.between(0, 99) / 100.0f * (kFieldSide - window.height)};
    // For the other kinds the countdown is ignored.
    if (entry.drevok == DREVOK_TYPE_1) {
        showBossNotice();
        _game.BOSS_DIS_CT_COUNT_EL = countdown;
    }
    auto sprite = makeNode<Sprite>(fmt::format("{}_walk_ne_01.png", kind->name));
    sprite->setPosition(place);
    field().addChild(sprite, static_cast<int>(entry.id));

    Drevok drevok{.id = entry.id,
                  .drevok = entry.drevok,
                  .hp = entry.hp,
                  .hpMax = drevokMaxHp(entry.drevok),
                  .time = entry.time,
                  .pos = place,
                  .DSprite = sprite};
    RunDrevokAction(*sprite, *kind, randomDirection());
    drevok.isStop = false;

    // Both parts of the bar are children of the sprite, so they walk with it and go when it goes.
    auto& back = sprite->addChild(makeNode<Sprite>("fighting_blood1.png"), 1);
    back.setPosition(kind->hpBar);
    auto bar = makeNode<ProgressBar>("fighting_blood2.png");
    // Health below zero counts as zero; hp 30 with hpMax 120 shows 25 percent.
    bar->setPercentage(100.0f * std::max(0, entry.hp) / drevok.hpMax);
    bar->setPosition(kind->hpBar);
    sprite->addChild(bar, 2);
    drevok.hpBar = bar;
    // Comes last, because entry may be the replacement held in a record of this same table, and
    // growing the table can move that record.
    _game.DrevokTbl.push_back(std::move(drevok));
}

void ExploreLayer::showBossNotice() {
    // As wide as the window, which it crosses twice: in from just beyond the right edge, and out past the left.
    const Size window = getView().size();
    auto banner = makeNode<Sprite>("guards_promptback.png", Size{window.width, 140});
    banner->setAnchor({0, 0.5f});
    banner->setPosition(touchLayer().toLocal(getView().toWorld({window.width, window.height / 2})));
    auto& text = banner->addChild(makeNode<Label>(Util::getLan("EEL_FIND_DBOSS"), kBannerFontSize));
    text.setColor(COLOR_YELLOW);
    text.setPosition(window.width / 2, 70);
    touchLayer().addChild(banner, 20);
    // After 0.3 + 0.3 + 1.5 + 0.5 = 2.6 seconds the banner removes itself.
    banner->run(act::sequence({act::delay(0.3f), act::moveBy(0.3f, {-window.width, 0}), act::delay(1.5f),
                               act::moveBy(0.5f, {-window.width, 0}), act::removeSelf()}));
}

void ExploreLayer::setReticleZoomEL(bool on) {
    // UpdateEL asks on each run, so an unchanged state must leave the brackets alone, or their
    // move would start over each time.
    if (on == _game.isGunSightZooming) return;
    _game.isGunSightZooming = on;
    const Size box = getChild("mExploreLayerReticle").size();
    // The corners here, the names below and _bracketsOpen must keep one order: upper left, upper
    // right, lower left, lower right.
    const std::array<Point, 4> closed{{{0.25f * box.width, 0.75f * box.height},
                                       {0.75f * box.width, 0.75f * box.height},
                                       {0.25f * box.width, 0.25f * box.height},
                                       {0.75f * box.width, 0.25f * box.height}}};
    const std::array brackets{"mTargetUpLeft", "mTargetUpRight", "mTargetDownLeft", "mTargetDownRight"};
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        Node& bracket = getChild(brackets[i]);
        bracket.stopAllActions();
        bracket.run(act::moveTo(ZOOM_INTERVAL, on ? closed[i] : _bracketsOpen[i]));
    }
}

void ExploreLayer::UpdateEL() {
    const Point reticle = reticleCentre();
    Drevok* held = _game.aimTest(reticle);
    // Written only when someone is under the reticle, so it keeps the last one aimed at until a
    // death or a blast resets it.
    if (held) _game.CUR_DREVOK_ID = held->id;
    setReticleZoomEL(held != nullptr);
    // DecCountDownTimerEL reads this flag to show or hide its panel.
    _game.BOSS_DIS_CT_VISIBLE_FLG_EL =
        std::ranges::any_of(_game.DrevokTbl, [](const Drevok& d) { return d.drevok == DREVOK_TYPE_1; });
    if (_game.BOSS_DIS_CT_VISIBLE_FLG_EL) {
        // The notice fades by one per run from 255 to 1, then jumps back to 255.
        if (--_game.BOSS_SEC_COUNT_EL <= 0) _game.BOSS_SEC_COUNT_EL = kNoticeOpacity;
        getChild("mELBossDisNoticeStr").setOpacity(_game.BOSS_SEC_COUNT_EL);
    }
    setCompassDirection();
}

void ExploreLayer::setCompassDirection() {
    const Point centre = reticleCentre();
    Node& compass = getChild("mELPrompt");
    const Drevok* nearest = nullptr;
    float nearestDistance = 0;
    for (const Drevok& drevok : _game.DrevokTbl) {
        if (!drevok.DSprite) continue;
        const Point at = drevok.DSprite->position();
        const float distance = std::hypot(at.x - centre.x, at.y - centre.y);
        // A single creature within range hides the compass and ends the search. With no sprite on
        // the field the compass is left as it was.
        if (distance <= kCompassRange) return compass.setVisible(false);
        compass.setVisible(true);
        if (!nearest || distance < nearestDistance) nearest = &drevok, nearestDistance = distance;
    }
    if (nearest) compass.setRotation(getRotationAngleFromTwoPoint(centre, nearest->DSprite->position()));
}

void ExploreLayer::DecCountDownTimerEL() {
    auto& count = _game.BOSS_DIS_CT_COUNT_EL;
    Node& panel = getChild("mELBossNoticeLayer");
    if (!count) {
        panel.setVisible(false);
        return;
    }
    // Takes one off per call, even while the panel is hidden, and stops at zero.
    count = std::max<std::int64_t>(0, *count - 1);
    panel.setVisible(_game.BOSS_DIS_CT_VISIBLE_FLG_EL);
    if (_game.BOSS_DIS_CT_VISIBLE_FLG_EL) setText("mELNoticeCountDownStr", formatSecNum2Str(*count));
}

// ---- Deaths and drops ----

void ExploreLayer::playShootDeadAnimationEL(Id id) {
    Drevok* drevok = _game.find(id);
    const DrevokKind* kind = drevok ? drevokKind(drevok->drevok) : nullptr;
    if (!kind || !drevok->DSprite) return;
    const auto buried = [this, id] {
        // Looked up again by id, because the table may have changed while the death animation ran.
        Drevok* dead = _game.find(id);
        if (!dead) return;
        if (!dead->replacement) {
            lerror("explore: a death without a replacement", id);
            return;
        }
        // The newcomer is created before the dead one is erased, because its entry is stored in
        // the dead one's record.
        createNewDrevokEL(*dead->replacement, dead->replacementCountdown);
        dead = _game.find(id);  // The table may have moved.
        // The sprite goes first, while the record with its handle still exists.
        if (Sprite* sprite = dead->DSprite.get()) sprite->removeFromParent();
        std::erase_if(_game.DrevokTbl, [id](const Drevok& d) { return d.id == id; });
        _game.CUR_DREVOK_ID.reset();
    };
    drevok->DSprite->run(act::sequence(
        {act::animate(framesOf(fmt::format("{}_dead_", kind->name), kind->deathFrames), DREVOK_WALK_ACTION_INTERVAL),
         act::call(buried)}));
    _game.CUR_DREVOK_ID.reset();
}

void ExploreLayer::playPropJumpOutAnimationEL(Id propId, Amount count) {
    Ref<Sprite> icon = createMaterialIconByID(propId);
    if (!icon) return lwarn("explore: no icon for a drop", propId);
    auto card = makeNode<Node>(kDropCard);
    card->setAnchor(kCentreAnchor);
    card->setPosition(touchLayer().size().centre());
    icon->setPosition(75, 106);
    card->addChild(icon, 3);
    // Without a table row the card shows the icon alone.
    if (const PropConfig* row = gameData().findProp(propId)) {
        auto label = makeNode<Label>(Util::getLan(row->name) + "×" + std::to_string(count), 18);
        label->setColor(getFontColorByPropQuality(row->quality));
        label->setOutline(2);
        label->setPosition(75, 38);
        card->addChild(label, 2);
        if (auto light = getRotateBgColorImageByPropQuality(row->quality)) {
            light->setPosition(75, 106);
            card->addChild(light, 1);
        }
    }
    touchLayer().addChild(card, 30);
    const float a = getRandomByScape(1, 3) * JUMP_STEP_EL * getPOVSign();
    const float b = getRandomByScape(1, 3) * JUMP_STEP_EL;
    const float c = getRandomByScape(1, 3) * JUMP_STEP_EL;
    // The card lasts 0.7 + 1.4 + 0.4 = 2.5 seconds: a jump, a rest, then a rise of 60 while it
    // fades.
    card->run(act::sequence({act::jumpBy(0.7f, {a, b}, c), act::delay(1.4f),
                             act::spawn({act::moveBy(0.4f, {0, 60}), act::fadeOut(0.4f)}), act::removeSelf()}));
}

}  // namespace velmora
