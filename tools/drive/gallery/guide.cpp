/*
 * Follows a fresh player through the opening comic and the whole guide, and shows a veteran the
 * separate hints, dialogue and equipment tip by calling their routes directly.
 */
#include <fmt/format.h>

#include "core/constants.h"
#include "core/game_tables.h"
#include "core/routes/guide.h"
#include "drive/gallery.h"
#include "drive/guided_player.h"
#include "server/player.h"

namespace velmora {
namespace {

const GalleryPage firstSteps("guide", Start::fresh, [](Gallery& game) {
    game.signIn();
    game.untilShown("mCartoonTestLayer");
    // Each wait starts after the previous picture, so the comic is caught about 7.5, 13, 21 and
    // 24.5 seconds after its layer appears.
    for (int page = 1; const double seconds : {7.5, 5.5, 8.0, 3.5}) {
        game.wait(seconds);
        game.picture(fmt::format("0000-comic{}", page++));
    }
    const auto picture = [&](const std::string& moment) { game.picture(moment); };
    // The guide is followed in two legs, since a single one would run past the reveal pictured
    // between them.
    followGuideUntil(
        game, [&] { return game.find("mENHHeadIcon") != nullptr; }, picture);
    game.wait(1.5);
    game.picture("0008-reveal");
    followGuide(game, GUIDE_END_INDEX, picture);
    game.settle();
    game.picture("8000");
});

const GalleryPage hints("hints", Start::veteran, [](Gallery& game) {
    game.editPlayer([](server::Player& player) { player.guide_new = 0; });
    game.picture("marks");
    const auto& guide = use<GuideRoutes>();
    for (const int level : NewFunctionLevel) {
        guide.NewFunctionTip(level);
        game.settle();
        game.picture(fmt::format("level{}", level));
        game.tapAt({5, 5});
    }
    guide.TalkLayerEnter(4001, {}, true);
    game.settle();
    game.picture("dialogue");
    readDialogues(game);

    const PropConfig* best = nullptr;
    // Finds the equipment of highest aptitude; on a tie the earlier row stays. The table must hold
    // at least one equipment row, as best is dereferenced below.
    for (const PropConfig& row : gameData().prop) {
        if (row.isEquipment() && (!best || row.aptitude > best->aptitude)) best = &row;
    }
    guide.setGuideEquipList({{best->id, 1}});
    guide.GetEquipTips();
    game.settle();
    game.picture("equipment");
});

}  // namespace
}  // namespace velmora
