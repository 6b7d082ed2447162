/*
 * Shows FRIEND_TABLE_SURVIVAL as a scrolling list, one row per entry, and sends a friend request
 * when a row's button is tapped. A row remembers its player by uid and by index in that shared
 * table. The request's callback raises a popup, whose own callback removes the player from the
 * table and enters the screen anew, so that the rows are rebuilt with fresh indices. With nobody
 * left it goes to the main friend screen instead. The table has to be filled beforehand, since
 * nothing here fetches it.
 */
#include <fmt/core.h>

#include "base/clock.h"
#include "core/dialogs.h"
#include "core/layout_parts.h"
#include "core/screen.h"
#include "data/friend_data.h"
#include "host/native/localization.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "modules/friends/friend_screens.h"

namespace velmora {
namespace {

// The pitch from one row to the next. It exceeds kRowHeight by 3, and that difference is the gap
// given to the Stack.
constexpr float LINE_SPACE = 75;

std::string text(std::string_view key) { return use<Localization>().getValueByKey(key); }

/// The players whom the server proposes; each can be asked once from here.
class FriendRecommendLayer final : public DrevokUIBase {
public:
    FriendRecommendLayer()
        : DrevokUIBase("FriendRecommendLayer",
                       {.ccbiPath = "ccb/FriendRecommendLayer.ccbi", .exit = FriendRecommendLayerExit}) {}

private:
    void _addListeners() override {
        addListener("onFMLSSLCloseBtnClicked", [] {
            switchToScreen({FriendRecommendLayerExit, FriendMainLayerEnter});
        });
    }

    void _initUI() override {
        setText("mFriendInfoUserNameStr", text("FRIENDRL_TITLE"));
        // After the busy layer, so that the screen cannot be left while a request is on its way.
        getChild("mFMLSurvivalPeopleLayerCloseBtn").setTreeTouchPriority(MESSAGEBOX_PRIORITY + 1);
        createFRLSPLScrollLayer();
    }

    void createFRLSPLScrollLayer() {
        Node& holder = getChild("mFMLSurvivalPeopleLayer");
        auto& list = holder.addChild(makeNode<ScrollView>(kListSize), 1, kListTag).as<ScrollView>();
        list.setAnchor({0.5F, 0.5F});
        list.centreInParent();
        list.setName("mRecommendList");
        list.setBounces(false);
        list.setClips(true);
        const auto& players = use<FriendData>().FRIEND_TABLE_SURVIVAL;
        auto rows = makeNode<Stack>(Stack::kColumn, Point{0, LINE_SPACE - kRowHeight});
        for (std::size_t i = 0; i < players.size(); ++i) rows->addChild(makeRow(players[i], i));
        // Four players give 4 * 75 = 300, of which rows and gaps take 4 * 72 + 3 * 3 = 297,
        // leaving 1.5 above and below. The lower bound of 1 keeps the height above zero when the
        // table is empty.
        rows->setSize({kListSize.width, std::max(1.0f, static_cast<float>(players.size()) * LINE_SPACE)});
        rows->setAlignment({0.5f, 0.5f});  // Each row centred in its pitch.
        rows->arrangeNow();
        list.fitContent(list.container().addChild(rows));
        list.scrollToTop();
    }

    Ref<Node> makeRow(const FriendEntry& entry, std::size_t index) {
        const Layout row = loadPart("ccb/FriendRecommendRow.ccbi");
        row.root()->setName(fmt::format("player{}", entry.uid));
        row.setText("mLevel", std::to_string(entry.hero_level));
        row.setText("mName", entry.name.empty() ? std::to_string(entry.uid) : entry.name);
        row.setText("mLogin", getLoginIntervalFML(entry.login_time, use<Clock>().now()));
        auto& ask = layoutPart<Button>(row, "mAsk");
        ask.setTitleColor(COLOR_ENABLE);
        ask.setColor(COLOR_ENABLE);
        // The uid is copied because entry refers into the table, whose elements move or vanish
        // when a player is erased.
        ask.onClick([this, uid = entry.uid, index] { onOKBtnClickedFRL(uid, index); });
        return row.root();
    }

    void onOKBtnClickedFRL(Id uid, std::size_t index) {
        FriendData::requestFriendship(
            uid, {owner(), [uid, index] {
                      createPopup(text("FRIEND_POPUP_TITLE_APPLY"), text("FRIEND_POPUP_CONTENT_APPLY_S"), {},
                                  [uid, index] {
                                      auto& players = use<FriendData>().FRIEND_TABLE_SURVIVAL;
                                      // The table may have changed since the row was built, so the
                                      // index counts only while the same uid stands there. If
                                      // index 2 now holds another player, nothing is erased and
                                      // the screen is just built again.
                                      if (index < players.size() && players[index].uid == uid)
                                          players.erase(players.begin() + index);
                                      if (players.empty())
                                          return (void)switchToScreen({FriendRecommendLayerExit, FriendMainLayerEnter});
                                      switchToScreen({FriendRecommendLayerExit, FriendRecommendLayerEnter});
                                  });
                  }});
    }

    static constexpr int kListTag = 10000;
    /// The list's view, centred on its holder, as wide as the screen.
    static constexpr Size kListSize{960, 560};
    static constexpr float kRowHeight = 72;
};

}  // namespace

void FriendRecommendLayerEnter() { openScreen<FriendRecommendLayer>(); }

void FriendRecommendLayerExit() { closeScreen<FriendRecommendLayer>(); }

}  // namespace velmora
