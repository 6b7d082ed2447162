#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/scene/progress_bar.h"
#include "host/scene/sprite.h"
#include "modules/recruit/explore_rules.h"

namespace velmora {

/// One undead on the field, as the device keeps it.
struct Drevok {
    Id id = 0;
    Id drevok = 0;
    int hp = 0;
    int hpMax = 0;
    EpochSeconds time = 0;
    /// Where it was placed; the sprite's position is the live one.
    Point pos;
    Handle<Sprite> DSprite;
    Handle<ProgressBar> hpBar;
    bool isStop = true;
    /// Shot dead or burning: no longer aimed at.
    bool dying = false;
    /// Who takes its place when its death ends, and the countdown of the reply that brought it.
    std::optional<DrevokEntry> replacement;
    std::optional<std::int64_t> replacementCountdown;
};

/// What the explore game keeps between visits: `use<ExploreGame>()`. The next state load empties the field.
struct ExploreGame {
    std::vector<Drevok> DrevokTbl;
    /// The one in the reticle, by id, since deaths reorder the table.
    std::optional<Id> CUR_DREVOK_ID;
    bool isGunSightZooming = false;
    Amount BulletCount = 0;
    std::optional<std::int64_t> BOSS_DIS_CT_COUNT_EL = kBossSeconds;
    bool BOSS_DIS_CT_VISIBLE_FLG_EL = false;
    int BOSS_SEC_COUNT_EL = 0;
    std::optional<BombReply> BOMB_CB_TBL;
    Point BOMB_POS_AFTER_JUMP;
    /// The master switch of the controls.
    bool EL_ALL_BTN_ENABLE_STATUE = true;
    /// The field of the last state load.
    std::vector<DrevokEntry> dummy_table;
    ReticleBounds bounds;

    Drevok* find(Id id);
    /// The first record in the table whose sprite is live and not dying, at the reticle.
    Drevok* aimTest(Point reticle);
};

/// Takes the reply of "search/info".
void initDrevokDataEL(const ExploreInfo& info);

}  // namespace velmora
