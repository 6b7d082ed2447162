#include "core/routes/home.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/layers.h"
#include "core/popup_stack.h"
#include "core/routes/activities.h"
#include "core/routes/arena.h"
#include "core/routes/campaign.h"
#include "core/routes/forge.h"
#include "core/routes/friends.h"
#include "core/routes/hero.h"
#include "core/routes/plunder.h"
#include "core/routes/shop.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "data/red_notice_manager.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/audio/audio.h"
#include "host/director.h"
#include "host/gfx/art.h"
#include "host/gfx/sdl_canvas.h"
#include "host/layout/layout.h"
#include "host/offscreen.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "modules/activities/shake_diamond_layer.h"
#include "modules/home/ready_ahead.h"
#include "server/player.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

/// Counts the calls of routes that a test has pointed at it.
struct Visits {
    int count = 0;
};

template <class... Param>
void visit(Param...) {
    ++use<Visits>().count;
}

/// The next poll brings those entries, given as a JSON list.
void poll(Driver& game, const std::string& entries) {
    const auto before = game.requests("user/notification").size();
    fakeReply("user/notification", {HttpResponse::kOk, R"({"ret":0,"data":{"next_time":60,"list":)" + entries + "}}"});
    game.advanceClock(61);
    game.until([&] { return game.requests("user/notification").size() > before; }, "the poll");
    game.settle();
}

float scrollOffset(Driver& game) { return game.node("MainLayerScroll").as<ScrollView>().offset().x; }

TEST(Home, TheBaseScrollsWithoutOpeningWhatWasDraggedAndKeepsItsPlaceOnlyAcrossARebuild) {
    Driver game;
    const Point helicopter = game.node("main_helicopterButton").worldBox().centre();
    game.drag(helicopter, helicopter - Point{120, 0}, 1);
    game.wait(1);
    ASSERT_TRUE(game.find("helicopter"));
    EXPECT_FLOAT_EQ(game.node("helicopter").scale(), 1);
    EXPECT_FLOAT_EQ(game.node("backSceneSprite").position().x, -scrollOffset(game) / 4);

    game.drag({940, 330}, {130, 330});
    game.settle();
    const float farEnd = 960 - 1600 * 640.f / 720;
    EXPECT_NEAR(scrollOffset(game), farEnd, 0.1);
    game.tap("main_unionButton");
    game.expect("This is not open yet.");
    use<HomeRoutes>().MainLayerUIInit();
    EXPECT_NEAR(scrollOffset(game), farEnd, 0.1);

    game.tap("mTaskButton");
    use<HomeRoutes>().MainLayerUIInit();
    EXPECT_FALSE(game.find("helicopter"));
    EXPECT_NEAR(game.node("uiMaskImage").position().x, farEnd, 0.1);
    game.tap("mCloseTaskButton");
    EXPECT_TRUE(game.find("helicopter"));

    game.tap("mMainWarehouse");
    use<DialogManager>().returnPre();
    game.settle();
    EXPECT_EQ(scrollOffset(game), 0);
}

TEST(Home, ABuildingAtTheRightEdgeKeepsItsNameInTheWindow) {
    Driver game;
    const auto nameBox = [&game] { return game.node("bookLabel").parent()->worldBox(); };
    EXPECT_GT(game.node("main_bookButton").worldBox().right(), 960) << "the library shows in part";
    EXPECT_LE(nameBox().right(), 960);
    game.drag({940, 330}, {130, 330});
    game.settle();
    EXPECT_GT(nameBox().x, game.node("main_bookButton").worldBox().x) << "and its name goes back once it is whole";
    EXPECT_NEAR(nameBox().centre().x, game.node("main_bookButton").worldBox().centre().x, 1);
}

TEST(Home, LockedPlacesNameTheirLevelAndOpenOnceItIsReached) {
    Driver game(Start::newcomer);
    use<CampaignRoutes>().openDailyPass = visit;
    use<ArenaRoutes>().PvpLayer = {doNothing, visit};
    use<PlunderRoutes>().PlunderLayer = {doNothing, visit};
    use<ForgeRoutes>() = {{doNothing, visit}, {doNothing, visit}};

    for (const auto& [outlet, level] : {std::pair{"main_robButton", 10},
                                        {"main_aliveButton", 13},
                                        {"mMainIntensify", 14},
                                        {"main_prisonButton", 30},
                                        {"main_bookButton", 30}}) {
        SCOPED_TRACE(outlet);
        use<Visits>() = {};
        use<PlayerData>().setLevel(level - 1);
        game.tap(outlet);
        game.expect("Opens at level " + std::to_string(level));
        EXPECT_EQ(use<Visits>().count, 0);

        use<PlayerData>().setLevel(level);
        game.tap(outlet);
        EXPECT_EQ(use<Visits>().count, 1);
        use<DialogManager>().returnPre();
        game.settle();
    }
}

