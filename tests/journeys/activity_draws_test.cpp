#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "base/error.h"
#include "centre_rows.h"
#include "core/game_tables.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activities/call_hero_model.h"
#include "data/activities/limit_recruit_hero_model.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/sight.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/progress_bar.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "mishaps.h"
#include "modules/activities/activity_call_hero_rank_list.h"
#include "rules/api/home.h"
#include "rules/api/recruit.h"
#include "rules/constants.h"
#include "server/player.h"
#include "strengthen_pages.h"

namespace velmora {
namespace {

using Type = ActivityType;

std::string lan(std::string_view key) { return Util::getLan(key); }

class DrawActivities : public testing::Test {
protected:
    explicit DrawActivities(DriverOptions options = {}) : game(std::move(options)) {}

    void openCentre() {
        game.tap("mActivityButton");
        game.wait(1);
    }
    /// Chooses the row, and lets the rows of its list come up as well.
    void select(int type) {
        selectCentreRow(game, type);
        game.wait(0.5);
    }
    bool rowDot(int type) const { return centreRowDot(game, type); }
    /// The recruit discount's page, whose labels are found by their tags.
    std::string discountLabel(int tag) const {
        return game.node("contentLayer").children().at(0)->childByTag<Label>(tag)->text();
    }
    Node& discountButton(int tag) const { return *game.node("contentLayer").children().at(0)->childByTag(tag); }

    /// A single diamond draw on the recruitment screen; answers with the diamonds it took.
    Amount drawOne() {
        const Amount before = use<PlayerData>().getCash();
        game.tap("mRaffleMiddleBtn");
        game.untilShown("mRaffleSureBtn", 70);
        game.tap("mRaffleSureBtn");
        return before - use<PlayerData>().getCash();
    }

    /// Taps a button that leaves the centre for the recruitment screen, which opens 800 ms later; a tap on the home
    /// screen meanwhile does nothing.
    void leaveCentreBy(Node& button) {
        const Point centre = game.node("mActivityButton").worldBox().centre();
        game.quickTap(button.worldBox().centre());
        game.wait(0.3);
        EXPECT_FALSE(game.find("mActivityCenterLayer")) << "the centre closes at once";
        game.quickTap(centre);
        game.wait(0.3);
        EXPECT_FALSE(game.find("mActivityCenterLayer"));
        EXPECT_FALSE(game.find("mRaffleMiddleBtn"));
        game.wait(0.5);
        EXPECT_TRUE(game.find("mRaffleMiddleBtn")) << "recruitment opens 800 ms later";
    }

    mutable Driver game;
};

class NewAccount : public DrawActivities {
protected:
    NewAccount() : DrawActivities({.start = Start::newcomer}) {}
};

constexpr int kTimesLabel = 10, kTimeLabel = 7, kRecruitButton = 9;

TEST_F(NewAccount, HalfPriceDrawsLeadToRecruitmentAndRunOutThere) {
    game.settle();
    game.editPlayer([](server::Player& player) { player.cash = 2000; });
    openCentre();
    select(Type::TYPE_RECRUIT_DISCOUNT);
    EXPECT_EQ(discountLabel(kTimesLabel), Util::getLan("RECRUIT_DISCOUNT_TIMES", 3));
    EXPECT_NE(discountLabel(kTimeLabel), lan("ACTIVITY_FINISHED"));
    EXPECT_TRUE(rowDot(Type::TYPE_RECRUIT_DISCOUNT));

    leaveCentreBy(discountButton(kRecruitButton));
    // The free draw comes first and keeps the half-price ones.
    EXPECT_EQ(drawOne(), 0);
    for (int left = 3; left > 0; --left) {
        EXPECT_EQ(game.textOf("mRaffleMiddleBtn"), Util::getLan("DISCOUNT_BUY_TIMES", left));
        EXPECT_EQ(game.textOf("mRALDiamondCountLabel"), std::to_string(DIAM_CNT_ONCE / 2)) << "the price shown";
        EXPECT_EQ(drawOne(), DIAM_CNT_ONCE / 2);
        if (left != 3) continue;
        // The fresh list counts the draw used, and the page does not count it again.
        game.tap("mRaffleExitBtn");
        game.settle();
        openCentre();
        select(Type::TYPE_RECRUIT_DISCOUNT);
        EXPECT_EQ(discountLabel(kTimesLabel), Util::getLan("RECRUIT_DISCOUNT_TIMES", 2));
        leaveCentreBy(discountButton(kRecruitButton));
    }
    EXPECT_EQ(game.textOf("mRALDiamondCountLabel"), std::to_string(DIAM_CNT_ONCE));
    game.tap("mRaffleExitBtn");
    game.settle();

    openCentre();
    select(Type::TYPE_RECRUIT_DISCOUNT);
    EXPECT_EQ(discountLabel(kTimesLabel), lan("RECRUIT_DISCOUNT_TIMES_ZERO"));
    EXPECT_FALSE(rowDot(Type::TYPE_RECRUIT_DISCOUNT));
    game.tap("mBtnClose");
    game.expectSameAsServer();
}

// Timed recruiting and the summon ranking, as a veteran plays them on the Tuesday of their window.

class Draws : public DrawActivities {
protected:
    explicit Draws(DriverOptions options = {}) : DrawActivities(std::move(options)) {
        game.settle();
        game.editPlayer([](server::Player& player) { player.cash = 40000; });
    }

