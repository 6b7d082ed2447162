/*
 * Starts the battle engine with the shared tables, so GameTables must be set first, as
 * InitGameConf does.
 */
#include "app/battle_engine.h"

#include "battlefield/engine.h"
#include "core/game_tables.h"
#include "core/layers.h"

namespace velmora {

void startBattleEngine() {
    use<battlefield::BattleEngine>().start(use<GameTables>().shared(),
                                           {BATTLE_LAYER_TAG, EFFECT_LAYER_TAG, LOADING_BG_LAYER_TAG});
}

}  // namespace velmora
