/*
 * Holds the JSON conversions that VELMORA_FIELDS does not generate, and small questions asked of
 * item and city rows.
 */
#include "rules/tables.h"

#include "rules/constants.h"

namespace velmora {

void ValuePair::readJson(const Json& json) {
    // A shorter array leaves both members as they were; entries past the second are ignored.
    if (json.items().size() < 2) return;
    readInto(json.items()[0], code);
    readInto(json.items()[1], value);
}

Json ValuePair::writeJson() const { return Json::array({encode(code), encode(value)}); }

void GiftConfig::readJson(const Json& json) {
    readInto(json["type"], type);
    readInto(json["value"], value);
    readInto(json["price"], price);
    const Json& rewards = json["prop"];
    // The first element decides the shape for the whole list. An empty list counts as flat and is
    // read into `prop`.
    const bool listOfLists = !rewards.items().empty() && rewards.items().front().isArray();
    listOfLists ? readInto(rewards, gifts) : readInto(rewards, prop);
}

Json GiftConfig::writeJson() const {
    Json::Members members{{"type", encode(type)}, {"value", encode(value)}};
    // Both shapes go out under the one key that readJson inspects; `gifts` wins when it has
    // entries.
    members.emplace_back("prop", gifts.empty() ? encode(prop) : encode(gifts));
    if (price != 0) members.emplace_back("price", encode(price));
    return Json::object(std::move(members));
}

bool PropConfig::isEquipment() const { return ptype == GoodsTypeConstants::PROP_TYPE_3; }

bool PropConfig::isFragment() const { return ptype == GoodsTypeConstants::PROP_TYPE_4; }

bool PropConfig::isBook() const { return ptype == GoodsTypeConstants::PROP_TYPE_11; }

// An explicit `pid` wins, even for the first city; without one, the chain follows consecutive ids.
Id SceneConfig::previousCity() const { return pid.value_or(id == kFirstCityId ? 0 : id - 1); }

}  // namespace velmora
