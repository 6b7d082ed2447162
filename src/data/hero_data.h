#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game_tables.h"
#include "core/observer.h"
#include "core/routes/hero.h"
#include "data/callback.h"
#include "data/prop_info.h"
#include "rules/api/hero.h"
#include "rules/api/prop.h"
#include "rules/attributes.h"
#include "rules/composing.h"

namespace velmora {

/// Either may be null.
struct HeroInfo {
    HeroPtr hero;
    const HeroConfig* heroCfg = nullptr;
};

struct HeroSkillEntry {
    int level = 0;
    const SkillConfig* skillCfg = nullptr;
    const HeroConfig* heroCfg = nullptr;
    HeroPtr hero;  // Null for a hero who is not owned.
};

/// The player's heroes: their attributes, what can be done with them, and the requests that change them.
class HeroData : public Observer {
public:
    struct SkillLevelChange {
        Id hero_id;
        int index;
        int skillLevel;
    };
    struct BindResult {
        bool result;
        HeroPtr hero;
        int pos;
    };
    struct QuickCompose {
        bool possible = false;
        Amount gold = 0;
    };

    static constexpr Event<HeroPtr> hero_attr_changed{"hero_attr_changed"};
    static constexpr Event<HeroPtr> hero_changed{"hero_changed"};
    static constexpr Event<SkillLevelChange> hero_skill_level_changed{"hero_skill_level_changed"};
    /// Carries the hero's id.
    static constexpr Event<Id> train_successful{"train_successful"};
    /// Carries the hero that the caller named, which may be null.
    static constexpr Event<HeroPtr> compose_success{"compose_success"};
    /// Also sent after a refusal.
    static constexpr Event<BindResult> equip_back{"equip_back"};
    static constexpr Event<HeroPtr> upgrade_successfull{"upgrade_successfull"};
    static constexpr Event<HeroPtr> unlock_successful{"unlock_successful"};
    static constexpr Event<HeroPtr> upgrade_star_successful{"upgrade_star_successful"};

    /// Has `canQuickComp` tell what composing would cost.
    bool QUICK_COMPOSE_DEBUG = false;

    // The hero table.
    static const HeroConfig* getHeroCfgById(Id id) { return gameData().findHero(id); }
    /// Every row; `sort` reorders this very list.
    Rows<HeroConfig>& getHerosCfg();
    static Rows<SkillConfig> getSkills(Id id);
    static int getHeroMaxStar(Id id);
    static bool isRareHero(Id id);

    // Owned heroes.
    const std::vector<HeroPtr>& getHeros() const;
    /// Neither computes attributes nor sends an event.
    HeroPtr addHero(HeroRecord hero);
    void addHeros(const std::vector<HeroRecord>& heroes);
    HeroPtr getHeroById(Id id) const;
    HeroInfo getHeroInfo(Id id) const { return getHeroInfo(getHeroById(id)); }
    static HeroInfo getHeroInfo(const HeroPtr& hero);
    std::vector<HeroPtr> getUnStationedHeros(int type) const;
    /// With at least that many stars.
    std::vector<HeroPtr> getHerosByStar(int star) const;

    /// A hero who is not owned has every skill at level 1.
    std::vector<HeroSkillEntry> getHeroSkills(Id id) const;
    /// A closed skill has level 0; empty for a hero who is not owned.
    std::vector<HeroSkillEntry> getBattleHeroSkills(Id id) const;
    /// The skill that the hero's present quality has just opened.
    std::optional<Id> getNewOpenedSkill(Id id) const;

    // Attributes. The stored ones include the bonus of the hero's position in the campaign squad.
    void initHeroAttr();
    void updateHeroAttr(const HeroPtr& hero);
    void updateHeroAttrById(Id id) { updateHeroAttr(getHeroById(id)); }
    const HeroAttrTable& CUR_USER_HERO_ATTR_TBL() const { return _attrs; }
    /// The stored attributes with `atk_range`, `speed` and `fight_val`.
    std::optional<HeroAttrRecord> getHeroAttri(Id id) const;
    /// The same, worked out afresh for any hero in any campaign squad.
    static HeroAttrRecord getHeroAttri1(const HeroRecord& hero, const SquadList& squads);
    static double getFightingVal(const HeroAttrRecord& attrs) { return attrFightValue(attrs); }
    static double getSkillFightingVal(const HeroRecord& hero);
    double getFightingValById(Id id) const;
    static HeroGrowth getHeroIncrs(const HeroRecord& hero);
    void printAttr(Id id) const;

