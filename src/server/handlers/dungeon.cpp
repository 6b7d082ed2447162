/*
 * Runs the plunder dungeon, a stack of floors made of covered cells that the player opens one by
 * one. Each request on a cell builds a CellVisit, which finds the cell, refuses it if finished,
 * changes its state and returns the cell with the events to show. Cells go from covered to opened
 * to done; coins and plain boxes pass straight through, while guards, special chests and exits
 * stay opened for further requests. A new day's dungeon is made on entering the screen or
 * resetting, not by requests on cells.
 */
#include "server/game/dungeon.h"

#include <algorithm>
#include <array>

#include "rules/api/survival.h"
#include "server/game/calendar.h"
#include "server/game/inventory.h"
#include "server/game/squads.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

using Currency = CurrencyTypeConstants;
using Events = std::vector<PlunderEvent>;

constexpr int kSkipsPerDay = 3;
constexpr int kDeepestSkip = 5;
constexpr int kMaxPaidOpenings = 5;
constexpr int kGuardCandidatesEachWay = 2;
constexpr int kMostWeakening = 60;
/// Ranks from here on wear no badge.
constexpr int kUnbadgedRank = 4;

constexpr std::array kSpecialLoot = {
    LootEntry{kStrengthenStoneId, 10, 25}, LootEntry{kRefineStoneId, 10, 25}, LootEntry{kExpPotionIds[1], 2, 20},
    LootEntry{kPurplePageId, 3, 15},       LootEntry{kRecruitCardId, 1, 10},  LootEntry{kOrangePageId, 2, 5},
};

// Each of these grows with the floor.
PropCount goldHeap(int floorNumber) { return {Currency::GOLD, 400 + 100 * floorNumber}; }
PropCount chestCoins(int floorNumber) { return {Currency::PLUNDER, 4 + floorNumber}; }
// From 18 on floor 1, rising by 3 a floor; paid for a beaten guard and added to each opening of a
// special chest.
PropCount guardCoins(int floorNumber) { return {Currency::PLUNDER, 15 + 3 * floorNumber}; }
/// In percent of the player's own power.
int guardStrength(int floorNumber) { return 45 + 6 * floorNumber; }

// The limit depends on the VIP level at the moment of asking, so a level gained today can open the
// second reset.
int resetsLeft(const Player& player) {
    return (player.vip >= PlunderResetRequest::kSecondResetVip ? 2 : 1) - player.dungeon.resetsUsed;
}

/// A covered cell gives nothing away.
PlunderCell shown(const Call& call, const DungeonCell& cell) {
    if (cell.state == PlunderCell::kCovered) return {.id = cell.id};
    PlunderCell view{.id = cell.id, .t = cell.kind, .v = {.n = cell.paidOpenings}, .s = cell.state};
    if (cell.kind == PlunderCell::kEnemy) {
        const Standing guard = call.store.findStanding(cell.guard).value();
        const int rank = call.store.rankOn(Board::arena, guard);
        // Replaces the whole value, so the number of paid openings set above is not sent for a
        // guard.
        view.v = {.eid = guard.uid,
                  .captain = guard.captain,
                  .rank = rank > 0 ? rank : kUnbadgedRank,
                  .name = guard.name,
                  .power = static_cast<double>(guard.power),
                  .hp_reduce = static_cast<double>(cell.weakening)};
    }
    return view;
}

PlunderMap shown(const Call& call, const DungeonFloor& floor) {
    PlunderMap map;
    for (const DungeonCell& cell : floor) map.push_back(shown(call, cell));
    return map;
}

PlunderInfo describe(const Call& call) {
    const DungeonState& dungeon = call.player.dungeon;
    PlunderInfo info{.num = resetsLeft(call.player),
                     .skip = kSkipsPerDay - dungeon.skipsUsed,
                     .openbox_max = kMaxPaidOpenings,
                     .skip_limit = kDeepestSkip};
    for (const DungeonFloor& floor : dungeon.floors) info.info.push_back(shown(call, floor));
    // Tells the chests of all floors, also of those not made yet, by number alone.
    for (int number = 1; number <= kDungeonFloors; ++number) info.boxnum.push_back(specialChestsOn(number));
    return info;
}

