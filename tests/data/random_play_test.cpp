// Plays random requests, sound and unsound, through the models against the real server.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/random.h"
#include "base/settings.h"
#include "core/routes/battle.h"
#include "core/routes/items.h"
#include "core/routes/popups.h"
#include "data/book_data.h"
#include "data/explore_data.h"
#include "data/friend_data.h"
#include "data/gift_data.h"
#include "data/hero_data.h"
#include "data/intensify_data.h"
#include "data/mall_data.h"
#include "data/player_data.h"
#include "data/plunder_data.h"
#include "data/pve_data.h"
#include "data/pvp_data.h"
#include "data/quest_progress.h"
#include "data/rewards.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "host/native/pretend_sdk.h"
#include "host/net/network.h"
#include "link/requests.h"
#include "modules/recruit/explore_game.h"
#include "modules/shop/pay_dispatch.h"
#include "rules/api/activities.h"
#include "rules/api/activity_list.h"
#include "rules/api/battle.h"
#include "rules/api/friends.h"
#include "rules/api/mail.h"
#include "rules/heroes.h"
#include "rules/lists.h"
#include "server/call.h"
#include "server/game/activities.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

using Goods = GoodsTypeConstants;
using Facts = std::map<std::string, std::string>;

// Over the four editions this makes 4,000 moves. A move need not send exactly one request: some
// first fetch a list, and some send a second request from the reply to the first.
constexpr int kMovesEachRound = 1000;
/// A round in each edition that pays, each with its own way of telling the game.
constexpr std::array kRoundEditions = {"SDK_TAVROMEN_ANDROID", "SDK_GELD_ANDROID", "SDK_NUSK_ANDROID",
                                       "SDK_LORVIK_ANDROID"};
/// Enough for an order to be asked about once, and for the pay state that follows.
constexpr double kSecondsForAPayment = 4;
/// Between them the rounds have each of these accept a request.
constexpr const char* kEveryInterface[] = {"hero/train",         "hero/buyskillpoint",
                                           "hero/skillpoint",    "hero/binditem",
                                           "hero/upgrade",       "hero/unlock",
                                           "hero/starup",        "hero/unlockskill",
                                           "prop/advance",       "prop/autoadvance",
                                           "prop/compose",       "prop/open",
                                           "prop/goldcard",      "prop/energywater",
                                           "prop/openbag",       "equip/strengthen",
                                           "equip/exchange",     "equip/refine",
                                           "equip/saveattr",     "equip/decompose",
                                           "equip/autoload",     "equip/load",
                                           "equip/unload",       "equip/loadbook",
                                           "equip/unloadbook",   "equip/strengthenbook",
                                           "equip/exchangebook", "user/position",
                                           "pve/starbox",        "arena/info",
                                           "arena/refresh",      "arena/team",
                                           "arena/reset",        "arena/ready",
                                           "survival/info",      "survival/open",
                                           "survival/battle",    "survival/skip",
                                           "survival/reset",     "shop/newbuy",
                                           "gift/vip",           "week/award",
                                           "week/extra",         "exchange/open",
                                           "exchange/get",       "shop/buy",
                                           "shop/refresh",       "arena/battle",
                                           "shop/cashlist",      "sdk/payment",
                                           "user/checkorder",    "user/paystate",
                                           "shop/checkbalance",  "shop/qqpay",
                                           "pay/lorvikcallback", "gift/speedlevel",
                                           "gift/speedpass",     "gift/consumetotal",
                                           "gift/recharge",      "gift/rechargetotal",
                                           "gift/login",         "gift/shakecash",
                                           "gift/getshakecash",  "gift/shelter",
                                           "friend/request",     "friend/accept",
                                           "friend/sendenergy",  "friend/energy",
                                           "friend/del",         "email/send",
                                           "email/gift",         "email/del"};

/// Where each round leaves what it sent and which interfaces accepted, for the test that joins the rounds. Only ctest,
/// which runs the rounds side by side and that test after them, names it.
std::optional<std::filesystem::path> recordsFolder() {
    // When the variable is not set, the rounds still play and compare but leave no record, and the
    // joining test skips itself.
    const char* folder = std::getenv("VELMORA_RANDOM_PLAY_RECORDS");
    return folder ? std::optional<std::filesystem::path>(folder) : std::nullopt;
}

std::filesystem::path recordOf(const std::filesystem::path& folder, int round) {
    return folder / ("round-" + std::to_string(round));
}

void addSquadFacts(Facts& facts) {
    // Writes one line for each position: its heroes as JSON, then the id of the piece in each
    // equipment slot with 0 for an empty one, then each book as id+strengthen or a dash. A line
    // ending in "31+2 -" means book 31 at strengthen 2 in the last slot but one, and nothing in
    // the last.
    for (const SquadPtr& position : SquadData::getUserSquads()) {
        std::string& fact = facts["position " + std::to_string(position->pos)] = encode(position->hero).dump();
        // By slot: the order of these lists, and what their entries hold besides the id, differ on purpose.
        for (const int slot : Goods::EQUIP_TYPES) {
            const PropInfoPtr piece = SquadData::getSquadEquip(position->pos, slot);
            fact += " " + std::to_string(piece ? piece->id : 0);
        }
        for (const BookSlot& slot : kBookSlots) {
            const PropRecord* book = BookData::getSquadBook(slot.id, *position);
            fact += book ? " " + std::to_string(book->id) + "+" + std::to_string(book->strengthen) : " -";
        }
    }
    // Comes from the book model's own list, so a book that is worn and yet still listed as free
    // changes the number.
    facts["free books"] = std::to_string(use<BookData>().getUnEquipedBooks().size());
    for (const int type : {kCampaignSquad, kArenaSquad}) {
        // Fighting power is derived from heroes, equipment and books together, so it can reveal a
        // stale sum even when the records agree.
        facts["power " + std::to_string(type)] = std::to_string(SquadData::getFightingCapacity(type));
    }
}

