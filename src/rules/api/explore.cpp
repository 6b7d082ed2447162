/*
 * Reads and writes a bomb's hero as one flat JSON object, with `medal` beside the base record's
 * fields.
 */
#include "rules/api/explore.h"

namespace velmora {

void BombHero::readJson(const Json& json) {
    HeroRecord::readJson(json);
    readFields(json, *this);
}

Json BombHero::writeJson() const {
    Json json = encode(static_cast<const HeroRecord&>(*this));
    // Set by hand, so a new member needs its own line here as well as a place in the field list.
    json.set("medal", encode(medal));
    return json;
}

}  // namespace velmora
