/*
 * Shows a squad that is handed in as a list, with a strip of positions and a page for the chosen
 * one. The screen owns the list and gives a PositionBrowser two callbacks: one for taps on the
 * strip, one that fills a page. Each page starts with the equipment, and its toggle button refills
 * the same page with books and back again. Nothing here is read from the player's own squad data.
 */
#include "modules/squads/other_squad_viewer.h"

#include <array>
#include <optional>

#include "components/tip.h"
#include "core/game_tables.h"
#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/prop_info.h"
#include "modules/squads/hero_views.h"
#include "modules/squads/position_browser.h"
#include "modules/squads/slots.h"
#include "rules/lists.h"

namespace velmora {
namespace {

/// The cell of each book slot, so that the books stand in the equipment's cells as they do on the books tab.
constexpr std::array<int, kSlotCount> bookGridTurn{3, 1, 4, 2, 5, 6};

constexpr float kPanelWidth = 750;
constexpr float kPanelInset = 170;
constexpr float kRootHeight = 640;

// A record does not name its slot; the slot comes from its configuration row, and records without
// a row are passed over. The first match wins. The result points into position.equip, so it is
// valid only while that position lives; null means an empty slot.
const PropRecord* pieceIn(const TeamPosition& position, int slot) {
    const auto piece = std::ranges::find_if(position.equip, [slot](const PropRecord& record) {
        const PropConfig* row = gameData().findProp(record.prop_id);
        return row && row->position == slot;
    });
    return piece == position.equip.end() ? nullptr : &*piece;
}

void showCell(Node& page, int cell, const SlotLook& look, const PropRecord* item) {
    Tip{}.regTip(showSlot(page, cell, look), item ? propName(item->prop_id) : "");
}

void showBelongings(Node& page, const TeamPosition& position, bool books) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (books) {
            const PropRecord* book = findBy(position.book, &PropRecord::location, slot);
            SlotLook look = bookLook(book);
            // Here an empty book cell draws its placeholder as small as a book.
            look.iconScale = 0.8f;
            // Slots count from 1 and the array from 0: the book of slot 1 goes to cell 3, that of
            // slot 2 to cell 1.
            showCell(page, bookGridTurn.at(slot - 1), look, book);
        } else {
            const PropRecord* piece = pieceIn(position, slot);
            showCell(page, slot, equipmentLook(slot, piece), piece);
        }
    }
    auto& toggle = layoutPart<Button>(page, "mToggleBtn");
    toggle.setTitle(Util::getLan(books ? "BUTTON_EQUIPMENT" : "BUTTON_BOOK"));
    toggle.setEnabled(position.hero != nullptr);
    // The handler has its own copy of the position and the opposite of the present flag, so each
    // press swaps the view and installs the handler for the way back.
    toggle.onClick([&page, position, books] { showBelongings(page, position, !books); });
}

class OtherSquadsHeroShowLayer final : public DrevokUIBase {
public:
    OtherSquadsHeroShowLayer(std::vector<TeamPosition> squadData, std::string playerName)
        : DrevokUIBase(
              "OtherSquadsHeroShowLayer",
              {.ccbiPath = "squads/OtherSquad", .presentation = Presentation::popup, .closeBeside = "maskLayer"}),
          _squadData(std::move(squadData)),
          _playerName(std::move(playerName)) {}

private:
    void _addListeners() override {
        addListener("onCloseBtnClicked", [this] { close(); });
    }

    void _initUI() override {
        // The root's lower-left corner stands so that its panel, 170 in from it, is centred on the window.
        Node& root = getChild("mChangeEqipLayer");
        root.setScale(1);
        root.setAnchor({0, 0});
        // On a window of 1136 by 640 this gives x = 193 - 170 = 23 and y = 0.
        root.setPosition((winSize().width - kPanelWidth) / 2 - kPanelInset, (winSize().height - kRootHeight) / 2);
        setText("playerName", _playerName);
        _browser.emplace(
            getView(), "squads/OtherSquadPage", [this](int index) { select(index); },
            [this](Node& page, int index) {
                // Positions count from 1, the list from 0. An index past the end would throw here,
                // which is why select checks the size before it asks for a page.
                const TeamPosition& position = _squadData.at(index - 1);
                showOnStage(page, position.hero);
                showBelongings(page, position, false);
            });
        for (int index = 1; index <= kPositionCount; ++index) {
            const TeamPosition* position = atPosition(_squadData, index);
            _browser->showHero(index, position ? position->hero : nullptr);
        }
        select(1);
    }

    void select(int index) {
        _browser->highlight(index);
        // The list may be shorter than the strip: with three entries, a tap on cell 5 moves the
        // highlight but leaves the page as it is.
        if (index <= std::ssize(_squadData)) _browser->setPageNum(index);
    }

    std::vector<TeamPosition> _squadData;
    std::string _playerName;
    // Empty until _initUI, because the browser needs the nodes of the loaded layout.
    std::optional<PositionBrowser> _browser;
};

}  // namespace

void OtherSquadsHeroShowLayerEntry(const std::vector<TeamPosition>& squadData, const std::string& playerName) {
    openScreen<OtherSquadsHeroShowLayer>(squadData, playerName);
}

}  // namespace velmora