/// What the models would show. The clocks of energy and skill points run on, and are left out.
Facts clientFacts() {
    const PlayerRecord& player = userData();
    Facts facts;
    // Encoding the record first lets the fields be picked by their names in the JSON. A field that
    // belongs in the comparison has to be added to the list below.
    const Json record = encode(player);
    for (const char* field :
         {"gold", "cash", "garnet", "survival", "energy", "skill_point", "st_rate", "limit", "pve_pass", "pve_scene",
          "pve_id", "vip_gift", "week", "vip", "pay_cash_count", "vip_card_time"}) {
        facts[field] = record[field].dump();
    }
    for (const HeroPtr& hero : player.hero) {
        std::string& fact = facts["hero " + std::to_string(hero->hero_id)] = encode(hero).dump();
        // Worked out with squad and equipment, so a bonus that was not refreshed shows up although
        // the hero's own record is right. The value call throws if a held hero yields no
        // attributes.
        const HeroAttrRecord attrs = getHeroAttrByHeroIDWithSquadInfo(hero->hero_id).value();
        for (const Attr attr : kAllAttrs) fact += " " + std::to_string(attrs[attr]);
    }
    for (const PropPtr& item : player.prop) {
        // Goes from the record's id through the warehouse's lookup, so a warehouse that differs
        // from the player's list is noticed. Each listed item has to be found there, as the result
        // is used without a check.
        facts["item " + std::to_string(item->id)] =
            encode(use<WareHouseData>().getUserPropById(item->id)->dynamicData).dump();
    }
    // Runs over all rows of the table and not only the items held, so a count that survives the
    // last piece of an item is seen as well.
    for (const PropConfig& row : gameData().prop) {
        facts["count " + std::to_string(row.id)] = std::to_string(use<WareHouseData>().getUserPropCount(row.id));
    }
    UpdateAllMainTask();  // As the home screen does before it shows them.
    for (const TaskInfoPtr& task : use<TaskData>().UserTaskInfo) {
        // A quest that is done is no longer evaluated, and no longer named to the server.
        facts["quest " + std::to_string(task->staticData->id)] = task->bDone ? "done" : std::to_string(task->num);
    }
    addSquadFacts(facts);
    return facts;
}

std::string differences(const Facts& played, const Facts& fresh) {
    // Gathers the names of both sides. Insert keeps what is there already, and the values of this
    // map are not used. A fact that only one side has, such as an item the fresh login does not
    // find, is reported as "absent" on the other.
    Facts all = played;
    all.insert(fresh.begin(), fresh.end());
    std::string text;
    for (const auto& [name, any] : all) {
        const auto in = [&name = name](const Facts& facts) { return facts.contains(name) ? facts.at(name) : "absent"; };
        if (in(played) != in(fresh)) text += name + "\n  played " + in(played) + "\n  fresh  " + in(fresh) + "\n";
    }
    return text;
}

/// Moves on through the dungeon, which in the game is the screen's work.
void bookPlunderResult() {
    auto& plunder = use<PlunderData>();
    // Works on a copy, so that the loop does not lean on the model's own result while the model is
    // being changed.
    const PlunderResult result = *plunder.lastResult();
    // The finished cell is written to its level before a new map is added, so the level of the
    // result still means the map on which the move was made.
    plunder.setChestDataByIdLevel(result, result.level);
    for (const auto& [event, value] : result.d) {
        if (event == PlunderEvent::kNextLevel) {
            // A result on level 2 that opens the way down files its map as level 3. plunderMove
            // plays on the last map in the list, so without this step it would stay on the
            // finished level.
            plunder.addNewChestMapDataLevel(decode<PlunderMap>(value), result.level + 1);
            plunder.initCurrentLevel();
        }
    }
}

void standInForTheScreens() {
    // The handlers fill the routes in the order in which the struct declares them.
    use<PopupRoutes>() = {doNothing, doNothing, doNothing, doNothing, doNothing, doNothing};
    use<ItemRoutes>().PropRewardLayerEntry = use<ItemRoutes>().PropRewardNewLayerEntry = doNothing;
    use<HeroRoutes>().HeroUpgradeAdvLayerEntry = doNothing;
    use<HeroRoutes>().HeroUpgradeStarLayerEntry = doNothing;
    // The fight is fought out or left at once, and reported as the arena's battle screen reports it.
    use<BattleRoutes>().EntryPvpBattle = [](const auto&, const auto&, const PvpBattleOptions& options) {
        // Depends on the opponent alone: uid 9 is lost to and uid 10 is beaten. It draws nothing
        // from the player's random numbers, so a fight does not shift the moves that follow.
        const bool won = options.oppUser.uid % 3 != 0;
        const auto report = PackQuestRequest(
            ArenaBattleRequest{.fuid = options.oppUser.uid, .log = won ? "{}" : "", .win = won}, TASK_TYPE_PVP_BATTLE);
        // The report may go out after this handler has returned, so the lambda holds its own copy
        // of the packed request and no reference to the options.
        whenLineIsFree(wholeRun(), [report] {
            sendRequestToServerPost(report, [](const ReplyTo<ArenaBattleRequest>& reply) {
                if (!reply.ok()) return;
                // Quest progress and rewards are booked only after an accepted report, so that a
                // refusal leaves the models where the server's record is.
                UpdateTask(TASK_TYPE_PVP_BATTLE);
                CommonAddProp(reply.data.items);
            });
        });
    };

    using P = PlunderData;
    auto& plunder = use<P>();
    // Any of these five results may carry the map of the next level, so all of them go through the
    // same booking.
    for (const auto event : {P::plunderOpenChest_ok, P::plunderOpenSpBox_ok, P::plunderResult, P::plunderSkipResult,
                             P::plunderBoxQuit_ok}) {
        plunder.addObserver(plunder, event, bookPlunderResult);
    }
}