/// Gives the threads that work ahead the pause that a window leaves them between two frames, and only as long as the
/// canvas still paints ahead: a millisecond when it does not, as the threads that build frames ahead say nothing.
void pauseForThreads(Driver& game) {
    constexpr auto kLongest = std::chrono::milliseconds(10);
    const auto end = std::chrono::steady_clock::now() + kLongest;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (game.screen().canvas().paintsAhead() && std::chrono::steady_clock::now() < end);
}

/// Draws the home screen as a window would, pausing for the threads that work ahead, until `done` holds. Without
/// `stepping` the game stands still, so that what is new comes from those threads alone.
void drawUntil(Driver& game, bool stepping, const std::function<bool()>& done) {
    constexpr int kMostDraws = 3000;
    for (int draw = 0; draw < kMostDraws && !done(); ++draw) {
        if (stepping) game.step();
        game.screen().draw();
        pauseForThreads(game);
    }
}

/// Draws the screen with the game standing still until the canvas's threads have made nothing for a while and have
/// nothing left on their way; answers with how many pictures have been made by then.
std::size_t drawUntilStill(Driver& game) {
    constexpr int kStillDraws = 50;
    SdlCanvas& canvas = game.screen().canvas();
    std::size_t made = 0;
    int still = 0;
    drawUntil(game, false, [&] {
        const std::size_t now = canvas.rasterisations();
        still = now == made ? still + 1 : 0;
        made = now;
        return still >= kStillDraws && !canvas.paintsAhead();
    });
    return made;
}

/// Shows the picture as the home screen paints it ahead, for one frame.
void showCover(Driver& game, const ShownFirst::Cover& cover) {
    Node& home = game.node("mMainLayer");
    auto& sprite = home.add<Sprite>(cover.frame);
    sprite.setFit(Fit::cover);
    sprite.setSize(cover.box);
    sprite.setPosition(home.size().centre());
    game.screen().draw();
    sprite.removeFromParent();
}

/// Once the canvas's threads are still, shows each picture on the home screen for a frame, as large as that, and
/// expects it at hand: none is made for it.
void expectAtHand(Driver& game, std::initializer_list<std::pair<std::string_view, Size>> pictures) {
    std::size_t made = drawUntilStill(game);
    Node& home = game.node("mMainLayer");
    for (const auto& [frame, box] : pictures) {
        auto& sprite = home.add<Sprite>(frame, box);
        sprite.setPosition(home.size().centre());
        game.screen().draw();
        sprite.removeFromParent();
        EXPECT_EQ(game.screen().canvas().rasterisations(), made) << frame;
        made = game.screen().canvas().rasterisations();
    }
}

/// The panels and buttons of the screens that open from the home screen are painted while it stands, at the sizes at
/// which their layouts show them: the quests' panel and the recruit's offer cards are at hand when they first show.
TEST(Home, WhileItStandsTheLayoutsOfWhatOpensNextArePainted) {
    Driver game;
    const std::vector<std::string> layouts = whatOpensNext(winSize()).layouts;
    EXPECT_THAT(layouts, IsSupersetOf({"ccb/TaskLayer.ccbi", "ccb/RaffleLayer.ccbi"}));
    // One layout at a time, each for a frame that is stepped and drawn.
    std::size_t frames = 0;
    drawUntil(game, true, [&] { return ++frames > 2 * layouts.size() + 10; });
    expectAtHand(game, {{"panel.png", {870, 548}}, {"recruit_ten_offer.png", {292, 516}}});
}

