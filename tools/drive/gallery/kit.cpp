/*
 * Lays out the game's art in captioned grids and shows the shared widgets, with no sign-in or
 * player data used. The frame lists are built from the game tables, so a new hero, monster, item
 * or city appears in the sheets by itself. showSheets splits such a list into pages and addCell
 * places each picture in its cell. Sheets are drawn on the director's overlay.
 */
#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "core/game_tables.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "host/gfx/art.h"
#include "host/native_ui.h"
#include "host/ui.h"

namespace velmora {
namespace {

using Names = std::vector<std::string>;

constexpr float kCaptionHeight = 16;
constexpr float kCellGap = 6;
constexpr Color kSheetTop{44, 54, 90};
constexpr Color kSheetBottom{66, 56, 78};

void addCell(Node& sheet, const std::string& name, const Rect& cell) {
    Sprite& picture = sheet.add<Sprite>(name);
    // The gap and the caption are taken off before the picture is fitted: a cell of 96 by 90
    // leaves 90 by 68.
    const Size room{cell.width - kCellGap, cell.height - kCellGap - kCaptionHeight};
    // The smaller ratio keeps the proportions, and the 1 keeps small pictures from being enlarged.
    // In a room of 90 by 68, a picture of 180 by 68 is shown at half size.
    picture.setScale(std::min({1.f, room.width / picture.size().width, room.height / picture.size().height}));
    // Moved up by half the caption's height, which centres the picture in the space above the
    // caption.
    picture.setPosition(cell.centre() + Point{0, kCaptionHeight / 2});

    // The caption drops the extension, so rocker_head_s.png reads rocker_head_s. A name without a
    // dot is kept whole, since rfind then gives npos.
    Label& caption = sheet.add<Label>(name.substr(0, name.rfind('.')), 12.f);
    caption.setMaxWidth(room.width);
    caption.setPosition(cell.centre().x, cell.y + kCaptionHeight / 2 + 2);
}

/// As many pictures as it takes to show the frames in a grid.
void showSheets(Gallery& game, std::string_view title, std::span<const std::string> names, int columns, int rows) {
    const Size cell{winSize().width / columns, winSize().height / rows};
    // names is a view that loses its first entry with each cell, so both loops end when it is used
    // up. A grid of 4 by 2 shows 13 names as pages of 8 and 5, and an empty list gives no picture.
    for (int page = 1; !names.empty(); ++page) {
        ColorLayer& sheet = use<Director>().overlay().add<ColorLayer>(kSheetTop, winSize());
        sheet.setGradient(kSheetTop, kSheetBottom);
        for (int place = 0; place < columns * rows && !names.empty(); ++place, names = names.subspan(1)) {
            const int column = place % columns;
            // Rows are counted from the bottom because y grows upwards. With 10 columns and 6
            // rows, place 0 gets row 5 at the top and place 10 gets row 4.
            const int row = rows - 1 - place / columns;
            const Point corner{column * cell.width, row * cell.height};
            addCell(sheet, names.front(), {corner.x, corner.y, cell.width, cell.height});
        }
        game.picture(fmt::format("{}-{}", title, page));
        // The sheet is removed once pictured, so the next page is not laid over it.
        sheet.removeFromParent();
    }
}

Names figureFrames(std::initializer_list<std::string_view> views) {
    Names figures{"npc03", "survivor", "killer", "ninja"};
    for (const auto& hero : gameData().hero) figures.push_back(hero.name);
    for (const auto& monster : gameData().monster) {
        // Several monsters may share a name, or have the name of a hero or of one of the four
        // figures above; each such name is listed once.
        if (std::ranges::find(figures, monster.name) == figures.end()) figures.push_back(monster.name);
    }
    Names frames;
    for (const std::string& figure : figures) {
        // The views of one figure follow each other, so with head_s and head_y its two heads are
        // neighbours in the list.
        for (const std::string_view view : views) frames.push_back(fmt::format("{}_{}.png", figure, view));
    }
    return frames;
}

/// A row for each hero, so that its four badges are seen side by side.
Names skillFrames() {
    Names frames;
    for (const auto& hero : gameData().hero) {
        for (const Id skill : hero.skill_id) frames.push_back(fmt::format("{}_skill_icon.png", skill));
    }
    return frames;
}

Names itemFrames() {
    Names frames;
    for (const auto& item : gameData().prop) frames.push_back(fmt::format("{}_prop_icon.png", item.id));
    return frames;
}

void showWidgets(Gallery& game) {
    const Layout layout = loadLayout("gallery/Widgets.ccbi");
    use<Director>().overlay().addChild(layout.root());
    // Only the first entry spells out std::pair; the list takes its element type from it, and the
    // other braces are converted to that type.
    for (const auto& [outlet, text] : {std::pair{"mGold", "1,284,500"},
                                       {"mDiamonds", "3,260"},
                                       {"mPrice", "12,000"},
                                       {"mPopupTitle", "Popup"},
                                       {"mSection", "Section"},
                                       {"mProgress", "720/1000"}}) {
        layout.setText(outlet, text);
    }
    const Names heads{"rocker_head_s.png", "nurse_head_s.png", "survivor_head_s.png"};
    layout.get("mFrameAnimation").run(act::forever(act::animate(heads, 0.7f)));
    game.wait(1);
    game.picture("all");

    use<BusyIndicator>().setOn(true);
    game.wait(1);
    game.picture("busy");
    // Switched off again so that it does not cover the web view pictured next.
    use<BusyIndicator>().setOn(false);

    // The reply has to be planted before the view opens, and under the same page name, or the
    // request would not meet it.
    fakeReply("page.html", {HttpResponse::kOk, "<h1>A heading</h1><p>A paragraph &amp; a list:<li>One<li>Two"});
    use<WebView>().open("page.html");
    game.settle();
    game.picture("web-view");
}

const GalleryPage widgets("kit-widgets", Start::bare, showWidgets);

const GalleryPage frames("kit-frames", Start::bare,
                         [](Gallery& game) { showSheets(game, "all", use<Art>().names(), 10, 6); });

const GalleryPage figures("kit-figures", Start::bare, [](Gallery& game) {
    // showSheets gets a span, which does not own the names. The returned vector lives until the
    // call ends, so the span must not be kept beyond it.
    showSheets(game, "bodies", figureFrames({"body"}), 8, 5);
    showSheets(game, "heads", figureFrames({"head_s", "head_y"}), 10, 8);
    showSheets(game, "portraits", figureFrames({"head_l"}), 4, 2);
});

const GalleryPage icons("kit-icons", Start::bare, [](Gallery& game) {
    showSheets(game, "skills", skillFrames(), 12, 8);
    showSheets(game, "items", itemFrames(), 12, 8);
});

const GalleryPage places("kit-places", Start::bare, [](Gallery& game) {
    // These three battle pictures belong to no row that the loop adds; the other battles and the
    // maps come one for each city.
    Names battles{"battle_900000.png", "battle_900001.png", "battle_900002.png"};
    Names maps;
    for (const auto& city : gameData().pvescene) {
        battles.push_back(fmt::format("battle_{}.png", city.id));
        maps.push_back(fmt::format("WorldMap_{}.png", city.id));
    }
    showSheets(game, "battles", battles, 2, 2);
    showSheets(game, "maps", maps, 2, 2);
});

}  // namespace
}  // namespace velmora
