/*
 * Opens, covers, switches and closes small probe screens inside a running Driver and reads their
 * life from a journal. A Probe notes "+A1" after its enter function has opened it with 1, and "-A"
 * when it is destroyed, so the order of notes shows which screen ended before another began.
 * Routes and the dialog stack work with the same static enter and exit functions. takeNotes
 * empties the journal, so a check covers what happened since the last one; settle or wait lets
 * pending switches and timers run first.
 */
#include "core/screen.h"

#include <gmock/gmock.h>

#include "components/shortage_popups.h"
#include "core/dialogs.h"
#include "core/node_effects.h"
#include "core/page_manager.h"
#include "core/routes/home.h"
#include "core/routes/shop.h"
#include "core/tab_bar.h"
#include "core/user_data.h"
#include "drive/driver.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Event<> pinged{"pinged"};

struct Journal {
    std::vector<std::string> lines;
};
void note(std::string line) { use<Journal>().lines.push_back(std::move(line)); }
std::vector<std::string> takeNotes() { return std::exchange(use<Journal>().lines, {}); }

Button& addButton(Node& parent, std::string name, Point place) {
    Button& button = parent.add<Button>("button_main.png");
    button.setName(std::move(name));
    button.setPosition(place);
    return button;
}

// The letter makes a separate class of each probe, so openScreen and findScreen can tell them
// apart by type. It is also the name of the screen and of its button.
template <char letter>
class Probe : public DrevokUIBase {
public:
    explicit Probe(ScreenParam param) : DrevokUIBase({letter}, std::move(param)) {}

    static void enter(const int& tab) {
        openScreen<Probe>(ScreenParam{.exit = exit});
        note(std::string{'+', letter} + std::to_string(tab));
    }
    static void exit() { closeScreen<Probe>(); }

    void addTabs(int first) {
        std::vector<Button*> tabs;
        for (const float i : {1.f, 2.f, 3.f})
            tabs.push_back(&addButton(getView(), "tab" + numberText(i), {200 * i, 560}));
        setTabs(tabs, getView().add(Size{100, 100}), first);
    }

private:
    void _loadCBIRes() override {
        const auto root = makeNode(winSize());
        add2Stage(root);
        setView(root);
    }
    void _initUI() override {
        // The panel's button stands 600 to the right of a screen's own, so a tap on A is stopped
        // by the panel and not by a button lying over it.
        addButton(getView(), getName(), {letter == 'P' ? 700.f : 100.f, 100}).onClick([this] {
            // The handler goes on after close and still calls getName, so the screen must stay
            // alive until the handler returns.
            close();
            note(getName() + " closed itself");
        });
        // This listener and the timer of one minute show whether a closed screen still reacts: a
        // test sends pinged or waits 61 seconds and looks for their notes.
        observe(globalDispatcher(), pinged, [] { note("ping"); });
        setTimeout([] { note("timer"); }, 60'000);
    }
    void _onDestroy() override { note("-" + getName()); }

    bool limitCallback(int index) override { return index != 3; }
    void initPage(Node&, int index) override { note("init" + std::to_string(index)); }
    void tabChangedHandler(int index, Button&) override { note("tab" + std::to_string(index)); }
};
using A = Probe<'A'>;
using B = Probe<'B'>;
using Panel = Probe<'P'>;

struct Screens : testing::Test {
    Screens() {
        // Home and store lead to the probes H and S, so taking either route shows up as "+H0" or
        // "+S0".
        use<HomeRoutes>().MainLayer = {Probe<'H'>::exit, [] { Probe<'H'>::enter(0); }};
        use<ShopRoutes>().ShopMainLayer = {Probe<'S'>::exit, [](const ShopMainParam&) { Probe<'S'>::enter(0); }};
    }

    std::vector<std::string> settled() {
        game.settle();
        return takeNotes();
    }