/// A screen over the home screen, as the slot machine that holds it still to draw it as one picture, stops the readying
/// of layouts, which would change the home screen on every frame it readies one; it goes on once the home screen stands
/// alone again.
TEST(Home, NoLayoutIsReadiedWhileAScreenStandsOverIt) {
    Driver game(Start::newcomer);
    const Node* home = &game.node("mMainLayer");
    while (home->parent() != &uiLayer()) home = home->parent();
    game.tap("mSlotMachineIcon");
    game.wait(0.5);
    const std::function<std::size_t(const Node&)> nodes = [&nodes](const Node& node) {
        std::size_t count = 1;
        for (const Ref<Node>& child : node.children()) count += nodes(*child);
        return count;
    };
    // The layouts that the home screen built as it stood alone wait, unpainted, until it stands alone again.
    const std::size_t beneath = nodes(*home);
    for (int frame = 0; frame < 50; ++frame) {
        game.screen().draw();
        game.step();
        ASSERT_EQ(nodes(*home), beneath) << "frame " << frame;
    }
    game.tapAt({4, 4});
    game.settle();
    ASSERT_EQ(findScreen<ActivityShakeDiamondLayer>(), nullptr);
    bool readied = false;
    drawUntil(game, true, [&] { return readied = nodes(*home) != beneath; });
    EXPECT_TRUE(readied);
}

/// Stepped without being drawn, as the tests step it, the home screen holds one layout built for its pictures and
/// builds no other, which nothing would paint; drawn as a window draws it, it builds the next once the last has been
/// drawn, one a frame, until none is left.
TEST(Home, OnlyAFrameDrawnWithTheLastLayoutReadiedLetsTheNextBeBuilt) {
    Driver game;
    const Node* view = &game.node("mMainLayer");
    while (view->parent() != &uiLayer()) view = view->parent();
    const auto hidden = [view] {
        return std::ranges::count_if(view->children(), [](const Ref<Node>& child) { return !child->isVisible(); });
    };
    const ShownFirst next = whatOpensNext(winSize());
    const auto held = hidden();
    game.wait(1);
    EXPECT_EQ(hidden(), held);
    std::size_t frames = 0;
    drawUntil(game, true, [&] {
        EXPECT_LE(hidden(), held);
        return hidden() == held - 1 || ++frames > 2 * (next.layouts.size() + next.nodes.size()) + 10;
    });
    EXPECT_EQ(hidden(), held - 1) << "after " << frames << " frames";
}

/// While the home screen stands, the frames that the hero screen, the world map and the daily copies show first are
/// built, and their large pictures and the menus' backdrop are painted as large as they show, so that their first
/// frames need do neither.
TEST(Home, WhileItStandsWhatOpensNextIsMadeReady) {
    Driver game;
    const ShownFirst next = whatOpensNext(winSize());
    const auto readies = [&next](const ShownFirst::Cover& cover) {
        return std::ranges::any_of(next.covers, [&cover](const ShownFirst::Cover& readied) {
            return readied.frame == cover.frame && readied.box == cover.box;
        });
    };
    EXPECT_TRUE(readies({"backdrop.png", winSize()}));
    for (const auto route :
         {use<HeroRoutes>().shownFirst, use<CampaignRoutes>().shownFirst, use<CampaignRoutes>().dailyShownFirst}) {
        const ShownFirst shown = route();
        ASSERT_FALSE(shown.frames.empty() && shown.covers.empty());
        EXPECT_THAT(next.frames, IsSupersetOf(shown.frames));
        for (const ShownFirst::Cover& cover : shown.covers) EXPECT_TRUE(readies(cover)) << cover.frame;
    }
    const auto built = [](const std::string& frame) { return use<Art>().built(frame) != nullptr; };
    const auto allBuilt = [&] {
        return std::ranges::all_of(next.frames, built) &&
               std::ranges::all_of(next.covers, built, &ShownFirst::Cover::frame);
    };
    drawUntil(game, true, allBuilt);
    for (const std::string& frame : next.frames) EXPECT_TRUE(built(frame)) << frame;

    // The pictures are painted after their frames are built, on a thread of the canvas.
    game.step();
    game.screen().draw();
    std::size_t made = drawUntilStill(game);
    // Shown one at a time: a picture hidden by a later one would be left to that thread, and count for nothing here.
    for (const ShownFirst::Cover& cover : next.covers) {
        showCover(game, cover);
        EXPECT_EQ(game.screen().canvas().rasterisations(), made) << cover.frame;
        made = game.screen().canvas().rasterisations();
    }
}