/// Makes one request at a time. Its choices are mostly, but not always, ones that a screen would offer.
class RandomPlayer {
public:
    // The seed fixes the choices of a round, in the order in which they are drawn. Adding,
    // removing or moving a single draw shifts what comes after it, so a failing round may play
    // quite differently after a small change here.
    explicit RandomPlayer(std::uint64_t seed) : _random(seed) {}

    /// Another account on the same server as the round's game, who asks, answers, sends energy and writes to the
    /// player.
    void meet(Driver& game) {
        // The uid is looked up and the client signed in with the same device name, so _neighbour
        // and _other stand for one account. Until this has run, _neighbour is 0 and friendMove
        // leaves the other account out.
        constexpr const char* kDevice = "random-neighbour";
        _neighbour = game.server().playerOfDevice(kDevice);
        _other.emplace(game.server().port(), use<Settings>().text("signature_key"));
        _other->signIn(kDevice);
        _me = game.uid();
    }

    /// Says whether it started a payment, which the game hears of only some seconds later.
    bool move() {
        // Cleared on each move; only payMove sets it. Left standing, it would make the test wait
        // for a payment after every later move.
        _paying = false;
        // The weights follow from the number of cases: heroes get 3 of 16, the forge 2, and the
        // dungeon the 2 that fall to the default. Payments get 0.3 of a sixteenth, about 19 calls
        // in 1,000 moves, which keeps the waiting for them short.
        switch (roll(1, 16)) {
            case 1:
            case 2:
            case 3: heroMove(); break;
            case 4: squadMove(); break;
            case 5: equipMove(); break;
            case 6:
            case 7: forgeMove(); break;
            case 8: bookMove(); break;
            case 9: itemMove(); break;
            case 10: arenaOrCampaignMove(); break;
            case 11: _random.chance(0.3) ? payMove() : shopMove(); break;
            case 12: exploreMove(); break;
            case 13: friendMove(); break;
            case 14: activityMove(); break;
            default: plunderMove(); break;
        }
        return _paying;
    }

    /// A rich round reaches the late requests, a poor one the refusals. Every other round is one made three days
    /// before, whose slot machine waits to be paid.
    void restock(server::Player& player, const GameData& tables, bool rich, bool later, std::int64_t today) {
        player.level = rich ? 60 : 33;
        player.vip = rich ? 8 : 0;
        player.gold = rich ? 5'000'000 : 30'000;
        player.cash = rich ? 20'000 : 300;
        player.energy = 150;  // Above the point to which it regenerates.
        player.skill_point = 25;
        player.bullet = rich ? 40 : 1;
        if (player.week) {
            // Four days claimed already, so that today's claim opens the week's bonus.
            int others = 0;
            // The counter rises only for days other than today, because the test before it ends
            // the expression early. If today is day 3, then days 1, 2, 4 and 5 are marked as
            // claimed, while 3, 6 and 7 are open.
            for (SignInReward& day : player.week->week_list)
                day.status = day.id != player.week->day && others++ < 4 ? 1 : 0;
            player.week->extra_gift.status = 0;
        }
        // Must be set before the two calls of progressIn below, which turn this day number into
        // seconds.
        player.createdDay = later ? today - 3 : today;
        player.rechargedByDay[today] = rich ? 700 : 10;
        if (later) {
            server::progressIn(player, ActivityType::TYPE_SHAKE_CASH, player.createdDay * kSecondsPerDay).digits = {
                3, 1, 4};
        }
        if (!rich) return;
        // Paid before, so that the first recharge's gift waits.
        server::progressIn(player, ActivityType::TYPE_FIRST_CHARGE, player.createdDay * kSecondsPerDay).paidOn = today;
        _random.pick(player.hero)->quality = 9;
        for (const PropConfig& row : tables.prop) {
            // Equipment and books are added as new records with amount 1, even when the player
            // owns one of the kind. Other items are kept in one record, so a held one is topped up
            // by 0 to 200 instead.
            const bool single = row.isEquipment() || row.isBook();
            if (row.ptype == Goods::PROP_TYPE_2 && row.storage_type == Goods::None) continue;
            if (!single && findBy(player.prop, &PropRecord::prop_id, row.id)) {
                // Reached only for items that stack and are held already. They do not go on to the
                // chance below, so no second record of them arises.
                findBy(player.prop, &PropRecord::prop_id, row.id)->amount += roll(0, 200);
            } else if (_random.chance(row.material.empty() ? 0.8 : 0.4)) {
                // Takes its id from the player's own counter, so that it cannot clash with items
                // handed out later from the same counter.
                player.prop.push_back(std::make_shared<PropRecord>(
                    PropRecord{.id = ++player.lastOwnedId, .prop_id = row.id, .amount = single ? 1 : roll(1, 200)}));
            }
        }
    }

private:
    int roll(int low, int high) { return _random.between(low, high); }
    bool strays() { return _random.chance(0.1); }
    /// Now and then one beyond either end.
    int upTo(int high) { return strays() ? roll(0, high + 1) : roll(1, high); }

    PropInfoPtr owned(int ptype) {
        // When nothing fits, or on a stray, some other item is taken whatever its type, which
        // yields requests for the wrong kind of item. The player must own at least one item.
        const PropList fitting = use<WareHouseData>().getUserEquipsByPtype(ptype);
        if (!fitting.empty() && !strays()) return _random.pick(fitting);
        return use<WareHouseData>().getUserPropById(_random.pick(userData().prop)->id);
    }
    PropInfoPtr worn(int ptype) {
        // An obj above 0 means that the piece is worn. With nothing worn, and otherwise in three
        // cases out of ten, the choice falls back to owned, which may still return a worn piece.
        const PropList pieces = filtered(use<WareHouseData>().getUserEquipsByPtype(ptype),
                                         [](const PropInfoPtr& piece) { return piece->dynamicData->obj > 0; });
        return pieces.empty() || _random.chance(0.3) ? owned(ptype) : _random.pick(pieces);
    }

