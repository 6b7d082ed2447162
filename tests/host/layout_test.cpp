/*
 * Writes small XML layouts into a fixture folder, loads them through the layout loader and checks
 * the nodes that come out: their boxes, names, listeners, timelines and parts built later. Most
 * tests go through one helper, which also puts the loaded root into the scene, so that frames and
 * taps reach it. Faults are matched by the text of the Error, which has to name the culprit. The
 * last two tests need no stage: one turns screen sizes into points, the other reads the text and
 * title of a web page.
 */
#include "base/error.h"
#include "host/layout/markup.h"
#include "host/native_ui.h"
#include "host/scene/stack.h"
#include "host/screen_size.h"
#include "stage.h"
#include "support/files.h"

namespace velmora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// GoogleTest makes a new fixture object for each test, so the numbering of the files starts again
// at case1 in every one of them.
class Layouts : public StageTest {
protected:
    Layout load(const std::string& body, const Listeners& listeners = {}) {
        const std::string name = "case" + std::to_string(++_count);
        writeFixture(folder.path() / "layouts" / (name + ".xml"), "<layout>\n" + body + "\n</layout>");
        Layout layout = loadLayout(name + ".ccbi", listeners);
        scene().addChild(layout.root());
        return layout;
    }

private:
    // Raised before each file is written, so the first is case1; a test below loads that name a
    // second time.
    int _count = 0;
};

TEST_F(Layouts, PlaceNodesFromTheirParentsEdgesAndBindTheirButtons) {
    const Layout layout = load(R"(<layer w="50%" h="100%-40" at="top-right" x="-10">
                                    <button name="mOk" on="onOk" w="100" h="50" at="bottom" y="20"/>
                                  </layer>)",
                               {{"onOk", note("ok")}});
    // On a stage 960 wide the layer is 480 wide and ends 10 short of the right edge, so it spans
    // 470 to 950 with its middle at 710. The button, 100 wide, starts at 660. The layer's bottom
    // is at 40, as it is 40 less than the full height and hangs from the top; 20 more gives 60.
    EXPECT_EQ(layout.get("mOk").worldBox(), (Rect{660, 60, 100, 50}));
    tap({700, 80});
    EXPECT_EQ(diary, "ok ");
    EXPECT_THAT([&] { layout.get("mNo"); }, ThrowsMessage<Error>(HasSubstr("mNo")));
    EXPECT_THAT([&] { layout.get<Label>("mOk"); }, ThrowsMessage<Error>(HasSubstr("mOk")));
}

TEST_F(Layouts, ExpandStylesPiecesAndRepeats) {
    const Layout layout = load(R"(<tone name="sea" value="#04f"/>
        <style name="wide" w="80" h="10"/><style name="tall" style="wide" h="30" color="sea"/>
        <piece name="cell" outlet=""><layer style="tall"><layer name="{outlet}"><slot/></layer></layer></piece>
        <grid name="mGrid" columns="2" gap="10,5">
          <repeat count="3"><cell name="mCell{i}" outlet="mInner{i}" tag="{i0}"><layer name="mGuest{i}"/></cell></repeat>
        </grid>)");
    // Three cells in two columns make two rows: 2 * 80 + 10 = 170 across and 2 * 30 + 5 = 65 up.
    // The width of 80 comes from the style that "tall" builds on, whose height of 10 it replaces
    // with 30.
    EXPECT_EQ(layout.get("mGrid").size(), (Size{170, 65}));
    // The third cell opens the second row, which lies at y 0 because y grows upwards.
    EXPECT_EQ(layout.get("mCell3").boundingBox(), (Rect{0, 0, 80, 30}));
    // {i} counts from 1 and {i0} from 0, so the third copy has tag 2.
    EXPECT_EQ(layout.get("mCell3").tag(), 2);
    // Each digit of the short form is doubled: #04f is 00, 44, ff.
    EXPECT_EQ(layout.get("mCell3").color(), (Color{0, 0x44, 0xff}));
    // What is written inside the use of a piece takes the place of its slot, here within the layer
    // named by the outlet.
    EXPECT_EQ(layout.get("mGuest2").parent(), &layout.get("mInner2"));
}

TEST_F(Layouts, ARowFollowsItsTextsAndALabelFitsItsBox) {
    const Layout layout =
        load(R"(<row gap="8"><label name="mA" text="1"/><label name="mB" text="x" w="60" h="24"/></row>)");
    // Widening the first text has to push the second label along; the positions are compared after
    // a frame has run.
    layout.setText("mA", "1,000,000");
    layout.setText("mB", "far too long");
    frames(1);
    EXPECT_NEAR(layout.get("mB").worldBox().x, layout.get("mA").worldBox().right() + 8, 0.01);
    EXPECT_LE(layout.get<Label>("mB").textBox().width, 60);
}

