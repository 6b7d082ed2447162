/*
 * Sends hero draws and books what they bring. requestDraw first makes sure that the player can
 * pay, then an accepted reply is checked, booked and handed to the screen, and heroes that the
 * screen does not take over join the roster directly. The checks throw before anything is changed,
 * so a damaged reply can be asked for again without its price or its quest count being booked
 * twice.
 */
#include "data/recruit_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/error.h"
#include "core/global_events.h"
#include "core/logger.h"
#include "core/routes/activities.h"
#include "core/routes/home.h"
#include "core/routes/popups.h"
#include "core/system_timer.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/activities/recruit_discount_model.h"
#include "data/game_config.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/rewards.h"
#include "data/task_data.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

// Like hasEnoughDiamonds, it tells the player about the lack itself, so a caller that gets false
// has nothing to add.
bool hasEnoughProp(Amount amount) {
    if (RecruitData::recruitCardsHeld() >= amount) return true;
    CommonNote(Util::getLan("NO_DRAW_LOTTERY_PROP"));
    return false;
}

bool hasEnoughDiamonds(Amount amount) {
    if (use<PlayerData>().cashIsEnough(amount)) return true;
    use<PopupRoutes>().DiamondNeedPopup();
    return false;
}

bool canPayFor(RaffleKind kind) {
    // The free draw is asked about first, so that a player without diamonds gets no popup while it
    // is ready.
    if (kind == RAFFLE_DIAM_SINGLE)
        return use<FreeDraw>().isReady() || hasEnoughDiamonds(RecruitData::paidSingleDrawPrice());
    // One card is enough for the draw of ten too: how many cards it used comes with the reply, as
    // fragment_num.
    return kind == RAFFLE_DIAM_MULTIP ? hasEnoughDiamonds(DIAM_CNT_TEN) : hasEnoughProp(1);
}

void bookCardDraws(Amount cards) {
    // Each card is one draw, so the same number leaves the warehouse and counts for the quest: 7
    // cards give -7 and +7.
    use<WareHouseData>().updateUserPropCountByCfgId(GameConfig::HERO_CARD_PROP_ID, -cards);
    UpdateTask(TASK_TYPE_SUMMON_HERO, cards);
}

/// Only these count for the activities.
void bookDiamondDraws(int draws, Amount price) {
    auto& player = use<PlayerData>();
    player.updateCash(-price);
    player.updateRecruitHeroTimes(draws);
    use<ActivityRoutes>().onRaffleHero(draws);
    CommonDiamondRefreshFuc();
    UpdateTask(TASK_TYPE_SUMMON_HERO, draws);
}

void bookSingleDiamondDraw(const DrawReply& reply) {
    // The price tells whether it was free: the countdown may have run out while the request was on its way.
    if (reply.cash > 0 && RecruitDiscountModel::getTotalDiscountTimes() > 0) use<PlayerData>().updateDiscountTimes(-1);
    // A negative time leaves the countdown as it is.
    if (reply.time >= 0) use<FreeDraw>().setSecondsLeft(reply.time);
    bookDiamondDraws(1, reply.cash);
}

void book(RaffleKind kind, const DrawReply& reply) {
    // CommonAddProp checks this as well, but only after the cards or the diamonds have been
    // booked. A throw there would come too late.
    requireKnownRewards(reply.prop);
    switch (kind) {
        case RAFFLE_GOLD_SINGLE: bookCardDraws(1); break;
        case RAFFLE_PROP_TEN: bookCardDraws(reply.fragment_num); break;
        case RAFFLE_DIAM_SINGLE: bookSingleDiamondDraw(reply); break;
        case RAFFLE_DIAM_MULTIP: bookDiamondDraws(kMultipleDraws, reply.cash); break;
    }
    CommonAddProp(reply.prop);
    // UpdateTask only changes the numbers, so the home screen has to be refreshed here.
    use<HomeRoutes>().RefreshMainLayerQuest();
}

bool brings(const DrawReply& reply, Id heroId) {
    return std::ranges::find(reply.hero, heroId, &HeroRecord::hero_id) != reply.hero.end();
}

/// Only a damaged reply shows nothing, brings a hero without a row, or shows a new hero of the tables that it does not
/// bring. It is asked for again, so that nothing that was really drawn is lost.
void requireSoundDraw(const DrawReply& reply) {
    if (reply.display.empty()) throw DamagedReply("a draw showed nothing");
    for (const HeroRecord& hero : reply.hero) {
        if (!HeroData::getHeroCfgById(hero.hero_id))
            throw MissingRow(fmt::format("a draw brought hero {}, whom the tables lack", hero.hero_id));
    }
    for (const DrawDisplayEntry& gift : reply.display) {
        // Compared with the roster as it was before the draw, so this must run before any hero of
        // the reply is enrolled. A hero already owned passes, because the reply need not bring him
        // again.
        const bool isNewHero =
            gift.ptype == HERO_GIFT_RAL && HeroData::getHeroCfgById(gift.id) && !use<HeroData>().getHeroById(gift.id);
        if (isNewHero && !brings(reply, gift.id))
            throw DamagedReply(fmt::format("a draw showed hero {} without him", gift.id));
    }
}

}  // namespace

bool RecruitData::isKnownHero(const HeroRecord& hero) {
    if (HeroData::getHeroCfgById(hero.hero_id)) return true;
    lwarn("a draw brought a hero that the tables lack", hero.hero_id);
    return false;
}

Amount RecruitData::recruitCardsHeld() { return use<WareHouseData>().getUserPropCount(GameConfig::HERO_CARD_PROP_ID); }

Amount RecruitData::paidSingleDrawPrice() { return singleDrawPrice(RecruitDiscountModel::getTotalDiscountTimes()); }

bool RecruitData::requestDraw(RaffleKind kind, Callback<const DrawReply&> show) {
    if (!canPayFor(kind)) return false;
    return sendAndApply(PackQuestRequest(DrawRequest{kind}, TASK_TYPE_SUMMON_HERO),
                        [kind, show = std::move(show)](const DrawReply& reply) {
                            // Soundness, booking, show: the screen gets a reply that is already
                            // paid for and credited, and nothing is booked from one that fails the
                            // check.
                            requireSoundDraw(reply);
                            book(kind, reply);
                            // A false result means that no screen will reveal the heroes, so they
                            // join now.
                            if (!show(reply)) enrolUnrevealed(reply.hero);
                        });
}

void RecruitData::enrolUnrevealed(const std::vector<HeroRecord>& heroes) {
    auto& roster = use<HeroData>();
    for (const HeroRecord& hero : heroes) {
        // The roster is asked again for each hero, so one who is listed twice joins once.
        if (roster.getHeroById(hero.hero_id) || !isKnownHero(hero)) continue;
        roster.updateHeroAttr(roster.addHero(hero));
        // Comes after the hero has joined, so that the quest for owned heroes counts him.
        use<TaskData>().updateMainLineByQType(TASK_TYPE_ML_OWN_HERO_COUNT);
    }
}

}  // namespace velmora
