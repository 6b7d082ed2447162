#include "modules/squads/squad_screen.h"

#include "core/module_enabled.h"
#include "core/unlock_levels.h"
#include "data/book_data.h"
#include "data/game_config.h"
#include "data/squad_data.h"
#include "modules/common/guide_cues.h"
#include "modules/squads/books_tab.h"
#include "modules/squads/equipment_tab.h"
#include "modules/squads/hero_chooser.h"
#include "modules/squads/other_squad_viewer.h"
#include "modules/squads/positions_page.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, 3> kTabTitles{"BUTTON_SQUADS", "BUTTON_EQUIP", "BUTTON_BOOK"};

constexpr std::string_view kLayout = "ccb/SquadsLayer.ccbi";
/// Holds the pages of the tabs, each as large as it is.
constexpr std::string_view kPages = "mListLayer";

constexpr Id kSecondPositionDialogue = 2007;
constexpr Id kThirdPositionDialogue = 2010;
constexpr Id kFarewellDialogue = 2012;
constexpr Id kEquipmentDialogue = 4008;

void leaveForTheCampaign() {
    use<DialogManager>().returnPre();
    use<GuideRoutes>().setCurGuideIndexGL(GUIDE_SIX);
}

/// The campaign squad in three tabs: who stands where, their equipment and their books.
class SquadsLayer final : public DrevokUIBase {
public:
    explicit SquadsLayer(const SquadsParam& param)
        : DrevokUIBase("SquadsLayer", {.ccbiPath = std::string(kLayout), .exit = SquadsLayerExit}), _entry(param) {}

private:
    void _addListeners() override {
        addListener("onBackBtnClicked", [] { use<DialogManager>().returnPre(); });
    }

    void _initUI() override {
        showRedNotices();
        setTabs({"mBtnSquads", "mBtnEquip", "mBtnBook"}, kPages, _entry.selectIndex);
        // A tab that is still locked must not leave the screen blank.
        if (getCurrentIndex() == 0) changeTabWithIndex(kPositionsTab);
    }

    void _initComplete() override {
        const auto refresh = [this] { showRedNotices(); };
        auto& squads = use<SquadData>();
        observe(squads, SquadData::chg_hero_back, refresh);
        observe(squads, SquadData::quick_equip_success, refresh);
        observe(squads, SquadData::equip_success, refresh);
        observe(squads, SquadData::takeoff_equip_success, refresh);
        observe(use<BookData>(), BookData::equip_book, refresh);
        observe(use<BookData>(), BookData::takeoff_book, refresh);
        use<GuideRoutes>().watchGuide(owner(), GUIDE_SIX, [this](int step) { playGuideStep(step); });
        // Once, after the quest that hands out the first equipment has led here.
        playHintDialogue(WEAR_EQUIP_1, WEAR_EQUIP_2, kEquipmentDialogue);
    }

    bool limitCallback(int tab) override {
        if (tab == kPositionsTab) return true;
        if (tab == kEquipmentTab) return GameConfig::isOpened(GameConfig::getUnlockEquip());
        if (ModuleEnabled::BOOK) return GameConfig::isOpened(GameConfig::getUnlockBook());
        CommonNote(Util::getLan("UN_OPENED"));
        return false;
    }

    /// Each page ends with its node, or with the screen.
    void initPage(Node& page, int tab) override {
        // Put off by a frame, as a tab may ask for this while it is still being opened.
        const auto showPositions = [this] { setTimeout([this] { changeTabWithIndex(kPositionsTab); }, 0); };
        const PositionTabParam param{page, _entry.heroSelectIndex, showPositions};
        std::shared_ptr<ScreenPage>& built = _pages.at(tab - 1);
        if (tab == kPositionsTab) built = createPositionsPage(*this, page);
        if (tab == kEquipmentTab) built = createEquipmentTab(*this, param);
        if (tab == kBooksTab) built = createBooksTab(*this, param);
    }

    void tabChangedHandler(int tab, Button&) override { setLang("mQuadsTitle", kTabTitles.at(tab - 1)); }

    void showRedNotices() const {
        getChild("mSquadRed").setVisible(SquadData::hasSquadsRedNotice());
        getChild("mEquipRed").setVisible(SquadData::hasEquipRedNotice());
        getChild("mBookRed").setVisible(SquadData::hasBookRedNotice());
    }

    void playGuideStep(int step) const {
        switch (step) {
            case GUIDE_FOUR_3: return playGuideDialogue(kSecondPositionDialogue);
            case GUIDE_FIVE_3: return playGuideDialogue(kThirdPositionDialogue);
            case GUIDE_FIVE_8: return playGuideDialogue(kFarewellDialogue);
            case GUIDE_FIVE_9:
                return use<GuideRoutes>().GuideLayerEnter(&getChild("mBackBtn"), leaveForTheCampaign,
                                                          PointerSide::right);
            default: return;
        }
    }

    SquadsParam _entry;
    std::array<std::shared_ptr<ScreenPage>, 3> _pages;
};

/// The screen's layout with the positions in the page of their tab, which it opens on unless asked otherwise.
Ref<Node> squadScreenAhead() {
    Ref<Node> screen = buildForPictures(kLayout);
    Node& pages = layoutPart(*screen, kPages);
    pages.removeAllChildren();
    pages.addChild(positionsAhead(pages.size()));
    return screen;
}

ShownFirst squadScreenShownFirst() { return {.nodes = {squadScreenAhead}}; }

}  // namespace

void SquadsLayerEnter(const SquadsParam& param) { openScreen<SquadsLayer>(param); }

void SquadsLayerExit() { closeScreen<SquadsLayer>(); }

void wireSquadRoutes() {
    auto& routes = use<SquadRoutes>();
    routes.SquadsLayer = {SquadsLayerExit, SquadsLayerEnter};
    routes.shownFirst = squadScreenShownFirst;
    routes.ChangeHeroLayer_V2 = {ChangeHeroLayer_V2Exit, ChangeHeroLayer_V2Enter};
    routes.OtherSquadsHeroShowLayerEntry = OtherSquadsHeroShowLayerEntry;
}

}  // namespace velmora
