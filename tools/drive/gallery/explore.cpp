/*
 * Pictures the explore screen in four situations: aiming and shooting, a boss, a bomb, and a shot
 * without bullets. Targets move by themselves, so the field page stops them and places them by
 * hand before it takes a picture. The other pages steer the outcome through the server's player or
 * a faked reply. Edits and replies must be in place before the step that reads them.
 */
#include "core/routes/recruit.h"
#include "data/hero_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "host/ui.h"
#include "modules/recruit/explore_layer.h"
#include "server/local_server.h"
#include "server/player.h"

namespace velmora {
namespace {

void openExplore(Gallery& game) {
    use<RecruitRoutes>().openExplore();
    game.untilShown("mELShootBtn");
    game.wait(0.3);
}

// Dereferences the lookup at once, so the explore screen has to be open before this is called.
ExploreLayer& screen() { return *findScreen<ExploreLayer>(); }

/// Holds the first of that kind still at the point, and sends the rest out of the way.
void standStill(Id kind, Point offset, bool clearAround = true) {
    const Point centre = screen().reticleCentre();
    bool placed = false;
    // Only the first target of the kind is placed; later ones of that kind are treated like the
    // rest. Clearing moves those less than 600 across and 400 up or down from the centre by 900
    // and 700, so one at the centre itself ends up 900 to the side. If no target is of the kind,
    // none is placed.
    for (Drevok& drevok : use<ExploreGame>().DrevokTbl) {
        if (!placed && drevok.drevok == kind) {
            drevok.DSprite->stopAllActions();
            drevok.DSprite->setPosition(centre + offset);
            placed = true;
        } else if (clearAround && std::abs(drevok.DSprite->position().x - centre.x) < 600 &&
                   std::abs(drevok.DSprite->position().y - centre.y) < 400) {
            drevok.DSprite->stopAllActions();
            drevok.DSprite->setPosition(drevok.DSprite->position() + Point{900, 700});
        }
    }
}

void playTheField(Gallery& game) {
    openExplore(game);
    standStill(DREVOK_TYPE_2, {8, -6});
    // This call and the next leave the surroundings alone. Clearing again would push away the
    // target just placed beside the centre.
    standStill(DREVOK_TYPE_3, {-210, 120}, false);
    standStill(DREVOK_TYPE_1, {230, -150}, false);
    game.wait(0.4);
    game.picture("aim");
    for (Drevok& drevok : use<ExploreGame>().DrevokTbl) drevok.DSprite->stopAllActions();
    game.drag({700, 320}, {200, 320}, 0.4);
    game.wait(0.3);
    game.picture("compass");
    game.tap("mELShootBtn");
    game.wait(1);
    game.picture("shot-dial");
    // The press is held while the picture is taken, since a tap would let go before it.
    game.press(game.node("mELBulletTips").worldBox().centre());
    game.wait(0.3);
    game.picture("tips");
    game.release();
    game.wait(1.2);
    game.tap("mELHelpBtn");
    game.wait(1);
    game.picture("help");
}

void playTheBoss(Gallery& game) {
    // The first opening gives the server a field to edit, and the second, after the edit, brings
    // the changed field to the screen.
    openExplore(game);
    game.editPlayer([](server::Player& player) {
        auto& field = player.explore.field;
        // Without a target there is nothing to turn into the boss, so the player is left as is.
        if (field.empty()) return;
        // Keeps the target's id and replaces the rest of its record, so it stays the same target
        // with a new kind and 7 hit points.
        field.front() = {.id = field.front().id, .drevok = DREVOK_TYPE_1, .hp = 7, .time = player.energy_time};
    });
    openExplore(game);
    game.wait(0.35);
    game.picture("boss");
}

/// A bomb whose ten rewards show every light, and which brings a hero.
BombReply sampleBomb() {
    BombReply reply{.countdown = kBossSeconds};
    // Makes 24 targets with ids 901 to 924. Every fourth is of the second type, which gives 6 of
    // those and 18 of the third.
    for (Id id = 1; id <= 24; ++id) reply.drevok.push_back({900 + id, id % 4 == 0 ? DREVOK_TYPE_2 : DREVOK_TYPE_3, 1});
    const std::pair<Id, Amount> rewards[] = {{200000, 5000}, {200004, 5}, {220004, 5}, {200012, 5}, {229002, 2},
                                             {200009, 1},    {200013, 2}, {229003, 1}, {200014, 1}, {240003, 1}};
    for (const auto& [id, amount] : rewards) reply.display.push_back({id, amount});
    for (const HeroConfig& hero : gameData().hero) {
        // Takes the first hero of rank 2 or more that the player does not own yet, and stops
        // there. If there is none, the reply brings no hero.
        if (use<HeroData>().getHeroById(hero.id) || hero.rank < 2) continue;
        BombHero found;
        found.hero_id = hero.id;
        found.medal = hero.rank;
        reply.hero.push_back(found);
        break;
    }
    return reply;
}

void playTheBomb(Gallery& game) {
    openExplore(game);
    fakeReply("search/bomb", {HttpResponse::kOk, Json::object({{"data", encode(sampleBomb())}}).dump()});
    game.tap("mELRayBtn");
    // Counted from the tap, the three pictures come at about 3.35, 8.25 and 9.15 seconds, so a
    // change to one wait also shifts those after it.
    game.wait(3.35);
    game.picture("explosion");
    game.wait(4.9);
    game.picture("rewards");
    game.wait(0.9);
    game.picture("reveal");
}

void playTheBoard(Gallery& game) {
    // Bullets are set to zero before the screen opens, so the shot brings up the board with its
    // confirm button.
    game.editPlayer([](server::Player& player) { player.bullet = 0; });
    openExplore(game);
    game.tap("mELShootBtn");
    game.untilShown("mSureButton");
    game.wait(0.4);
    game.picture("board");
}

const GalleryPage field("explore", Start::veteran, playTheField);
const GalleryPage boss("explore-boss", Start::veteran, playTheBoss);
const GalleryPage bomb("explore-bomb", Start::veteran, playTheBomb);
const GalleryPage board("explore-board", Start::veteran, playTheBoard);

}  // namespace
}  // namespace velmora
