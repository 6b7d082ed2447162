// The bot in the arena, the mall, the activity centre, among friends and at the mailbox.
#include <algorithm>
#include <array>
#include <functional>

#include <fmt/core.h>

#include "base/error.h"

#include "core/game_tables.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/friend_data.h"
#include "data/hero_data.h"
#include "data/pvp_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "drive/battles.h"
#include "drive/bot/errands.h"
#include "drive/bot/fights.h"
#include "drive/bot/hands.h"
#include "drive/sight.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "rules/arena.h"
#include "rules/constants.h"
#include "rules/lists.h"
#include "rules/tables.h"

namespace velmora::bot {
namespace {

constexpr int kArenaFightsPerSitting = 3;
/// The mall's lot of strengthen stones, and how many the bot keeps in hand before it buys one.
constexpr Id kStoneLot = 1;
constexpr Amount kStonesInHand = 10;
constexpr int kMostClaimsOnAPage = 12;
constexpr int kMostMails = 40;
/// How far above its usual ceiling a friend's gift may take the energy.
constexpr int kGiftRoom = 1000;
constexpr double kListSeconds = 1.5;
constexpr double kMailboxSeconds = 3;
constexpr Point kBesidePanel{5, 5};
/// The pack that makes a player VIP 1.
constexpr std::string_view kSmallestPack = "60 Diamonds";
/// The titles of the buttons that take an activity's reward.
constexpr auto kClaimTitles = std::to_array<std::string_view>({"GET_GIFT", "Desc_Gift15"});

bool dotLit(Driver& game, std::string_view dot) {
    goHome(game);
    const Node* found = game.find(dot);
    return found && found->isShown();
}

/// Leaves whatever is on show for the home screen, and taps the button there.
void enterFromHome(Driver& game, std::string_view button) {
    goHome(game);
    game.tap(button);
    game.settle();
    answerPrompts(game);
}

int weakestRival() {
    const std::vector<OpponentRecord>& rivals = use<PvpData>().oppList();
    return static_cast<int>(std::ranges::min_element(rivals, {}, &OpponentRecord::power) - rivals.begin()) + 1;
}

/// A live button, in the window, whose title takes a reward.
bool isClaim(const Node& node) {
    if (!dynamic_cast<const Button*>(&node) || !node.isShown() || !sight::tapPlace(node)) return false;
    const std::string title = sight::textOf(node).value_or("");
    return std::ranges::any_of(kClaimTitles, [&title](std::string_view key) { return title == Util::getLan(key); });
}

Node* claimButton(const std::vector<Handle<>>& refused) {
    for (Node* node : sight::shownNodes()) {
        if (isClaim(*node) &&
            std::ranges::none_of(refused, [node](const Handle<>& tried) { return tried.get() == node; }))
            return node;
    }
    return nullptr;
}

void collectNamed(Node& node, std::string_view stem, std::vector<Node*>& found) {
    if (node.name().starts_with(stem)) found.push_back(&node);
    for (const Ref<Node>& child : node.children()) collectNamed(*child, stem, found);
}

/// The first row of the mailbox that is marked unread.
Node* unreadMail(Driver& game) {
    std::vector<Node*> rows;
    collectNamed(game.node("mEMLList"), "mail", rows);
    for (Node* row : rows) {
        const Node* body = row->childByTag(1);
        const Node* mark = body ? body->childByTag(10) : nullptr;
        if (mark && mark->isVisible() && sight::tapPlace(*row)) return row;
    }
    return nullptr;
}

/// The live button of the store's row whose label says that.
Button& buyButtonBeside(Node& list, std::string_view name) {
    std::vector<Node*> nodes;
    collectNamed(list, "", nodes);
    const auto label = std::ranges::find_if(nodes, [name](const Node* node) {
        const auto* found = dynamic_cast<const Label*>(node);
        return found && found->text() == name;
    });
    for (Node* row = label != nodes.end() ? *label : nullptr; row; row = row->parent()) {
        for (const Ref<Node>& child : row->children()) {
            if (auto* button = dynamic_cast<Button*>(child.get()); button && button->isEnabled()) return *button;
        }
    }
    throw Error(fmt::format("the store has no pack \"{}\"", name));
}

/// A shown sprite of the arena squad's tiles with that frame: the "add" sign of an open position or a hero's head.
Node* shownTilePart(Node& node, std::string_view frame) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node);
        sprite && sprite->frameName() == frame && node.isShown())
        return &node;
    for (const Ref<Node>& child : node.children()) {
        if (Node* found = shownTilePart(*child, frame)) return found;
    }
    return nullptr;
}