    /// Draws on the recruitment screen, from the home screen and back to it.
    void recruit(std::initializer_list<std::string_view> buttons) {
        game.tap("main_radarButton");
        game.untilShown("mRaffleMiddleBtn");
        for (const std::string_view button : buttons) {
            game.tap(button);
            game.untilShown("mRaffleSureBtn", 70);
            game.tap("mRaffleSureBtn");
            game.settle();
        }
        game.tap("mRaffleExitBtn");
        game.settle();
    }

    std::vector<std::string> recruitTitles() const {
        std::vector<std::string> titles;
        for (Node* title : game.findAll("mRecruitTitle")) titles.push_back(game.textOf(*title));
        return titles;
    }
    /// The rows' titles with the threshold of each, in the order shown.
    std::vector<std::string> expectedTitles(Amount count) const {
        std::vector<std::string> titles;
        for (const RecruitTier& tier : use<LimitRecruitHeroModel>().getList())
            titles.push_back(Util::getLan("LIMIT_RECRUIT_ITEM_TITLE", tier.times, count, tier.times));
        return titles;
    }

    float bar() const { return game.node("mCallHeroProgress").as<ProgressBar>().percentage(); }
    const Sprite& box(int k) const { return game.node(fmt::format("boxSprite{}", k)).as<Sprite>(); }
    bool shakes(int k) const { return box(k).hasActions(); }
    std::string score() const { return game.textOf("currentScore"); }
    static std::string scoreText(Amount points) { return fmt::format("{}:{}", lan("CALLHERO_SCORE"), points); }
};

TEST_F(Draws, TimedRecruitingCountsEveryHeroDrawnWithDiamondsAndClaimsWithANote) {
    openCentre();
    select(Type::TYPE_LIMIT_RECRUIT_HERO);
    const Amount before = use<LimitRecruitHeroModel>().getTotalCount();
    ASSERT_EQ(before, 0);
    EXPECT_EQ(recruitTitles().front(), Util::getLan("LIMIT_RECRUIT_ITEM_TITLE", 10, 0, 10));
    EXPECT_FALSE(game.find("mRecruitClaim"));
    game.tap("mBtnClose");
    game.settle();

    // A ten-draw counts ten, a card draw nothing.
    recruit({"mRaffleRightBtn", "mRaffleLeftBtn"});
    openCentre();
    select(Type::TYPE_LIMIT_RECRUIT_HERO);
    EXPECT_EQ(recruitTitles(), expectedTitles(10)) << "every row shows the same count";
    EXPECT_EQ(game.findAll("mRecruitClaim").size(), 1u) << "a count equal to a threshold claims it";
    EXPECT_TRUE(rowDot(Type::TYPE_LIMIT_RECRUIT_HERO));
    game.tap("mBtnClose");
    game.settle();

    // The free single draw counts one.
    recruit({"mRaffleMiddleBtn"});
    openCentre();
    select(Type::TYPE_LIMIT_RECRUIT_HERO);
    EXPECT_EQ(recruitTitles().front(), Util::getLan("LIMIT_RECRUIT_ITEM_TITLE", 10, 11, 10));
    const Amount gold = use<PlayerData>().getGold();
    game.tap("mRecruitClaim");
    EXPECT_TRUE(game.shows(lan("Desc_RewardSuccess")));
    EXPECT_FALSE(game.find("mPropRewardLayer")) << "no reward popup";
    game.settle();
    EXPECT_EQ(use<PlayerData>().getGold(), gold + 10000);
    EXPECT_FALSE(game.find("mRecruitClaim"));
    EXPECT_EQ(recruitTitles().back(), Util::getLan("LIMIT_RECRUIT_ITEM_TITLE", 10, 11, 10)) << "claimed, it goes last";
    EXPECT_EQ(game.textOf(*game.findAll("mRecruitState").back()), lan("SIL_GOT"));
    EXPECT_FALSE(rowDot(Type::TYPE_LIMIT_RECRUIT_HERO));
    game.tap("mBtnClose");
    game.expectSameAsServer();
}

TEST_F(Draws, TheSummonBoxesShakeOnceReachedAndOpenOnceClaimed) {
    openCentre();
    select(Type::TYPE_CALL_HERO);
    EXPECT_EQ(score(), scoreText(0));
    EXPECT_EQ(bar(), 0) << "empty at 0";
    EXPECT_FALSE(shakes(1));
    // A box below its threshold shows what it holds, and sends nothing.
    game.tap("box1");
    game.settle();
    EXPECT_TRUE(game.find("mGoodsBoard"));
    EXPECT_TRUE(game.requests("gift/recruitrank").empty());
    game.tap("mGoodsCloseBtn");
    game.tap("mBtnClose");
    game.settle();

    recruit({"mRaffleRightBtn"});
    openCentre();
    select(Type::TYPE_CALL_HERO);
    EXPECT_EQ(score(), scoreText(100)) << "a ten-draw gives a hundred points";
    EXPECT_TRUE(shakes(1)) << "the first box opens at 100";
    EXPECT_FALSE(shakes(2));
    EXPECT_FLOAT_EQ(bar(), 100.0f / 300 * 50);

    const Amount gold = use<PlayerData>().getGold();
    game.tap("box1");
    game.settle();
    EXPECT_TRUE(game.find("mPropRewardLayer"));
    EXPECT_EQ(use<PlayerData>().getGold(), gold + 20000);
    EXPECT_EQ(box(1).frameName(), "260005_prop_icon_open.png");
    EXPECT_FALSE(shakes(1));
    game.tapAt({4, 4});
    game.settle();
    const std::size_t claims = game.requests("gift/recruitrank").size();
    game.tap("box1");
    game.settle();
    EXPECT_EQ(game.requests("gift/recruitrank").size(), claims) << "a claimed box does nothing";

    // Its way to the recruitment screen.
    leaveCentreBy(game.node("callBtn"));
    game.tap("mRaffleExitBtn");
    game.settle();
    game.expectSameAsServer();
}

TEST_F(Draws, APageBuiltAfterTheDaysEndShowsNoThresholdsAndItsBoxesDoNothing) {
    recruit({"mRaffleRightBtn"});
    openCentre();
    // The day's clearing drops the list while the centre is open; the page is built again from what is left.
    use<ActivityCenterData>().clear();
    select(Type::TYPE_RECRUIT_DISCOUNT);
    select(Type::TYPE_CALL_HERO);
    EXPECT_EQ(bar(), 0) << "no thresholds, an empty bar";
    for (int k = 1; k <= CallHeroModel::kBoxes; ++k) {
        SCOPED_TRACE(fmt::format("box {}", k));
        EXPECT_EQ(game.textOf(fmt::format("boxDesc{}", k)).front(), '0');
        game.tap(fmt::format("box{}", k));
        game.settle();
        EXPECT_FALSE(game.find("mGoodsBoard"));
    }
    EXPECT_TRUE(game.requests("gift/recruitrank").empty()) << "the box that a hundred points opened claims nothing";
    game.tap("mBtnClose");
    game.settle();
}

TEST_F(Draws, PointsCountUpToTheLastSecondAndTheBarFillsByTheThresholds) {
    recruit({"mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn"});
    openCentre();
    select(Type::TYPE_CALL_HERO);
    EXPECT_EQ(score(), scoreText(300));
    EXPECT_EQ(bar(), 50) << "half at the second box";
    EXPECT_TRUE(shakes(1) && shakes(2)) << "two at once";
    game.tap("mBtnClose");
    game.settle();

    // Wednesday's last second still counts; the next does not. The day's clearing has passed: the home screen, which
    // the recruitment screen returns to, fetches the list again.
    const EpochSeconds end = *use<ActivityCenterData>().getActivityDataByType(Type::TYPE_CALL_HERO)->end;
    game.advanceClock(static_cast<double>(end - use<ServerTime>().now()) - 30);
    recruit({});
    game.tap("main_radarButton");
    game.untilShown("mRaffleMiddleBtn");
    game.advanceClock(static_cast<double>(end - use<ServerTime>().now()));
    for (int draw = 0; draw < 2; ++draw) {
        game.tap("mRaffleRightBtn");
        game.untilShown("mRaffleSureBtn", 70);
        game.tap("mRaffleSureBtn");
        game.settle();
    }
    game.tap("mRaffleExitBtn");
    game.settle();
    openCentre();
    select(Type::TYPE_CALL_HERO);
    EXPECT_EQ(score(), scoreText(400)) << "listed for its rank a day more, with the draws up to its end";
    game.tap("mBtnClose");
    game.expectSameAsServer();
}

// The summon ranking's popup: its leaderboard and the rewards of its places.

/// A claim button of the rewards tab as it shows: the title of its row, and whether it may be tapped.
struct RankClaim {
    std::string row;
    bool enabled = false;
    bool operator==(const RankClaim&) const = default;
};

void PrintTo(const RankClaim& claim, std::ostream* out) {
    *out << claim.row << (claim.enabled ? " enabled" : " disabled");
}

class RankPopup : public Draws {
protected:
    using Draws::Draws;