TEST_F(Layouts, ATimelineWaitsToBePlayed) {
    const Layout layout = load(R"(<layer name="mLid"><anim><fade t="0.5" to="100"/></anim>
                                    <anim timeline="open"><wait t="0.5"/><hide/></anim></layer>)");
    frames(60);
    // The fade reaching 100 shows that its half second has passed. The "open" timeline waits just
    // as long before it hides the node, so a node still visible here proves that this timeline did
    // not start by itself.
    EXPECT_EQ(layout.get("mLid").opacity(), 100);
    EXPECT_TRUE(layout.get("mLid").isVisible());
    layout.play("open");
    frames(40);
    EXPECT_FALSE(layout.get("mLid").isVisible());
}

TEST_F(Layouts, APartMarkedLaterIsBuiltOnlyWhenAskedFor) {
    const Listeners listeners{{"onGo", note("go")}};
    Layout layout = load(R"(<layer name="mHolder" w="400" h="200">
                              <layer name="mPage" later="true" w="50%" h="100%">
                                <button name="mGo" on="onGo" w="40" h="20" at="bottom-right"/>
                                <layer name="mInner" later="true" w="10" h="10"/>
                              </layer>
                            </layer>)");
    EXPECT_TRUE(layout.get("mHolder").children().empty());
    // Asking with find gives null for a name that is not there, where get throws.
    EXPECT_EQ(layout.find("mGo"), nullptr);

    // The button's listener is handed over here, as the part is built, since the load above was
    // given none.
    const Ref<Node> page = layout.buildLater("mPage", listeners);
    // The part comes back without a parent; the caller places it, as is done further down.
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_EQ(page->size(), (Size{200, 200}));  // The room of the parent that it was written in.
    EXPECT_EQ(&layout.get("mGo"), page->children().front().get());
    // A second request gives the same node and builds nothing new.
    EXPECT_EQ(layout.buildLater("mPage"), page);
    // Building a part does not build the later parts inside it; they can then be asked for by
    // their own names.
    EXPECT_EQ(layout.find("mInner"), nullptr);
    EXPECT_EQ(layout.buildLater("mInner")->size(), (Size{10, 10}));

    // The tap can only reach the button once the page is in the scene.
    layout.get("mHolder").addChild(page);
    frames(1);
    tap(layout.get("mGo").worldBox().centre());
    EXPECT_EQ(diary, "go ");
    EXPECT_THAT([&] { layout.buildLater("mNone"); }, ThrowsMessage<Error>(HasSubstr("mNone")));
}

TEST_F(Layouts, EachLoadOfAFileBuildsItsOwnLaterParts) {
    Layout first = load(R"(<layer name="mPage" later="true" w="20" h="10"><label name="mText" text="a"/></layer>)");
    // Loads the file that the line above wrote, without writing it again, so both layouts come
    // from one source.
    Layout second = loadLayout("case1.ccbi");
    const Ref<Node> page = first.buildLater("mPage");
    const Ref<Node> again = second.buildLater("mPage");
    EXPECT_NE(page, again);
    EXPECT_EQ(again->size(), (Size{20, 10}));
    EXPECT_EQ(second.get<Label>("mText").text(), "a");
    EXPECT_NE(&first.get("mText"), &second.get("mText"));
}

TEST_F(Layouts, ALaterPartIsBuiltAfterTheFilesThatItWasReadFromAreGone) {
    // Declared outside the block so that it outlives the scope in which it is loaded.
    Layout layout;
    {
        const Scope run;  // The run that read the file ends, and its layout files with it.
        layout = load(R"(<layer name="mPage" later="true" w="20" h="10">
                           <layer name="mInner" later="true" w="5" h="5"><label name="mText" text="kept"/></layer>
                         </layer>)");
    }
    EXPECT_EQ(layout.buildLater("mPage")->size(), (Size{20, 10}));
    // The part that the page's own building set aside still holds what it was read from.
    EXPECT_EQ(layout.buildLater("mInner")->size(), (Size{5, 5}));
    EXPECT_EQ(layout.get<Label>("mText").text(), "kept");
}

