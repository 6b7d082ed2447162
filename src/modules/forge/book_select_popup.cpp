/*
 * Shows a popup list of books, keeps track of which are chosen, and hands the chosen ones to the
 * caller's callback on closing. _chosen is the one record of the choice: taps change it, and the
 * rows' highlights and the title are drawn from it. The close button, a tap beside the board and,
 * in select mode, a tap on a row all end in exitHandler, which turns the chosen places back into
 * books.
 */
#include "modules/forge/book_select_popup.h"

#include <algorithm>

#include "components/prop_item.h"
#include "components/tile_list.h"
#include "core/layout_parts.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "data/book_data.h"
#include "data/equip_data.h"
#include "host/scene/label.h"
#include "modules/forge/library_parts.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// Used for the row layout and for the list's cells alike, so that they match.
constexpr Size kRowSize{278, 125};
enum RowTag { kHighlight = 1, kName = 2, kWearer = 3, kAttribute = 4, kIcon = 5, kTrigger = 6, kSecondHighlight = 7 };

/// One book of the list: its cell with its level, its name, who reads it and what it gives.
class BookIntensifySelectItem {
public:
    explicit BookIntensifySelectItem(const PropInfoPtr& book)
        : _row(loadLayout("ccb/BookIntensifySelectItem.ccbi", {}, kRowSize).root()) {
        label(kName).setText(Util::getLan(book->staticData->name));
        label(kName).setColor(GetPropQualityColor(book->staticData->quality));
        const std::string wearer = BookData::getEquipedHeroName(*book);
        // A book that nobody wears has an empty name; its label is hidden, which also keeps the
        // bare "()" out of sight.
        label(kWearer).setVisible(!wearer.empty());
        label(kWearer).setText("(" + wearer + ")");
        label(kAttribute).setText(EquipData::getAttrisDesc(BookData::getBookAttri(*book)));

        Node& holder = part(kIcon);
        const Ref<PropItem> cell = bookCell(book, holder.size(), true, true);
        cell->setPosition(-10, -6);
        holder.addChild(cell);
        getTrigger().setName("book" + std::to_string(book->id));
        setHighlight(false);
    }

    const Ref<Node>& root() const { return _row; }
    Button& getTrigger() const { return part(kTrigger).as<Button>(); }

    // Works on a bare row node, because the list hands back nodes and the item wrapper does not
    // outlive createRow. A light that the row lacks is skipped.
    static void setHighlight(Node& row, bool on) {
        for (const int tag : {kHighlight, kSecondHighlight}) {
            if (Node* light = findLayoutPart(row, tag)) light->setVisible(on);
        }
    }
    void setHighlight(bool on) const { setHighlight(*_row, on); }

private:
    Node& part(int tag) const { return layoutPart(*_row, tag); }
    Label& label(int tag) const { return layoutPart<Label>(*_row, tag); }

    Ref<Node> _row;
};

class BookIntensifySelectLayer final : public DrevokUIBase {
public:
    BookIntensifySelectLayer(BookSelectParam param, Owner caller)
        : DrevokUIBase("BookIntensifySelectLayer",
                       {.ccbiPath = "ccb/BookIntensifySelectLayer.ccbi", .presentation = Presentation::popup}),
          _entry(std::move(param)),
          _caller(std::move(caller)) {
        // The first choices are the oldest, whether their rows are ever made or not.
        for (const int index : _entry.initSelectIndexs) {
            // Places count from 1; those out of range or repeated are dropped. With 4 books, a
            // limit of 1 and initial places {3, 3, 9, 1}, this leaves {3, 1}, and the trim below
            // drops the oldest, leaving {1}.
            if (index >= 1 && index <= std::ssize(_entry.dp) && !contains(_chosen, index)) {
                _chosen.push_back(index);
            }
        }
        while (std::ssize(_chosen) > std::max(_entry.maxSelectCount, 1)) _chosen.erase(_chosen.begin());
    }

private:
    using List = SuperTileList<PropInfoPtr>;

    void _addListeners() override {
        addListener("onCloseClicked", [this] { exitHandler(); });
    }