/// What the screens that open from here make in code, as the hero screen's icons and its first hero's equipment, is
/// painted while the home screen stands, texts and all, as large as it shows.
TEST(Home, WhileItStandsWhatScreensMakeInCodeIsPainted) {
    Driver game;
    const ShownFirst next = whatOpensNext(winSize());
    ASSERT_FALSE(next.nodes.empty());
    std::size_t frames = 0;
    drawUntil(game, true, [&] { return ++frames > 2 * (next.layouts.size() + next.nodes.size()) + 10; });
    std::size_t made = drawUntilStill(game);
    Node& home = game.node("mMainLayer");
    for (const auto build : next.nodes) {
        const Ref<Node> nodes = build();
        home.addChild(nodes);
        game.screen().draw();
        nodes->removeFromParent();
        EXPECT_EQ(game.screen().canvas().rasterisations(), made);
        made = game.screen().canvas().rasterisations();
    }
}

/// What the home screen readies, with what it shows, stays below what the cache shrinks to as it passes its budget, so
/// that a popup opened over it does not drop what it showed when last open: the stretched middles of the many panels
/// and rows that it readies, a row of pixels repeated, are held once.
TEST(Home, WhatOpensNextLeavesRoomForAPopup) {
    Driver game;
    const ShownFirst next = whatOpensNext(winSize());
    std::size_t frames = 0;
    drawUntil(game, true, [&] { return ++frames > 2 * (next.layouts.size() + next.nodes.size()) + 10; });
    drawUntilStill(game);
    EXPECT_LT(game.screen().canvas().textureBytes(), SdlCanvas::kDefaultBudget / 4 * 3);
}

/// The forge builds the page of the tab that it opens on as it opens, which its layout holds back for later: that
/// page's panels and texts are painted while the home screen stands too, as large as they show.
TEST(Home, WhileItStandsTheForgesFirstPageIsPainted) {
    Driver game;
    const ShownFirst next = whatOpensNext(winSize());
    std::size_t frames = 0;
    drawUntil(game, true, [&] { return ++frames > 2 * (next.layouts.size() + next.nodes.size()) + 10; });
    const std::size_t made = drawUntilStill(game);
    Layout forge = loadForPictures("ccb/IntensifyLayer.ccbi");
    const Ref<Node> page = forge.buildLater("mIntensifyPage");
    page->setVisible(true);
    Node& home = game.node("mMainLayer");
    home.addChild(page);
    page->setPosition(home.size().centre());
    game.screen().draw();
    page->removeFromParent();
    EXPECT_EQ(game.screen().canvas().rasterisations(), made);
}

/// Once a run: back home from another screen, with a picture that it painted ahead freed, the home screen does not
/// paint it again, which would compete with the first frames of the screen that the player opens next.
TEST(Home, WhatOpensNextIsReadiedOnceARun) {
    Driver game;
    const ShownFirst::Cover map = use<CampaignRoutes>().shownFirst().covers.front();
    drawUntil(game, true, [&] { return use<Art>().built(map.frame) != nullptr; });
    game.step();
    game.screen().draw();
    drawUntilStill(game);

    // The hero screen does not show the map, so freeing what it does not show frees that picture.
    use<HomeRoutes>().onMainLayerHeroClicked();
    game.until([&] { return game.find("mHeroLayer") != nullptr; }, "the hero screen");
    game.screen().draw();
    game.screen().canvas().purge();
    switchToScreen({});
    game.until([&] { return game.find("mMainLayer") != nullptr; }, "the home screen");
    constexpr int kFramesAtHome = 30;
    for (int frame = 0; frame < kFramesAtHome; ++frame) {
        game.step();
        game.screen().draw();
    }
    const std::size_t made = drawUntilStill(game);
    showCover(game, map);
    EXPECT_EQ(game.screen().canvas().rasterisations(), made + 1);
}

/// The boxes in which the sprites on show below `node` show that frame.
std::vector<Size> boxesShowing(const Node& node, std::string_view frame) {
    std::vector<Size> boxes;
    if (!node.isShown()) return boxes;
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->frameName() == frame) {
        boxes.push_back(sprite->worldBox().size());
    }
    for (const auto& child : node.children()) std::ranges::move(boxesShowing(*child, frame), std::back_inserter(boxes));
    return boxes;
}

