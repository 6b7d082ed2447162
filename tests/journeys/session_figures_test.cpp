/*
 * Holds the sizes, places, fonts and scales of the session's screens and popups to fixed figures.
 * Each test starts a game, on some occasions with a window of 1136 by 640 beside the design's 960
 * by 640, opens what it measures and lets it come to rest before reading the nodes. Places are
 * compared on the window or within the parent, mostly within one point. The last test checks the
 * scaling rules themselves on bare nodes.
 */
#include <gtest/gtest.h>

#include "components/buy_energy_alert.h"
#include "core/colors.h"
#include "core/constants.h"
#include "core/layers.h"
#include "core/node_util.h"
#include "core/scaling.h"
#include "core/util.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "host/native_ui.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "link/busy_layer.h"
#include "support/figures.h"

namespace velmora {
namespace {

/// The centre of a node on the window.
Point centreOnWindow(Driver& game, const char* outlet) { return game.node(outlet).worldBox().centre(); }

// Allows one point on each axis, as scaling and rounding may move a node by a fraction.
void expectNear(Point seen, Point expected) {
    EXPECT_NEAR(seen.x, expected.x, 1);
    EXPECT_NEAR(seen.y, expected.y, 1);
}

// Both notices name their parts mNetMessage and mNetButton, so the layer with the first is hidden
// before the second is opened and measured. Their buttons differ in height by 8 points, 192
// against 200.
TEST(SessionFigures, TheRetryAndFailureNoticesStandWhereLaidOut) {
    Driver game{Start::bare};
    sysTouchSwallowLayerVisible(true);
    TryAgainPopup([] {});
    game.settle();
    EXPECT_EQ(game.node("mNetButton").size(), (Size{191, 70}));
    expectNear(centreOnWindow(game, "mNetMessage"), {480, 350});
    expectNear(centreOnWindow(game, "mNetButton"), {480, 192});
    sysTouchSwallowLayerVisible(false);

    sysNetConnectFaildedEnter("Lost", 0);
    game.settle();
    expectNear(centreOnWindow(game, "mNetMessage"), {480, 350});
    expectNear(centreOnWindow(game, "mNetButton"), {480, 200});
    EXPECT_EQ(game.node("mNetMessage").as<Label>().style().size, 32);
    EXPECT_EQ(game.node("mNetButton").as<Button>().titleLabel().style().size, 32);
}

// The middle moves to 568, half of 1136, while the heights stay. The button keeps its 191 by 70:
// stretched with the window it would be about 226 wide.
TEST(SessionFigures, TheFailureNoticeStretchesToAWideWindowButItsButtonKeepsItsShape) {
    Driver game({.start = Start::bare, .size = {1136, 640}});
    sysNetConnectFaildedEnter("Lost", 0);
    game.settle();
    expectNear(centreOnWindow(game, "mNetMessage"), {568, 350});
    expectNear(centreOnWindow(game, "mNetButton"), {568, 200});
    const Rect button = game.node("mNetButton").worldBox();
    EXPECT_NEAR(button.width, 191, 1);
    EXPECT_NEAR(button.height, 70, 1);
}

TEST(SessionFigures, TheAccountPanelIsOfItsSizeAtTheWindowsWidth) {
    Driver game({.start = Start::newcomer, .size = {1136, 640}, .settings = {{"edition", "SDK_FENTA_ANDROID"}}});
    game.tap("headClickLayer");
    game.tap("mConfigBack");
    game.settle();
    // The board is scaled by the window's width, 1136 / 960 or about 1.18. The buttons are given
    // in the board's own points: each is 26 from its side, the right one by its right edge at 500
    // - 26 = 474.
    expectFigures(game, {
                            {"mAccountBoard", 568, 320, 500, 400, 0, kMiddle, 1136.F / 960},
                            {"mAccountBind", 26, 32, 240, 69, 0, {0, 0}, 1},
                            {"mAccountCancel", 474, 32, 200, 69, 0, {1, 0}, 1},
                        });
    EXPECT_EQ(shownLabelReading(Util::getLan("LOGIN_ACCOUNT_TIP"))->style().size, 18);
    for (const char* button : {"mAccountBind", "mAccountCancel"}) {
        const Label& title = game.node(button).as<Button>().titleLabel();
        EXPECT_EQ(title.style().size, 20) << button;
        EXPECT_EQ(title.color(), COLOR_WHITE) << button;
    }
}

TEST(SessionFigures, TheSettingsPanelShowsTheCaptainsHeadAndItsTitleBarAtThePopupsScale) {
    Driver game(Start::newcomer);
    game.tap("headClickLayer");
    game.settle();
    expectFigures(game, {{"mUserHead", 52, 52, 88, 88, 0, {0.55F, 0.42F}, 0.83F}});
    const Node& title = game.node("mConfigLayerTitle");
    EXPECT_FLOAT_EQ(title.scale(), COMMON_SCALE);
    // The bar rests above the window's height of 640 by three tenths of its shown height: one
    // shown 100 high would stand at 670. It is read after settling, as it moves in.
    EXPECT_NEAR(title.position().y, 640 + 0.3F * title.size().height * COMMON_SCALE, 1) << "it comes to rest";
    EXPECT_EQ(game.node("mConfigScrollLayer").size(), (Size{808, 442}));
}

TEST(SessionFigures, TheRegionRowsStand47ApartWithTheirLabels10Apart) {
    Driver game({.start = Start::fresh, .settings = {{"skip_guide", "true"}}});
    // The faked list has to be in place before the region panel is opened; its three entries make
    // the three rows measured below.
    fakeRegions(R"([{"name":"Ashes","status":1},{"name":"Dawn","status":0},{"name":"Ember","status":0}])");
    game.untilShown("mWebDone");
    game.tap("mWebDone");
    game.tap("mRegionButton");
    game.wait(0.5);
    std::vector<float> heights;
    // The rows are reached through the parent of one of them. The boxes of the labels are relative
    // to their row, so the gaps between them can be compared directly.
    for (const Ref<Node>& row : game.node("mRegionRow").parent()->children()) {
        EXPECT_EQ(row->size(), (Size{624, 42}));
        heights.push_back(row->position().y);
        const Rect number = row->named<Label>("mNumber").boundingBox();
        const Rect name = row->named<Label>("mName").boundingBox();
        EXPECT_NEAR(name.x - number.right(), 10, 1);
        EXPECT_NEAR(row->named<Label>("mState").boundingBox().x - name.right(), 10, 1);
    }
    // Rows 42 high at a step of 47 leave 5 points between them. The first stands at half a step,
    // 23.5, and the next at 23.5 + 47 = 70.5.
    EXPECT_EQ(heights, (std::vector<float>{23.5F, 70.5F, 117.5F}));
}

TEST(SessionFigures, TheRenameAndGiftCodePopupsStandAsLaidOut) {
    Driver game(Start::veteran);
    game.tap("headClickLayer");
    game.tap("mChangeNameBtn");
    game.settle();
    // The two buttons stand evenly about the field's middle: (155 + 365) / 2 = 260. At a scale of
    // 1.7 their 103 by 32 shows as about 175 by 54.
    expectFigures(game, {
                            {"mRenameField", 260, 212, 361, 53, 0, kMiddle, 1},
                            {"mRenameCancel", 155, 38, 103, 32, 0, {0.5F, 0}, 1.7F},
                            {"mRenameDone", 365, 38, 103, 32, 0, {0.5F, 0}, 1.7F},
                        });
    EXPECT_EQ(game.node("mRenameCancel").as<Button>().titleLabel().style().size, 16);
    EXPECT_EQ(shownLabelReading(Util::getLan("POP_STR_1"))->style().size, 22);
    // The rename popup has to close before the button for gift codes on the panel behind it can be
    // tapped.
    game.tap("mRenameCancel");

    game.tap("mConfigExchange");
    game.settle();
    EXPECT_EQ(game.node("mGiftCodeField").size(), (Size{450, 53}));
    EXPECT_EQ(shownLabelReading(Util::getLan("CFG_NOTE_5"))->style().size, 32);
}

TEST(SessionFigures, TheComicShowsItsDesignASecondAfterItsMusicAtTheWindowsHeight) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.start = Start::fresh, .size = window});
        game.until([] { return use<WebView>().isOpen(); }, "the announcement");
        game.tap("mWebDone");
        game.settle();
        // A tap that settles could run past the frames in which the music starts and the comic
        // appears, and both are timed here.
        game.quickTap(game.node("BtnEnterGame").worldBox().centre());
        int music = 0;
        int shown = 0;
        // Steps frame by frame for 30 seconds at most, and notes the first frame with the music
        // and the first with the comic. Zero stands for not seen yet, which is why frames count
        // from 1.
        for (int frame = 1; frame <= 60 * 30 && !shown; ++frame) {
            game.step();
            if (!music && use<Audio>().currentMusic() == "sound/music/begin_music.mp3") music = frame;
            if (game.find("mCartoonTestLayer")) shown = frame;
        }
        // If the music never started, the difference below would be measured from frame 0 and mean
        // nothing.
        ASSERT_GT(music, 0);
        EXPECT_NEAR(shown - music, 60, 1.5) << "a second later";
        // The design of 960 by 640 is fitted to the window: by its height on a window wider than 3:2, else by its
        // width, which is a scale of 1 on both.
        const Node& comic = *game.node("mCartoonTestLayer").parent();
        EXPECT_FLOAT_EQ(comic.scale(), 1);
        // At a scale of 1 the comic still covers the whole window, so on the wide one its box is
        // wider than the design.
        EXPECT_EQ(comic.worldBox(), (Rect{0, 0, window.width, window.height}));
        const Node* page = nullptr;
        // The page has no name to go by and is recognised by its size of 920 by 600.
        for (const Ref<Node>& part : comic.children()) {
            if (part->size() == Size{920, 600}) page = part.get();
        }
        ASSERT_TRUE(page) << "a page of the design";
        EXPECT_FLOAT_EQ(page->scale(), 1);
        EXPECT_NEAR(page->worldBox().centre().x, window.width / 2, 1);
        EXPECT_NEAR(page->worldBox().centre().y, 320, 1);
    }
}

