/*
 * Lets a player's heroes grow in level, skills, quality and stars, and adds new ones. Most
 * handlers check the limits, take the price and change the record in place through the reference
 * that ownedHero returns. The steps depend on one another: hero level caps skill levels, bindItem
 * fills the slots that advance empties to raise quality, and quality opens skill slots. Notable
 * gains are announced.
 */
#include "server/game/heroes.h"

#include "rules/api/hero.h"
#include "rules/heroes.h"
#include "rules/skills.h"
#include "server/game/inventory.h"
#include "server/game/quests.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

// From this star up, every star gained is announced.
constexpr int kAnnouncedStar = 4;
/// Every third quality opens a skill, which is worth telling everyone.
constexpr int kAnnouncedQualityStep = 3;

TrainHeroRequest::Reply train(Call& call, const TrainHeroRequest& request) {
    // Amounts go by position: num[i] is for kExpPotionIds[i], so both lists must be the same
    // length.
    require(request.num.size() == kExpPotionIds.size(), ErrorCode::badRequest);
    HeroRecord& hero = ownedHero(call.player, request.hero_id);
    TrainHeroRequest::Reply reply;
    Amount gain = 0;
    for (std::size_t i = 0; i < kExpPotionIds.size(); ++i) {
        if (request.num[i] == 0) continue;
        spend(call.player, kExpPotionIds[i], request.num[i]);
        gain += request.num[i] * call.tables.requireProp(kExpPotionIds[i]).value;
        reply.use.push_back({kExpPotionIds[i], request.num[i]});
    }
    // A request of nothing but zeros ends here.
    require(gain > 0, ErrorCode::badRequest);

    // Kept to see whether the experience had any effect. Either value may show it: going from
    // level 10 with 90 exp to level 11 with 5 lowers exp but is still progress.
    const HeroRecord before = hero;
    gainHeroExp(call.tables, hero, gain, call.player.level);
    require(hero.level > before.level || hero.exp > before.exp, ErrorCode::heroAtPlayerLevel);
    reply.expinfo.push_back({.hero_id = hero.hero_id, .level = hero.level, .exp = hero.exp});
    return reply;
}

BuySkillPointRequest::Reply buySkillPoint(Call& call, const BuySkillPointRequest&) {
    Player& player = call.player;
    // Priced by the points bought so far, so it is read before the counter goes up.
    const Amount price = call.nextPrices(player.limit.buy_skill).talent_point;
    spend(player, CurrencyTypeConstants::DIAMOND, price);
    return {.buy_skill = ++player.limit.buy_skill, .cash = price, .point = ++player.skill_point};
}

RaiseSkillRequest::Reply raiseSkill(Call& call, const RaiseSkillRequest& request) {
    HeroRecord& hero = ownedHero(call.player, request.hero_id);
    // A reference into the hero's record, so raising it below changes the hero itself.
    int& level = found(atPosition(hero.skill_level, request.id), ErrorCode::skillLocked);
    require(isSkillSlotOpen(request.id, hero.quality), ErrorCode::skillLocked);
    const std::optional<Amount> price = skillRaiseCost(call.tables, request.id, level);
    require(price && level < kMaxSkillLevel, ErrorCode::atMaximum);
    // A hero at level 20 can have a skill raised from 19 to 20 but no further.
    require(level < hero.level, ErrorCode::heroLevelTooLow);
    require(call.player.skill_point > 0, ErrorCode::noSkillPoints);
    spend(call.player, CurrencyTypeConstants::GOLD, *price);
    --call.player.skill_point;
    ++level;
    countQuest(call, TASK_TYPE_UPGRADE_SKILL);
    return {*price};
}

UnlockSkillRequest::Reply unlockSkill(Call& call, const UnlockSkillRequest& request) {
    HeroRecord& hero = ownedHero(call.player, request.hero_id);
    // The list of levels reaches this slot only once the skill is unlocked, so its length tells
    // whether that has happened.
    require(std::ssize(hero.skill_level) < kOrangeSkillSlot, ErrorCode::skillUnlocked);
    const Id* skillId = atPosition(call.tables.requireHero(hero.hero_id).skill_id, kOrangeSkillSlot);
    require(skillId && isSkillSlotOpen(kOrangeSkillSlot, hero.quality), ErrorCode::skillLocked);
    const Id piece = call.tables.requireSkill(*skillId).cost_item;
    spend(call.player, piece, kOrangeSkillPieces);
    // Existing levels stay; the entries added start at level 1.
    hero.skill_level.resize(kOrangeSkillSlot, 1);
    return {hero.hero_id, hero.skill_level, {piece, -kOrangeSkillPieces}};
}