/// What each area names for the home screen to paint ahead is what its screen, opened from here, shows on its first
/// frame, and as large: a picture painted at another size, or one that the screen does not show, spares that frame
/// nothing.
TEST(Home, WhatOpensNextIsWhatThoseScreensShowFirst) {
    struct Opening {
        ShownFirst (*named)();
        void (*open)();
        const char* screen;
    };
    const Opening openings[] = {
        {[] { return use<HeroRoutes>().shownFirst(); }, [] { use<HomeRoutes>().onMainLayerHeroClicked(); },
         "mHeroLayer"},
        {[] { return use<CampaignRoutes>().shownFirst(); }, [] { use<HomeRoutes>().onPveEnterClicked(); },
         "mWorldMapLayer"},
        {[] { return use<CampaignRoutes>().dailyShownFirst(); }, [] { use<HomeRoutes>().onDailyPassClicked(); },
         "mTopLayer"},
    };
    for (const Opening& opening : openings) {
        Driver game;
        const ShownFirst shown = opening.named();
        opening.open();
        // The first step on which the screen is there is the one whose frame shows it first.
        game.until([&] { return game.find(opening.screen) != nullptr; }, opening.screen);
        const Node& screen = game.node(opening.screen);
        for (const ShownFirst::Cover& cover : shown.covers) {
            std::string shownIn;
            bool asLarge = false;
            for (const Size box : boxesShowing(screen, cover.frame)) {
                shownIn += fmt::format(" {}x{}", box.width, box.height);
                asLarge = asLarge || (std::abs(box.width - cover.box.width) < 0.5f &&
                                      std::abs(box.height - cover.box.height) < 0.5f);
            }
            EXPECT_TRUE(asLarge) << opening.screen << " shows " << cover.frame << " in:" << shownIn;
        }
    }
}

TEST(Home, AScreenThatIsNotAvailableLeavesTheBaseAlive) {
    Driver game;
    use<ArenaRoutes>() = {};
    use<ShopRoutes>() = {};
    for (const char* outlet : {"main_rankButton", "main_robButton", "mMainShop", "mMainVipClickLayer"}) {
        game.tap(outlet);
        EXPECT_TRUE(game.canTap("main_helicopterButton")) << outlet;
    }
}

TEST(Home, TheDrawerSumsUpItsDotsWhileHiddenAndTurnsRoundInMidSlide) {
    Driver game;
    ASSERT_TRUE(game.find("HeroNotice"));
    game.tap("mMainLayerFlexButton");
    game.wait(0.5);
    EXPECT_FALSE(game.canTap("mMainHeroButton"));
    EXPECT_TRUE(game.find("BarNotice"));
    game.tap("mMainLayerFlexButton");
    game.wait(0.5);
    EXPECT_FALSE(game.find("BarNotice"));

    const Point flexButton = game.node("mMainLayerFlexButton").worldBox().centre();
    game.quickTap(flexButton);
    game.wait(0.2);
    EXPECT_LT(game.node("mMainLayerFlexNode").position().x, -300);
    game.quickTap(flexButton);
    game.wait(0.3);
    EXPECT_NEAR(game.node("mMainLayerFlexNode").position().x, 0, 0.1);
}

/// As a damaged reply may tell it: the popup still says what is left, and nothing overflows.
TEST(Home, TheGoldHandReadsACountOfTodaysPurchasesOutOfAllReason) {
    Driver game;
    for (const auto& [bought, left] : {std::pair{std::numeric_limits<int>::min(), "15/15"},
                                       {-1, "15/15"},
                                       {std::numeric_limits<int>::max(), "0/15"}}) {
        SCOPED_TRACE(bought);
        userData().limit.buy_gold = bought;
        game.tap("mGoldAddButton");
        EXPECT_EQ(game.textOf("mGoldHandLeft"), Util::getLan("Desc_GoldHandLeft") + left);
        game.back();
    }
}

