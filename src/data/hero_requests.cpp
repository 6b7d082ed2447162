// The requests that change heroes.

#include "core/routes/popups.h"
#include "core/server_time.h"
#include "core/toast.h"
#include "core/util.h"
#include "data/attr_text.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/static_data.h"
#include "data/ware_house_data.h"

namespace velmora {
namespace {

bool hasGoldOrOffersIt(Amount gold) {
    if (use<PlayerData>().getGold() >= gold) return true;
    use<PopupRoutes>().GoldNeedPopup();
    return false;
}

// The amounts are counts used up, hence the minus sign: an entry of 3 lowers the stock by 3.
void consume(const std::vector<PropAmount>& used) {
    for (const auto& [propId, amount] : used) use<WareHouseData>().updateUserPropCountByCfgId(propId, -amount);
}

void payCardsAndGold(Id cardId, Amount cards, Amount gold) {
    use<WareHouseData>().updateUserPropCountByCfgId(cardId, -cards);
    use<PlayerData>().updateGold(-gold);
}

// Prices are looked up by the number of the purchase, so after two purchases this asks for row 3.
// Callers stop when the result is null.
const ConsumeConfig* nextSkillPointPrice() {
    return ConsumeData::getCfgDataOrTip(use<PlayerData>().getBuySkillCount() + 1);
}

void onSkillPointConfirmed() {
    // Looked up again instead of being carried over from the dialog, so the cash check uses the
    // purchase count at the moment of confirming.
    const ConsumeConfig* price = nextSkillPointPrice();
    if (!price) return;
    if (use<PlayerData>().cashIsEnough(price->talent_point)) {
        use<HeroData>().requestBuySkillPoint();
    } else {
        use<PopupRoutes>().DiamondNeedPopup();
    }
}

// Leaves out the squad bonus, so a comparison of two stars is not mixed with the hero's position.
// The figures come from the stored attributes, which must be renewed between a "before" and an
// "after" call.
HeroAtStar starFigures(const HeroRecord& hero) {
    return {getHeroAttrByHeroIDWithoutSquadInfo_1(hero.hero_id).value_or(HeroAttrRecord{}),
            HeroData::getHeroIncrs(hero)};
}

}  // namespace

bool HeroData::requestTrain(Id heroId, const std::array<Amount, 3>& potions, Callback<bool> done) {
    const TrainHeroRequest request{heroId, {potions.begin(), potions.end()}};
    // done runs on success and on refusal alike, and after a success it runs once the potions and
    // heroes are up to date.
    return sendRequestToServerPost(request, [this, heroId, done = std::move(done)](const auto& reply) {
        if (reply.ok()) requestTrainCallback(heroId, reply.data);
        done(reply.ok());
    });
}

void HeroData::requestTrainCallback(Id heroId, const TrainHeroRequest::Reply& reply) {
    consume(reply.use);
    // Entries are applied in order, and comparing addresses picks out the last one, which alone
    // renews attributes and sends hero_changed. With three entries the first two are applied
    // silently. An empty list never reaches back().
    for (const HeroChange& change : reply.expinfo) updateHero(change, nullptr, &change == &reply.expinfo.back());
    send(train_successful, heroId);
}

// Only opens the dialog; the cash check and the request wait for onSkillPointConfirmed.
void HeroData::buySkillPoint() {
    if (const ConsumeConfig* price = nextSkillPointPrice()) {
        use<PopupRoutes>().askToBuySkillPoint(use<PlayerData>().getBuySkillCount(), price->talent_point,
                                              onSkillPointConfirmed);
    }
}

bool HeroData::requestBuySkillPoint() {
    return sendAndApply(BuySkillPointRequest{}, [](const auto& reply) {
        auto& player = use<PlayerData>();
        // Fields absent from the reply leave the player's values alone. The purchase count and the
        // points are new totals, while cash is the amount spent and is therefore subtracted.
        if (reply.buy_skill) player.setBuySkillCount(*reply.buy_skill);
        if (reply.cash) player.updateCash(-*reply.cash);
        if (reply.point) player.setSkillPoint(*reply.point);
        CommonNote(Util::getLan("EL_BUY_SUC"));
    });
}

// skillLevel is the level before the raise; the callback stores one more, so a skill at 4 is
// passed as 4 and becomes 5.
bool HeroData::requestAddSkillPoint(Id heroId, int index, int skillLevel) {
    return sendAndApply(
        PackQuestRequest(RaiseSkillRequest{heroId, index}, TASK_TYPE_UPGRADE_SKILL),
        [=, this](const auto& reply) { requestAddSkillPointCallback(heroId, index, skillLevel, reply.gold); });
}

void HeroData::requestAddSkillPointCallback(Id heroId, int index, int skillLevel, Amount gold) {
    CommonNote(Util::getLan("HERO_SKILL_UPGRADE_SUCCESSFUL"));
    updateHeroSkillLevel(heroId, index, skillLevel + 1);
    // updateHeroSkillLevel leaves the attributes alone, so they are renewed here, once the new
    // level is in place.
    updateHeroAttrById(heroId);
    auto& player = use<PlayerData>();
    player.updateGold(-gold);
    // No period runs while the points are full: the next one starts with this spending.
    if (player.skillPointIsFull()) player.setSkillTime(use<ServerTime>().now());
    // Has to follow the check for full points above, which would no longer hold once a point was
    // taken.
    player.setSkillPoint(player.getSkillPoint() - 1);
    UpdateTask(TASK_TYPE_UPGRADE_SKILL);
}

bool HeroData::requestCompose(Id propId, const HeroPtr& uHero) {
    // Materials are checked before gold, because canComp ignores gold; a player short of both
    // hears about the materials only.
    if (!canComp(propId)) {
        CommonNote(Util::getLan("Equip_Note_MaterialNeed"), NoteType::unique);
        return false;
    }
    return hasGoldOrOffersIt(gameData().requireProp(propId).compose_gold) &&
           sendAndApply(ComposeRequest{propId},
                        [this, uHero](const auto& reply) { requestComposeCallback(uHero, reply); });
}

bool HeroData::requestQuickCompose(Id propId, const HeroPtr& uHero) {
    // Passing true lets the check itself show the shortage of materials or gold.
    return canQuickComp(propId, true).possible &&
           sendAndApply(QuickComposeRequest{propId},
                        [this, uHero](const auto& reply) { requestComposeCallback(uHero, reply); });
}

void HeroData::requestComposeCallback(const HeroPtr& uHero, const ComposeReply& reply) {
    use<WareHouseData>().updateUserProps_v1(reply.get_goods);
    use<PlayerData>().updateUse(reply.use);
    consume(reply.use_goods);
    // Sent after the stock has gained the product and lost the materials, so listeners see the
    // final counts.
    send(compose_success, uHero);
    CommonNote(Util::getLan("HERO_COMP_SUCCESSFULL"));
}

// uHero must not be null. The request names the owned piece by prop.id, while the slot records
// prop.prop_id, the id of its row. Both are copied into the callback, because prop is only a
// reference and may be gone when the reply comes.
bool HeroData::requestBindEquip(const HeroPtr& uHero, int pos, const PropInfo& prop) {
    const BindItemRequest request{uHero->hero_id, pos, prop.id};
    return sendRequestToServerPost(request, [this, uHero, request, propId = prop.prop_id](const RawReply& reply) {
        if (reply.ok()) {
            addEquipBind(*uHero, request.pos, propId);
            use<WareHouseData>().updateUserPropCountById(request.id, -1);
            attrTip(propId);
            // Follows addEquipBind, so the new item is already in the hero's record when the
            // attributes are worked out.
            updateHeroAttrById(request.hero_id);
        }
        send(equip_back, {reply.ok(), uHero, request.pos});
    });
}

void HeroData::attrTip(Id propId) {
    const PropConfig* row = gameData().findProp(propId);
    if (!row) return;
    for (std::size_t i = 0; i < row->equipment_value.size(); ++i) {
        const auto [code, value] = row->equipment_value[i];
        // A skipped entry still advances i, so entries 0 and 2 keep their own delays and are not
        // moved closer together.
        if (code == 0) continue;
        CommonNote(attrName(code) + " +" + numberText(value), NoteType::rise, {.delay = attrNoteDelay(i)});
    }
}

bool HeroData::requestUpgrade(const HeroPtr& hero) {
    // canUpgrade also refuses a null hero, so hero can be dereferenced below.
    if (!canUpgrade(hero)) {
        CommonNote(Util::getLan("HERO_UN_UPGRADE_TIP"));
        return false;
    }
    return sendAndApply(AdvanceHeroRequest{hero->hero_id},
                        [this, hero](const auto& reply) { requestUpgradeCallback(hero, reply); });
}

void HeroData::requestUpgradeCallback(const HeroPtr& hero, const AdvanceHeroRequest::Reply& reply) {
    // Read from the stored attributes, so it has to come before updateHeroAttrById replaces them.
    // The slots are emptied because advance items are chosen by quality, and the new quality asks
    // for its own set.
    const double before = getFightingValById(reply.hero_id);
    hero->items.clear();
    updateHeroQuality(*hero, reply.quality);
    updateHeroAttrById(reply.hero_id);
    const double after = getFightingValById(reply.hero_id);
    send(upgrade_successfull, hero);
    use<HeroRoutes>().HeroUpgradeAdvLayerEntry(hero, before, after);
}

// needGold and upgradeNeed are the caller's figures and are deducted as given once the server
// agrees; the reply only names which card to take.
bool HeroData::requestUnlockHero(Id heroId, Amount needGold, Amount upgradeNeed) {
    if (!hasGoldOrOffersIt(needGold)) return false;
    return sendAndApply(UnlockHeroRequest{heroId}, [=, this](const auto& reply) {
        const HeroPtr hero = addHero(reply.hero);
        // addHero works out no attributes, so this must run before unlock_successful tells
        // listeners about the hero.
        updateHeroAttr(hero);
        payCardsAndGold(reply.prop_id, upgradeNeed, needGold);
        send(unlock_successful, hero);
    });
}

bool HeroData::requestUpgradeStar(Id heroId, Amount needGold, Amount upgradeNeed) {
    if (!hasGoldOrOffersIt(needGold)) return false;
    return sendAndApply(StarUpRequest{heroId},
                        [=, this](const auto& reply) { requestUpgradeStarCallback(reply, needGold, upgradeNeed); });
}

void HeroData::requestUpgradeStarCallback(const StarUpRequest::Reply& reply, Amount needGold, Amount upgradeNeed) {
    const HeroPtr hero = getHeroById(reply.hero_id);
    if (!hero) return;
    const HeroAtStar before = starFigures(*hero);
    // Announcing is left on, which renews the stored attributes; otherwise the second starFigures
    // call would repeat the old ones.
    updateHero({.star = reply.star}, hero);
    const HeroAtStar after = starFigures(*hero);
    payCardsAndGold(reply.prop_id, upgradeNeed, needGold);
    send(upgrade_star_successful, hero);
    use<HeroRoutes>().HeroUpgradeStarLayerEntry(hero, before, after);
}

bool HeroData::requestOpenSkill(Id heroId, Callback<bool> done) {
    return sendRequestToServerPost(UnlockSkillRequest{heroId}, [this, done = std::move(done)](const auto& reply) {
        if (reply.ok()) {
            use<WareHouseData>().updateUserPropCountByCfgId(reply.data.cost_item.prop_id, reply.data.cost_item.num);
            // The hero is found by its id, and the reply's list replaces all of its skill levels,
            // not just the opened one.
            updateHero({.hero_id = reply.data.hero_id, .skill_level = reply.data.skill_level});
        }
        done(reply.ok());
    });
}

}  // namespace velmora