/// The day's new dungeon waits for the next visit, so that midnight does not change a map that is on the screen.
void enter(Call& call) {
    call.requireLevel(call.tables.gameconf.UNLOCK_FUNCTION_PLUNDER_LEVEL);
    // Only a later day brings a new dungeon, so a clock set back leaves the current one. The whole
    // state is replaced, which also starts the counts of resets and skips over.
    if (const auto today = serverDay(call.now); today > call.player.dungeon.day) {
        call.player.dungeon = {.day = today, .floors = {makeFloor(call.random(), 1)}};
    }
}

PlunderInfo info(Call& call, const PlunderInfoRequest&) {
    enter(call);
    return describe(call);
}

PlunderInfo reset(Call& call, const PlunderResetRequest&) {
    enter(call);
    require(resetsLeft(call.player) > 0, ErrorCode::dailyLimit);
    spend(call.player, Currency::DIAMOND, PlunderResetRequest::kDiamonds);
    ++call.player.dungeon.resetsUsed;
    // Skips already used stay used: a reset renews the floors, not the day's skips.
    call.player.dungeon.floors = {makeFloor(call.random(), 1)};
    return describe(call);
}

/// What a request does to one cell.
class CellVisit {
public:
    CellVisit(Call& call, int floorNumber, Id cellId)
        : _call(call),
          _floorNumber(floorNumber),
          _cell(found(findBy(floor(), &DungeonCell::id, cellId), ErrorCode::cellOutOfReach)) {
        // Holds for all kinds of visit, so a cell cannot pay again after it is done.
        require(_cell.state != PlunderCell::kDone, ErrorCode::cellFinished);
    }

    PlunderResult open() {
        if (_cell.state == PlunderCell::kCovered) {
            // Reach matters for covered cells alone; an opened one can be visited again from
            // anywhere.
            require(isWithinReach(floor(), _cell), ErrorCode::cellOutOfReach);
            // Set before uncover, which may go on to mark the cell done. The other order would
            // turn a finished cell back into an opened one.
            _cell.state = PlunderCell::kOpened;
            return result(uncover());
        }
        switch (_cell.kind) {
            case PlunderCell::kEnemy: return result({guardSquad()});
            case PlunderCell::kSpecialBox: return result(openAgain());
            case PlunderCell::kExit: return result({nextFloor()});
            default: throw Refusal(ErrorCode::cellFinished);
        }
    }

    PlunderResult beatGuard() {
        requireUncovered(PlunderCell::kEnemy);
        return result({finishWith({guardCoins(_floorNumber)})});
    }

    PlunderResult giveUpChest() {
        requireUncovered(PlunderCell::kSpecialBox);
        // Grants an empty list and closes the chest, whose free opening was already paid out when
        // it was uncovered.
        return result({finishWith({})});
    }

private:
    DungeonFloor& floor() const {
        return found(atPosition(_call.player.dungeon.floors, _floorNumber), ErrorCode::cellOutOfReach);
    }

    void requireUncovered(int kind) const {
        require(_cell.kind == kind && _cell.state == PlunderCell::kOpened, ErrorCode::cellOutOfReach);
    }

    // The events are ready before this runs, so the cell is shown in the state that they left.
    PlunderResult result(Events events) const { return {shown(_call, _cell), _floorNumber, std::move(events)}; }

    Events uncover() {
        switch (_cell.kind) {
            case PlunderCell::kCoins: return {finishWith({goldHeap(_floorNumber)})};
            case PlunderCell::kBox: return {finishWith({chestCoins(_floorNumber)})};
            case PlunderCell::kSpecialBox: return {give(specialLoot())};
            // The guard is chosen once, at uncovering. Later visits show the same one, and the
            // cell cannot be shown uncovered without it.
            case PlunderCell::kEnemy: postGuard(); return {guardSquad()};
            // An exit stays opened so that it can be used again, except on the last floor, where
            // the final reward closes it.
            case PlunderCell::kExit: return {_floorNumber < kDungeonFloors ? nextFloor() : finalReward()};
            default: return {finishWith({})};
        }
    }

    PlunderEvent give(const std::vector<PropCount>& gifts) {
        return {PlunderEvent::kItems, encode(grant(_call, gifts))};
    }

    PlunderEvent finishWith(const std::vector<PropCount>& gifts) {
        _cell.state = PlunderCell::kDone;
        return give(gifts);
    }

