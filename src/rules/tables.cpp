#include "rules/tables.h"

#include "rules/constants.h"

namespace velmora {

void ValuePair::readJson(const Json& json) {
    if (json.items().size() < 2) return;
    readInto(json.items()[0], code);
    readInto(json.items()[1], value);
}

Json ValuePair::writeJson() const { return Json::array({encode(code), encode(value)}); }

bool PropConfig::isEquipment() const { return ptype == GoodsTypeConstants::PROP_TYPE_3; }

bool PropConfig::isFragment() const { return ptype == GoodsTypeConstants::PROP_TYPE_4; }

bool PropConfig::isBook() const { return ptype == GoodsTypeConstants::PROP_TYPE_11; }

Id SceneConfig::previousCity() const { return pid.value_or(id == kFirstCityId ? 0 : id - 1); }

}  // namespace velmora