    void heroMove() {
        auto& heroes = use<HeroData>();
        // Nine times out of ten it is one of the first two heroes, so that they get far enough for
        // the later steps instead of all heroes moving a little. The player must have at least
        // two.
        const HeroPtr hero = strays() ? _random.pick(userData().hero) : userData().hero[roll(0, 1)];
        const HeroConfig& row = gameData().requireHero(hero->hero_id);
        const HeroConfig& any = _random.pick(gameData().hero);
        const int slot = upTo(kAdvanceSlots);
        switch (roll(1, 14)) {
            // The hero comes from the whole table, so it may be one the player does not have, and
            // the last count can be -1.
            case 1: heroes.requestTrain(any.id, {roll(0, 3), roll(0, 3), roll(-1, 40)}); break;
            case 2: heroes.requestBuySkillPoint(); break;
            case 3: {
                const int skill = upTo(3);
                // Skills 0 and 4 are beyond the list and give no level, so the request goes out
                // with level 0.
                const int* level = atPosition(hero->skill_level, skill);
                heroes.requestAddSkillPoint(row.id, skill, level ? *level : 0);
                break;
            }
            case 4: heroes.requestCompose(_random.pick(gameData().propsOfType(Goods::PROP_TYPE_5))->id); break;
            case 5: heroes.requestQuickCompose(_random.pick(gameData().propsOfType(Goods::PROP_TYPE_5))->id); break;
            case 6: heroes.requestUpgrade(hero); break;
            case 7: heroes.requestOpenSkill(any.id); break;
            case 8: {
                const HeroPtr held = heroes.getHeroById(any.id);
                // A held hero is asked to rise a star and a missing one to be unlocked, each at
                // the price from the tables. The star is held to 5 for the lookup, so a hero with
                // six stars asks at the price of the fifth.
                const CardPrice price =
                    held ? starUpPrice(gameData(), std::min(held->star, 5)) : unlockPrice(gameData(), any);
                held ? heroes.requestUpgradeStar(any.id, price.gold, price.cards)
                     : heroes.requestUnlockHero(any.id, price.gold, price.cards);
                break;
            }
            // Takes six rolls out of fourteen, because an advance needs its slots filled one by
            // one.
            default: {
                // Looks for the item that this slot wants at the hero's present quality. When the
                // player has none, another item is offered in its place.
                const auto item = use<WareHouseData>().getUserPropByCfgId(advanceItem(row, hero->quality, slot));
                heroes.requestBindEquip(hero, slot, item ? *item : *owned(Goods::PROP_TYPE_5));
            }
        }
    }

    void squadMove() {
        const int pos = upTo(6);
        const int type = upTo(2);
        // The hero who stands there now is named along with the new one, and an empty place is
        // sent as no value. The new hero is any of the table, held or not.
        const auto old = SquadData::getHeroByGridId(pos, type);
        use<SquadData>().requestChgHero(pos, _random.pick(gameData().hero).id,
                                        old ? std::optional(old->hero.id) : std::nullopt, type);
    }

    void equipMove() {
        auto& squads = use<SquadData>();
        const PropInfoPtr piece = _random.chance(0.5) ? worn(Goods::PROP_TYPE_3) : owned(Goods::PROP_TYPE_3);
        switch (roll(1, 4)) {
            case 1: squads.requestQuickEqip(roll(1, 6)); break;
            // A piece that is not worn has obj 0, which is raised to 1, so the request then names
            // position 1 for a piece that is not there.
            case 2: squads.requestEquipTakeoff(piece->id, std::max(piece->dynamicData->obj, 1)); break;
            // The slot is the one the piece is made for; only the position may be out of range.
            default: squads.requestEquip(piece->id, upTo(6), piece->staticData->position);
        }
    }

    void forgeMove() {
        auto& forge = use<IntensifyData>();
        const Id id = worn(Goods::PROP_TYPE_3)->id;
        switch (roll(1, 6)) {
            case 1: forge.requestTransfor(id, owned(Goods::PROP_TYPE_3)->id); break;
            // Remembers the piece inside the call. The refined values are saved by a separate
            // request, and the next roll of case 3 has to name the same piece.
            case 2: forge.requestSuccinct(upTo(4), _refined = id); break;
            // Shifts upTo(2) to count from zero: mostly 0 or 1, now and then -1 or 2. Before the
            // first refining the piece is 0, which is no item.
            case 3: forge.requestSaveSuccinct(_refined, upTo(2) - 1); break;
            default: forge.requestIntensify(id);
        }
    }

    void bookMove() {
        auto& books = use<BookData>();
        const Id id = _random.chance(0.5) ? worn(Goods::PROP_TYPE_11)->id : owned(Goods::PROP_TYPE_11)->id;
        switch (roll(1, 6)) {
            case 1: books.requestBookTakeoff(id); break;
            // The two books to be used up are drawn independently, so they may be the same book
            // twice, or the very book that is to be strengthened.
            case 2: books.requestBookIntensify(id, {owned(Goods::PROP_TYPE_11), owned(Goods::PROP_TYPE_11)}); break;
            case 3: books.requestBookExchange(_random.pick(gameData().propsOfType(Goods::PROP_TYPE_11))->id); break;
            default: books.requestEquip(id, upTo(3), upTo(6));
        }
    }

