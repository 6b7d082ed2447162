/*
 * Turns an arena fight's log into JSON text and back, with each hero's attributes laid flat beside
 * its declared fields.
 */
#include "modules/battle/arena_log.h"

namespace velmora {

void HeroBattleEntry::readJson(const Json& json) {
    readFields(json, *this);
    for (const Attr attr : kAllAttrs) readInto(json[shortName(attr)], attributes[attr]);
}

Json HeroBattleEntry::writeJson() const {
    Json json = writeFields(*this);
    if (idAsText) json.set("HRID", Json::ofText(std::to_string(HRID)));
    for (const Attr attr : kAllAttrs) json.set(shortName(attr), Json::ofNumber(attributes[attr]));
    return json;
}

std::string battleLogText(const PvpBattleLog& log) { return encode(log).dump(); }

std::optional<PvpBattleLog> readBattleLog(std::string_view text) {
    // Text that does not parse goes on as an empty Json and is turned away by the test below.
    auto log = decode<PvpBattleLog>(Json::tryParse(text).value_or(Json()));
    // HEDST may be missing; BRST and both sides' heroes may not.
    if (log.MHOS.HBIF.empty() || log.EHOS.HBIF.empty() || !log.BRST) return std::nullopt;
    return log;
}

}  // namespace velmora