    void openPopup() {
        game.tap("rankBtn");
        game.wait(1.5);
    }
    void closePopup() {
        game.tapAt({4, 4});
        game.settle();
    }
    void showRewards() {
        game.tap("button_power");
        game.wait(1.5);
    }
    std::size_t boardRequests() const { return game.requests("rank/recruitrank").size(); }
    static bool dotOn(const Node& button) {
        for (const auto& child : button.children()) {
            if (const auto* dot = dynamic_cast<const Sprite*>(child.get()); dot && dot->frameName() == "notic.png")
                return dot->isVisible();
        }
        return false;
    }

    /// The claim buttons on show, by the title of their row.
    std::vector<RankClaim> claims() const {
        std::vector<RankClaim> found;
        collect(game.node("mRankList"), found);
        return found;
    }
    static void collect(const Node& node, std::vector<RankClaim>& found, std::vector<const Node*>* buttons = nullptr) {
        if (!node.isVisible()) return;
        if (const auto* button = dynamic_cast<const Button*>(&node); button && node.tag() == 8) {
            found.push_back({node.parent()->childByTag<Label>(7)->text(), button->isEnabled()});
            if (buttons) buttons->push_back(&node);
            return;
        }
        for (const auto& child : node.children()) collect(*child, found, buttons);
    }
    /// The first claim button on show.
    Point claimPlace() const {
        std::vector<RankClaim> found;
        std::vector<const Node*> buttons;
        collect(game.node("mRankList"), found, &buttons);
        if (buttons.empty()) throw Error("no claim button on show");
        return buttons.front()->worldBox().centre();
    }

