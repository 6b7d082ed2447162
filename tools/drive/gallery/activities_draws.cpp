/*
 * Gallery pages that drive the game's activity centre with made-up data and take pictures at
 * chosen moments. A page builds a state struct, encodes it to JSON, wraps it in an entry with a
 * start and end time, and hands the entries to ActivityCenterData before the centre is opened. It
 * then taps and drags nodes found by name, waiting before pictures so that the scene can catch up.
 * Where a tap makes a request, the fake reply is set just before that tap. The constants at the
 * end tie each function to a page name and a starting account.
 */
#include <fmt/format.h>

#include <algorithm>

#include "base/clock.h"
#include "base/fields.h"
#include "core/routes/activities.h"
#include "core/server_time.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "drive/fake_replies.h"
#include "drive/gallery.h"
#include "rules/api/activities.h"
#include "rules/api/recruit.h"

// The pages of the draw activities: the timed recruiting, the summon ranking with its ranking popup, and the
// recruit discount.
namespace velmora {
namespace {

using Type = ActivityType;

EpochSeconds today() {
    // Rounds down to a whole day: with 86400 seconds a day, 200000 becomes 172800.
    const EpochSeconds now = use<ServerTime>().now();
    return now - now % kSecondsPerDay;
}

/// Running since yesterday for three days, or ended `endedAgo` seconds ago.
ActivityEntry entryOf(int type, Json data, EpochSeconds endedAgo = 0) {
    // Without `endedAgo` the three days are yesterday, today and tomorrow, so the entry is running
    // at whatever hour the gallery is run. With 3600, `end` comes out 3601 seconds before now.
    const EpochSeconds start =
        endedAgo > 0 ? use<ServerTime>().now() - endedAgo - 3 * kSecondsPerDay : today() - kSecondsPerDay;
    // The name is a translation key, not display text; select() builds the same key to recognise
    // the row.
    return {.type = type,
            .start = start,
            .end = start + 3 * kSecondsPerDay - 1,
            .data = std::move(data),
            .name = "ACTIVITY_NAME_" + std::to_string(type)};
}

void openCentre(Gallery& game, const std::vector<ActivityEntry>& entries, int first) {
    use<ActivityCenterData>().requestInitCallback(entries);
    use<ActivityRoutes>().ActivityCenterLayerEnter(first);
    game.settle();
    game.wait(1.5);
}

/// Picks the centre's row of that activity.
void select(Gallery& game, int type) {
    // Names and icons are paired by position, so both searches must yield the rows in the same
    // order and number. If no row carries the translated name, nothing is tapped and the current
    // page stays.
    const std::vector<Node*> names = game.findAll("mName");
    const std::vector<Node*> icons = game.findAll("mIcon");
    for (std::size_t row = 0; row < names.size(); ++row) {
        if (game.textOf(*names[row]) == Util::getLan("ACTIVITY_NAME_" + std::to_string(type))) game.tap(*icons[row]);
    }
    game.wait(1);
}

void closeCentre(Gallery& game) {
    game.tap("mBtnClose");
    game.settle();
}

TimedRecruitState recruitTiers(Amount total, std::vector<RecruitTier> tiers) { return {total, std::move(tiers)}; }

void showTimedRecruiting(Gallery& game) {
    // Out of order, with tier 10 already claimed. A total of 35 also reaches tier 30, which leaves
    // that one to claim.
    const auto tiers = recruitTiers(35, {{100, 0}, {10, 2}, {30, 0}, {200, 0}, {60, 0}});
    openCentre(game, {entryOf(Type::TYPE_LIMIT_RECRUIT_HERO, encode(tiers))}, Type::TYPE_LIMIT_RECRUIT_HERO);
    game.picture("claimable");
    fakeReply("gift/recruit",
              {HttpResponse::kOk, R"({"ret":0,"data":{"prop":[{"prop_id":200001,"num":50}],"idx":30,"status":2}})"});
    // The reply set above is for `idx` 30, so the first claim button has to be the one of tier 30.
    game.tap(*game.findAll("mRecruitClaim").at(0));
    // Short enough to catch the note on screen; the longer wait below lets it go before the next
    // picture.
    game.wait(0.3);
    game.picture("claimed-note");
    game.wait(2);
    game.picture("claimed");
    const Point list = game.node("mRecruitList").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 600});
    game.wait(1);
    game.picture("claimed-end");
    closeCentre(game);