    Driver game{Start::bare};
};

TEST_F(Screens, EndWithEverythingTheyOwnWhoeverRemovesTheirView) {
    const std::weak_ptr<A> screen = openScreen<A>(ScreenParam{.exit = A::exit});
    EXPECT_EQ(openScreen<A>(ScreenParam{}), screen.lock());
    globalDispatcher().send(pinged);
    EXPECT_EQ(CurrentExitFunc(), &A::exit);

    // Taking the view away must end the screen as its exit would. The exit that follows finds
    // nothing to close, so "-A" is noted once, and neither the second ping nor the timer is heard.
    ClearUILayer();
    A::exit();
    globalDispatcher().send(pinged);
    game.wait(61);
    EXPECT_THAT(takeNotes(), ElementsAre("ping", "-A"));
    EXPECT_EQ(findScreen<A>(), nullptr);
    EXPECT_EQ(CurrentExitFunc(), nullptr);
    EXPECT_TRUE(screen.expired());
}

TEST_F(Screens, TheScreenLeftIsOutOfReachFromTheFrameThatOpensTheNext) {
    A::enter(1);
    // As many nodes as a real screen has, whose freeing waits for later frames.
    for (int i = 0; i < 200; ++i) findScreen<A>()->getView().add();
    game.settle();
    const std::weak_ptr<Node> button = game.node("A").shared_from_this();
    const Handle<> view = findScreen<A>()->getView();
    takeNotes();

    switchToScreen({B::exit, B::enter, 1});
    while (!findScreen<B>()) game.step();
    // The old nodes must still be in memory here, or the checks below would pass merely because
    // the button had been freed.
    ASSERT_FALSE(button.expired());
    EXPECT_FALSE(view);
    EXPECT_EQ(game.find("A"), nullptr);
    EXPECT_FALSE(game.canTap("A"));
    EXPECT_EQ(CurrentExitFunc(), &B::exit);
    globalDispatcher().send(pinged);
    EXPECT_THAT(takeNotes(), ElementsAre("-A", "+B1", "ping"));
    game.wait(61);
    // This is B's timer; the one that A had started ended with A.
    EXPECT_THAT(takeNotes(), ElementsAre("timer"));
    EXPECT_TRUE(button.expired());
}

TEST_F(Screens, PanelsAndPopupsCoverTheScreenAndCloseFromTheirOwnHandler) {
    A::enter(1);
    takeNotes();
    for (const auto presentation : {Presentation::panel, Presentation::popup}) {
        openScreen<Panel>(ScreenParam{.presentation = presentation});
        game.settle();
        EXPECT_FALSE(game.canTap("A"));
        game.tap("P");
        // close destroys the screen's content at once, so "-P" comes before the handler's own
        // note.
        EXPECT_THAT(takeNotes(), ElementsAre("-P", "P closed itself"));
        EXPECT_TRUE(game.canTap("A"));
        EXPECT_EQ(game.find("P"), nullptr);
    }
    openScreen<Panel>(ScreenParam{.presentation = Presentation::popup});
    CommonPopupBack();
    EXPECT_EQ(findScreen<Panel>(), nullptr);
}

TEST_F(Screens, TheStackRebuildsEachScreenWithItsFirstParameters) {
    auto& stack = use<DialogManager>();
    use<HomeRoutes>().MainLayer.enter();
    stack.popupUI({Probe<'H'>::exit}, {A::exit, A::enter, 2});
    game.settle();
    // B is given no parameter and is entered with 0, while A's 2 is kept in the stack for the way
    // back.
    stack.popupUI({A::exit, A::enter, 2}, {B::exit, B::enter});
    game.settle();
    // Two returns lead to A and then to H; the third finds the stack used up and changes nothing.
    for (int i = 0; i < 3; ++i) {
        stack.returnPre();
        game.settle();
    }
    EXPECT_THAT(takeNotes(), ElementsAre("+H0", "-H", "+A2", "-A", "+B0", "-B", "+A2", "-A", "+H0"));

    stack.popupUI({Probe<'H'>::exit}, {A::exit, A::enter});
    // The entry is named by the enter function of the screen it led to; with it gone, the return
    // does nothing.
    stack.removeUI(A::enter);
    settled();
    stack.returnPre();
    EXPECT_THAT(settled(), IsEmpty());
}

TEST_F(Screens, ARouteThatNobodyFilledLeavesTheScreenWorking) {
    A::enter(1);
    // The route has no functions to call, so A stays open and no entry is stacked: returnPre adds
    // no note.
    use<DialogManager>().popupUI({A::exit, A::enter}, ScreenRoute<int>{}.getPopupParam(3));
    EXPECT_FALSE(switchToScreen(ScreenRoute<>{}.getPopupParam()));
    use<DialogManager>().returnPre();
    EXPECT_THAT(settled(), ElementsAre("+A1"));
    game.expect(Util::getLan("NOT_AVAILABLE"));
}

TEST_F(Screens, AFullScreenNeverOpensOverAnother) {
    A::enter(1);
    B::enter(1);
    EXPECT_THAT(takeNotes(), ElementsAre("+A1", "-A", "+B1"));
}

TEST_F(Screens, TheDiamondShortageLeavesWhatIsOnShowUnlessDeclined) {
    // With 0 paid, the popup is left by a tap near the corner and followed through storeButton;
    // with 60, the buttons are backButton and doneButton.
    for (const Amount paid : {0, 60}) {
        userData().pay_cash_count = paid;
        A::enter(1);
        openScreen<Panel>(ScreenParam{.presentation = Presentation::panel});
        takeNotes();

        DiamondNeedPopup([] { note("ok"); });
        game.settle();
        paid ? game.tap("backButton") : game.tapAt({20, 20});
        EXPECT_THAT(takeNotes(), IsEmpty());
        EXPECT_EQ(Current_popup_layer(), 0);

        DiamondNeedPopup([] { note("ok"); });
        game.tap(paid ? "doneButton" : "storeButton");
        // The callback runs while both screens are still open; after it they are closed and the
        // store is entered.
        EXPECT_THAT(takeNotes(), ElementsAre("ok", "-A", "-P", "+S0"));
    }
}

TEST_F(Screens, TheWayToTheStoreDropsTheStackEntryOfTheScreenItLeaves) {
    userData().pay_cash_count = 60;
    auto& stack = use<DialogManager>();
    A::enter(1);
    stack.popupUI({A::exit, A::enter, 1}, {B::exit, B::enter, 2});
    settled();
    switchToScreen({A::exit, A::enter, 3});
    settled();
    stack.removeShownUI();
    // The remaining entry leads back to A with 1. A is already open, so its enter adds "+A1" with
    // no "-A" before it.
    stack.returnPre();
    EXPECT_THAT(settled(), ElementsAre("+A1")) << "an entry that leads to a screen not on show stays";

    stack.popupUI({A::exit, A::enter, 1}, {B::exit, B::enter, 2});
    settled();
    DiamondNeedPopup();
    game.tap("doneButton");
    EXPECT_THAT(settled(), ElementsAre("-B", "+S0"));
    stack.returnPre();
    EXPECT_THAT(settled(), IsEmpty()) << "no back leads to the screen that the store replaced";
}

TEST_F(Screens, TabsBuildEachPageOnceAndRespectTheirLimit) {
    const auto screen = openScreen<A>(ScreenParam{});
    screen->addTabs(2);
    for (const char* tab : {"tab1", "tab3", "tab2"}) game.tap(tab);
    // Page 2 is built as soon as the tabs are set, tab3 is refused without a note, and the return
    // to tab2 finds its page already built.
    EXPECT_THAT(takeNotes(), ElementsAre("init2", "tab2", "init1", "tab1", "tab2"));
    EXPECT_FALSE(screen->getPage(1)->isVisible());
    EXPECT_TRUE(screen->getPage(2)->isVisible());

    A::exit();
    const auto refused = openScreen<B>(ScreenParam{});
    refused->addTabs(3);
    EXPECT_EQ(refused->getCurrentIndex(), 0);
    EXPECT_TRUE(game.canTap("tab3"));
}

TEST_F(Screens, ABarDisablesOnlyItsSelectedButtonAndItsPagerShowsOnePage) {
    Node& container = uiLayer().add(Size{300, 200});
    const auto pager = PageViewHelper::create(container, 3);
    EXPECT_EQ(pager->getSize(), container.size());
    EXPECT_EQ(pager->getCurPageIndex(), 0) << "nothing shows before the first turn";
    EXPECT_EQ(pager->getPage(3)->position(), (Point{600, 0})) << "the pages lie side by side";

    std::vector<Button*> buttons;
    for (const float i : {1.f, 2.f, 3.f})
        buttons.push_back(&addButton(uiLayer(), "tab" + numberText(i), {200 * i, 560}));
    TabBar bar(buttons, {.selectIndex = 2, .scrollToPage = [&](int index) { pager->scrollToPage(index); }});
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const Handle<Button>& button : bar.getTabButtons()) states.push_back(button->isEnabled());
        return states;
    };
    // Building the bar has already turned the pager to selectIndex. Pages count from 1, and 0
    // means none.
    EXPECT_THAT(enabled(), ElementsAre(true, false, true));
    EXPECT_EQ(pager->getCurPageIndex(), 2);

    game.tap("tab3");
    EXPECT_THAT(enabled(), ElementsAre(true, true, false));
    EXPECT_EQ(pager->getCurPageIndex(), 3);
    EXPECT_FALSE(pager->getPage(2)->isVisible());
    EXPECT_EQ(pager->getPage(3)->position(), (Point{0, 0})) << "at the first page's place";
    EXPECT_EQ(pager->getPage(2)->position(), (Point{-9000, 0})) << "far out of the way";
    pager->scrollToPage(4);
    EXPECT_EQ(pager->getCurPageIndex(), 3) << "no such page";
}