TEST(Home, TheTopBarFollowsThePlayerAndEnergyCountsUp) {
    Driver game({.start = Start::newcomer, .signInLater = true});
    game.editPlayer([&](server::Player& player) {
        player.energy = 99;
        player.energy_time = game.clock().now();
    });
    EXPECT_EQ(game.textOf("mLabelTTFStrength"), "99/100");
    const Node& countdown = game.node("mMainLayerEnergeTimeLayer");
    EXPECT_EQ(game.textOf(*countdown.childByTag(1)) + game.textOf(*countdown.childByTag(2)), "04:");
    game.advanceClock(kEnergyRestoreSeconds);
    game.wait(1.5);
    EXPECT_EQ(game.textOf("mLabelTTFStrength"), "100/100");
    EXPECT_FALSE(game.find("mMainLayerEnergeTimeLayer"));

    auto& player = use<PlayerData>();
    player.setUsername("Ash");
    EXPECT_EQ(game.textOf("mLabelTTFUserName"), "Ash");
    player.setVIP(4);
    EXPECT_FALSE(game.find("mVipHeadFrame"));
    player.setVIP(5);
    EXPECT_EQ(game.textOf("mMainVipLevelLabel"), "5");
    const std::string portrait(game.node("headSprite").as<Sprite>().frameName());
    player.setHeadIcon(1002);
    EXPECT_NE(game.node("headSprite").as<Sprite>().frameName(), portrait);
    EXPECT_EQ(game.node("mHeadEffectLayer").children().size(), 1);
}

TEST(Home, EachBuildingsNameReadsItsTextInItsColour) {
    Driver game(Start::veteran);
    struct Name {
        const char* outlet;
        const char* key;
        Color color;
    };
    for (const Name& name :
         {Name{"helicopterLabel", "Main_Title_Name3", COLOR_CYAN}, Name{"radarLabel", "Main_Title_Name5", COLOR_CYAN},
          Name{"deskLabel", "Main_Title_Name6", COLOR_CYAN}, Name{"rankLabel", "Main_Title_Name2", COLOR_CYAN},
          Name{"mailLabel", "Main_Title_Name1", COLOR_CYAN}, Name{"pvpLabel", "Main_Title_Name4", COLOR_CYAN},
          Name{"prisonLabel", "Main_Title_Name8", COLOR_CYAN}, Name{"bookLabel", "Main_Title_Name7", COLOR_CYAN},
          Name{"unionLabel", "Main_Title_Name9", COLOR_GRAY}}) {
        EXPECT_EQ(game.textOf(name.outlet), Util::getLan(name.key)) << name.outlet;
        EXPECT_EQ(game.node(name.outlet).color(), name.color) << name.outlet;
    }
}

TEST(Home, BubblesShowOnlyAtTheirLevelsAndHours) {
    Driver game(Start::newcomer);
    for (const auto& [level, hinted] : {std::pair{1, false}, {2, true}, {4, true}, {5, false}}) {
        use<PlayerData>().setLevel(level);
        use<HomeRoutes>().MainLayerUIInit();
        EXPECT_EQ(game.find("mMissionAlert") != nullptr, hinted) << level;
    }
    use<PlayerData>().setLevel(6);
    EXPECT_EQ(game.node("main_bookButton").color(), COLOR_CYAN) << "a level-up tints the bookcase";

    const EpochSeconds nineInTheEvening = game.options().time + 9 * kSecondsPerHour;
    game.clock().set(nineInTheEvening);
    game.editPlayer([](server::Player&) {});
    for (const auto& [second, shown] : {std::pair{-301, false}, {-300, true}, {899, false}, {898, true}}) {
        game.clock().set(nineInTheEvening + second);
        use<HomeRoutes>().MainLayerUIInit();
        EXPECT_EQ(game.find("mPveScoreAlert") != nullptr, shown) << second;
    }
    game.wait(2.2);
    EXPECT_FALSE(game.find("mPveScoreAlert"));
}

TEST(Home, ThePollDrivesDotsAndRecords) {
    Driver game(Start::newcomer);
    use<FriendRoutes>() = {};
    poll(game, R"([{"action":100,"value":1},{"action":101,"value":2}])");
    EXPECT_FALSE(game.find("emailNotice")) << "no dot on a button whose screen is not there";
    EXPECT_FALSE(game.find("FriendNotice"));

    use<FriendRoutes>() = {.openFriends = [] {}, .EmailLayerEnter = [] {}};
    poll(game, R"([{"action":100,"value":1},{"action":101,"value":2},{"action":999},{"action":108,"value":7}])");
    EXPECT_TRUE(game.find("emailNotice"));
    EXPECT_TRUE(game.find("FriendNotice"));
    EXPECT_EQ(userData().vip_card_time, 7);

    poll(game, R"([{"action":100,"value":2},{"action":101,"value":1},{"action":101,"value":0}])");
    EXPECT_FALSE(game.find("emailNotice"));
    EXPECT_FALSE(game.find("FriendNotice"));
    EXPECT_TRUE(IsNeedRed(NotificationAction::EMAIL));
    ResetActionRed(NotificationAction::EMAIL);
    EXPECT_FALSE(IsNeedRed(NotificationAction::EMAIL));

    game.advanceClock(kSkillRestoreSeconds);
    const std::string now = std::to_string(game.clock().now());
    poll(game, R"([{"action":109,"value":{"skill_point":3,"skill_time":)" + now + "}}]");
    EXPECT_EQ(userData().skill_point, 3);
}