TEST(SessionFigures, ACostRowSetsCaptionIconAndAmountSideBySideFromItsLeftAtHalfItsHeight) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.size = window});
        BuyEnergyAlert({});
        game.settle();
        // The row has no outlet of its own, so it is found as the parent of its caption; the
        // children are then taken in order as caption, icon and amount.
        const Label& caption = *shownLabelReading(Util::getLan("Desc_NeedCost"));
        const Node& row = *caption.parent();
        ASSERT_EQ(row.children().size(), 3U);
        Node& icon = *row.children()[1];
        Node& amount = *row.children()[2];
        EXPECT_EQ(icon.as<Sprite>().frameName(), "diamond.png");
        EXPECT_EQ(row.anchor(), kMiddle);
        // The taller of caption and icon sets the row's height, and half of that is the line on
        // which the parts are centred.
        const float height = std::max(caption.size().height, icon.size().height);
        EXPECT_NEAR(row.size().width, caption.size().width + icon.size().width + amount.size().width, 1);
        EXPECT_NEAR(row.size().height, height, 1);
        expectFigures(game, {
                                {Util::getLan("Desc_NeedCost").c_str(),
                                 row.worldBox().x + caption.size().width / 2,
                                 row.worldBox().centre().y,
                                 0,
                                 0,
                                 26,
                                 {0, 0.5F},
                                 1},
                            });
        EXPECT_NEAR(caption.position().x, 0, 0.5);
        // Each part starts where the one before ends: with a caption 100 wide and an icon 40 wide,
        // the icon is at 100 and the amount at 140.
        EXPECT_NEAR(icon.position().x, caption.size().width, 0.5);
        EXPECT_NEAR(amount.position().x, caption.size().width + icon.size().width, 0.5);
        for (const Node* part : std::initializer_list<const Node*>{&caption, &icon, &amount}) {
            // With this anchor a part's position is the middle of its left edge, which is what the
            // sums above rely on.
            EXPECT_NEAR(part->anchor().x, 0, 0.01);
            EXPECT_NEAR(part->anchor().y, 0.5, 0.01);
            EXPECT_NEAR(part->position().y, height / 2, 0.5);
        }
        EXPECT_EQ(amount.as<Label>().style().size, 26);
    }

    // A shop's price row has no caption: it starts with its icon, whose scaled width places the price, while the
    // row is as high as the icon's own picture.
    Driver game(Start::bare);
    // The empty caption adds no child, so the icon comes first. An icon of 60 by 60 at half scale
    // puts the price at x 30 and y 30, in a row 60 high.
    const Ref<Node> price = CommonCreatLabelSpriteLabel("", "diamond.png", "50", 0.5F);
    ASSERT_EQ(price->children().size(), 2U);
    const Node& icon = *price->children()[0];
    const Node& amount = *price->children()[1];
    EXPECT_FLOAT_EQ(icon.scale(), 0.5F);
    EXPECT_NEAR(icon.position().x, 0, 0.01);
    EXPECT_NEAR(amount.position().x, icon.size().width / 2, 0.5);
    EXPECT_NEAR(price->size().width, icon.size().width / 2 + amount.size().width, 0.5);
    EXPECT_NEAR(price->size().height, icon.size().height, 0.5) << "not the icon's shown height";
    EXPECT_NEAR(amount.position().y, icon.size().height / 2, 0.5);
}