    void itemMove() {
        auto& warehouse = use<WareHouseData>();
        // A million is more than the player is likely to hold and leads to refusals for want of
        // items; upTo adds counts of 0 and 4.
        const Amount count = strays() ? 1'000'000 : upTo(3);
        switch (roll(1, 7)) {
            case 1: warehouse.requestFragCompose(owned(Goods::PROP_TYPE_4)->prop_id); break;
            case 2: warehouse.requestOpenChests(owned(Goods::PROP_TYPE_10)->prop_id, count); break;
            case 3: warehouse.requestUseGoldCard(owned(Goods::PROP_TYPE_1)->id, count); break;
            case 4: warehouse.requestUseEngeryCard(owned(Goods::PROP_TYPE_9)->id, count); break;
            case 5: warehouse.requestOpenGiftBag(owned(Goods::PROP_TYPE_12)->prop_id, count); break;
            case 6: warehouse.requestDecomposeEquip(owned(Goods::PROP_TYPE_3)->id); break;
            // Names no single item but passes a list with one number, the other form of this
            // request.
            default: warehouse.requestDecomposeEquip(0, {upTo(2)});
        }
    }

    void arenaOrCampaignMove() {
        auto& arena = use<PvpData>();
        // Before the first arena/info the list is empty, and a blank opponent is used. The
        // requests then go out for nobody.
        const OpponentRecord opponent = arena.oppList().empty() || strays() ? OpponentRecord{} : arena.oppList()[0];
        switch (roll(1, 8)) {
            case 1: arena.requestInit(); break;
            case 2: arena.requestRefresh(); break;
            case 3: arena.requestOppSquads(opponent.uid); break;
            case 4: arena.requestBuyCount(); break;
            // The fight itself is taken over by the battle route set in standInForTheScreens,
            // which reports the result.
            case 5: arena.requestStartFight(opponent, {}); break;
            case 6: exchangeShopMove(); break;
            // Two rolls of eight go to the star boxes of a random scene, with a difficulty or box
            // beyond the ends now and then.
            default: PveData::requestGetTreasure(_random.pick(gameData().pvescene).id, upTo(2), upTo(3));
        }
    }

    void exchangeShopMove() {
        const int shop = _random.chance(0.5) ? ShopTypeConstants::ARENA : ShopTypeConstants::PLUNDER;
        if (_random.chance(0.2)) return void(use<MallData>().refreshExchangeShop(shop));
        // Each of the three values strays by itself, so a request can be wrong in one of them
        // while the others are in order.
        use<MallData>().buyGoods(roll(strays() ? 0 : 1, 10), strays() ? 2 : 1, strays() ? 3 : shop);
    }

    void shopMove() {
        const WeekRecord& week = *userData().week;
        switch (roll(1, 6)) {
            case 1: {
                // Tabs 0 and 4 may have no goods. The id is then rolled from 0 to 40, as it is on
                // a stray.
                const Rows<MallGoodsConfig>& tab = MallData::getCfgDatasByType(upTo(3));
                const Id goods = tab.empty() || strays() ? roll(0, 40) : _random.pick(tab)->id;
                use<MallData>().mallBuyGoods(goods, upTo(4), ShopTypeConstants::MALL, {.tabIndex = roll(1, 3)});
                break;
            }
            case 2: GiftData::requestVipGift(upTo(VIP_LEVEL_MAX)); break;
            case 3: GiftData::requestWeekAward(week.day); break;
            case 4: GiftData::requestWeekExtra(); break;
            default: {
                // The recipes are the server's own: ask for them first, as the screen's opener does.
                if (_recipes.empty() || strays()) {
                    // The lambda keeps a pointer to this player. The test waits for the reply
                    // before it makes the next move, so the player is still there, and the recipes
                    // are in place when they are next asked for.
                    sendRequestToServerPost(ExchangeOpenRequest{}, [this](const auto& reply) {
                        if (reply.ok()) _recipes = reply.data;
                    });
                    return;
                }
                const SupplyRecipe& recipe = _random.pick(_recipes);
                // The material is still that of a real recipe when the id is "nothing", so the id
                // alone is the reason for a refusal.
                GiftData::requestExchange(strays() ? "nothing" : recipe.id, recipe.material);
            }
        }
    }

    /// A pack of the server's list, paid or cancelled on the edition's pay screen; its answers come later, among the
    /// other moves.
    void payMove() {
        // The first call only fetches the list, and a stray fetches it anew. Either way no payment
        // starts, and _paying stays false.
        if (_packs.empty() || strays()) {
            sendRequestToServerPost(CashListRequest{}, [this](const auto& reply) {
                if (reply.ok()) _packs = reply.data;
            });
            return;
        }
        // Has to be set before the click, since the pay screen reads its script when it is opened.
        // Seven in ten are paid and the others cancelled.
        use<PretendSdk>().script.payResult = _random.chance(0.7) ? 0 : 1;
        onBuyBtnClicked(_random.pick(_packs));
        // Set for a cancelled payment as well, so the test waits in both cases and need not know
        // the outcome.
        _paying = true;
    }

    /// Shots go at the field of the latest look, which kills and bombs leave behind.
    void exploreMove() {
        const std::vector<DrevokEntry>& field = use<ExploreGame>().dummy_table;
        auto& explore = use<ExploreData>();
        switch (roll(1, 5)) {
            case 1: explore.requestField({wholeRun(), initDrevokDataEL}); break;
            case 2:
            // Without a field, or on a stray, the id is a number from 0 to 60, which need not
            // stand for anything there.
            case 3: explore.requestShot(field.empty() || strays() ? roll(0, 60) : _random.pick(field).id); break;
            case 4: explore.requestBomb(); break;
            // Usually 1 to 10 bullets; on a stray the count may be negative, zero or above a
            // hundred.
            default: ExploreData::requestBuyBullets(strays() ? roll(-1, 102) : roll(1, 10));
        }
    }