/// The heroes that a player fields in the arena: the strongest, as many as there are open positions.
std::vector<HeroPtr> strongestHeroes() {
    const HeroData& heroes = use<HeroData>();
    std::vector<HeroPtr> strongest = heroes.getHeros();
    std::ranges::stable_sort(strongest, std::greater{},
                             [&heroes](const HeroPtr& hero) { return heroes.getFightingValById(hero->hero_id); });
    strongest.resize(std::min(strongest.size(), SquadData::getUnlockedGrids().size()));
    return strongest;
}

bool inArenaSquad(const HeroPtr& hero) { return SquadData::heroStationedIn(hero->hero_id, SquadData::TYPE_PVP); }

/// Fields the strongest heroes in the arena squad: each missing one into an empty position, else in place of the
/// weakest fielded hero that is not among them. Positions opened after the arena's first visit start empty.
void fillArenaSquad(Driver& game) {
    const HeroData& heroes = use<HeroData>();
    for (std::size_t changes = 0; changes < 2 * SquadData::GRID_CFG.size(); ++changes) {
        const std::vector<HeroPtr> strongest = strongestHeroes();
        const auto missing = std::ranges::find_if_not(strongest, inArenaSquad);
        if (missing == strongest.end()) return;
        Node& area = game.node("mRobLayerRightHeadArea");
        Node* place = shownTilePart(area, "plus.png");
        if (!place) {
            std::vector<HeroPtr> outsiders = filtered(heroes.getHeros(), [&strongest](const HeroPtr& hero) {
                return inArenaSquad(hero) && std::ranges::find(strongest, hero) == strongest.end();
            });
            if (outsiders.empty()) return;
            const HeroPtr weakest = std::ranges::min(
                outsiders, {}, [&heroes](const HeroPtr& hero) { return heroes.getFightingValById(hero->hero_id); });
            const HeroConfig* row = heroes.getHeroInfo(weakest->hero_id).heroCfg;
            place = row ? shownTilePart(area, row->name + "_head_s.png") : nullptr;
            if (!place) return;
        }
        game.tapAt(place->worldBox().centre());
        taps(game, {outlet("hero", (*missing)->hero_id), "mChangeHeroDone"});
        game.untilShown("mRobWarBackBtn");
        game.settle();
    }
}

void closeNotice(Driver& game) {
    game.tapText(Util::getLan("BUTTON_OK"));
    game.settle();
}

}  // namespace

void fightInArena(Driver& game, Tally& tally) {
    if (userData().level < use<UnlockLevels>().LEVEL_ROBWAR_UNLOCK) return;
    goHome(game);
    openArena(game);
    fillArenaSquad(game);
    for (int fights = 0; fights < kArenaFightsPerSitting && use<PvpData>().info()->count > 0; ++fights) {
        game.wait(std::max(use<PvpData>().info()->ntime, 0) + 1);
        chooseOpponent(game, weakestRival());
        game.tap("mRobWarTitleRob");
        const bool won = playOut(game);
        tally.arenaWins += won ? 1 : 0;
        ++tally.arenaFights;
        game.untilShown("mRobWarBackBtn");
        game.settle();
        // A win brings new rivals; after a defeat a player draws them, once the cooldown allows.
        if (!won && use<PvpData>().info()->count > 0) {
            game.wait(std::max(use<PvpData>().info()->ntime, 0) + 1);
            game.tap("mRobWarButtonChange");
            game.settle();
        }
    }
    goHome(game);
}

void buyInMall(Driver& game, Tally& tally) {
    const MallGoodsConfig* lot = gameData().findMallGoods(kStoneLot);
    if (!lot || use<WareHouseData>().getUserPropCount(kStrengthenStoneId) >= kStonesInHand ||
        userData().cash < lot->price || userData().level < lot->level_limit)
        return;
    enterFromHome(game, "mMainShop");
    game.tap(game.node(outlet("goods", kStoneLot)).named("mBuyBtn"));
    game.tap("mSureButton");
    game.settle();
    answerPrompts(game);
    ++tally.purchases;
    goHome(game);
}

