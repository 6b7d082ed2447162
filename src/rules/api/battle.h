#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/api/home.h"
#include "rules/records.h"

namespace velmora {

struct StageMonster {
    Id id = 0;  // Of the monster's row.
    VELMORA_FIELDS(id)
};

/// One thing that winning the fight will pay, the stage's gold included. The gold for survivors comes on top.
struct StageDrop {
    Id id = 0;  // Numbers the drops of this fight.
    Id prop_id = 0;
    Amount amount = 0;
    VELMORA_FIELDS(id, prop_id, amount)
};

struct PveInitRequest {
    static constexpr std::string_view kPath = "pve/init";
    struct Reply {
        Amount energy = 0;  // Before the stage's cost.
        EpochSeconds server_time = 0;
        EpochSeconds energy_time = 0;
        std::vector<std::vector<StageMonster>> monster;  // By wave.
        std::vector<StageDrop> prop;
        VELMORA_FIELDS(energy, server_time, energy_time, monster, prop)
    };

    Id id = 0;
    VELMORA_FIELDS(id)
};

/// Ties the report of a win to the fight that "pve/init" handed out. The secret is the setting "pve_secret".
std::string stageDigest(const std::vector<std::vector<StageMonster>>& waves, const std::vector<StageDrop>& drops,
                        std::string_view secret);

/// What a won stage has brought.
struct CombatResult {
    std::vector<HeroChange> hero_info;  // Level and experience after the fight.
    Amount hero_exp = 0;                // Gained by each.
    PlayerExpGain user_info;
    RewardList prop_info;
    std::vector<HeroRecord> new_hero;
    std::optional<SceneRecord> new_scene;
    std::vector<PassRecord> pve_pass;  // The stages that have opened.
    std::optional<LimitBattleRecord> new_limit_pve;
    std::optional<Amount> cost_cash;
    VELMORA_FIELDS(hero_info, hero_exp, user_info, prop_info, new_hero, new_scene, pve_pass, new_limit_pve, cost_cash)
};

/// Reports the win of the fight that the last "pve/init" opened. Only now is its energy charged.
struct PveFinishRequest {
    static constexpr std::string_view kPath = "pve/finish";
    using Reply = CombatResult;

    int star = 0;
    int survivor = 0;
    std::string pvekey;
    std::optional<std::string> qid;  // One quest's id, or two with a comma between.
    std::string hero_kia_ids;        // Always empty.
    VELMORA_FIELDS(star, survivor, pvekey, qid, hero_kia_ids)
};

/// Reports the end of a score battle that was lost or left.
struct PveDefeatRequest {
    static constexpr std::string_view kPath = "pve/defeat";
    using Reply = EmptyReply;

    Amount score = 0;
    VELMORA_FIELDS(score)
};

/// Reports the arena fight that "arena/ready" paid for.
struct ArenaBattleRequest {
    static constexpr std::string_view kPath = "arena/battle";
    struct Reply {
        RewardList items;
        std::optional<Amount> score;  // Gained.
        Amount recruit_discount = 0;
        VELMORA_FIELDS(items, score, recruit_discount)
    };

    Id fuid = 0;
    std::string log;  // Empty when the player left the fight.
    bool win = false;
    std::optional<Id> qid;
    VELMORA_FIELDS(fuid, log, win, qid)
};

}  // namespace velmora
