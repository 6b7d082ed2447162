/*
 * Drives the equipment forge the way a player would: nodes are tapped by name and a picture is
 * taken after each step. Each page edits the server's player record first and opens the popup
 * afterwards, so the screens show the values just planted. The long page goes through
 * strengthening, transfer and refining in one popup, each part starting where the last one left
 * off. The two short pages show the limits and the empty picker.
 */
#include <algorithm>

#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "drive/gallery.h"
#include "rules/attributes.h"
#include "rules/records.h"
#include "server/player.h"

namespace velmora {
namespace {

// Keyed by the id of the owned piece and not by its prop_id, so two pieces of the same kind still
// have different cells.
std::string cellOf(const PropInfoPtr& piece) { return "owned" + std::to_string(piece->id); }

// The place comes first in the arguments although the message names the slot first: worn(2, 1) is
// slot 1 of place 2.
PropInfoPtr worn(int place, int slot) {
    return found(SquadData::getSquadEquip(place, slot),
                 fmt::format("equipment in slot {} of squad place {}", slot, place));
}

void openForge(Gallery& game, const IntensifyParam& param = {}) {
    use<DialogManager>().popupUI({}, use<ForgeRoutes>().IntensifyLayer.getPopupParam(param));
    game.wait(1);
}

// The tile opens the picker, and the tab must be chosen before the cell is looked for. Tab names
// count from 1 and positions from 0, so a piece at position 0 is under mEquipTab1.
void pick(Gallery& game, std::string_view tile, const PropInfoPtr& piece) {
    game.tap(tile);
    game.wait(0.5);
    game.tap("mEquipTab" + std::to_string(piece->staticData->position + 1));
    game.wait(0.3);
    game.tap(cellOf(piece));
    game.wait(0.5);
}

const GalleryPage forge("forge", Start::veteran, [](Gallery& game) {
    // A pending result with a gain, a loss and no change, on the coat of position 1.
    game.editPlayer([](server::Player& player) {
        for (const PropPtr& item : player.prop) {
            if (item->obj == 1 && item->prop_id % 100 == 10) {
                item->refine = {.attr = {{codeOf(Attr::HP), 40}},
                                .tmp = {{codeOf(Attr::HP), 24}, {codeOf(Attr::ARM), -6}, {codeOf(Attr::DR), 0}}};
            }
        }
        player.level = 45;
    });
    openForge(game);
    game.picture("strengthen-empty");
    pick(game, "mStrenTile", worn(2, 2));
    game.picture("strengthen");
    game.tap("mStrenButton");
    // The effect is pictured 0.3 seconds after the tap, while it plays; the longer wait below lets
    // it finish before the tile is tapped again.
    game.wait(0.3);
    game.picture("strengthen-effect");
    game.wait(1.5);
    game.tap("mStrenTile");
    game.wait(0.5);
    game.picture("picker");

    // A tap near the corner closes the picker without choosing a piece, which uncovers the
    // transfer button.
    game.tapAt({20, 20});
    game.wait(0.5);
    game.tap("mBtntransfer");
    game.wait(0.5);
    game.picture("transfer-empty");
    pick(game, "mTrans1Tile", worn(1, 1));
    pick(game, "mTrans2Tile", worn(3, 1));
    game.picture("transfer");
    game.tap("mTransButton");
    game.wait(0.4);
    game.picture("transfer-effect");
    game.wait(1);
    // Both tiles are filled again after the transfer, so the picker opened next has chosen pieces
    // to mark.
    pick(game, "mTrans1Tile", worn(1, 1));
    pick(game, "mTrans2Tile", worn(3, 1));
    game.tap("mTrans1Tile");
    game.wait(0.5);
    game.picture("picker-marks");
    game.tapAt({20, 20});
    game.wait(0.5);

    game.tap("mSuccinct");
    game.wait(0.5);
    game.picture("refine-empty");
    pick(game, "mRefineTile", worn(1, 2));
    game.picture("refine-replace");
    pick(game, "mRefineTile", worn(2, 2));
    game.picture("refine");
});

// One edit prepares all three pictures: place 1 stands at 41, place 2 at 80, and place 3 keeps its
// level but has a single stone to draw on.
const GalleryPage forgeLimits("forge-limits", Start::veteran, [](Gallery& game) {
    game.editPlayer([](server::Player& player) {
        for (const PropPtr& item : player.prop) {
            if (item->prop_id == kStrengthenStoneId) item->amount = 1;
            if (item->obj == 1) item->strengthen = 41;
            if (item->obj == 2) item->strengthen = 80;
        }
    });
    // The piece is handed over with the popup's parameters, so the first picture needs no pick().
    openForge(game, {.propId = worn(1, 1)->id});
    game.picture("above-the-player");
    pick(game, "mStrenTile", worn(2, 1));
    game.picture("top");
    pick(game, "mStrenTile", worn(3, 1));
    game.tap("mStrenButton");
    game.wait(0.5);
    game.picture("stones-short");
});

const GalleryPage forgeEmpty("forge-none", Start::veteran, [](Gallery& game) {
    game.editPlayer([](server::Player& player) {
        // Integer division keeps the leading digits, so ids from 250000 to 259999 are removed.
        // Worn pieces are in the same list and go too.
        std::erase_if(player.prop, [](const PropPtr& item) { return item->prop_id / 10000 == 25; });
    });
    openForge(game);
    game.tap("mStrenTile");
    game.wait(0.5);
    game.picture("picker-empty");
});

}  // namespace
}  // namespace velmora
