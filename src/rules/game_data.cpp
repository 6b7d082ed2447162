/*
 * Turns the decoded design tables into one read-only GameData with hash and ordered indexes, and
 * shares it among its users. `load` and `held` both take the `loading()` mutex and ask
 * `heldTables` for tables already made from the same text; only `load` goes on to parse. The
 * indexes store pointers into the table vectors, so rows must neither move nor change after
 * construction. Lookups go through `rowOf` for one row and `groupOf` for a list, and each
 * `require` wraps its `find` in `required`.
 */
#include "rules/game_data.h"

#include <fmt/format.h>

#include <mutex>

#include "base/error.h"
#include "rules/lists.h"

namespace velmora {
namespace {

// The index points into `rows` and copies nothing, so the vector has to stay where it is and keep
// its size. Assigning through `[]` makes a later row replace an earlier one with the same key.
template <class Row, class Key>
std::unordered_map<Id, const Row*> indexBy(const std::vector<Row>& rows, Key Row::*key) {
    std::unordered_map<Id, const Row*> index;
    index.reserve(rows.size());
    for (const Row& row : rows) index[row.*key] = &row;
    return index;
}

template <class Map>
typename Map::mapped_type rowOf(const Map& index, const typename Map::key_type& key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

// The empty list is static, one for each map type, so the reference stays valid after the call
// when the key is missing.
template <class Map>
const typename Map::mapped_type& groupOf(const Map& groups, const typename Map::key_type& key) {
    static const typename Map::mapped_type kNone;
    const auto found = groups.find(key);
    return found == groups.end() ? kNone : found->second;
}

template <class Row>
const Row& required(const Row* row, std::string_view table, Id key) {
    if (!row) throw MissingRow(fmt::format("the table {} has no row {}", table, key));
    return *row;
}

}  // namespace

// The base is built first, so the tables are already in their final place when the index
// initialisers take row addresses. Names such as `hero` here mean the members of the base, not the
// moved-from parameter.
GameData::GameData(DesignTables tables)
    : DesignTables(std::move(tables)),
      _heroes(indexBy(hero, &HeroConfig::id)),
      _skills(indexBy(skill, &SkillConfig::id)),
      _monsters(indexBy(monster, &MonsterConfig::id)),
      _props(indexBy(prop, &PropConfig::id)),
      _scenes(indexBy(pvescene, &SceneConfig::id)),
      _passes(indexBy(pvepass, &PassConfig::id)),
      _mallGoods(indexBy(shopnew, &MallGoodsConfig::id)),
      _quests(indexBy(quest, &QuestConfig::id)),
      _dialogues(indexBy(dialogue, &DialogueConfig::id)),
      _heroLevels(indexBy(exp, &ExpConfig::level)),
      _purchases(indexBy(consume, &ConsumeConfig::count)),
      _stars(indexBy(herorank, &HeroRankConfig::rank)),
      _strengthenLevels(indexBy(equiplevelup, &EquipLevelUpConfig::level)) {
    for (const auto& row : prop) _propsByType[row.ptype].push_back(&row);
    // Rows are appended in table order, so the play order of the passes is the order in which the
    // table lists them.
    for (const auto& row : pvepass) _passesByCity[{row.scene_id, row.pve_type}].push_back(&row);
    for (const auto& row : shopnew) _mallTabs[row.market_type].push_back(&row);
    // Runs after the tabs are filled. Goods with equal `display` keep their table order.
    for (auto& [tab, goods] : _mallTabs) std::ranges::stable_sort(goods, {}, &MallGoodsConfig::display);
    for (const auto& row : giftconf) {
        // For two gifts with the same type and value this index keeps the later one, while the
        // list by type below holds both.
        _gifts[{row.type, row.value}] = &row;
        _giftsByType[row.type].push_back(&row);
    }
}

namespace {

// The local server and its client read the same document, one after the other or at once: each is given the tables
// that the first made, for as long as someone holds them, since they never change. One that comes while another reads
// them waits for those. The text goes with them.
struct LoadedTables {
    // The text is copied because the caller's view may end before the tables do, and later calls
    // compare against it.
    LoadedTables(std::string_view text, DesignTables read) : text(text), tables(std::move(read)) {}
    const std::string text;
    const GameData tables;
};

std::mutex& loading() {
    static std::mutex lock;
    return lock;
}

// A weak pointer, so this memory alone does not keep the tables alive: once the last holder lets
// go, the next `load` parses again.
std::weak_ptr<const LoadedTables>& lastLoaded() {
    static std::weak_ptr<const LoadedTables> last;
    return last;
}

/// Under `loading()`.
std::shared_ptr<const GameData> heldTables(std::string_view jsonText) {
    // Locking the weak pointer takes a share in the tables, or gives null if they are gone, so
    // they cannot vanish during the comparison.
    const auto loaded = lastLoaded().lock();
    if (!loaded || loaded->text != jsonText) return nullptr;
    // The result points at the tables but shares ownership of the whole LoadedTables, so the text
    // lives as long as they do.
    return {loaded, &loaded->tables};
}

}  // namespace

std::shared_ptr<const GameData> GameData::load(std::string_view jsonText) {
    // Held through the parsing too: a second thread with the same text waits here and then finds
    // the finished tables instead of building its own.
    const std::scoped_lock hold(loading());
    if (auto tables = heldTables(jsonText)) return tables;
    const Json document = Json::parse(jsonText);
    if (!document.isObject()) throw Error("the design tables are not a JSON object");
    const auto loaded = std::make_shared<const LoadedTables>(jsonText, decode<DesignTables>(document));
    // Reached only on success, so a text that throws leaves the previous tables findable. Another
    // text takes their place here, but those who hold the old ones keep them.
    lastLoaded() = loaded;
    return {loaded, &loaded->tables};
}

std::shared_ptr<const GameData> GameData::held(std::string_view jsonText) {
    const std::scoped_lock hold(loading());
    return heldTables(jsonText);
}

const HeroConfig* GameData::findHero(Id id) const { return rowOf(_heroes, id); }
const SkillConfig* GameData::findSkill(Id id) const { return rowOf(_skills, id); }
const MonsterConfig* GameData::findMonster(Id id) const { return rowOf(_monsters, id); }
const PropConfig* GameData::findProp(Id id) const { return rowOf(_props, id); }
const SceneConfig* GameData::findScene(Id id) const { return rowOf(_scenes, id); }
const PassConfig* GameData::findPass(Id id) const { return rowOf(_passes, id); }
const MallGoodsConfig* GameData::findMallGoods(Id id) const { return rowOf(_mallGoods, id); }
const QuestConfig* GameData::findQuest(Id id) const { return rowOf(_quests, id); }
const DialogueConfig* GameData::findDialogue(Id id) const { return rowOf(_dialogues, id); }
const GiftConfig* GameData::findGift(int type, std::int64_t value) const { return rowOf(_gifts, {type, value}); }
const ExpConfig* GameData::findExp(int level) const { return rowOf(_heroLevels, level); }
// Read by position, not by index: level 1 is the first row, so the table must list its levels in
// order without gaps.
const UserExpConfig* GameData::findUserExp(int level) const { return atPosition(userexp, level); }
const ConsumeConfig* GameData::findConsume(int count) const { return rowOf(_purchases, count); }
const HeroRankConfig* GameData::findHeroRank(int star) const { return rowOf(_stars, star); }
const EquipLevelUpConfig* GameData::findEquipLevelUp(int level) const { return rowOf(_strengthenLevels, level); }
const VipRow* GameData::findVip(int level) const { return findBy(vip, &VipRow::vip, level); }

const HeroConfig& GameData::requireHero(Id id) const { return required(findHero(id), "hero", id); }
const SkillConfig& GameData::requireSkill(Id id) const { return required(findSkill(id), "skill", id); }
const MonsterConfig& GameData::requireMonster(Id id) const { return required(findMonster(id), "monster", id); }
const PropConfig& GameData::requireProp(Id id) const { return required(findProp(id), "prop", id); }
const SceneConfig& GameData::requireScene(Id id) const { return required(findScene(id), "pvescene", id); }
const PassConfig& GameData::requirePass(Id id) const { return required(findPass(id), "pvepass", id); }
const HeroRankConfig& GameData::requireHeroRank(int star) const {
    return required(findHeroRank(star), "herorank", star);
}
const VipRow& GameData::requireVip(int level) const { return required(findVip(level), "vip", level); }

const Rows<PropConfig>& GameData::propsOfType(int ptype) const { return groupOf(_propsByType, ptype); }
const Rows<PassConfig>& GameData::passesOf(Id sceneId, int pveType) const {
    return groupOf(_passesByCity, {sceneId, pveType});
}
const Rows<MallGoodsConfig>& GameData::mallTab(int marketType) const { return groupOf(_mallTabs, marketType); }
const Rows<GiftConfig>& GameData::giftsOfType(int type) const { return groupOf(_giftsByType, type); }

}  // namespace velmora