    /// Among the made-up friends and the other account, and the mail that the game and the other account send.
    void friendMove() {
        auto& friends = use<FriendData>();
        // The list has to be there before a friend can be picked from it. It is also asked for
        // again one time in ten, which brings in what the other account has done meanwhile.
        if (friends.FRIEND_TABLE.empty() || _random.chance(0.1)) return void(FriendData::requestInfo());
        if (_other && _random.chance(0.25)) return neighbourMove();
        // One in ten is any number at all. Of the others three in ten are the other account, if
        // there is one, and the rest come from the friend list, which is known not to be empty
        // here.
        const Id someone = strays()                            ? roll(1, 100'200'000)
                           : _neighbour && _random.chance(0.3) ? _neighbour
                                                               : _random.pick(friends.FRIEND_TABLE).uid;
        switch (roll(1, 9)) {
            case 1: FriendData::requestSendEnergy(someone); break;
            case 2: FriendData::requestReceiveEnergy(someone); break;
            case 3: FriendData::requestDelete(someone); break;
            case 4: {
                const auto& asked = friends.FRIEND_TABLE_AUTID;
                // Accepts someone who has asked, if anybody has. Otherwise it tries a person who
                // may never have asked, which the server can refuse.
                FriendData::requestAccept(asked.empty() || strays() ? someone : _random.pick(asked).uid);
                break;
            }
            case 5: FriendData::requestRecommend(); break;
            case 6: {
                const auto& players = friends.FRIEND_TABLE_SURVIVAL;
                FriendData::requestFriendship(players.empty() || strays() ? someone : _random.pick(players).uid);
                break;
            }
            case 7: sendRequestToServerPost(EmailSendRequest{someone, strays() ? "" : "Hello"}); break;
            case 8: takeOrDeleteMail(false); break;
            default: takeOrDeleteMail(true);
        }
    }

    /// The attachments of a system mail, as its detail takes them, or the deletion of a player's mail.
    void takeOrDeleteMail(bool take) {
        // The list is fetched each time, so that the id is one the server knows at that moment and
        // not one of a mail already deleted.
        sendRequestToServerPost(EmailInfoRequest{}, [this, take](const ReplyTo<EmailInfoRequest>& mails) {
            if (!mails.ok()) return;
            // Compares isSystem with take: for true it finds the first system mail, whose
            // attachments are claimed, and for false the first mail of a player, which is deleted.
            const auto mail = std::ranges::find(mails.data, take, &MailRecord::isSystem);
            if (mail == mails.data.end()) return;
            const Id id = strays() ? roll(0, 1000) : mail->id;
            if (!take) return void(sendRequestToServerPost(EmailDeleteRequest{id}));
            sendRequestToServerPost(EmailGiftRequest{id}, [](const ReplyTo<EmailGiftRequest>& paid) {
                if (paid.ok()) CommonAddProp(paid.data);
            });
        });
    }

    /// What the other account does is no request of the player's; refusals are part of the play.
    void neighbourMove() {
        const auto tryAs = [this](const auto& request) {
            using Request = std::decay_t<decltype(request)>;
            // Goes through the other account's own client and signature, past the game's network.
            // These requests are therefore not in the log that the test counts, and the reply is
            // dropped.
            _other->post(Request::kPath, formText(_other->prepare(Request::kPath, toForm(request))));
        };
        switch (roll(1, 5)) {
            case 1: tryAs(FriendRequestRequest{_me}); break;
            case 2: tryAs(FriendAcceptRequest{_me}); break;
            case 3: tryAs(FriendSendEnergyRequest{_me}); break;
            case 4: tryAs(FriendEnergyRequest{_me}); break;
            default: tryAs(EmailSendRequest{_me, "Hello from next door"});
        }
    }

    /// The claims of the timed activities, by the keys of their rows, now and then by one of no row.
    void activityMove() {
        // Books what the reply says and not what the tables promise, so the models follow the
        // server even where the reward was chosen there.
        const auto credit = [](const auto& reply) {
            if (reply.ok()) CommonAddProp(reply.data.prop);
        };
        if (_random.chance(0.5)) return rechargeActivityMove();
        switch (roll(1, 9)) {
            // The tier claims share the shape of their request and reply, so one template serves
            // them all with its activity type for the rows.
            case 1: return claimTier<LevelRushClaim>(ActivityType::TYPE_LIMIT_GRADE);
            case 2: return claimTier<StageRushClaim>(ActivityType::TYPE_TIMED_TURNING);
            case 3: return claimTier<ConsumeTotalClaim>(ActivityType::TYPE_TOTAL_CONSUMPTION);
            case 4: return claimTier<RechargeFeedbackClaim>(ActivityType::TYPE_CHARGE_FEEDBACK);
            case 5: return claimTier<RechargeTotalClaim>(ActivityType::TYPE_TOTAL_CHARGE);
            case 6: sendRequestToServerPost(MonthLoginClaim{}, credit); break;
            case 7: sendRequestToServerPost(ShakeCashRequest{}); break;
            case 8:
                sendRequestToServerPost(GetShakeCashRequest{}, [](const ReplyTo<GetShakeCashRequest>& paid) {
                    if (paid.ok()) CommonAddProp(toRewards(paid.data.prop));
                });
                break;
            default:
                sendRequestToServerPost(ShelterClaim{}, [](const ReplyTo<ShelterClaim>& taken) {
                    // This reply holds a single item, which is wrapped into a list for the
                    // booking.
                    if (taken.ok()) CommonAddProp({taken.data.prop});
                });
        }
    }

