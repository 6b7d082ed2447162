/*
 * Compares the player's level with a required one; reaching it exactly is enough, and just a
 * failed check can show a toast.
 */
#include "data/game_config.h"

#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"

namespace velmora {

bool GameConfig::isOpened(int level, bool showTip) {
    if (userData().level >= level) return true;
    if (showTip) CommonNote(Util::getLan("SQUAD_OPENED_LIMIT", level));
    return false;
}

}  // namespace velmora
