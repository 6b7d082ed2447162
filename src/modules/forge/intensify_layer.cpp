#include "modules/forge/intensify_layer.h"

#include <algorithm>
#include <array>

#include "core/layout_parts.h"
#include "core/module_enabled.h"
#include "core/popup_stack.h"
#include "core/screen.h"
#include "data/game_config.h"
#include "data/player_data.h"
#include "host/director.h"
#include "host/layout/layout.h"
#include "modules/forge/forge_pages.h"
#include "modules/forge/forge_tiles.h"

namespace velmora {
namespace {

constexpr std::string_view kLayout = "ccb/IntensifyLayer.ccbi";
constexpr std::string_view kContainer = "mPageContainer";

constexpr int kStrengthenTab = 1;
constexpr int kTransferTab = 2;
constexpr int kRefineTab = 3;

constexpr std::array<std::string_view, 3> kTabTitles{"Desc_EquipStrengthen", "ENHANCE_TAB_TRANCEFER", "TW_SUCCINCT"};
constexpr std::array<std::string_view, 3> kPageViews{"mIntensifyPage", "mTransferPage", "mSuccintPage"};

/// Scales the view to fit the page and centres it.
void adapterPage(Node& page, Node& view) {
    const Size room = page.size();
    const Size size = view.size();
    const float scale = std::min(room.width / size.width, room.height / size.height);
    view.setScale(scale);
    view.setAnchor({0, 0});
    view.setPosition((room.width - size.width * scale) / 2, (room.height - size.height * scale) / 2);
}

/// Puts the view of a tab on its page.
void showPage(Node& page, const Ref<Node>& view) {
    page.addChild(view);
    view->setVisible(true);
    adapterPage(page, *view);
}

/// The forge's layout with the page of the tab that it opens on from the home screen, which it builds on opening.
Ref<Node> intensifyLayerAhead() {
    Layout layout = loadForPictures(kLayout);
    showPage(layoutPart(layout, kContainer), layout.buildLater(kPageViews.at(kStrengthenTab - 1)));
    return layout.root();
}

/// Strengthens, transfers and refines equipment, one tab each. The three pages share one list of the player's pieces.
class IntensifyLayer final : public DrevokUIBase {
public:
    explicit IntensifyLayer(const IntensifyParam& param)
        : DrevokUIBase("IntensifyLayer", {.ccbiPath = std::string(kLayout), .exit = IntensifyLayerExit}),
          _entry(param),
          _list(makeForgeList(param.propId)) {}

private:
    void _addListeners() override {
        addListener("onBackBtnClicked", [] { use<DialogManager>().returnPre(); });
    }

    void _initUI() override {
        setLang("mBackLbl", "BUTTON_BACK");
        getChild("mSuccinct").setVisible(ModuleEnabled::SUCCINCT);
        getChild("mScntStoneLayer").setVisible(false);
        getChild("mStrongStoneLayer").setVisible(false);
        showMoney();
        setTabs({"mBtnIntensify", "mBtntransfer", "mSuccinct"}, kContainer, _entry.selectIndex);
    }

    void _initComplete() override {
        observe(use<PlayerData>(), PlayerData::gold_changed, [this] { showMoney(); });
        observe(use<PlayerData>(), PlayerData::cash_changed, [this] { showMoney(); });
    }

    void _onDestroy() override {
        for (const auto& page : _pages) {
            if (page) page->destroy();
        }
        _pages = {};
    }

    bool limitCallback(int tab) override {
        return tab != kRefineTab || GameConfig::isOpened(GameConfig::getUnlockSuccinct());
    }

    void tabChangedHandler(int tab, Button&) override {
        setLang("mTitle", kTabTitles.at(tab - 1));
        getChild("mStrongStoneLayer").setVisible(tab == kStrengthenTab);
        getChild("mScntStoneLayer").setVisible(tab == kRefineTab && ModuleEnabled::SUCCINCT);
    }

    void initPage(Node& page, int tab) override {
        // Only the page of the chosen tab is built: the opening frame then makes a third of the forge's nodes.
        const Ref<Node> view = buildLater(kPageViews.at(tab - 1));
        showPage(page, view);
        auto& made = _pages.at(tab - 1);
        if (tab == kStrengthenTab) made = createIntensifyPage(*this, *view, _list, _entry.propId != 0);
        if (tab == kTransferTab) made = createTransforPage(*this, *view, _list);
        if (tab == kRefineTab) made = createSuccinctPage(*this, *view, _list);
    }

    void showMoney() const {
        setText("mDiamondCount", use<PlayerData>().getCash());
        setText("mGoldCount", use<PlayerData>().getGold());
    }

    IntensifyParam _entry;
    PropList _list;
    std::array<std::shared_ptr<ScreenPage>, 3> _pages;
};

}  // namespace

void IntensifyLayerEnter(const IntensifyParam& param) { openScreen<IntensifyLayer>(param); }

void IntensifyLayerExit() { closeScreen<IntensifyLayer>(); }

ShownFirst intensifyLayerShownFirst() { return {.nodes = {intensifyLayerAhead}}; }

}  // namespace velmora