    void _initUI() override {
        // The list's own highlight is off, since the lights follow _chosen. The init callback sets
        // them from _chosen, so a row made late still shows the right state.
        _list = List::create(
            getChild("mScrollLayer"),
            {.itemWidth = kRowSize.width,
             .itemHeight = kRowSize.height,
             .autoAdjustGap = true,
             .initSelectIndexs = {},
             .toggles = true,
             .highlightEnabled = false},
            {.createItemCallback = [](const PropInfoPtr& book, int) { return createRow(book); },
             .initCallback = [this](Node& row, const PropInfoPtr&,
                                    int index) { BookIntensifySelectItem::setHighlight(row, isChosen(index)); },
             .clickCallback = [this](const auto& tapped) { onRowTapped(tapped.index); }});
        _list->setName("mBookList");
        _list->setData(_entry.dp);
        // The note needs both an empty list and a text to show.
        getChild("mEmptyText").setVisible(_entry.dp.empty() && !_entry.emptyTip.empty());
        setText("mEmptyText", _entry.emptyTip);
        showTitle();
        // Served after everything on the board, and before the screen beneath.
        Node& background = getChild("mHeroSwallowLayer");
        background.setTouchPriority(background.servedPriority() + 1);
        onTapBeside(background, getChild("centerEvtShadowLayer"), [this] { exitHandler(); });
    }

    static TileCell createRow(const PropInfoPtr& book) {
        const BookIntensifySelectItem row(book);
        return {row.root(), &row.getTrigger()};
    }

    bool isChosen(int index) const { return contains(_chosen, index); }

    // A tap on a chosen row takes it out; a tap on another adds it, pushing out the oldest when
    // the limit is reached. With a limit of 2 and {1, 4} chosen, tapping 2 gives {4, 2}, and
    // tapping 4 then gives {2}.
    void onRowTapped(int index) {
        if (_closing || index < 1) return;
        if (isChosen(index)) {
            std::erase(_chosen, index);
        } else {
            if (std::ssize(_chosen) >= std::max(_entry.maxSelectCount, 1)) {
                // The light goes out before the erase, while front() still names the place being
                // dropped.
                highlight(_chosen.front(), false);
                _chosen.erase(_chosen.begin());
            }
            _chosen.push_back(index);
        }
        highlight(index, isChosen(index));
        showTitle();
        // In select mode this also holds for a tap that takes a choice away: if it was the only
        // one, the callback receives an empty list.
        if (_entry.selectMode) exitHandler();
    }

    // getItem may give null for a place, and then there is nothing to light; _chosen already holds
    // the state for when its row is set up.
    void highlight(int index, bool on) const {
        if (Node* row = _list->getItem(index)) BookIntensifySelectItem::setHighlight(*row, on);
    }

    void showTitle() const {
        const int count = static_cast<int>(_chosen.size());
        // A limit below 1 counts as 1, here as in the constructor and in onRowTapped.
        const int most = std::max(_entry.maxSelectCount, 1);
        setText("lblTitle", _entry.titleCallback ? _entry.titleCallback(count, most)
                                                 : Util::getLan("TW_SELECT_MATERIALS") + ":" + std::to_string(count) +
                                                       "/" + std::to_string(most));
    }

    // Runs once, guarded by _closing, which also stops later taps from changing the choice. The
    // callback is called even when nothing is chosen.
    void exitHandler() {
        if (_closing) return;
        _closing = true;
        PropList chosen;
        // Places start at 1 and the vector at 0, so place 3 is _entry.dp[2]. The range was checked
        // when the place was stored or came from a row.
        for (const int index : _chosen) chosen.push_back(_entry.dp[index - 1]);
        // The callback and the owner are copied to locals so that nothing after close() reads the
        // layer's members.
        const auto callback = _entry.callback;
        const Owner caller = _caller;
        // The board pops out empty.
        if (_list) _list->removeFromParent();
        close();
        if (callback && caller.alive()) callback(chosen);
    }

    BookSelectParam _entry;
    Owner _caller;
    // Places in _entry.dp counted from 1, oldest choice first, without repeats and never more than
    // the limit.
    std::vector<int> _chosen;
    Handle<List> _list;
    bool _closing = false;
};

}  // namespace

void BookIntensifySelectLayerEntry(BookSelectParam param, Owner caller) {
    openScreen<BookIntensifySelectLayer>(std::move(param), std::move(caller));
}

void BookIntensifySelectLayerExit() { closeScreen<BookIntensifySelectLayer>(); }

}  // namespace velmora
