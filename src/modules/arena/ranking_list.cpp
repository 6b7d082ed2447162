#include "modules/arena/ranking_list.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "components/ranking_list_base.h"
#include "core/node_effects.h"
#include "core/routes/home.h"
#include "core/screen.h"
#include "data/rank_list_data.h"
#include "link/requests.h"

namespace velmora {
namespace {

struct RankTab {
    const char* title;
    const char* value;
};

constexpr std::array kTabs{RankTab{"DESC_LV", "DESC_LV"}, RankTab{"Fight_Power", "Fight_Power"},
                           RankTab{"ARENA_TITLE", "BATTLE_SOCRE"}, RankTab{"prop_source_Muban", "Mission_Stars_Num"}};

/// The popup's request of each tab.
bool requestTab(Owner owner, int tab, std::function<void(const ReplyTo<LevelRankRequest>&)> onReply) {
    switch (tab) {
        case RankListData::TAB_LEVEL: return sendRequestToServerPost(owner, LevelRankRequest{}, onReply);
        case RankListData::TAB_POWER: return sendRequestToServerPost(owner, PowerRankRequest{}, onReply);
        case RankListData::TAB_RANK: return sendRequestToServerPost(owner, ArenaRankRequest{}, onReply);
        case RankListData::TAB_FIND:
        default: return sendRequestToServerPost(owner, PveRankRequest{}, onReply);
    }
}

class RankingListLayer final : public DrevokUIBase {
public:
    explicit RankingListLayer(const RankingListParam& param)
        : DrevokUIBase(
              "RankingListLayer",
              {.ccbiPath = "ccb/RankList.ccbi", .presentation = Presentation::panel, .closeBeside = "maskLayer"}),
          _selectIndex(std::clamp(param.selectIndex, 1, static_cast<int>(kTabs.size()))) {}

private:
    void _initUI() override {
        setLang("tabLevelLabel", "DESC_LV");
        setLang("tabPowerLabel", "Fight_Power");
        setLang("tabRankLabel", "ARENA_TITLE");
        setLang("tabFindLabel", "MainLayer_Desc_Explorer");
        setLang("title_label", "Desc_RankList");
        setLang("describeLabel", "EQUIP_STRENGTHEN_DESC6");
        setLang("rankNumLabel", "Desc_Rank");
        setLang("rankNameLabel", "NAME");
        setLang("rankValueLabel", "Fight_Power");
        setTabs({"button_level", "button_power", "button_rank", "button_find"}, "scrollLayer", _selectIndex);
        // While the panel pops in it is drawn as one picture, painted anew whenever what it shows changes: rows that
        // came in then would have it painted once for each. The first reply waits for the panel to rest.
        setTimeout(
            [this] {
                _poppedIn = true;
                // A tab chosen meanwhile has asked for its own board.
                const auto waiting = std::exchange(_waiting, std::nullopt);
                if (waiting && waiting->first == getCurrentIndex()) showReply(waiting->first, waiting->second);
            },
            kPopInMilliseconds);
    }

    void _onDestroy() override {
        for (auto& [tab, page] : _pages) page->destroy();
        _pages.clear();
        use<HomeRoutes>().ShowMainLayer(true);
    }

    void initPage(Node& page, int index) override { _pages[index] = createScreen<RankingListBase>(*this, page); }

    void tabChangedHandler(int index, Button&) override {
        setLang("mSMLTitleStr", kTabs.at(index - 1).title);
        setLang("rankValueLabel", kTabs.at(index - 1).value);
        if (const auto cached = _dataCache.find(index); cached != _dataCache.end())
            return showReply(index, cached->second);
        showOwnLine(index, nullptr);
        requestTab(owner(), index, [this](const auto& reply) {
            if (!reply.ok()) return;
            if (_poppedIn) return showReply(getCurrentIndex(), reply.data);
            _waiting.emplace(getCurrentIndex(), reply.data);
        });
    }

    void showReply(int index, const RankBoard& data) {
        if (_curPage) _curPage->stop();
        auto& boards = use<RankListData>();
        boards.setData(index, data);
        RankingListBase& page = *_pages.at(index);
        page.setDatas(data.list);
        _curPage = &page;
        showOwnLine(index, boards.myData(index));
        _dataCache[index] = data;
    }

    /// Empty while the tab has nothing to show, so that no other tab's figures stand under its heading.
    void showOwnLine(int index, const OwnRank* own) const {
        setText("MyRankLabel", own ? Util::getLan("PVP_MY_PLACE") + ": " + own->rank : "");
        setText("MyValueLabel", own ? Util::getLan(kTabs.at(index - 1).value) + ": " + own->value : "");
    }

    int _selectIndex;
    std::map<int, RankBoard> _dataCache;
    std::map<int, std::shared_ptr<RankingListBase>> _pages;
    RankingListBase* _curPage = nullptr;
    bool _poppedIn = false;
    /// A reply that came while the panel popped in, with its tab.
    std::optional<std::pair<int, RankBoard>> _waiting;
};

}  // namespace

void RankingListLayerEntry(const RankingListParam& param) { openScreen<RankingListLayer>(param); }

void RankingListLayerExit() { closeScreen<RankingListLayer>(); }

}  // namespace velmora