EmptyReply bindItem(Call& call, const BindItemRequest& request) {
    HeroRecord& hero = ownedHero(call.player, request.hero_id);
    const Id propId = ownedItem(call.player, request.id).prop_id;
    // The slot and the hero's present quality decide which item fits; the request's id only names
    // one the player owns.
    require(propId == advanceItem(call.tables.requireHero(hero.hero_id), hero.quality, request.pos),
            ErrorCode::wrongItem);
    require(!isSlotFilled(hero, request.pos), ErrorCode::slotFilled);
    require(hero.level >= call.tables.requireProp(propId).use_level, ErrorCode::heroLevelTooLow);
    spend(call.player, propId, 1);
    hero.items.push_back({request.pos, propId});
    return {};
}

AdvanceHeroRequest::Reply advance(Call& call, const AdvanceHeroRequest& request) {
    HeroRecord& hero = ownedHero(call.player, request.hero_id);
    // Quality counts from 0 and has an entry each in attr: with five entries, 4 is the highest.
    require(hero.quality + 1 < std::ssize(call.tables.requireHero(hero.hero_id).attr), ErrorCode::atMaximum);
    require(std::ssize(hero.items) == kAdvanceSlots, ErrorCode::slotsEmpty);
    // The bound items are used up, and the empty slots can take those of the next quality.
    hero.items.clear();
    // Going from quality 2 to 3 is announced, from 3 to 4 is not.
    if (++hero.quality % kAnnouncedQualityStep == 0) {
        call.announce({.p = TCP_EVENT_ANC_HEROUPGRADE, .hero_id = hero.hero_id, .quality = hero.quality});
    }
    return {hero.hero_id, hero.quality};
}

void payCards(Player& player, const HeroConfig& row, const CardPrice& price) {
    spend(player, row.material, price.cards);
    spend(player, CurrencyTypeConstants::GOLD, price.gold);
}

UnlockHeroRequest::Reply unlock(Call& call, const UnlockHeroRequest& request) {
    const HeroConfig& row = found(call.tables.findHero(request.hero_id), ErrorCode::noSuchHero);
    const HeroPtr hero = addHero(call.player, row);
    payCards(call.player, row, unlockPrice(call.tables, row));
    if (isRare(row)) call.announce({.p = TCP_EVENT_ANC_GETNEWHERO, .hero_id = row.id});
    return {*hero, row.material};
}

StarUpRequest::Reply starUp(Call& call, const StarUpRequest& request) {
    HeroRecord& hero = ownedHero(call.player, request.hero_id);
    const HeroConfig& row = call.tables.requireHero(hero.hero_id);
    require(hero.star < maxStar(row), ErrorCode::atMaximum);
    // Priced by the star held now, before it rises.
    payCards(call.player, row, starUpPrice(call.tables, hero.star));
    if (++hero.star >= kAnnouncedStar) {
        call.announce({.p = TCP_EVENT_ANC_HEROSTARUP, .hero_id = hero.hero_id, .star = hero.star});
    }
    return {hero.hero_id, hero.star, row.material};
}

EmptyReply setCaptain(Call& call, const SetCaptainRequest& request) {
    // Going through ownedHero makes sure that the captain is a hero the player has.
    call.player.captain = ownedHero(call.player, request.hid).hero_id;
    return {};
}

}  // namespace

void addHeroRoutes(Routes& routes) {
    routes.add(train);
    routes.add(buySkillPoint);
    routes.add(raiseSkill);
    routes.add(unlockSkill);
    routes.add(bindItem);
    routes.add(advance);
    routes.add(unlock);
    routes.add(starUp);
    routes.add(setCaptain);
}

}  // namespace velmora::server
