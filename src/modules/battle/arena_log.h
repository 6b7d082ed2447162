#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fields.h"
#include "rules/attributes.h"
#include "rules/squads.h"

namespace velmora {

/// One hero as it fought. Its attributes are written beside these fields, HP before any factor.
struct HeroBattleEntry {
    Id HRID = 0;
    int HRL = 1;
    std::string SKL;
    VELMORA_FIELDS(HRID, HRL, SKL)

    HeroAttrRecord attributes;
    /// The defender's ids are written as texts; either form is read.
    bool idAsText = false;

    void readJson(const Json& json);
    Json writeJson() const;
};

struct HeroShowEntry {
    Id id = 0;
    int quality = 1;
    int level = 1;
    int star = 1;
    VELMORA_FIELDS(id, quality, level, star)
};

struct PvpSideRecord {
    Id UID = 0;
    std::vector<HeroBattleEntry> HBIF;
    std::vector<HeroShowEntry> HOTM;
    VELMORA_FIELDS(UID, HBIF, HOTM)
};

/// All that it takes to play an arena fight again. The fields in M are the attacker's, those in E the defender's.
struct PvpBattleLog {
    PvpSideRecord MHOS;
    PvpSideRecord EHOS;
    // The `name` of each captain's row.
    std::string MICN;
    std::string EICN;
    std::vector<StationedHero> MHPS;
    std::vector<StationedHero> EHPS;
    // The engine's own records.
    std::optional<std::string> BRST;
    std::optional<std::string> HEDST;
    VELMORA_FIELDS(MHOS, EHOS, MICN, EICN, MHPS, EHPS, BRST, HEDST)
};

std::string battleLogText(const PvpBattleLog& log);
/// Nothing for a text that cannot be replayed.
std::optional<PvpBattleLog> readBattleLog(std::string_view text);

}  // namespace velmora
