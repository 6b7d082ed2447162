/*
 * Keeps the chosen region in Session and in the device's key-value store, and draws regions either
 * as one line of labels or as a scrolling list. Numbers count from 1, so region n is entry n - 1
 * of RegionInfo, and 0 stands for no choice yet. The saved number is loaded first, the default is
 * chosen once a sign-in reply has filled RegionInfo, and drawing comes after that because it
 * indexes the list. The list saves nothing itself: it hands the tapped number to its callback.
 */
#include "modules/login/regions.h"

#include <algorithm>

#include "core/colors.h"
#include "core/layout_parts.h"
#include "core/util.h"
#include "host/native/key_value_store.h"
#include "host/scene/scroll_view.h"
#include "host/ui.h"
#include "link/session.h"

namespace velmora {
namespace {

constexpr std::string_view kRegionKey = "Region";
constexpr Size kListSize{624, 240};
constexpr float kRowPitch = 47;
constexpr int kRowsInView = 5;
constexpr float kLabelGap = 10;
constexpr float kUnfoldSeconds = 0.02F;
constexpr Insets kBoardMargin{.left = 22, .top = 20, .right = 22, .bottom = 20};

int regionCount() { return static_cast<int>(use<Session>().RegionInfo.size()); }

// Rows stack upwards from the bottom: row 1 is centred at 23.5, row 3 at 117.5, and the highest
// number is on top.
float rowCentre(int number) { return (static_cast<float>(number) - 0.5F) * kRowPitch; }

void placeAfter(Label& label, const Label& before) {
    label.setPosition(before.boundingBox().right() + kLabelGap, before.position().y);
}

void addBoard(Node& holder) {
    // The board shrinks with a short list: 3 regions give 141 + 40 = 181 in height, 5 or more give
    // 235 + 40 = 275.
    const float rowsHeight = static_cast<float>(std::min(regionCount(), kRowsInView)) * kRowPitch;
    const Size size{kListSize.width + kBoardMargin.left + kBoardMargin.right,
                    rowsHeight + kBoardMargin.top + kBoardMargin.bottom};
    Node& board = holder.addChild(loadLayout("ccb/RegionBoard.ccbi", {}, size).root());
    board.setPosition(board.position() - Point{kBoardMargin.left, kBoardMargin.bottom});
}

/// Each row starts on its neighbour towards the chosen one, once that has arrived, and moves to its own place.
void unfold(Node& row, int number, int chosen) {
    const int steps = std::abs(number - chosen);
    // With row 3 chosen, row 5 starts at the centre of row 4, shows after 0.04 s and moves up into
    // place; row 4 has arrived at that very moment. The chosen row gets an offset of 0 and stands
    // in its place from the start.
    row.setPosition(kListSize.width / 2, rowCentre(number - std::clamp(number - chosen, -1, 1)));
    if (steps == 0) return;
    row.setVisible(false);
    row.run(act::sequence({act::delay(static_cast<float>(steps) * kUnfoldSeconds), act::show(),
                           act::moveTo(kUnfoldSeconds, {row.position().x, rowCentre(number)})}));
}

}  // namespace

void loadSavedRegion() { use<Session>().LoginRegion = static_cast<int>(use<KeyValueStore>().getInteger(kRegionKey)); }

void saveRegion(int number) {
    use<Session>().LoginRegion = number;
    use<KeyValueStore>().setInteger(kRegionKey, number);
}

void chooseDefaultRegion() {
    auto& session = use<Session>();
    // Runs from the highest number down, and saveRegion makes LoginRegion non-zero, which ends the
    // loop: with new regions 2 and 4, it saves 4. A saved region skips it altogether.
    for (int number = regionCount(); number >= 1 && session.LoginRegion == 0; --number) {
        if (session.RegionInfo[number - 1].status == ServerRegion::kNew) saveRegion(number);
    }
    // Set in the session only, so the stored number stays as it was and the next run decides
    // again.
    if (!session.region()) session.LoginRegion = 1;
}

void setRegionDescState(const RegionLine& line, int number) {
    const ServerRegion& region = use<Session>().RegionInfo.at(number - 1);
    const bool isNew = region.status == ServerRegion::kNew;
    const bool isFull = region.status == ServerRegion::kFull;
    line.number.setText(Util::getLan("Desc_RegionN_u", number));
    line.name.setText(region.name);
    line.state.setText(isNew ? Util::getLan("Desc_NewRegion") : isFull ? Util::getLan("Desc_RegionFull") : "");
    // Any other status leaves the labels' colours as they are.
    if (isNew || isFull) {
        for (Label* label : {&line.number, &line.name, &line.state}) label->setColor(isNew ? COLOR_GREEN : COLOR_RED);
    }
    // The order matters: each label is placed by the right edge of the one before, so the texts
    // must be set and the name placed before the state.
    placeAfter(line.name, line.number);
    placeAfter(line.state, line.name);
}

void showRegionList(Node& holder, const std::function<void(int)>& onRegionChoose) {
    const int count = regionCount();
    const int chosen = std::clamp(use<Session>().LoginRegion, 1, count);
    addBoard(holder);
    auto& view = holder.add<ScrollView>(kListSize);
    view.setAnchor({});
    // Never lower than the view itself: 5 rows take 235 of its 240, while 6 rows make the content
    // 282 high.
    view.setContentSize({kListSize.width, std::max(static_cast<float>(count) * kRowPitch, kListSize.height)});
    view.setTouchEnabled(count > kRowsInView);
    // Puts the chosen row in view, with the top rows preferred. Of 12 regions, choosing 10 gives 8
    // as the lowest row, so 8 to 12 show; choosing 3 gives 3, so 3 to 7 show and the offset is
    // -94.
    const int lowestInView = std::clamp(count - kRowsInView + 1, 1, chosen);
    view.setOffset({0, std::max(static_cast<float>(1 - lowestInView) * kRowPitch, view.minOffset().y)});

    // The callback is copied into the listener, since the taps come after this function has
    // returned and its reference parameter may be gone.
    const Listeners listeners{{"onRegionChoose", [onRegionChoose](Button& row) { onRegionChoose(row.tag()); }}};
    for (int number = 1; number <= count; ++number) {
        const Layout layout = loadLayout("ccb/RegionRow.ccbi", listeners);
        setRegionDescState({layoutPart<Label>(layout, "mNumber"), layoutPart<Label>(layout, "mName"),
                            layoutPart<Label>(layout, "mState")},
                           number);
        unfold(view.container().addChild(layoutPart(layout, "mRegionRow").detach(), 0, number), number, chosen);
    }
}

}  // namespace velmora