    // The same tiers as at first, with 30 unclaimed, now in an activity that is over.
    openCentre(game, {entryOf(Type::TYPE_LIMIT_RECRUIT_HERO, encode(tiers), kSecondsPerHour)},
               Type::TYPE_LIMIT_RECRUIT_HERO);
    game.picture("ended");
}

// `statuses` needs at least three values, one for each threshold; a shorter list would be read
// past its end. They are not derived from `score`, so the caller keeps the two in agreement: 300
// with {1, 1, 0} makes 100 and 300 claimable and leaves 600 unreached.
SummonRankState summon(Amount score, std::vector<int> statuses, int rankStatus = 0) {
    SummonRankState state{.score = score, .rank_status = rankStatus};
    const std::array<Amount, 3> thresholds{100, 300, 600};
    for (std::size_t k = 0; k < thresholds.size(); ++k) state.info.push_back({thresholds[k], statuses[k]});
    return state;
}

void showSummonRanking(Gallery& game) {
    const auto at = [&](const SummonRankState& state, std::string_view name) {
        openCentre(game, {entryOf(Type::TYPE_CALL_HERO, encode(state))}, Type::TYPE_CALL_HERO);
        game.picture(name);
        closeCentre(game);
    };
    at(summon(0, {0, 0, 0}), "empty");
    at(summon(300, {1, 1, 0}), "half");
    at(summon(720, {2, 1, 1}), "full");

    // A box below its threshold shows what it holds.
    openCentre(game, {entryOf(Type::TYPE_CALL_HERO, encode(summon(120, {1, 0, 0})))}, Type::TYPE_CALL_HERO);
    // The second box needs 300 and the score is 120. The first needs 100, so it can be claimed
    // further down.
    game.tap("box2");
    game.wait(0.5);
    game.picture("contents");
    // A tap near the corner, away from the popup, dismisses it, so that the next box can be
    // tapped.
    game.tapAt({4, 4});
    game.settle();
    fakeReply("gift/recruitrank", {HttpResponse::kOk, R"({"ret":0,"data":{"prop":[{"prop_id":200001,"num":80}]}})"});
    game.tap("box1");
    game.wait(0.5);
    game.picture("box-claimed");
    game.tapAt({4, 4});
    game.wait(0.5);
    game.picture("box-open");
    closeCentre(game);

    // Built again after the day's end: no thresholds.
    openCentre(game,
               {entryOf(Type::TYPE_CALL_HERO, encode(summon(120, {1, 0, 0}))),
                entryOf(Type::TYPE_RECRUIT_DISCOUNT, encode(RecruitDiscountState{1}))},
               Type::TYPE_CALL_HERO);
    // The data is emptied while the centre stays open with its rows. Going to the other row and
    // back makes the ranking page build itself from the emptied data, which is why a second
    // activity is listed.
    use<ActivityCenterData>().clear();
    select(game, Type::TYPE_RECRUIT_DISCOUNT);
    select(game, Type::TYPE_CALL_HERO);
    game.picture("after-clearing");
}

// Twelve rows with falling values, 940 for rank 1 down to 280 for rank 12. In `captain` the
// remainder is taken of `rank * 5`, so the ids stay within 1001 to 1024: rank 5 gives 25 % 24 = 1,
// hence 1002. Doubled braces are fmt's escape for single ones in the JSON.
std::string board(int ownRank, Amount ownPoints) {
    std::string rows;
    for (int rank = 1; rank <= 12; ++rank) {
        if (!rows.empty()) rows += ',';
        rows += fmt::format(R"({{"rank":{},"name":"Survivor {}","value":{},"vip":{},"captain":{},"uid":{}}})", rank,
                            1200 + rank * 7, 1000 - rank * 60, rank % 4, 1001 + rank * 5 % 24, 9000 + rank);
    }
    // An unranked player is told by the missing `rank` key, not by a zero; `value` is sent either
    // way.
    const std::string own = ownRank > 0 ? fmt::format(R"({{"rank":{},"value":{}}})", ownRank, ownPoints)
                                        : fmt::format(R"({{"value":{}}})", ownPoints);
    return fmt::format(R"({{"ret":0,"data":{{"list":[{}],"rank":{}}}}})", rows, own);
}