    /// Changes `hero`, or the owned hero that the change names. With `announce` its attributes are renewed too.
    void updateHero(const HeroChange& change, HeroPtr hero = nullptr, bool announce = true);
    // These two leave the attributes to the caller.
    void updateHeroSkillLevel(Id heroId, int index, int skillLevel);
    static void updateHeroQuality(HeroRecord& hero, int quality) { hero.quality = quality; }

    // Advance slots and composing.
    static bool equiped(const HeroPtr& hero, int slot);
    static void addEquipBind(HeroRecord& hero, int slot, Id propId);
    static bool canUpgrade(const HeroPtr& hero);
    /// An optimistic answer that ignores gold.
    static bool canComp(Id propId);
    static ComposeScratch simulateComposeIsOK(Id propId);
    /// Whether several levels of composing would make it; never when its direct materials are there.
    static QuickCompose canQuickComp(Id propId, bool showMsg = false);
    static std::string getHeroEquipAttrDesc(Id propId);
    /// Stationed heroes first, then the other owned ones, then the rest.
    Rows<HeroConfig>& sort(Rows<HeroConfig>& rows) const;

    // Red dots. All but unlocking and stars show only for a hero who stands in a squad.
    bool hasRedNotice() const;
    bool hasRed(const HeroConfig& row) const;
    bool canUnlockOrUpgradeStar(const HeroConfig& row) const;
    bool canSkillUpgrade(const HeroConfig& row) const;
    /// The training page never shows a dot.
    static bool canTrain(const HeroConfig&) { return false; }
    bool canEquipOrComp(const HeroConfig& row) const;

    // Requests. Each says whether it went out; a failed local check has told the player why.
    /// `potions` are the counts of low, middle and high potions. `done` learns whether the server agreed.
    bool requestTrain(Id heroId, const std::array<Amount, 3>& potions, Callback<bool> done = {});
    /// Asks the player first.
    void buySkillPoint();
    bool requestBuySkillPoint();
    bool requestAddSkillPoint(Id heroId, int index, int skillLevel);
    bool requestCompose(Id propId, const HeroPtr& uHero = nullptr);
    bool requestQuickCompose(Id propId, const HeroPtr& uHero = nullptr);
    bool requestBindEquip(const HeroPtr& uHero, int pos, const PropInfo& prop);
    bool requestUpgrade(const HeroPtr& hero);
    bool requestUnlockHero(Id heroId, Amount needGold, Amount upgradeNeed);
    bool requestUpgradeStar(Id heroId, Amount needGold, Amount upgradeNeed);
    bool requestOpenSkill(Id heroId, Callback<bool> done = {});
    /// Floats the attributes of an advance item, one after another.
    static void attrTip(Id propId);

private:
    HeroPtr stationedHero(const HeroConfig& row) const;
    void requestTrainCallback(Id heroId, const TrainHeroRequest::Reply& reply);
    void requestAddSkillPointCallback(Id heroId, int index, int skillLevel, Amount gold);
    void requestComposeCallback(const HeroPtr& uHero, const ComposeReply& reply);
    void requestUpgradeCallback(const HeroPtr& hero, const AdvanceHeroRequest::Reply& reply);
    void requestUpgradeStarCallback(const StarUpRequest::Reply& reply, Amount needGold, Amount upgradeNeed);

    Rows<HeroConfig> _herosCfg;
    HeroAttrTable _attrs;
};

std::optional<HeroAttrRecord> getHeroAttrByHeroIDWithSquadInfo(Id heroId);
/// The four main attributes less what the hero's campaign position adds; the others as they are stored.
std::optional<HeroAttrRecord> getHeroAttrByHeroIDWithoutSquadInfo_1(Id heroId);

}  // namespace velmora