TEST(Home, ASkillPointThatTheServerCountedThisSecondIsNoDifferenceYetOneMoreIs) {
    Driver game;
    game.editPlayer([&game](server::Player& player) {
        player.skill_point = 0;
        player.skill_time = game.clock().now() - kSkillRestoreSeconds + 60;
    });
    // The period ends between two of the client's ticks: the server counts the point first.
    game.advanceClock(static_cast<double>(game.savedPlayer().skill_time + kSkillRestoreSeconds - game.clock().now()));
    EXPECT_EQ(userData().skill_point, 0);
    EXPECT_THAT(game.differencesFromServer(), testing::Not(testing::HasSubstr("skill_point")));
    game.advanceClock(kSkillRestoreSeconds);
    EXPECT_THAT(game.differencesFromServer(), testing::HasSubstr("player skill_point: client 0, server 2"));
}

TEST(Home, ANewSignInRecordReopensTheSignInOnlyWhileItIsOpen) {
    Driver game(Start::newcomer);
    use<ShopRoutes>().SignInLayerEnter = [] {
        visit();
        uiLayer().add().setTag(SIGNIN_LAYER_TAG);
    };
    userData().week.reset();
    use<HomeRoutes>().onDailyMaketClicked();
    poll(game, R"([{"action":106,"value":{"day":1,"week_list":[{"status":0}]}}])");
    EXPECT_EQ(use<Visits>().count, 0);
    EXPECT_TRUE(IsNeedWeekNotice());

    use<HomeRoutes>().onDailyMaketClicked();
    poll(game, R"([{"action":106,"value":{"day":1,"week_list":[{"status":1,"double":3}]}}])");
    EXPECT_EQ(use<Visits>().count, 2);
    EXPECT_FALSE(IsNeedWeekNotice());
}

std::vector<float> iconPlaces(Driver& game) {
    std::vector<float> places;
    for (const char* outlet : {"mGiftIcon", "mFirstChargeIcon", "mSlotMachineIcon", "mChestIcon", "mTurntableIcon"}) {
        const Node* icon = game.find(outlet);
        places.push_back(icon ? icon->position().x : 0);
    }
    return places;
}

