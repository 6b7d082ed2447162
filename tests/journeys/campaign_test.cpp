/*
 * Plays the campaign map through its own buttons against a local server, starting from a player
 * record that a case can edit first. The fixture opens the map or the panel of a mastered stage;
 * the cases then fight, sweep, claim chests and buy tries or energy. Results are read off the
 * screen, from the client's data and from the log of requests, and many cases end by comparing the
 * client with the server. Cases that need another window or the home screen build a Driver of
 * their own.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/colors.h"
#include "core/global_events.h"
#include "core/layers.h"
#include "core/routes/campaign.h"
#include "core/routes/guide.h"
#include "core/routes/shop.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/campaign_state.h"
#include "data/lookups.h"
#include "data/pve_data.h"
#include "data/task_data.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/scroll_view.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "modules/campaign/stage_panel.h"
#include "rules/campaign.h"
#include "rules/error_codes.h"
#include "rules/lists.h"
#include "server/game/campaign.h"
#include "server/local_server.h"

namespace velmora {
namespace {

// A stage's id is its city's four digits and a two-digit number, with elite stages above 50:
// 100102 lies in city 1001, and 100151 is that city's first elite stage.
constexpr Id kMapleStreet = 100102;
constexpr Id kFirstElite = 100151;
constexpr Id kAirdrop = 300006;

class Campaign : public testing::Test {
protected:
    // Can be called again within a case, after the map was left or to start over with another
    // record.
    void openMap(const std::function<void(server::Player&)>& edit = {}) {
        game.beginFrom(edit);
        tapAndLook("main_helicopterButton");
    }

    /// Waits for the stages to fly in.
    void tapAndLook(std::string_view outlet) {
        game.tap(outlet);
        game.wait(2);
    }

    /// Leaves the player in the first city, with its stages up to that one won.
    static void comeAsFarAs(server::Player& player, Id lastWon) {
        // Walks the city's normal stages in order of id, opening each before its win is recorded,
        // and stops after opening the first one beyond lastWon. With 100118, that stage is won,
        // 100119 is open and 100120 stays locked. Ids are compared by size, so lastWon need not be
        // the id of an existing stage.
        player.pve_pass.clear();
        player.pve_scene = {{.id = kFirstCityId, .state = 1}};
        player.pve_id = 0;
        for (const PassConfig* stage : gameData().passesOf(kFirstCityId, kNormalStages)) {
            server::openStage(player, *stage);
            if (stage->id > lastWon) return;
            server::recordWin(player, *stage, kStarsPerStage);
        }
    }

    // The stage must already be in the player's record, since the search result is used unchecked,
    // and must lie in city 1001. The stars are set before edit runs, so edit has the last word.
    void openMastered(Id stageId, const std::function<void(server::Player&)>& edit = {}) {
        openMap([&](server::Player& player) {
            findBy(player.pve_pass, &PassRecord::id, stageId)->star = kStarsPerStage;
            if (edit) edit(player);
        });
        // The elite tab is chosen for kFirstElite alone; another elite stage would be looked for
        // among the normal ones.
        if (stageId == kFirstElite) tapAndLook("mBtnEcs");
        tapAndLook("city1001");
        game.tap("stage" + std::to_string(stageId));
    }

    // The button is whichever one sends the sweep: button1 or button2 on the panel, or doneButton
    // where a price is confirmed first. The close button appears late, hence the wait before the
    // tap.
    void sweep(std::string_view button) {
        game.tap(button);
        game.untilShown("mFarmResultClose");
        game.tap("mFarmResultClose");
    }

    // Needs a battle that has already been entered. The extra two seconds let the stages fly in
    // again before the next tap.
    void winAndReturn() {
        winStageAtOnce(game, "mWorldMapLayer");
        game.wait(2);
    }

    // Takes a text key and looks for its wording, so the cases do not depend on the wording
    // itself.
    bool says(std::string_view key) const { return game.shows(Util::getLan(key)); }
    std::string lookOf(std::string_view stage) const { return std::string(game.node(stage).as<Button>().frameName()); }
    static CampaignState& state() { return use<CampaignState>(); }

    // Signing in is put off so that a case can edit the record, the calendar or the client's state
    // before the map opens.
    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(Campaign, WinsLeadToAStarChestTheNextCityAndTheEliteTab) {
    // Gives one stage of each look: 100118 won, 100119 open, 100120 locked.
    openMap([](server::Player& player) { comeAsFarAs(player, 100118); });
    EXPECT_EQ(lookOf("stage100118"), "checkpoint_over.png");
    EXPECT_EQ(lookOf("stage100119"), "checkpoint_open.png");
    EXPECT_EQ(lookOf("stage100120"), "checkpoint_lock.png");
    EXPECT_FALSE(game.canTap("stage100118"));
    EXPECT_FALSE(game.canTap("city1002"));
    game.tap("locked100120");
    EXPECT_TRUE(says("Desc_PvepassNotOpen"));
    game.tap("doneButton");
    game.tap("mBtnEcs");
    game.expect("Clear Ashford Suburbs");
    // The selected tab is the one that takes no tap. An elite tab that can still be tapped beside
    // a normal one that cannot means that the choice was turned down.
    EXPECT_TRUE(game.canTap("mBtnEcs"));
    EXPECT_FALSE(game.canTap("mBtnNormal"));
    game.tap("mTreasure3");
    game.expect("Diamonds*200");
    game.tap("mGoodsCloseBtn");

    // The order counts: 100120 is locked until 100119 is won. The first win of 100120 also starts
    // a dialogue, which is read to its end before the map is used again.
    for (const char* stage : {"stage100119", "stage100120"}) {
        game.tap(stage);
        game.tap("btnEnter");
        winAndReturn();
        readDialogues(game);
    }
    EXPECT_EQ(game.textOf("mCityStars"), "24/24");
    EXPECT_TRUE(game.find("mLimitBattleLayer"));
    // The same chest showed its 200 diamonds earlier without paying them; now that the city has
    // all its stars, the tap pays.
    const Amount cash = userData().cash;
    game.tap("mTreasure3");
    EXPECT_EQ(userData().cash, cash + 200);
    game.tapAt({20, 300});

    tapAndLook("city1002");
    EXPECT_EQ(lookOf("stage100201"), "checkpoint_open.png");
    tapAndLook("mBtnEcs");
    EXPECT_EQ(state().CitySenceId, 1001) << "the second city's elite stages are still closed";
    game.tap("stage100151");
    game.tap("btnEnter");
    winAndReturn();
    EXPECT_TRUE(game.canTap("stage100152"));
    tapAndLook("mBtnNormal");
    EXPECT_EQ(state().CitySenceId, 1002) << "each tab remembers its city";
    game.tap("mWorldMapBackBtn");
    EXPECT_FALSE(state().bWorldMapLayerOpen);
    game.expectSameAsServer();
}

TEST_F(Campaign, TheChestsAndALockedStageSayWhatTheyAreInTheMapsOwnWords) {
    openMap([](server::Player& player) { comeAsFarAs(player, 100118); });
    // Claiming the first chest leaves one chest in each state: claimed, ready to claim, and still
    // short of stars.
    game.tap("mTreasure1");
    game.tapAt({20, 300});
    struct Row {
        int chest;
        std::string frame;
        // Empty when the chest's state label is hidden; its text and colour are then not compared.
        std::optional<std::string> state;
        Color color;
    };
    const Row rows[] = {
        {1, "260005_prop_icon_open.png", Util::getLan("Desc_StateRewarded"), COLOR_WHITE},
        {2, "260006_prop_icon.png", Util::getLan("Desc_StateRewardAble"), COLOR_GREEN},
        {3, "260007_prop_icon.png", std::nullopt, COLOR_WHITE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chest);
        // Children are found by tag: the chest's number in the layer, then 1 for its picture and 4
        // for its state label.
        const Node& chest = *game.node("mTreasureLayer").childByTag(row.chest);
        EXPECT_EQ(chest.childByTag<Sprite>(1)->frameName(), row.frame);
        const Label& state = *chest.childByTag<Label>(4);
        EXPECT_EQ(state.isVisible(), row.state.has_value());
        if (!row.state) continue;
        EXPECT_EQ(state.text(), *row.state);
        EXPECT_EQ(state.color(), row.color);
    }

    // The contents of a chest not yet claimed say nothing of it; a claimed one's say so, beside the map's own label.
    const auto claimedLabels = [this] {
        // Searching with the quotes counts labels that read exactly this and skips longer texts
        // that contain it. The map's own label on the first chest always counts as one here, so an
        // opened chest that calls itself claimed brings the count to two.
        const std::string dump = game.dump();
        const std::string label = '"' + Util::getLan("Desc_StateRewarded") + '"';
        int count = 0;
        for (auto at = dump.find(label); at != std::string::npos; at = dump.find(label, at + 1)) ++count;
        return count;
    };
    game.tap("mTreasure3");
    EXPECT_EQ(claimedLabels(), 1);
    EXPECT_FALSE(game.shows("Opens at"));
    game.tap("mGoodsCloseBtn");
    game.tap("mTreasure1");
    EXPECT_EQ(claimedLabels(), 2);
    game.tap("mGoodsCloseBtn");

    // A locked stage gives its level and its rule, whatever the player's level.
    game.tap("locked100120");
    const PassConfig& locked = gameData().requirePass(100120);
    EXPECT_TRUE(game.shows(Util::getLan("POPUP_NOTICE_StageNeedLevel") + "LV:" + std::to_string(locked.level_limit)));
    EXPECT_TRUE(says("Desc_PvepassNotOpen"));
}

TEST_F(Campaign, TheMapIsDrawnThoughABattleLeftItsCityBehind) {
    game.signIn();
    // Chooses the city and tab before the map is opened, as if they were left from before. The
    // stages must be drawn even though opening the map may bring no change of city.
    state().CitySenceId = userData().pve_scene.back().id;
    state().curEctype = kNormalStages;
    openMap();
    EXPECT_TRUE(game.canTap("stage" + std::to_string(userData().pve_id)));
}

TEST_F(Campaign, ARecordThatListsNoStageStillOpensTheMap) {
    game.signIn();
    // A damaged reply can leave the record without a single stage.
    userData().pve_scene.clear();
    openMap();
    EXPECT_TRUE(game.find("mWorldMapLayer"));
}

// City rows have an mName too, so a name counts as a stage's when a sibling's name starts with
// "stage". Gives null for the others, which the caller skips.
const Node* stageBeside(const Node& name) {
    for (const auto& sibling : name.parent()->children()) {
        if (sibling->name().starts_with("stage")) return sibling.get();
    }
    return nullptr;
}

TEST_F(Campaign, TheNamesOfStagesAtTheEdgesOfTheWindowAreNotCut) {
    openMap();
    tapAndLook("city1001");
    // Across the whole city, a little at a time.
    for (const float drag : {0, -70, -70, -70, -70, -70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70}) {
        // The first drag, of 0, checks the map as it opened. Then come five drags of 70 to the
        // left and ten to the right, 350 out and 700 back, so both sides of the starting place are
        // covered.
        game.drag({480, 300}, {480.f + drag, 300});
        game.settle();
        int names = 0;
        for (Node* node : sight::shownNodes()) {
            const Node* button = node->name() == "mName" ? stageBeside(*node) : nullptr;
            if (!button || !button->isShown()) continue;
            const float stage = button->worldBox().centre().x;
            // A stage whose middle is outside the 960 wide window is passed over: its name may be
            // cut.
            if (stage < 0 || stage > 960) continue;
            const Rect name = node->worldBox();
            EXPECT_TRUE(name.x >= 0 && name.right() <= 960) << node->as<Label>().text() << " after " << drag;
            ++names;
        }
        // Without this, a position at which no name was found would pass unchecked.
        EXPECT_GT(names, 0);
    }
}

TEST_F(Campaign, AnEliteTabThatLeadsNowhereLeavesTheNormalOneSelected) {
    openMap();
    // Takes the elite records from the client's data alone: 100151 leaves 51 and goes, 100120
    // leaves 20 and stays. The elite tab then has no stage to show.
    std::erase_if(userData().pve_pass, [](const PassPtr& record) { return record->id % 100 > 50; });
    game.tap("mBtnEcs");
    EXPECT_EQ(state().curEctype, kNormalStages);
    EXPECT_TRUE(game.canTap("mBtnEcs"));
    EXPECT_FALSE(game.canTap("mBtnNormal"));
}

/// A stage whose first win is followed by a dialogue, and what that dialogue leads to.
struct FirstWin {
    Id stage;
    // GetNewFuncTagByLevel turns this into the tag under which the guide keeps the dialogue as
    // seen.
    int marker;
    std::function<void(Driver&)> afterwards;
};

class DialogueAfterAFirstWin : public Campaign, public testing::WithParamInterface<FirstWin> {};

TEST_P(DialogueAfterAFirstWin, WaitsForThatStageToBeWon) {
    const FirstWin& row = GetParam();
    const int tag = GetNewFuncTagByLevel(row.marker);
    const std::string stage = "stage" + std::to_string(row.stage);
    openMap([&](server::Player& player) {
        comeAsFarAs(player, row.stage - 1);
        // Tags count from 1 and bits from 0, so tag 3 clears bit 2, the value 4. Were the bit left
        // set, the dialogue would count as already seen and the win would not start it.
        player.guide_new &= ~(1 << (tag - 1));
    });
    // A win left over from an earlier fight, and a panel of this stage opened and closed.
    state().bBattleWin = true;
    for (const std::string& outlet : {stage, std::string("mStageCloseBtn"), std::string("mWorldMapBackBtn")}) {
        game.tap(outlet);
    }
    openMap();
    // Neither the stale win flag nor the look at the panel may start the dialogue or use up its
    // mark.
    EXPECT_FALSE(use<GuideRoutes>().getTalkLayerVisibleFlag());
    EXPECT_FALSE(use<GuideRoutes>().IsNewFuncEnd(tag));

    game.tap(stage);
    game.tap("btnEnter");
    winAndReturn();
    EXPECT_TRUE(use<GuideRoutes>().getTalkLayerVisibleFlag());
    // The mark is set while the dialogue is still on screen, so it does not wait for the reading
    // to end.
    EXPECT_TRUE(use<GuideRoutes>().IsNewFuncEnd(tag));
    readDialogues(game);
    row.afterwards(game);
}

void leadsToTheHeroScreenAndThenHome(Driver& game) {
    // The dialogue itself leads to this screen, with no tap in between, so the helper waits for
    // it.
    game.untilShown("mHeroLayer");
    EXPECT_FALSE(game.find("mWorldMapLayer"));
    game.tap("mBtnBack");
    EXPECT_TRUE(game.find("main_helicopterButton"));
}

void staysOnTheMap(Driver& game) {
    EXPECT_TRUE(game.find("mWorldMapLayer"));
    EXPECT_FALSE(game.find("mGuidePointer"));
}

void pointsAtTheEliteTabUntilItIsChosen(Driver& game) {
    ASSERT_TRUE(game.find("mGuidePointer"));
    game.tap("mBtnEcs");
    EXPECT_FALSE(game.find("mGuidePointer"));
}

INSTANTIATE_TEST_SUITE_P(Campaign, DialogueAfterAFirstWin,
                         testing::Values(FirstWin{100106, HERO_ADVANCED_1, leadsToTheHeroScreenAndThenHome},
                                         FirstWin{100114, SKILL_UPGRADE_1, staysOnTheMap},
                                         FirstWin{100120, ELITE_COPY, pointsAtTheEliteTabUntilItIsChosen}));

TEST_F(Campaign, AChestStaysClaimableAfterADroppedOrRefusedClaim) {
    openMap();
    game.setNetworkDelay(1);
    // Keeps the line busy for a second, so the claim sent next is dropped. The two seconds of
    // waiting outlast it, and the delay goes back to 0 before the later claims.
    ASSERT_TRUE(sendRequestToServerPost(RaidRankRequest{}));
    game.node("mTreasure1").as<Button>().send(ButtonEvent::upInside);
    game.wait(2);
    game.setNetworkDelay(0);
    fakeRefusal("pve/starbox", static_cast<int>(ErrorCode::notEarned));
    game.tap("mTreasure1");
    game.tap("doneButton");
    game.tap("mTreasure1");
    // Three claims were made and two arrived: the one refused and the one granted. The dropped one
    // never reached the server.
    EXPECT_EQ(game.requests("pve/starbox").size(), 2U);
    EXPECT_TRUE(says("Desc_StateRewarded"));
    game.expectSameAsServer();
}

TEST_F(Campaign, SweepsAreFreeUntilTheyRunOutAndThenCostADiamondEach) {
    openMastered(kMapleStreet, [](server::Player& player) {
        // pve_automatic counts the free sweeps already used, so this leaves five. button1 takes
        // one, button2 then offers the remaining four and uses them up.
        player.limit.pve_automatic = gameData().requireVip(player.vip).fast_battle_num - 5;
    });
    const Amount cash = userData().cash;
    sweep("button1");
    EXPECT_EQ(game.textOf("button2"), "Sweep ×4");
    sweep("button2");
    EXPECT_EQ(game.textOf("mFreeFarmCount"), "0");
    EXPECT_EQ(userData().cash, cash);

    game.tap("button2");
    sweep("doneButton");
    EXPECT_EQ(userData().cash, cash - 10);
    // One, four and ten sweeps make 15, at 6 energy each: 90 of the 100 are gone. The ten paid
    // ones cost the 10 diamonds checked above.
    EXPECT_EQ(userData().energy, 100 - 15 * 6);

    // The 10 energy left cannot pay for another ten sweeps, so the client asks about energy and
    // the count of requests stays at three.
    game.tap("button2");
    EXPECT_TRUE(says("Desc_SureForEnergy"));
    EXPECT_EQ(game.requests("pve/fast").size(), 3U);
    game.expectSameAsServer();
}

TEST(CampaignMap, Is450HighBetweenItsBarsAndItsStagesStayInReach) {
    // Both windows are 640 high, so the same heights must hold in each whatever the width.
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver sized(DriverOptions{.start = Start::newcomer, .size = window});
        sized.tap("main_helicopterButton");
        sized.wait(2);
        const auto& map = sized.node("mWorldMapScrollLayer").children().front()->as<ScrollView>();
        EXPECT_FLOAT_EQ(map.size().height, 450);
        EXPECT_FLOAT_EQ(map.contentSize().height, 450);
        // The map stands between the city bar and the top bar.
        const Rect box = map.worldBox();
        EXPECT_GE(box.y, sized.node("mWorldMapLayerSceneScroll").worldBox().top());
        EXPECT_LE(box.top(), window.height - 72);
        // Its stages stand where the city's road puts them, the chests over them still take their taps.
        EXPECT_NEAR(sized.node("stage100102").worldBox().centre().y, 354, 1);
        EXPECT_TRUE(sized.canTap("mTreasure3"));
        EXPECT_TRUE(sized.canTap("stage100102"));
    }
}

/// A city's row as the bar shows it: what a player sees of it, and so what its pictures are made for.
std::string rowAsShown(Node& row) {
    const auto button = std::ranges::find_if(
        row.children(), [](const Ref<Node>& child) { return dynamic_cast<Button*>(child.get()) != nullptr; });
    // A row without a button gets a text of its own, so it shows up as a difference in the
    // comparison instead of a read past the end of the children.
    if (button == row.children().end()) return "no button";
    const Color tint = (*button)->color();
    return std::string(row.named<Label>("mName").text()) + " " + row.named<Label>("mStars").text() + " " +
           std::string((*button)->as<Button>().frameName()) +
           (row.named<Sprite>("mLock").isVisible() ? " locked" : "") +
           (row.named<Sprite>("mFlag").isVisible() ? " flagged" : "") + " " + std::to_string(tint.r) + "," +
           std::to_string(tint.g) + "," + std::to_string(tint.b);
}

/// The home screen readies the city bar's page that the map opens on, as the bar shows it, so that the map's first
/// frame finds its pictures: the same cities in the same order, with their stars, frames, locks and flag.
TEST(CampaignMap, TheCityBarThatTheHomeScreenReadiesIsTheOneThatOpens) {
    Driver game;
    const std::vector<Ref<Node> (*)()> builders = use<CampaignRoutes>().shownFirst().nodes;
    ASSERT_EQ(builders.size(), 1U);
    // Built and read before the map is opened, so that the rows show what the home screen knows by
    // itself.
    const Ref<Node> readied = builders.front()();
    std::vector<std::string> ahead;
    for (const Ref<Node>& row : readied->children()) ahead.push_back(rowAsShown(*row));

    game.tap("main_helicopterButton");
    game.wait(1);
    const Rect bar = game.node("mWorldMapLayerSceneScroll").worldBox();
    auto& view = game.node("mWorldMapLayerSceneScroll").children().front()->as<ScrollView>();
    std::vector<std::string> shown;
    for (const Ref<Node>& row : view.container().children()) {
        const Rect box = row->worldBox();
        // Keeps the rows that reach more than one unit into the bar. Cities scrolled out of sight
        // are not part of the page made ready and would spoil the comparison, as would a neighbour
        // that just touches the edge.
        if (box.right() > bar.x + 1 && box.x < bar.right() - 1) shown.push_back(rowAsShown(*row));
    }
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(ahead, shown);
}

TEST_F(Campaign, APanelDrawsItsEnemiesAtSixTenthsAndSpacesEveryIconFifteenApart) {
    openMastered(kFirstElite);
    for (const char* area : {"mDrevokArea", "mPropArea"}) {
        SCOPED_TRACE(area);
        const auto& icons = game.node(area).children();
        // A gap takes two icons; with fewer, the spacing would go unchecked.
        ASSERT_GE(icons.size(), 2U);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            if (std::string_view(area) == "mDrevokArea") {
                EXPECT_FLOAT_EQ(icons[i]->scale(), 0.6F);
            }
            if (i == 0) continue;
            // Measured between the edges as drawn, after scaling, so the shrunken enemies must be
            // spaced by their visible size. The children must run from left to right.
            EXPECT_NEAR(icons[i]->worldBox().x - icons[i - 1]->worldBox().right(), 15, 0.5);
        }
    }
    // Shrunk or not, an enemy stands as large as a drop beside it.
    EXPECT_NEAR(game.node("mDrevokArea").children().front()->worldBox().size().width,
                game.node("mPropArea").children().front()->worldBox().size().width, 0.5);
}

TEST_F(Campaign, ASweepsStampTurnsOnceAndItsCloseButtonLandsAtItsSize) {
    openMastered(kMapleStreet);
    game.tap("button1");
    game.untilShown("mFarmResultClose");
    game.wait(0.5);
    const Node& stamp = game.node("mFarmStamp");
    // Whole turns leave a remainder of 0, whether the rotation ends as 0 or as 360.
    EXPECT_FLOAT_EQ(std::fmod(stamp.rotation(), 360.F), 0) << stamp.rotation();
    EXPECT_FLOAT_EQ(stamp.scale(), 1.3F);
    EXPECT_FLOAT_EQ(game.node("mFarmResultClose").scale(), 1);
}

TEST_F(Campaign, ASweepsListTurnsItsPagesWithASpring) {
    openMastered(kMapleStreet);
    game.tap("button2");
    game.untilShown("mFarmList");
    const auto& list = game.node("mFarmList").as<ScrollView>();
    const float first = list.offset().y;
    // The first page turns 1.2 s after the list is built, for 0.2 s.
    float furthest = first;
    // 75 steps of 0.02 s make 1.5 s, just past the end of the first turn at 1.4 s. The short steps
    // are needed to catch the swing beyond the page, which a single wait would miss.
    for (int slice = 0; slice < 75; ++slice) {
        game.wait(0.02);
        furthest = std::max(furthest, list.offset().y);
    }
    const float settled = list.offset().y;
    // The offset grows as the list moves on, and a page is as tall as the window.
    EXPECT_NEAR(settled, first + list.size().height, 1) << "one page has turned";
    EXPECT_GT(furthest, settled + 4) << "the page swings past its place before it settles";
}

TEST_F(Campaign, ASweepsListCountsInRowsOf256AndItsLastLoneRowTurnsByOne) {
    openMastered(kMapleStreet);
    game.tap("button2");
    game.untilShown("mFarmList");
    const auto& list = game.node("mFarmList").as<ScrollView>();
    // One row for each sweep and one for the extra rewards.
    const auto rows = static_cast<float>(std::ranges::count_if(
        game.node("mFarmRows").children(), [](const Ref<Node>& row) { return row->findNamed<Node>("mTitle"); }));
    // An even number of sweeps and the row of extra rewards give an odd count: four sweeps make
    // five rows, shown as two, two and one.
    ASSERT_EQ(static_cast<int>(rows) % 2, 1) << "the last page holds the extra rewards alone";
    EXPECT_NEAR(list.size().height, 2 * 256, 1) << "two rows in the window";
    EXPECT_NEAR(list.contentSize().height, 256 * rows + 256, 1) << "a row's room left free below the last";
    // The list is laid out 512 high and then scaled down, so the box in the window is smaller than
    // size() says.
    EXPECT_NEAR(list.worldBox().height, 280, 1) << "drawn to fit its panel";
    EXPECT_NEAR(list.worldBox().width, 556, 1);
    game.untilShown("mFarmResultClose");
    // With five rows the content is 1536 high and the window 512, which lets the list move by
    // 1024. It stops 256 short of that, at 768, where the fourth and fifth rows fill the window
    // and the spare room stays out of sight.
    EXPECT_NEAR(list.offset().y, list.maxOffset().y - 256, 1) << "the last page turned by one row";
}

TEST_F(Campaign, APaidSweepWithoutDiamondsLeadsToTheStoreOrBackToThePanel) {
    openMastered(kMapleStreet, [](server::Player& player) {
        // All free sweeps are used and there are no diamonds, so the price is asked for first and
        // the shortage is told once it is accepted.
        player.limit.pve_automatic = gameData().requireVip(player.vip).fast_battle_num;
        player.cash = 0;
    });
    game.tap("button1");
    EXPECT_TRUE(says("Desc_FarmNoFree"));
    game.tap("doneButton");
    EXPECT_TRUE(says("Desc_TitleDiamondNeed"));
    game.tap("backButton");
    EXPECT_TRUE(game.canTap("btnEnter"));

    // Puts a bare named node in the store's place: the case checks that the route is taken and the
    // map is left, not the store itself.
    use<ShopRoutes>().ShopMainLayer.enter = [](const ShopMainParam&) { uiLayer().add(winSize()).setName("store"); };
    // The first doneButton accepts the price, the second goes on to the store.
    for (const char* outlet : {"button1", "doneButton", "doneButton"}) game.tap(outlet);
    EXPECT_TRUE(game.find("store"));
    EXPECT_FALSE(game.find("btnEnter") || game.find("mWorldMapLayer"));
    EXPECT_TRUE(game.requests("pve/fast").empty());
}

TEST_F(Campaign, ASweepThatRaisesTheLevelCountsUpAndEndsInTheLevelUp) {
    // One point short of the next level, so the experience of a single sweep is enough to reach
    // it.
    openMastered(kMapleStreet,
                 [](server::Player& player) { player.exp = gameData().findUserExp(player.level)->exp - 1; });
    game.tap("button1");
    game.untilText(Util::getLan("Desc_TitleUserLevelup"));
    game.tap("doneButton");
    game.wait(2);
    EXPECT_EQ(game.textOf("mFarmLevel"), "41");
    EXPECT_THAT(game.textOf("mFarmExp"), testing::StartsWith(std::to_string(userData().exp) + '/'));
    game.expectSameAsServer();
}

/// The panel is closed while the sweep waits for its answer: what the sweeps brought is booked all the same.
TEST_F(Campaign, ASweepWhosePanelHasClosedBeforeItsReplyIsBookedWhole) {
    openMastered(kFirstElite);
    const TaskInfoPtr quest = use<TaskData>().getUserTasksByQType(TASK_TYPE_NORMAL_PASS).at(0);
    quest->bDone = false;
    // The quest is reopened with a goal far away, so that one more elite win has room to be
    // counted.
    quest->numMax = 100;
    const auto counted = quest->num;
    const Amount energy = userData().energy;
    int heard = 0;
    // Declared after heard and so destroyed before it, since the observer holds that counter by
    // reference.
    const Lifetime listening;
    globalDispatcher().addObserver(listening, sweep_success, [&heard] { ++heard; });

    game.setNetworkDelay(1);
    // The panel has to close within the second that the reply takes, so nothing may wait for the
    // answer between this tap and the exit. The two seconds after it let the reply arrive with no
    // panel to show it.
    game.quickTap(game.node("button1").worldBox().centre());
    BattleInfoLayerExit();
    game.wait(2);
    game.setNetworkDelay(0);
    EXPECT_EQ(game.requests("pve/fast").size(), 1U);
    EXPECT_FALSE(game.find("mFarmResultClose") || game.find("btnEnter")) << "no result without its panel";
    EXPECT_EQ(GetSpePassById(kFirstElite).num, 1);
    EXPECT_EQ(quest->num, counted + 1);
    EXPECT_LT(userData().energy, energy);
    EXPECT_EQ(heard, 1);
    game.expectSameAsServer();
}

TEST_F(Campaign, SweepingNeedsAVipLevel) {
    // Outside the welfare week, which lets a new account sweep one at a time.
    game.server().setCalendar({});
    openMastered(kMapleStreet, [](server::Player& player) { player.vip = 0; });
    EXPECT_FALSE(game.find("button2"));
    game.tap("button1");
    EXPECT_TRUE(says("Desc_FarmVipNeed"));
    // Starts over with a higher level: button2 is now on the panel, but sweeping several times at
    // once is still turned down. Neither record gets as far as a request.
    openMastered(kMapleStreet, [](server::Player& player) { player.vip = 2; });
    game.tap("button2");
    EXPECT_TRUE(says("Desc_MultiFarmVipNeed"));
    EXPECT_TRUE(game.requests("pve/fast").empty());
}

TEST_F(Campaign, EliteTriesRunOutAndAreBoughtBackUpToTheVipLimit) {
    // Enough for the first purchase on an ordinary elite stage, but not on a hidden one.
    openMastered(kFirstElite, [](server::Player& player) { player.cash = 30; });
    // Uses up all three tries at once. After that the sweep and the fight are refused with
    // messages of their own.
    sweep("button2");
    EXPECT_EQ(game.textOf("mRemainEnterCount"), "0/3");
    game.tap("button1");
    EXPECT_TRUE(says("Desc_FarmNoCount"));
    game.tap("btnEnter");
    EXPECT_TRUE(says("Error_3008"));
    game.tap("doneButton");

    // The panel is gone after the refusal, so the stage is tapped again before buying. The
    // purchase costs 20 of the 30 diamonds, and the 10 left are too few for the next one.
    for (const char* outlet : {"stage100151", "button3", "doneButton"}) game.tap(outlet);
    EXPECT_EQ(game.textOf("mRemainEnterCount"), "3/3");
    EXPECT_FALSE(game.find("button3"));
    EXPECT_EQ(userData().cash, 10);
    sweep("button2");
    game.tap("button3");
    EXPECT_TRUE(says("Desc_TitleDiamondNeed"));
    game.tap("backButton");
    game.expectSameAsServer();

    // Lowered on the client after the comparison with the server. One purchase is already made, so
    // the limit is reached, and it is reported ahead of the missing diamonds.
    userVipData().hide_buy_num = 1;
    game.tap("button3");
    EXPECT_TRUE(says("Desc_BuyMaxByVip"));
}

TEST_F(Campaign, EnergyIsOfferedWhenShortAndRefusedBeyondItsLimits) {
    openMastered(kMapleStreet, [](server::Player& player) {
        player.energy = 5;
        // Leaves one purchase for the day. It is made from the stage's panel and brings 100
        // energy, 5 to 105, past the 100 shown as full; the next try, from the map, meets the
        // limit.
        player.limit.buy_energy = gameData().requireVip(player.vip).energy_buy_num - 1;
    });
    for (const char* outlet : {"btnEnter", "doneButton", "mStageCloseBtn", "mEnergyBuyBtn"}) game.tap(outlet);
    EXPECT_EQ(game.textOf("mEnergyText"), "105/100");
    EXPECT_TRUE(says("POPUP_NOTICE_BuyEnergyMax"));
    // Buying energy from the panel does not go on to start the fight.
    EXPECT_TRUE(game.requests("pve/init").empty());
    game.expectSameAsServer();

    // The purchases are still used up, yet the message is about too much energy, so that limit is
    // checked first.
    userData().energy = 901;
    game.tap("mEnergyBuyBtn");
    EXPECT_TRUE(says("POPUP_NOTICE_EnergyMax"));
}

TEST_F(Campaign, AnAirdropIsPaidInDiamondsUntilItsFightsOrItsTimeRunOut) {
    openMap([this](server::Player& player) {
        // Four of the five fights are used, so the panel shows one left and the price is that of
        // the fifth.
        player.limit_pve = {{.id = kAirdrop, .n = 4}};
        player.limitedStageEnds[kAirdrop] = game.clock().now() + 90;
    });
    const Amount cash = userData().cash;
    EXPECT_TRUE(game.find("mLimitNotice"));
    game.tap("mLimitBattleBtn");
    EXPECT_EQ(game.textOf("mLimitEnterTime"), "1/5");
    game.tap("mBattleLimitEntryBtn");
    game.tap("doneButton");
    winAndReturn();
    EXPECT_EQ(userData().cash, cash - limitedStagePrice({.id = kAirdrop, .n = 4}));
    EXPECT_FALSE(game.find("mLimitNotice"));
    game.tap("mLimitBattleBtn");
    game.tap("mBattleLimitEntryBtn");
    EXPECT_TRUE(says("LIMIT_MISSION_FINISH"));

    // The end was set 90 s after the start and some of that has passed, so another 90 s is sure to
    // reach it. The airdrop then leaves the map by itself.
    game.wait(90);
    EXPECT_EQ(game.textOf("mLimitEnterCount"), "00:00:00");
    EXPECT_FALSE(game.find("mLimitBattleLayer"));
    game.expectSameAsServer();
}

TEST_F(Campaign, AnAirdropThatCannotBePaidLeavesItsPanelOpen) {
    openMap([this](server::Player& player) {
        // Ten diamonds do not pay for even the first fight. The client finds this out before it
        // sends pve/init, so going back finds the panel as it was.
        player.cash = 10;
        player.limit_pve = {{.id = kAirdrop}};
        player.limitedStageEnds[kAirdrop] = game.clock().now() + 90;
    });
    game.tap("mLimitBattleBtn");
    game.tap("mBattleLimitEntryBtn");
    EXPECT_TRUE(says("Desc_TitleDiamondNeed"));
    game.tap("backButton");
    EXPECT_TRUE(game.canTap("mBattleLimitEntryBtn"));
    EXPECT_TRUE(game.requests("pve/init").empty());
}

}  // namespace
}  // namespace velmora
