/*
 * Builds the names, descriptions and image frame names that items are shown with. The members read
 * their row unchecked, relying on `staticData` being set, while propName looks it up and allows
 * for none.
 */
#include "data/prop_info.h"

#include "core/game_tables.h"
#include "core/util.h"

namespace velmora {

std::string PropInfo::name() const { return Util::getLan(staticData->name); }

std::string PropInfo::desc() const { return Util::getLan(staticData->desc); }

std::string PropInfo::icon() const { return propIconFrame(prop_id); }

// Quality 3 gives "Equip_quality3.png".
std::string PropInfo::qualityIcon() const { return "Equip_quality" + std::to_string(staticData->quality) + ".png"; }

std::string propIconFrame(Id propId) { return std::to_string(propId) + "_prop_icon.png"; }

std::string propName(Id propId) {
    const PropConfig* row = gameData().findProp(propId);
    return row ? Util::getLan(row->name) : "";
}

}  // namespace velmora