void showRankList(Gallery& game) {
    openCentre(game, {entryOf(Type::TYPE_CALL_HERO, encode(summon(120, {2, 0, 0})))}, Type::TYPE_CALL_HERO);
    fakeReply("rank/recruitrank", {HttpResponse::kOk, board(0, 120)});
    game.tap("rankBtn");
    game.wait(1.5);
    game.picture("unranked");
    game.tap("button_power");
    game.wait(1.5);
    game.picture("rewards");
    game.tapAt({4, 4});
    game.settle();
    closeCentre(game);

    // The board is final, and the player is eleventh.
    openCentre(game, {entryOf(Type::TYPE_CALL_HERO, encode(summon(560, {2, 2, 2})), 2 * kSecondsPerHour)},
               Type::TYPE_CALL_HERO);
    fakeReply("rank/recruitrank", {HttpResponse::kOk, board(11, 560)});
    game.tap("rankBtn");
    game.wait(1.5);
    game.picture("ranked");
    game.tap("button_power");
    game.wait(1);
    // The centre is read once, before the list moves, and serves all three drags.
    const Point list = game.node("scrollLayer").worldBox().centre();
    for (int i = 0; i < 3; ++i) game.drag(list, list + Point{0, 500});
    game.wait(1);
    game.picture("rewards-claimable");
}

void showRecruitDiscount(Gallery& game) {
    openCentre(game, {entryOf(Type::TYPE_RECRUIT_DISCOUNT, encode(RecruitDiscountState{3}))},
               Type::TYPE_RECRUIT_DISCOUNT);
    game.picture("three-left");
    // The button is reached by position and tag, so a change to the order of the children or to
    // tag 5 breaks this step.
    game.tap(*game.node("contentLayer").children().at(0)->childByTag(5));
    game.wait(0.5);
    game.picture("rules");
    game.tapText(Util::getLan("BUTTON_OK"));
    closeCentre(game);
    openCentre(game, {entryOf(Type::TYPE_RECRUIT_DISCOUNT, encode(RecruitDiscountState{0}))},
               Type::TYPE_RECRUIT_DISCOUNT);
    game.picture("none-left");
}

/// The centre with every activity that it can list: what the server lists, and the rest made up.
void showEveryActivity(Gallery& game) {
    game.settle();
    std::vector<ActivityEntry> entries;
    // Copies the entries, so the list held by the centre's data is not altered here. If nothing is
    // held yet, the whole list is made up.
    if (const auto& held = use<ActivityCenterData>().getUData()) {
        for (const ActivityPtr& entry : *held) entries.push_back(*entry);
    }
    // Skips a type that is already listed, so the server's own entry wins over the made-up one and
    // `add` brings in no type twice.
    const auto add = [&](int type, const Json& data) {
        if (std::ranges::find(entries, type, &ActivityEntry::type) == entries.end())
            entries.push_back(entryOf(type, data));
    };
    add(Type::TYPE_LIMIT_RECRUIT_HERO, encode(recruitTiers(12, {{10, 0}, {30, 0}, {60, 0}})));
    add(Type::TYPE_EQUIP_STRENGTHEN, encode(StrengthenScoreState{.score = 30, .info = {{50, 0}, {100, 0}}}));
    add(Type::TYPE_STRENGTHEN_FAVORABLE, encode(StrengthenPackState{0, 0}));
    add(Type::TYPE_CALL_HERO, encode(summon(120, {1, 0, 0})));
    add(Type::TYPE_RECRUIT_DISCOUNT, encode(RecruitDiscountState{3}));
    // Has to come before the tap, so that the centre opens on the completed list.
    use<ActivityCenterData>().requestInitCallback(entries);
    game.tap("mActivityButton");
    game.wait(2);
    game.picture("first");
    const Point list = game.node("scrollLayer").worldBox().centre();
    // The number of drags is fixed and doesn't follow the length of the list; with more activities
    // the last ones may need further pages.
    for (int page = 1; page <= 6; ++page) {
        game.drag(list, list + Point{0, 480});
        game.wait(1);
        game.picture("page-" + std::to_string(page));
    }
}

// Nothing else here calls the show functions, so a new one needs its own constant to become a
// page.
const GalleryPage everyActivity("activity-centre-all", Start::veteran, showEveryActivity);
const GalleryPage timedRecruiting("activity-timed-recruiting", Start::veteran, showTimedRecruiting);
const GalleryPage summonRanking("activity-summon-ranking", Start::veteran, showSummonRanking);
const GalleryPage rankList("activity-summon-rank-list", Start::veteran, showRankList);
const GalleryPage recruitDiscount("activity-recruit-discount", Start::veteran, showRecruitDiscount);

}  // namespace
}  // namespace velmora
