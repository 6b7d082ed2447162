/*
 * Hashes a fight's monsters and drops, joined as text, with the secret last.
 */
#include <fmt/core.h>

#include "base/crypto.h"
#include "rules/api/battle.h"

namespace velmora {

std::string stageDigest(const std::vector<std::vector<StageMonster>>& waves, const std::vector<StageDrop>& drops,
                        std::string_view secret) {
    std::string text;
    // Only the first wave counts, and front() needs one to exist.
    if (!waves.empty()) {
        for (const StageMonster& monster : waves.front()) text += std::to_string(monster.id);
    }
    // Id 1, prop_id 20 and amount 5 add "1205"; the order of drops matters.
    for (const StageDrop& drop : drops) text += fmt::format("{}{}{}", drop.id, drop.prop_id, drop.amount);
    return md5Hex(text.append(secret));
}

}  // namespace velmora