    /// The growth fund, the first and daily recharge, the seven-day login and the turntable.
    void rechargeActivityMove() {
        const auto credit = [](const auto& reply) {
            if (reply.ok()) CommonAddProp(reply.data.prop);
        };
        const auto prize = [](const auto& reply) {
            if (reply.ok()) CommonAddProp(reply.data.add_item);
        };
        switch (roll(1, 12)) {
            case 1:
                sendRequestToServerPost(FundBuyRequest{}, [](const ReplyTo<FundBuyRequest>& bought) {
                    // Takes the price from the reply, so the diamonds fall by what the server has
                    // really charged.
                    if (bought.ok()) use<PlayerData>().updateCash(-bought.data.use.cash);
                });
                break;
            case 2: {
                const Rows<GiftConfig>& levels = gameData().giftsOfType(ActivityType::TYPE_GROWTH_PLAN);
                // The fund is claimed by the level in the row's value, not by the row's id.
                sendRequestToServerPost(FundClaim{strays() ? roll(0, 99) : _random.pick(levels)->value}, credit);
                break;
            }
            case 3: sendRequestToServerPost(FirstRechargeClaim{}, credit); break;
            case 4: sendRequestToServerPost(DailyRechargeClaim{upTo(7)}, credit); break;
            case 5: claimWeeklyGift(); break;
            case 6: sendRequestToServerPost(TurntableDailyClaim{}); break;
            case 7: sendRequestToServerPost(TurntableDrawRequest{upTo(8)}, prize); break;
            case 8: {
                // Offers nothing in half the cases and the full price in the others, as it does
                // not know whether a free reset is left. Only an accepted offer is taken from the
                // diamonds, and for a free one that is a change of zero.
                const Amount price = _random.chance(0.5) ? 0 : TurntableResetRequest::kPrice;
                sendRequestToServerPost(TurntableResetRequest{price}, [price](const auto& reset) {
                    if (reset.ok()) use<PlayerData>().updateCash(-price);
                });
                break;
            }
            case 9:
                // A stray may ask for 0 or up to 20,000 coins, more than any round's diamonds
                // would be expected to cover in ordinary play.
                sendRequestToServerPost(TurntableBuyCoinsRequest{strays() ? roll(0, 20000) : roll(1, 30)},
                                        [](const ReplyTo<TurntableBuyCoinsRequest>& bought) {
                                            if (bought.ok()) use<PlayerData>().updateCash(-bought.data.cost);
                                        });
                break;
            case 10: sendRequestToServerPost(TurntableRankRequest{}); break;
            case 11:
                sendRequestToServerPost(TurntableRankClaim{upTo(10)}, [](const ReplyTo<TurntableRankClaim>& paid) {
                    if (paid.ok()) CommonAddProp(paid.data);
                });
                break;
            default: sendRequestToServerPost(TurntableTierClaim{upTo(6)}, prize);
        }
    }

    /// The third gift costs the price of the account's day, which the list tells.
    void claimWeeklyGift() {
        const Amount gift = upTo(3);
        sendRequestToServerPost(ActivityListRequest{}, [gift](const ReplyTo<ActivityListRequest>& list) {
            if (!list.ok()) return;
            const auto entry = std::ranges::find(list.data, ActivityType::TYPE_WEEKLY_LOGIN, &ActivityEntry::type);
            if (entry == list.data.end()) return;
            // The day comes from the state in the activity's entry. If the table has no row for
            // it, the pointer is null and the price stays 0.
            const GiftConfig* day =
                gameData().findGift(ActivityType::TYPE_WEEKLY_LOGIN, decode<WeeklyLoginState>(entry->data).day);
            const Amount price = gift == WeeklyLoginClaim::kGifts && day ? day->price : 0;
            // Sent from within the reply to the list, with the price copied into the lambda,
            // because the locals of both functions are gone when the answer arrives.
            sendRequestToServerPost(WeeklyLoginClaim{gift}, [price](const ReplyTo<WeeklyLoginClaim>& given) {
                if (!given.ok()) return;
                CommonAddProp(given.data);
                // The first two gifts have price 0, so this changes nothing for them.
                use<PlayerData>().updateCash(-price);
            });
        });
    }

    template <class Claim>
    void claimTier(int type) {
        // Tiers are named by the value column of their row. Without rows, or on a stray, any
        // number from 0 to 200 is tried.
        const Rows<GiftConfig>& tiers = gameData().giftsOfType(type);
        const Amount idx = tiers.empty() || strays() ? roll(0, 200) : _random.pick(tiers)->value;
        sendRequestToServerPost(Claim{idx}, [](const ReplyTo<Claim>& reply) {
            if (reply.ok()) CommonAddProp(reply.data.prop);
        });
    }

    void plunderMove() {
        auto& plunder = use<PlunderData>();
        // There is no cell to pick until the dungeon has been loaded, so the first call only asks
        // for it.
        if (plunder.dungeon().info.empty()) return void(plunder.requestInitData());
        // Kept to one in a hundred, since a reset throws the player back and the deeper levels
        // need many moves in a row.
        if (_random.chance(0.01)) return void(plunder.requestPlunderReset());
        const PlunderMap& map = plunder.dungeon().info.back();
        // Leaves the finished cells out. If none is left, or on a stray, the pick is made from the
        // whole map and may hit a finished cell.
        const PlunderMap open = filtered(map, [](const PlunderCell& cell) { return cell.s != PlunderCell::kDone; });
        const PlunderCell cell = _random.pick(open.empty() || strays() ? map : open);
        // The second stray sends a request that does not suit the cell, such as a fight result for
        // a plain chest. It is drawn only when the cell is no enemy.
        if (cell.t == PlunderCell::kEnemy || strays()) {
            plunder.requestPlunderResult(cell.id, _random.chance(0.3));
        } else if (cell.t == PlunderCell::kSpecialBox || strays()) {
            // A special box is either opened or left, each half of the time; both end in a result
            // that bookPlunderResult takes in.
            _random.chance(0.5) ? plunder.requestOpenSpBox(cell.id) : plunder.requestPlunderBoxQuit(cell.id);
        } else {
            plunder.requestOpenChest(cell.id, plunder.currentLevel());
        }
    }

    Random _random;
    std::optional<WireClient> _other;
    Id _neighbour = 0;
    Id _me = 0;
    Id _refined = 0;
    std::vector<SupplyRecipe> _recipes;
    std::vector<CashPack> _packs;
    bool _paying = false;
};

bool owesAnything(const PlayerRecord& player) {
    // One negative currency is enough to pull the minimum below zero. Items must have at least 1:
    // a stack that is used up has to leave the list and not stay there with 0.
    return std::min({player.gold, player.cash, player.garnet, player.survival, player.energy}) < 0 ||
           player.skill_point < 0 ||
           std::ranges::any_of(player.prop, [](const auto& item) { return item->amount < 1; });
}