TEST(SessionFigures, TheWindowsRatiosScaleEachChildByTheRuleOfItsTag) {
    struct Rule {
        int tag;
        float x, y;
    };
    // Adds one child for each rule in the same order, so child i belongs to rule i, and runs the
    // given adjustment on their parent.
    const auto expectRules = [](const std::vector<Rule>& rules, auto adjust) {
        const Ref<Node> parent = makeNode(Size{960, 640});
        for (const Rule& rule : rules) parent->add(Size{10, 10}).setTag(rule.tag);
        adjust(*parent);
        for (std::size_t i = 0; i < rules.size(); ++i) {
            SCOPED_TRACE(rules[i].tag);
            EXPECT_NEAR(parent->children()[i]->scaleX(), rules[i].x, 0.001);
            EXPECT_NEAR(parent->children()[i]->scaleY(), rules[i].y, 0.001);
        }
    };
    {
        Driver game({.start = Start::bare, .size = {1136, 640}});
        const float fx = 1136.F / 960;
        // The x ratio is the larger here and the smaller in the table below, which tells the rules
        // apart. In both tables an untagged child takes the smaller ratio both ways, and
        // kScaleCover the larger.
        expectRules({{kScaleStretch, fx, 1},
                     {kScaleByHeight, 1, 1},
                     {kScaleByWidth, fx, fx},
                     {kScaleHeightFollows, 1, 1},
                     {kScaleWidthFollows, fx, 1},
                     {kScaleCover, fx, fx},
                     {kScaleNone, 1, 1},
                     {0, 1, 1}},
                    [](Node& parent) { ScaleAdjust(parent, ResolutionScaleX(), ResolutionScaleY()); });
    }
    // A window of 1024 by 768 is 960 by 720 points, so the ratios of a screen of that shape are given here.
    Driver game(Start::bare);
    // The ratios are about 1.067 and 1.2, the latter being 768 / 640. Now kScaleHeightFollows
    // keeps the full y ratio, and kScaleWidthFollows has its y held to the x ratio.
    const float fx = 1024.F / 960;
    const float fy = 1.2F;
    expectRules({{kScaleStretch, fx, fy},
                 {kScaleByHeight, fy, fy},
                 {kScaleByWidth, fx, fx},
                 {kScaleHeightFollows, fx, fy},
                 {kScaleWidthFollows, fx, fx},
                 {kScaleCover, fy, fy},
                 {kScaleNone, 1, 1},
                 {0, fx, fx}},
                [fx, fy](Node& parent) { ScaleAdjust(parent, fx, fy); });
    // Inside a parent stretched by those ratios a node keeps its proportions; one tagged -8 takes its y scale for x.
    const Ref<Node> stretched = makeNode(Size{960, 640});
    Node& plain = stretched->add(Size{10, 10});
    Node& byHeight = stretched->add(Size{10, 10});
    byHeight.setTag(kScaleByHeight);
    // The two scales differ so that the result shows which one was carried over to the other.
    byHeight.setScale(1, 1.5F);
    ScalePreAdjustAll(*stretched, fx, fy);
    EXPECT_NEAR(plain.scaleX(), 1, 0.001);
    // This is fx / fy = 1.067 / 1.2. The parent's stretch by 1.2 then brings the height back to
    // 1.067, the same as the width.
    EXPECT_NEAR(plain.scaleY(), 0.889, 0.001);
    EXPECT_FLOAT_EQ(byHeight.scaleX(), 1.5F);
    EXPECT_FLOAT_EQ(byHeight.scaleY(), 1.5F);
}

}  // namespace
}  // namespace velmora