TEST_F(Layouts, WhileSharedALayoutIsExpandedOnceForTheSameTextsOfEveryFileThatItWasMadeFrom) {
    const auto write = [this](const std::string& file, const std::string& body) {
        writeFixture(folder.path() / "layouts" / file, "<layout>\n" + body + "\n</layout>");
    };
    write("outer.xml", R"(<layer name="mOuter" w="10" h="10"><include path="inner"/></layer>)");
    write("inner.xml", R"(<label name="mInner" text="first" color="ink"/>)");
    write("theme.xml", R"(<tone name="ink" value="#010203"/>)");
    // Steps from the root to the outer layer, to what stands in the include's place, to the label.
    // Its colour reads as the tone's value, so the theme is already worked into the tree.
    const auto expanded = [](const std::shared_ptr<const Element>& tree) {
        const Element& label = tree->children.front().children.front().children.front();
        return *label.find("text") + " " + *label.find("color");
    };
    auto sharing = LayoutFiles::shareWhileHeld();

    LayoutFiles one;
    LayoutFiles two;
    const auto first = one.layout("outer");
    EXPECT_EQ(expanded(first), "first #010203");
    // Compares the pointers: the second reader is given the very same tree, not an equal one.
    EXPECT_EQ(two.layout("outer"), first);

    // A change to the file that it includes, or to the theme, is read afresh.
    write("inner.xml", R"(<label name="mInner" text="second" color="ink"/>)");
    // A new reader is needed to see the change, since one that has read the layout keeps its tree.
    LayoutFiles three;
    const auto second = three.layout("outer");
    EXPECT_EQ(expanded(second), "second #010203");
    write("theme.xml", R"(<tone name="ink" value="#040506"/>)");
    EXPECT_EQ(expanded(LayoutFiles().layout("outer")), "second #040506");
    // One that has read it keeps what it expanded.
    EXPECT_EQ(one.layout("outer"), first);

    // Sharing ends when the held value is let go; from here two readers get separate trees, though
    // the texts are the same.
    sharing.reset();
    LayoutFiles alone;
    const auto own = alone.layout("outer");
    EXPECT_EQ(expanded(own), "second #040506");
    EXPECT_NE(LayoutFiles().layout("outer"), own);
}

TEST_F(Layouts, AnEmptyAttributeCountsAsAbsentAndAsRead) {
    const Layout layout = load(R"(<label name="mText" text="" key="" w="" h="" at="" align="" size="" color=""/>)");
    const auto& text = layout.get<Label>("mText");
    EXPECT_EQ(text.text(), "");
    // An empty size leaves the default of the text style in force.
    EXPECT_EQ(text.style().size, TextStyle{}.size);
    EXPECT_EQ(text.anchor(), (Point{0.5f, 0.5f}));
}

TEST_F(Layouts, AFaultIsReportedWithFileAndLine) {
    // Each pair is a faulty body and a piece of text that the message must contain. The loop and
    // the self-based style must end in an error rather than expand without end.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<layer w=5/>)", "attribute"},
        {R"(<lair/>)", "no such element"},
        {R"(<layer wide="5"/>)", "wide"},
        {R"(<layer w="half"/>)", "half"},
        {R"(<layer at="middle"/>)", "middle"},
        {R"(<layer at="top-"/>)", "top-"},
        {R"(<color color="#12"/>)", "#12"},
        {R"(<label style="none"/>)", "none"},
        {R"(<sprite frame="absent.png"/>)", "absent.png"},
        {R"(<layer><anim><spin/></anim></layer>)", "spin"},
        {R"(<repeat count="many"/>)", "count"},
        {R"(<piece name="loop"><loop/></piece><loop/>)", "nested"},
        {R"(<style name="a" style="a"/><layer style="a"/>)", "circle"},
        {R"(<layer><layer later="true"/></layer>)", "name"},
        {R"(<row><layer name="mLate" later="true"/></row>)", "row"},
    };
    for (const auto& [body, culprit] : cases) {
        EXPECT_THAT([&] { load(body); }, ThrowsMessage<Error>(AllOf(HasSubstr(".xml:2"), HasSubstr(culprit)))) << body;
    }
    EXPECT_THAT([] { loadLayout("../settings.json"); }, ThrowsMessage<Error>(HasSubstr("outside")));
}

TEST(ScreenSize, GrowsOnOneSideOfTheDesignSize) {
    // The scale fits the design size of 960x640, and the longer side grows up to a limit.
    // 2272x1280 halves to 1136x640; 1024x768 keeps 960 across and gets 960 * 768 / 1024 = 720.
    // 3440x1000 would be about 2202 wide but stops at 1280, and 600x900 would be 1440 high but
    // stops at 720.
    for (const auto& [text, points] : {std::pair{"960x640", Size{960, 640}},
                                       {"2272x1280", {1136, 640}},
                                       {"1024x768", {960, 720}},
                                       {"3440x1000", {1280, 640}},
                                       {"600x900", {960, 720}}}) {
        EXPECT_EQ(pointsFor(parseScreenSize(text)), points) << text;
    }
    for (const char* text : {"", "960", "960x", "0x0", "-960x640", "960x640x2", "99999x640"}) {
        EXPECT_THROW(parseScreenSize(text), Error) << text;
    }
}

TEST(WebPage, IsReadAsHeadingsAndParagraphs) {
    // Covers tags in capitals, an unquoted attribute, a line break folded into one space, a list
    // item without its closing tag, and a tag cut off at the end, which adds no text.
    EXPECT_EQ(readPageText("<html><title>no</title><style>p{}</style><H1 id=a>News</H1><p>Fish\n &amp; <b>chips</b>"
                           "<ul><li>one</ul><a href"),
              (std::vector<PageBlock>{{"News", true}, {"Fish & chips"}, {"\u2022 one"}}));
    EXPECT_EQ(readPageTitle("<html><TITLE> Camp &amp; Notices </TITLE><p>no</p>"), "Camp & Notices");
    EXPECT_EQ(readPageTitle("<p>untitled</p>"), "");
    EXPECT_EQ(readPageTitle("<title>cut short"), "");
}

}  // namespace
}  // namespace velmora