    /// To the moment given from the board's end, with the list fetched again by a new sign-in.
    void toFromTheEnd(EpochSeconds seconds) {
        game.advanceClock(static_cast<double>(_end + seconds - use<ServerTime>().now()));
        game.relaunch();
        game.signIn();
        openCentre();
        select(Type::TYPE_CALL_HERO);
    }
    void rememberTheEnd() { _end = *use<ActivityCenterData>().getActivityDataByType(Type::TYPE_CALL_HERO)->end; }
    /// Takes the page to the moment the board is final, and one second on.
    void toTheFinalBoard() {
        openCentre();
        select(Type::TYPE_CALL_HERO);
        rememberTheEnd();
        game.tap("mBtnClose");
        game.settle();
        toFromTheEnd(SummonRankClaim::kFinalDelay + 1);
    }

    EpochSeconds _end = 0;
};

TEST_F(RankPopup, TheLeaderboardRanksThePlayerAndTheFirstPlaceClaimsOnceTheBoardIsFinal) {
    // Ahead of anyone made up.
    recruit({"mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn",
             "mRaffleRightBtn", "mRaffleRightBtn"});
    openCentre();
    select(Type::TYPE_CALL_HERO);
    rememberTheEnd();
    openPopup();
    EXPECT_GT(game.findAll("rowName").size(), 1u) << "the made-up players are on the board";
    EXPECT_EQ(game.textOf("MyRankLabel"), lan("PVP_MY_PLACE") + ": 1");
    EXPECT_EQ(game.textOf("MyValueLabel"), lan("BATTLE_SOCRE") + ": 700");
    showRewards();
    EXPECT_TRUE(claims().empty()) << "the board is not final yet";
    EXPECT_EQ(game.textOf("mSMLTitleStr"), lan("PAIMINGJIANGLI"));
    EXPECT_EQ(game.textOf("rankValueLabel"), lan("BATTLE_SOCRE")) << "the reward tab keeps the board's heading";
    game.tap("button_level");
    game.wait(1);
    EXPECT_EQ(boardRequests(), 1u) << "a tab shows what it fetched";
    closePopup();
    openPopup();
    EXPECT_EQ(boardRequests(), 2u) << "a new opening fetches again";
    closePopup();
    game.tap("mBtnClose");
    game.settle();

    // The rows are made in the last seconds before the board is final.
    toFromTheEnd(SummonRankClaim::kFinalDelay - 600);
    EXPECT_FALSE(dotOn(game.node("rankBtn")));
    game.advanceClock(static_cast<double>(_end + SummonRankClaim::kFinalDelay - use<ServerTime>().now()) - 4);
    openPopup();
    showRewards();
    ASSERT_LE(use<ServerTime>().now(), _end + SummonRankClaim::kFinalDelay);
    EXPECT_TRUE(claims().empty()) << "until end + 1800 nobody claims";
    closePopup();
    game.tap("mBtnClose");
    game.settle();

    toFromTheEnd(SummonRankClaim::kFinalDelay + 1);
    EXPECT_TRUE(dotOn(game.node("rankBtn")));
    EXPECT_TRUE(rowDot(Type::TYPE_CALL_HERO));
    // Opened on the rewards tab first, the rows know no place yet.
    ActivityCallHeroRankListEntry({.selectIndex = 2});
    game.wait(1.5);
    EXPECT_TRUE(claims().empty());
    game.tap("button_level");
    game.wait(1);
    showRewards();
    ASSERT_EQ(claims(), (std::vector<RankClaim>{{lan("CHAMPION_REWARD"), true}}));
    const Amount diamonds = use<PlayerData>().getCash();
    game.tapText(lan("Desc_StateRewardAble"));
    game.settle();
    EXPECT_TRUE(game.find("mPropRewardLayer"));
    EXPECT_EQ(use<PlayerData>().getCash(), diamonds + 1000);
    game.tapAt({4, 4});
    game.settle();
    EXPECT_EQ(claims(), (std::vector<RankClaim>{{lan("CHAMPION_REWARD"), false}}));
    EXPECT_FALSE(dotOn(game.node("rankBtn")));
    EXPECT_EQ(game.find("Main_Notice_Activity") != nullptr, use<ActivityCenterData>().activityCenterHasNotice());
    closePopup();
    openPopup();
    showRewards();
    EXPECT_EQ(claims(), (std::vector<RankClaim>{{lan("CHAMPION_REWARD"), false}})) << "claimed stays claimed";
    closePopup();
    game.tap("mBtnClose");
    game.expectSameAsServer();
}

TEST_F(RankPopup, TheRewardRowsStandALittleRightOfTheirCells) {
    openCentre();
    select(Type::TYPE_CALL_HERO);
    openPopup();
    showRewards();
    // From a reward's count up to its row's cell.
    const Node* cell = nullptr;
    for (Node* node : sight::shownNodes()) {
        if (const auto* label = dynamic_cast<Label*>(node); label && label->text().starts_with(" x")) cell = label;
    }
    while (cell && cell->name() != "mRankRewardCell") cell = cell->parent();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->size(), (Size{650, 183}));
    ASSERT_FALSE(cell->children().empty());
    EXPECT_EQ(cell->children().front()->position(), (Point{10, 0}));
}

TEST_F(RankPopup, ALeaderboardOpenedWhileThePollHoldsTheLineStillFills) {
    openCentre();
    select(Type::TYPE_CALL_HERO);
    game.setNetworkDelay(2);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    openPopup();
    game.setNetworkDelay(0);
    game.settle();
    EXPECT_EQ(boardRequests(), 1u) << "sent once the line is free";
    EXPECT_GT(game.findAll("rowName").size(), 1u);
    EXPECT_EQ(game.textOf("MyRankLabel"), lan("PVP_MY_PLACE") + ": " + lan("Desc_NotInList")) << "without points";
}

TEST_F(RankPopup, OnlyTheTopTwentyWithFiftyPointsClaimAndEachOnTheRowOfItsPlace) {
    toTheFinalBoard();
    struct Case {
        int rank;
        Amount points;
        std::vector<std::string> rows;
    };
    for (const Case& c : {Case{11, 50, {Util::getLan("REWARD_INDEX", "11-20")}}, Case{1, 49, {}},
                          Case{3, 50, {lan("THIRD_PLACE_REWARD")}},
                          Case{10, 80, {Util::getLan("REWARD_INDEX", "4-10")}}, Case{21, 500, {}}}) {
        SCOPED_TRACE(fmt::format("place {} with {} points", c.rank, c.points));
        fakeReply("rank/recruitrank",
                  {HttpResponse::kOk, fmt::format(R"({{"ret":0,"data":{{"list":[],"rank":{{"rank":{},"value":{}}}}}}})",
                                                  c.rank, c.points)});
        openPopup();
        showRewards();
        const auto drag = game.node("mRankList").worldBox().centre();
        std::vector<std::string> rows;
        for (int page = 0; page < 3; ++page) {
            for (const RankClaim& claim : claims()) {
                if (std::ranges::find(rows, claim.row) == rows.end()) rows.push_back(claim.row);
            }
            game.drag(drag, drag + Point{0, 360});
            game.wait(1);
        }
        EXPECT_EQ(rows, c.rows);
        closePopup();
    }
}

// Every claim and purchase of the draw and strengthening activities is credited once, whatever befalls its reply.

enum class Claim { recruitTier, summonBox, rankReward, strengthenTier, strengthenPack };

struct CreditCase {
    Claim claim;
    Mishap mishap;
};

void PrintTo(const CreditCase& credit, std::ostream* out) {
    constexpr const char* claims[] = {"recruitTier", "summonBox", "rankReward", "strengthenTier", "strengthenPack"};
    *out << claims[static_cast<int>(credit.claim)] << ", mishap " << credit.mishap;
}

bool strengthens(Claim claim) { return claim == Claim::strengthenTier || claim == Claim::strengthenPack; }

class DrawAndStrengthenCreditedOnce : public RankPopup, public testing::WithParamInterface<CreditCase> {
protected:
    DrawAndStrengthenCreditedOnce() : RankPopup(optionsFor(GetParam())) {}