void claimActivities(Driver& game, Tally& tally) {
    if (!dotLit(game, "Main_Notice_Activity")) return;
    enterFromHome(game, "mActivityButton");
    game.wait(2);  // Until every row is made.
    for (std::size_t row = 0; row < game.findAll("mIcon").size(); ++row) {
        game.tap(*game.findAll("mIcon").at(row));
        game.wait(1);
        // A gift that the player cannot have yet, such as one of a VIP level, only says so.
        std::vector<Handle<>> refused;
        for (int claims = 0; claims < kMostClaimsOnAPage; ++claims) {
            Node* claim = claimButton(refused);
            if (!claim) break;
            const Handle<> tapped(*claim);
            game.tap(*claim);
            game.wait(0.5);
            answerPrompts(game);
            if (tapped && isClaim(*tapped)) {
                refused.push_back(tapped);
            } else {
                ++tally.claims;
            }
        }
    }
    goHome(game);
}

void sendFriendEnergy(Driver& game, Tally& tally) {
    const GameConf& conf = gameData().gameconf;
    enterFromHome(game, "mMainFriend");
    game.untilShown("mFriendList");
    game.settle();
    const std::vector<FriendEntry> friends = use<FriendData>().FRIEND_TABLE;
    for (const FriendEntry& entry : friends) {
        const auto& data = use<FriendData>();
        const bool sends = !contains(data.FRIEND_SEND_GIFT_TBL, entry.uid) &&
                           std::ssize(data.FRIEND_SEND_GIFT_TBL) < conf.ENERGY_MAX_TIMES_PER_DAY;
        const bool takes = hasGift(entry) && data.FRIEND_GET_GIFT_COUNT.value_or(0) < conf.ENERGY_MAX_TIMES_PER_DAY &&
                           userData().energy + conf.ENERGY_ADD_PER_TIME_FRIEND <= conf.MAX_ENERGY_REAL + kGiftRoom;
        if (!sends && !takes) continue;
        Node* row = game.find(outlet("friend", entry.uid));
        if (!row) continue;
        game.tap(row->named("mRow"));
        game.untilShown("mFriendInfoCloseBtn");
        for (const auto& [wanted, button] : {std::pair{sends, "mFMLPopup1Btn1"}, {takes, "mFMLPopup1Btn2"}}) {
            if (!wanted || !game.canTap(button)) continue;
            game.tap(button);
            game.settle();
            closeNotice(game);
            (button == std::string_view("mFMLPopup1Btn1") ? tally.energySent : tally.energyTaken) += 1;
        }
        game.tap("mFriendInfoCloseBtn");
        game.settle();
    }
    goHome(game);
}

void buySmallestPack(Driver& game, Tally& tally) {
    enterFromHome(game, "mChargeButton");
    game.untilText(kSmallestPack);
    game.tap(buyButtonBeside(game.node("mSMLSMScrollLayer"), kSmallestPack));
    game.untilShown("mPayButton");
    game.tap("mPayButton");
    // The game says what came of the payment once the pay screen has gone.
    game.until([&game] { return !game.find("mPayButton") && game.canTap("alertButton1"); }, "the payment's answer");
    game.settle();
    while (game.canTap("alertButton1")) {
        game.tap("alertButton1");
        game.settle();
    }
    ++tally.packsBought;
    game.tap("mSMLDoneBtn");
    game.settle();
}

void readMail(Driver& game, Tally& tally) {
    enterFromHome(game, "main_mailButton");
    game.wait(kMailboxSeconds);  // It pops in, and then asks for its list.
    for (int mails = 0; mails < kMostMails; ++mails) {
        Node* row = unreadMail(game);
        if (!row) break;
        game.tap(*row);
        game.untilShown("mEDLTitle");
        ++tally.mailsRead;
        if (game.canTap("mEDLFetchBtn") && game.textOf("mEDLFetchBtn") == Util::getLan("Desc_Gift15")) {
            game.tap("mEDLFetchBtn");
            game.untilShown("continueText");
            game.tap("maskLayer");
            ++tally.attachmentsTaken;
        } else {
            game.tapAt(kBesidePanel);
        }
        game.settle();
        answerPrompts(game);
        game.wait(kListSeconds);
    }
    game.tap("mEMLCloseBtn");
    game.settle();
}

}  // namespace velmora::bot