    std::vector<PropCount> specialLoot() { return {rollLoot(_call.random(), kSpecialLoot), guardCoins(_floorNumber)}; }

    Events openAgain() {
        // The openings paid so far are the index, so the first paid one takes the first price. The
        // free one at uncovering does not count.
        const Amount price = _call.tables.survival.openbox_cost.at(_cell.paidOpenings);
        spend(_call.player, Currency::DIAMOND, price);
        // The fifth paid opening closes the chest, so the price list is not read beyond its fifth
        // entry.
        if (++_cell.paidOpenings == kMaxPaidOpenings) _cell.state = PlunderCell::kDone;
        return {give(specialLoot()), {PlunderEvent::kDiamonds, encode(price)}};
    }

    /// A guard who is stronger than the floor calls for fights weakened.
    void postGuard() {
        // On floor 5 the guard should have 45 + 30 = 75 percent of the player's power: 7,500 for a
        // player with 10,000.
        const Amount wanted = powerOf(_call.tables, _call.player) * guardStrength(_floorNumber) / 100;
        const auto candidates = _call.store.around(Board::power, wanted, kGuardCandidatesEachWay, _call.player.uid);
        require(!candidates.empty(), ErrorCode::noSuchPlayer);
        const Standing& guard = _call.random().pick(candidates);
        _cell.guard = guard.uid;
        // The percentage to take off the guard to reach the wanted power. For 7,500 wanted, a
        // guard of 10,000 is weakened by 25; one of 30,000 would need 75 but gets 60, and one
        // below 7,500 gets 0.
        _cell.weakening = static_cast<int>(std::clamp<Amount>(100 - 100 * wanted / guard.power, 0, kMostWeakening));
    }

    PlunderEvent guardSquad() const {
        // Looked up at each visit, so a guard who changes squad meanwhile is met with the new one.
        return {PlunderEvent::kFight, encode(teamOf(_call.store.findPlayer(_cell.guard).value(), kCampaignSquad))};
    }

    /// Growing the list of floors moves the floors, but not the cells that they hold.
    PlunderEvent nextFloor() {
        std::vector<DungeonFloor>& floors = _call.player.dungeon.floors;
        // A floor is made the first time its entrance is used. Going through the exit again finds
        // it in the list, with its cells as they were left.
        if (std::ssize(floors) == _floorNumber) floors.push_back(makeFloor(_call.random(), _floorNumber + 1));
        // The number of this floor, counted from 1, is the index of the next, counted from 0: from
        // floor 3, at(3) is floor 4.
        return {PlunderEvent::kNextLevel, encode(shown(_call, floors.at(_floorNumber)))};
    }

    PlunderEvent finalReward() {
        _call.announce({.p = TCP_EVENT_ANC_PLUNDERFINAL});
        const auto& [chest, key] = kChestsAndKeys.back();
        return finishWith({{Currency::PLUNDER, 300}, {chest, 1}, {key, 1}});
    }

    Call& _call;
    int _floorNumber;
    // Must stay declared after the two members above: members are initialised in this order, and
    // finding the cell calls floor(), which reads both.
    DungeonCell& _cell;
};

PlunderResult openCell(Call& call, const PlunderOpenRequest& request) {
    return CellVisit(call, request.level, request.id).open();
}

PlunderResult battle(Call& call, const PlunderBattleRequest& request) {
    require(request.skip <= 1, ErrorCode::badRequest);
    if (request.skip == 1) {
        int& used = call.player.dungeon.skipsUsed;
        // Skipping is for floors 1 to 5, three times a day; a fight reported without it touches
        // neither limit.
        require(used < kSkipsPerDay && request.level <= kDeepestSkip, ErrorCode::noSkipsLeft);
        ++used;
    }
    return CellVisit(call, request.level, request.id).beatGuard();
}

PlunderResult giveUp(Call& call, const PlunderGiveUpRequest& request) {
    return CellVisit(call, request.level, request.id).giveUpChest();
}

}  // namespace

void addDungeonRoutes(Routes& routes) {
    routes.add(info);
    routes.add(reset);
    routes.add(openCell);
    routes.add(battle);
    routes.add(giveUp);
}

}  // namespace velmora::server
