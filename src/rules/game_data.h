#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/tables.h"

namespace velmora {

/// The design tables as "jsonconf.txt" lists them.
struct DesignTables {
    GameConf gameconf;
    std::vector<ExpConfig> exp;
    std::vector<UserExpConfig> userexp;
    std::vector<ConsumeConfig> consume;
    std::vector<HeroRankConfig> herorank;
    std::vector<HeroConfig> hero;
    std::vector<SkillConfig> skill;
    std::vector<MonsterConfig> monster;
    std::vector<PropConfig> prop;
    std::vector<EquipLevelUpConfig> equiplevelup;
    std::vector<SceneConfig> pvescene;
    std::vector<PassConfig> pvepass;
    std::vector<MallGoodsConfig> shopnew;
    std::vector<QuestConfig> quest;
    std::vector<GiftConfig> giftconf;
    std::vector<VipRow> vip;
    std::vector<VipGiftConfig> vipgift;
    std::vector<std::vector<VipRule>> vipfunction;  // By VIP level, from 1.
    std::vector<PropAmount> firstbuy;
    std::vector<DialogueConfig> dialogue;
    std::vector<BroadcastRow> broadcast;
    SurvivalConfig survival;
    VELMORA_FIELDS(gameconf, exp, userexp, consume, herorank, hero, skill, monster, prop, equiplevelup, pvescene,
                   pvepass, shopnew, quest, giftconf, vip, vipgift, vipfunction, firstbuy, dialogue, broadcast,
                   survival)
};

/// Rows of one table, which live as long as their GameData.
template <class Row>
using Rows = std::vector<const Row*>;

/// The design tables with their indexes. It never changes once made, so client and server threads may share one.
/// A `find` gives null for a missing row, a `require` throws an Error that names it, and a list is then empty.
/// Of two rows with one key the later wins.
class GameData : public DesignTables {
public:
    explicit GameData(DesignTables tables);
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    /// Throws an Error when the text is not a JSON object. While the tables of the same text are held, gives those.
    static std::shared_ptr<const GameData> load(std::string_view jsonText);
    /// The tables of the same text while they are held, without reading it; else null. Waits for a reading under way.
    static std::shared_ptr<const GameData> held(std::string_view jsonText);

    const HeroConfig* findHero(Id id) const;
    const SkillConfig* findSkill(Id id) const;
    const MonsterConfig* findMonster(Id id) const;
    const PropConfig* findProp(Id id) const;
    const SceneConfig* findScene(Id id) const;
    const PassConfig* findPass(Id id) const;
    const MallGoodsConfig* findMallGoods(Id id) const;
    const QuestConfig* findQuest(Id id) const;
    const DialogueConfig* findDialogue(Id id) const;
    const GiftConfig* findGift(int type, std::int64_t value) const;
    const ExpConfig* findExp(int level) const;
    const UserExpConfig* findUserExp(int level) const;
    const ConsumeConfig* findConsume(int count) const;
    const HeroRankConfig* findHeroRank(int star) const;
    const EquipLevelUpConfig* findEquipLevelUp(int level) const;
    const VipRow* findVip(int level) const;

    const HeroConfig& requireHero(Id id) const;
    const SkillConfig& requireSkill(Id id) const;
    const MonsterConfig& requireMonster(Id id) const;
    const PropConfig& requireProp(Id id) const;
    const SceneConfig& requireScene(Id id) const;
    const PassConfig& requirePass(Id id) const;
    const HeroRankConfig& requireHeroRank(int star) const;
    const VipRow& requireVip(int level) const;

    const Rows<PropConfig>& propsOfType(int ptype) const;
    /// In play order.
    const Rows<PassConfig>& passesOf(Id sceneId, int pveType) const;
    /// Sorted by `display`.
    const Rows<MallGoodsConfig>& mallTab(int marketType) const;
    const Rows<GiftConfig>& giftsOfType(int type) const;

private:
    template <class Row>
    using Index = std::unordered_map<Id, const Row*>;

    Index<HeroConfig> _heroes;
    Index<SkillConfig> _skills;
    Index<MonsterConfig> _monsters;
    Index<PropConfig> _props;
    Index<SceneConfig> _scenes;
    Index<PassConfig> _passes;
    Index<MallGoodsConfig> _mallGoods;
    Index<QuestConfig> _quests;
    Index<DialogueConfig> _dialogues;
    Index<ExpConfig> _heroLevels;
    Index<ConsumeConfig> _purchases;
    Index<HeroRankConfig> _stars;
    Index<EquipLevelUpConfig> _strengthenLevels;
    std::map<std::pair<int, std::int64_t>, const GiftConfig*> _gifts;
    std::map<int, Rows<PropConfig>> _propsByType;
    std::map<std::pair<Id, int>, Rows<PassConfig>> _passesByCity;
    std::map<int, Rows<MallGoodsConfig>> _mallTabs;
    std::map<int, Rows<GiftConfig>> _giftsByType;
};

}  // namespace velmora