    /// The strengthening activities are listed from the account's first day for three days; a case past midnight
    /// starts a little before the end of that day, with two days still to come.
    static DriverOptions optionsFor(const CreditCase& credit) {
        if (!strengthens(credit.claim)) return {};
        const EpochSeconds moment = DriverOptions().time;
        const EpochSeconds start =
            credit.mishap == Mishap::pastMidnight ? moment - moment % kSecondsPerDay + kSecondsPerDay - 20 : moment;
        // Stones enough for every tier, counted on the day of the start, which the sign-in does not leave.
        return {.time = start,
                .prepareServer = listStrengthenActivities,
                .editBeforeSignIn = [day = start / kSecondsPerDay](server::Player& player) {
                    player.stonesByDay[day] = 1'000;
                }};
    }
    Claim claim() const { return GetParam().claim; }
    bool pastMidnight() const { return GetParam().mishap == Mishap::pastMidnight; }

    /// The reward row that the claim pays or the purchase sells.
    const GiftConfig& paid() const {
        switch (claim()) {
            case Claim::recruitTier: return *gameData().findGift(Type::TYPE_LIMIT_RECRUIT_HERO, 10);
            case Claim::summonBox: return *gameData().findGift(Type::TYPE_CALL_HERO, 100);
            case Claim::rankReward: return *gameData().findGift(Type::TYPE_CALL_HERO_REWARD, 1);
            case Claim::strengthenTier: return firstTier();
            case Claim::strengthenPack: return pack(1);
        }
        throw Error("no such claim");
    }
    /// Its first item, whose count the claim raises by the row's number.
    Id counted() const { return paid().prop.at(0).prop_id; }
    Amount expectedChange() const { return paid().prop.at(0).num; }
    Amount counter() const {
        if (counted() == CurrencyTypeConstants::GOLD) return use<PlayerData>().getGold();
        if (counted() == CurrencyTypeConstants::DIAMOND) return use<PlayerData>().getCash();
        return owned(counted());
    }
    Amount savedCounter() {
        const server::Player saved = game.savedPlayer();
        if (counted() == CurrencyTypeConstants::GOLD) return saved.gold;
        if (counted() == CurrencyTypeConstants::DIAMOND) return saved.cash;
        Amount count = 0;
        for (const PropPtr& item : saved.prop) count += item->prop_id == counted() ? item->amount : 0;
        return count;
    }