/// Each round on a game and a server of its own, so that they run side by side.
class RandomPlay : public testing::TestWithParam<int> {};

// Plays a round through the models, which book each reply by themselves, and notes what they show.
// Then it starts the game again on the same server, so that the models are filled from the saved
// player alone. Any difference between the two is a reply that a model booked wrongly or not at
// all.
TEST_P(RandomPlay, LeavesTheModelsAsAFreshLoginFindsThem) {
    const int round = GetParam();
    // Done before anything can fail. A round that breaks off then has no record, and the joining
    // test cannot count one from an earlier run.
    if (const auto records = recordsFolder()) std::filesystem::remove(recordOf(*records, round));
    RandomPlayer player(round + 1);
    std::set<std::string> accepted;
    int sent = 0;
    int refused = 0;

    Driver game({.settings = {{"edition", kRoundEditions[round]}}});
    // The recharge activities on every day of the run, not only on the first week of a cycle.
    std::vector<server::CalendarRow> calendar = game.server().calendar();
    for (const int type : {ActivityType::TYPE_CHARGE_FEEDBACK, ActivityType::TYPE_TOTAL_CHARGE}) {
        // Takes the old rows of the type out first, so that only the new one decides. A cycle of 7
        // days with 7 open days leaves no gap.
        std::erase_if(calendar, [type](const server::CalendarRow& row) { return row.type == type; });
        calendar.push_back({.type = type, .from = "cycle", .cycle = 7, .days = 7});
    }
    game.server().setCalendar(calendar);
    game.editPlayer([&](server::Player& saved) {
        // Round 2 is the poor one, and rounds 1 and 3 have an account made three days ago. The day
        // is reckoned from the game's clock, so that it agrees with what the server calls today.
        player.restock(saved, gameData(), round != 2, round % 2 == 1, server::activityDay(game.clock().now()));
    });
    // Must come before the first move, as rewards, advances and arena fights call these routes as
    // soon as their replies arrive.
    standInForTheScreens();
    player.meet(game);
    for (int move = 0; move < kMovesEachRound; ++move) {
        // The server credits a payment at once; the game's diamonds follow after its next check.
        if (player.move()) game.wait(kSecondsForAPayment);
        // Waits until the line is free, so that moves do not overlap and each one picks from
        // models that have taken in the last reply.
        game.until(isFinishRequestBack, "the reply");
        // Checked after each move and not only at the end, so that the message names a request
        // close to the one that caused the debt.
        ASSERT_FALSE(owesAnything(userData())) << "after " << game.requests().back().request.url;
    }
    for (const auto& [request, response] : game.requests()) {
        // Passes over requests without a form and those that got no response; neither counts as
        // sent.
        if (!request.form || !response) continue;
        const bool ok = Json::parse(response->body)["ret"].isEmpty();
        // Skips the two slashes after the scheme, finds the next one, which ends the host, and
        // keeps what follows it, such as hero/train. The names in kEveryInterface have this form.
        if (ok) accepted.insert(request.url.substr(request.url.find('/', request.url.find("//") + 2) + 1));
        refused += ok ? 0 : 1;
        ++sent;
    }

    // Has to be read before the relaunch, which replaces the models that were played on.
    const Facts played = clientFacts();
    // Compares the power that the model keeps with one worked out afresh by the rules from the
    // same record.
    EXPECT_EQ(SquadData::getFightingCapacity(kCampaignSquad), squadFightValue(gameData(), userData(), kCampaignSquad));
    game.relaunch();
    game.signIn();
    // An empty text means that all facts agree; otherwise the message lists each name with both
    // values.
    ASSERT_EQ(differences(played, clientFacts()), "");

    // Only a round without failures leaves a record, so a broken round is missed by the joining
    // test instead of adding to its sums.
    if (const auto records = recordsFolder(); records && !HasFailure()) {
        std::filesystem::create_directories(*records);
        std::ofstream record(recordOf(*records, round));
        // The two numbers come first and the paths after them, one on each line. The joining test
        // reads them back in this order, so both have to change together.
        record << sent << ' ' << refused << '\n';
        for (const std::string& path : accepted) record << path << '\n';
    }
}

// Takes the number of rounds from the editions, so a new edition gets its round, and the joining
// test expects its record, without a change here.
INSTANTIATE_TEST_SUITE_P(Rounds, RandomPlay, testing::Range(0, static_cast<int>(std::ssize(kRoundEditions))));

TEST(RandomPlay, BetweenTheRoundsEveryInterfaceAcceptsARequestAndRefusesMany) {
    const auto records = recordsFolder();
    if (!records) GTEST_SKIP() << "ctest runs the rounds first, and tells them where to leave their records";
    std::set<std::string> accepted;
    int sent = 0;
    int refused = 0;
    for (int round = 0; round < std::ssize(kRoundEditions); ++round) {
        std::ifstream record(recordOf(*records, round));
        int roundSent = 0;
        int roundRefused = 0;
        // Fails when the file is absent or does not start with two numbers, which is how a round
        // that failed shows itself here.
        ASSERT_TRUE(record >> roundSent >> roundRefused) << "round " << round << " left no record";
        sent += roundSent;
        refused += roundRefused;
        for (std::string path; record >> path;) accepted.insert(path);
    }
    // Sums over all rounds. They guard against play that runs through but hardly does anything:
    // too few accepted requests would test little booking, and too few refusals little of how the
    // models take a no.
    EXPECT_GT(sent - refused, 1200);
    EXPECT_GT(refused, 800);
    // One accepted request in any of the rounds is enough, since the poor round and the single
    // editions cannot reach everything by themselves.
    for (const char* path : kEveryInterface) EXPECT_TRUE(accepted.contains(path)) << path << " was never accepted";
}

}  // namespace
}  // namespace velmora