TEST(Home, ActivityIconsLineUpAroundTheSlotMachineAndTheGiftPanelLeadsToItsOwn) {
    struct Waiting : Activity {
        bool hasNotice() override { return true; }
    } waiting;
    Activity quiet;
    Driver game(Start::newcomer);
    // A new account meets the thirty-day login (behind the gift icon), the first recharge, the slot machine, the
    // chest and the turntable.
    EXPECT_THAT(iconPlaces(game), ElementsAre(135, 215, 300, 375, 455));

    auto& activities = use<ActivityCenterData>();
    activities.registerModel(ActivityType::TYPE_MONTHLY_LOGIN_GIFT, waiting);
    activities.registerModel(ActivityType::TYPE_EVERYDAY_CHARGE, quiet);
    activities.registerModel(ActivityType::TYPE_FIRST_CHARGE, quiet);
    activities.registerModel(ActivityType::TYPE_QUOROMBREL, quiet);
    activities.requestInitCallback({{1}, {10}, {11}, {14}, {24}});
    EXPECT_THAT(iconPlaces(game), ElementsAre(135, 215, 300, 375, 455));

    for (const int type : {ActivityType::TYPE_FIRST_CHARGE, ActivityType::TYPE_EVERYDAY_CHARGE}) {
        activities.removeActivity(type);
        activities.onActivityStatusChanged(type);
    }
    EXPECT_THAT(iconPlaces(game), ElementsAre(135, 0, 300, 215, 375));
    EXPECT_TRUE(game.find("Main_Notice_Gift"));

    use<ActivityRoutes>().ActivityMonthLoginLayerEnter = visit;
    game.tap("mGiftIcon");
    EXPECT_FALSE(game.find("mEverydayChargeIcon"));
    game.tapAt(game.node("main_helicopterButton").worldBox().centre());
    EXPECT_EQ(Current_popup_layer(), 0);
    game.tap("mGiftIcon");
    game.tap("mMonthLoginIcon");
    EXPECT_EQ(use<Visits>().count, 1);
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST(GoldHand, SellsUpToTheDaysAllowanceAndAMissingCounterIsNone) {
    Driver game;
    const int allowance = userVipData().gold_buy_num;
    const auto left = [allowance](int count) {
        return Util::getLan("Desc_GoldHandLeft") + std::to_string(count) + "/" + std::to_string(allowance);
    };
    game.editPlayer([allowance](server::Player& player) { player.limit.buy_gold = allowance - 1; });
    game.tap("mGoldAddButton");
    EXPECT_EQ(game.textOf("mGoldHandLeft"), left(1));
    const Amount cash = userData().cash - std::stoll(game.textOf("mGoldHandPrice"));

    fakeRefusal("shop/gold", 1000);
    game.tap("mGoldHandSure");
    game.tap("doneButton");
    EXPECT_EQ(game.textOf("mGoldHandLeft"), left(1));
    game.tap("mGoldHandSure");
    EXPECT_EQ(game.textOf("mLabelTTFDiamond"), std::to_string(cash));
    game.tap("mGoldHandSure");
    game.expect("No more today");
    EXPECT_EQ(game.requests("shop/gold").size(), 2);
    game.expectSameAsServer();

    poll(game, R"([{"action":103,"value":{"buy_energy":1}}])");
    EXPECT_EQ(game.textOf("mGoldHandLeft"), left(allowance));
    game.tapAt({20, 20});
    poll(game, R"([{"action":103,"value":{}}])");
    EXPECT_EQ(Current_popup_layer(), 0);
}

TEST(GoldHand, APurchaseIsBookedAfterThePopupHasClosed) {
    Driver game;
    game.tap("mGoldAddButton");
    game.setNetworkDelay(1);
    game.quickTap(game.node("mGoldHandSure").worldBox().centre());
    game.quickTap(game.node("mGoldHandClose").worldBox().centre());
    game.wait(2);
    EXPECT_EQ(Current_popup_layer(), 0);
    EXPECT_EQ(userData().limit.buy_gold, 1);
    game.expectSameAsServer();
}

TEST(GoldHand, ATapBesideClosesItAndALuckyPurchaseNamesItsGoldAfterTheClose) {
    Driver game;
    game.tap("mGoldAddButton");
    game.tapAt({20, 20});
    EXPECT_EQ(use<Audio>().lastEffect(), "sound/other/click_special.mp3");
    EXPECT_EQ(Current_popup_layer(), 0);

    game.tap("mGoldAddButton");
    fakeReply("shop/gold",
              {HttpResponse::kOk, R"({"ret":0,"data":{"cash":10,"gold":24400,"buy_gold":1,"multiple":2}})"});
    game.setNetworkDelay(1);
    game.quickTap(game.node("mGoldHandSure").worldBox().centre());
    game.quickTap(game.node("mGoldHandClose").worldBox().centre());
    game.untilText("+ 24400", 3);
    EXPECT_EQ(userData().limit.buy_gold, 1);
}

TEST(GoldHand, TheWayToTheStoreLeavesNothingBehind) {
    Driver game({.editBeforeSignIn = [](server::Player& player) { player.cash = 0; }});
    use<ShopRoutes>().ShopMainLayer = {doNothing, visit};
    game.tap("mMainWarehouse");
    use<HomeRoutes>().onGoldHandClicked();
    game.tap("mGoldHandSure");
    game.tap("doneButton");
    EXPECT_EQ(use<Visits>().count, 1);
    EXPECT_EQ(Current_popup_layer(), 0);
    EXPECT_TRUE(uiLayer().children().empty());
    EXPECT_TRUE(game.requests("shop/gold").empty());
}

}  // namespace
}  // namespace velmora