    /// Opens what the claim is made on, and answers with the place of its last tap.
    Point prepare() {
        switch (claim()) {
            case Claim::recruitTier:
            case Claim::summonBox:
                // Ten heroes: the first tier, and a hundred points for the first box.
                recruit({"mRaffleRightBtn"});
                reopen();
                return game.node(claim() == Claim::recruitTier ? "mRecruitClaim" : "box1").worldBox().centre();
            case Claim::rankReward:
                // Ahead of anyone made up, and on the day after the window, once the board is final.
                recruit({"mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn", "mRaffleRightBtn",
                         "mRaffleRightBtn", "mRaffleRightBtn"});
                toTheFinalBoard();
                openPopup();
                showRewards();
                return claimPlace();
            case Claim::strengthenTier:
            case Claim::strengthenPack:
                EXPECT_EQ(game.savedPlayer().stonesByDay.count(activityDay()), 1U) << "the stones of today";
                reopen();
                if (claim() == Claim::strengthenTier)
                    return tierRow(game, firstTier().value).named("mTierClaim").worldBox().centre();
                game.tap(buyButton(game, 1));
                return game.node("alertButton2").worldBox().centre();
        }
        return {};
    }
    void reopen() {
        openCentre();
        switch (claim()) {
            case Claim::recruitTier: return select(Type::TYPE_LIMIT_RECRUIT_HERO);
            case Claim::summonBox: return select(Type::TYPE_CALL_HERO);
            case Claim::rankReward:
                select(Type::TYPE_CALL_HERO);
                openPopup();
                showRewards();
                return;
            case Claim::strengthenTier: return select(Type::TYPE_EQUIP_STRENGTHEN);
            case Claim::strengthenPack: return select(Type::TYPE_STRENGTHEN_FAVORABLE);
        }
    }
    /// Whether the page shows the claim done, or the pack sold out.
    bool showsClaimed() const {
        switch (claim()) {
            case Claim::recruitTier:
                return !game.find("mRecruitClaim") &&
                       game.textOf(*game.findAll("mRecruitState").back()) == lan("SIL_GOT");
            case Claim::summonBox: return box(1).frameName() == "260005_prop_icon_open.png" && !shakes(1);
            case Claim::rankReward: return claims() == std::vector<RankClaim>{{lan("CHAMPION_REWARD"), false}};
            case Claim::strengthenTier: return !claimable(tierRow(game, firstTier().value));
            case Claim::strengthenPack: return !buyButton(game, 1).isEnabled();
        }
        return false;
    }
};

TEST_P(DrawAndStrengthenCreditedOnce, WhateverBefallsTheReply) {
    const Point place = prepare();
    const Amount before = counter();
    ASSERT_EQ(savedCounter(), before);
    tapThrough(game, place, GetParam().mishap);
    game.wait(2);
    const Amount granted = savedCounter() - before;
    EXPECT_EQ(granted, expectedChange()) << "applied once on the server";
    if (GetParam().mishap != Mishap::logout) {
        game.tapAt({4, 4});  // The reward popup.
        game.settle();
        EXPECT_EQ(counter(), before + granted);
        EXPECT_TRUE(showsClaimed()) << "also past 00:00 UTC";
    }
    game.expectSameAsServer();

    game.relaunch();
    game.signIn();
    EXPECT_EQ(counter(), before + granted);
    // The summon board's last listed day ends at that midnight.
    if (!(pastMidnight() && claim() == Claim::rankReward)) {
        reopen();
        EXPECT_TRUE(showsClaimed()) << "as the server keeps it";
    }
}

/// The claims of the draw activities, the strengthen tier and a pack's purchase, with every mishap.
std::vector<CreditCase> everyCase() {
    std::vector<CreditCase> cases;
    for (const Claim claim :
         {Claim::recruitTier, Claim::summonBox, Claim::rankReward, Claim::strengthenTier, Claim::strengthenPack}) {
        for (const Mishap mishap : kClaimMishaps) cases.push_back({claim, mishap});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ClaimsAndPurchases, DrawAndStrengthenCreditedOnce, testing::ValuesIn(everyCase()));

}  // namespace
}  // namespace velmora
