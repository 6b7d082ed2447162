/*
 * Shows a leaderboard page as a list of rows built from a layout, and opens a player's squad from
 * the row's button. _initUI makes the list, setDatas supplies its entries, and the list calls
 * createRow for a row. A tap goes through questSquad, which asks the server and opens the squad
 * screen once the reply arrives.
 */
#include "components/ranking_list_base.h"

#include <fmt/core.h>

#include "base/text.h"
#include "components/head_effect.h"
#include "core/layout_parts.h"
#include "core/routes/squads.h"
#include "data/lookups.h"
#include "host/ui.h"
#include "link/requests.h"
#include "rules/api/arena.h"

namespace velmora {
namespace {

constexpr double kRowSeconds = 0.1;
constexpr int kMedals = 3;
/// How a rich player's portrait frame is moved and enlarged on its layer, which the row sizes and places to suit.
constexpr Point kFrameOffset{-61, -65};
constexpr float kFrameScale = 1.3f;

// The children of a row, by tag.
enum RowPart : int { kHead = 2, kName = 4, kValue = 5, kMedal = 6, kRank = 7, kEffect = 10, kButton = 11 };

/// The name of the player whose squad was asked for last, shared by every page.
struct QuestPlayerName {
    std::string questPlayerName;
};

}  // namespace

RankingListBase::RankingListBase(DrevokUIBase& holder, Node& parent) : ScreenPage("RankingListBase", holder, parent) {}

void RankingListBase::_initUI() {
    const TileListParam param =
        timedList({.itemWidth = getScrollItemWidth(), .itemHeight = getScrollItemHeight()}, kRowSeconds);
    itemList = SuperTileList<RankEntry>::create(
        getView(), param,
        {.createItemCallback = [this](const RankEntry& entry, int) { return TileCell(createRow(entry)); }});
}

void RankingListBase::setDatas(const std::vector<RankEntry>& list) {
    // Before _initUI has made the list, the entries are dropped and not kept for later, so the
    // page must be set up first.
    if (itemList) itemList->setData(list);
}

void RankingListBase::stop() {
    if (itemList) itemList->stop();
}

void RankingListBase::_onDestroy() {
    if (itemList) itemList->removeFromParent();
    use<QuestPlayerName>().questPlayerName.clear();
}

Ref<Node> RankingListBase::createRow(const RankEntry& entry) {
    const Layout layout = loadLayout("ccb/RankListItem.ccbi");
    const Node& row = *layout.root();
    // An entry without a rank shows 0 and gets no medal.
    const int rank = entry.rank.value_or(0);
    layoutPart<Label>(row, kRank).setText(std::to_string(rank));
    auto& medal = layoutPart<Sprite>(row, kMedal);
    medal.setVisible(rank >= 1 && rank <= kMedals);
    // Ranks 1 to 3 use no1.png to no3.png. Other ranks skip this, so no picture is requested for
    // them.
    if (medal.isVisible()) medal.setFrame(fmt::format("no{}.png", rank));
    // For an unknown captain the layout's own portrait stays.
    if (const HeroConfig* captain = GetStaticHeroById(entry.captain)) {
        layoutPart<Sprite>(row, kHead).setFrame(captain->name + "_head_y.png");
    }
    layoutPart<Label>(row, kName).setText(entry.name);
    layoutPart<Label>(row, kValue).setText(numberText(entry.value));
    if (CanAddHeadEffect(entry.vip)) CreateHeadEffect(layoutPart(row, kEffect), kFrameOffset).setScale(kFrameScale);
    // The handler holds its own copy of the entry, so a later tap does not depend on the vector
    // given to setDatas.
    layoutPart<Button>(row, kButton).onClick([this, entry] { questSquad(entry); });
    return layout.root();
}

void RankingListBase::questSquad(const RankEntry& entry) {
    // The reply handler captures nothing and reads the name from this shared record, so it is
    // stored before the request goes out.
    use<QuestPlayerName>().questPlayerName = entry.name;
    sendRequestToServerPost(*this, ArenaTeamRequest{entry.uid}, [](const auto& reply) {
        // A failed request opens no screen.
        if (!reply.ok()) return;
        use<SquadRoutes>().OtherSquadsHeroShowLayerEntry(reply.data, use<QuestPlayerName>().questPlayerName);
    });
}

}  // namespace velmora