TEST_F(Screens, AScreenGivenAParentBuildsItsViewThere) {
    Node& holder = uiLayer().add(Size{400, 300});
    // Without autoInit the view is not built yet, so the parent can be set first; _initTemplate
    // then builds the view inside it.
    const auto screen = createScreen<A>(ScreenParam{.autoInit = false});
    screen->setParent(holder);
    screen->_initTemplate();
    EXPECT_EQ(&screen->getParent(), &holder);
    EXPECT_EQ(screen->getView().parent(), &holder);
}

TEST_F(Screens, AnInterruptedAnimationKeepsTheNodesOwnScale) {
    Node& panel = uiLayer().add(Size{10, 10});
    panel.setScale(0.8f);
    panel.setVisible(false);
    PopubShow(panel, POPUP_SHOW_SCALE_REMEMBER);
    game.wait(0.06);
    // The way back starts while the node is still being scaled; it must end at 0.8 and not at the
    // scale of that moment.
    PopubBack(panel, POPUP_SHOW_SCALE_REMEMBER);
    game.wait(0.3);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FLOAT_EQ(panel.scale(), 0.8f);

    CommonGaiZhangEffect(panel);
    game.wait(0.1);
    CommonGaiZhangEffect(panel);
    game.wait(0.4);
    EXPECT_FLOAT_EQ(panel.scale(), 0.8f);
}

}  // namespace
}  // namespace velmora
