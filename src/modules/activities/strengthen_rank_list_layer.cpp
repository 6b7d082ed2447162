/*
 * Shows a popup with two tabs, one for the strengthen board and one for the rewards of its places.
 * Switching a tab runs tabChangedHandler, which toggles the column headers and then either fills
 * the rewards from the config table or shows the board. The board comes from the server until a
 * reply succeeds and from _boardCache after that, and both fills first stop what the two pages are
 * still building.
 */
#include "modules/activities/strengthen_rank_list_layer.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "components/ranking_list_base.h"
#include "core/screen.h"
#include "data/activity_center_data.h"
#include "link/requests.h"
#include "modules/activities/strengthen_reward_page.h"
#include "rules/api/activities.h"

namespace velmora {
namespace {

constexpr int kRankTab = 1;
constexpr int kRewardTab = 2;

/// Two tabs: the strengthen board, with the player's own place, and the rewards of the places.
class StrengthenRankListLayer final : public DrevokUIBase {
public:
    // The index is clamped, so 0 opens the board and 5 the rewards, and no other tab number
    // reaches setTabs.
    explicit StrengthenRankListLayer(const StrengthenRankParam& param)
        : DrevokUIBase("StrengthenRankListLayer", {.ccbiPath = "ccb/StrengthenRankList.ccbi",
                                                   .presentation = Presentation::popup,
                                                   .closeBeside = "maskLayer"}),
          _selectIndex(std::clamp(param.selectIndex, kRankTab, kRewardTab)) {}

private:
    void _initUI() override {
        setLang("tabScoreLabel", "JIFENPAIHANG");
        setLang("tabRewardLabel", "PAIMINGJIANGLI");
        setLang("describeLabel", "EQUIP_STRENGTHEN_DESC6");
        setLang("title_label", "JIFENPAIHANGBANG");
        setLang("rankNumLabel", "RANK");
        setLang("rankNameLabel", "NAME");
        setLang("rankValueLabel", "BATTLE_SOCRE");
        setTabs({"button_score", "button_reward"}, "scrollLayer", _selectIndex);
    }

    // Either page can be null here, since a page is created only when initPage runs for its tab.
    void _onDestroy() override {
        if (_board) _board->destroy();
        if (_rewards) _rewards->destroy();
    }

    void initPage(Node& page, int index) override {
        if (index == kRankTab) {
            _board = createScreen<RankingListBase>(*this, page);
        } else {
            _rewards = createScreen<StrengthenRewardPage>(*this, page);
        }
    }

    void tabChangedHandler(int index, Button&) override {
        for (const auto outlet : {"rankNumLabel", "rankNameLabel", "rankValueLabel", "mHeaderStrip"})
            getChild(outlet).setVisible(index == kRankTab);
        if (index == kRewardTab) return showRewards();
        // After one good reply the tab refills from the cache and sends nothing; a failed reply
        // leaves _boardShown false, so the next switch to this tab asks again.
        if (_boardShown) return showBoard(_boardCache);
        sendRequestToServerPost(owner(), StrengthenRankRequest{}, [this](const ReplyTo<StrengthenRankRequest>& reply) {
            if (!reply.ok()) return;
            showBoard(reply.data.list);
            showOwnLine(reply.data.rank);
        });
    }

    void stopCurrentPage() const {
        if (_board) _board->stop();
        if (_rewards) _rewards->stop();
    }

    void showBoard(const std::vector<RankEntry>& list) {
        stopCurrentPage();
        _board->setDatas(list);
        // On a return to the tab, list is _boardCache itself; assigning a vector to itself leaves
        // it unchanged.
        _boardCache = list;
        _boardShown = true;
    }

    void showRewards() {
        if (_rewardsShown) return;
        stopCurrentPage();
        const auto& rows = ActivityCenterData::getActivityCfgs(ActivityType::TYPE_EQUIP_STRENGTHEN_REWARD);
        _rewards->setDatas(rows);
        _rewardsShown = true;
    }

    /// Only a fresh board says where the player stands.
    void showOwnLine(const RankEntry& own) const {
        // A missing rank counts as 0, and 0 or less reads as not in the list. The value line tests
        // its own number, so rank 12 with value 0 still shows that text there.
        const int place = own.rank.value_or(0);
        setText("MyRankLabel",
                place > 0 ? Util::getLan("ROB_desc_myRank") + std::to_string(place) : Util::getLan("Desc_NotInList"));
        setText("MyValueLabel", own.value != 0 ? Util::getLan("BATTLE_SOCRE") + ": " + numberText(own.value)
                                               : Util::getLan("Desc_NotInList"));
    }

    int _selectIndex;
    std::shared_ptr<RankingListBase> _board;
    std::shared_ptr<StrengthenRewardPage> _rewards;
    std::vector<RankEntry> _boardCache;
    bool _boardShown = false;
    bool _rewardsShown = false;
};

}  // namespace

void StrengthenRankListLayerEntry(const StrengthenRankParam& param) { openScreen<StrengthenRankListLayer>(param); }

void StrengthenRankListLayerExit() { closeScreen<StrengthenRankListLayer>(); }

}  // namespace velmora
