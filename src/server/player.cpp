/*
 * Saves and loads a player as one JSON object, with the server's own fields at the top level
 * beside "record" and "items". Items travel apart from the record, each as a short array or a full
 * object, and the reader tells the two by shape. The tree writer and the text writer must agree on
 * this layout, since one reader serves both.
 */
#include "server/player.h"

#include <array>

namespace velmora::server {
namespace {

/// Items are most of a save, and most were never worn or improved. Those are kept as [id, prop_id, amount].
using PlainItem = std::array<std::int64_t, 3>;

// A field that is neither in the short form nor tested here would be lost on saving.
bool isPlain(const PropRecord& item) {
    return item.strengthen == 0 && item.experience == 0 && item.obj == 0 && item.refine.attr.empty() &&
           item.refine.tmp.empty();
}

Json writeItem(const PropRecord& item) {
    return isPlain(item) ? encode(PlainItem{item.id, item.prop_id, item.amount}) : encode(item);
}

void appendItem(const PropRecord& item, std::string& out) {
    if (isPlain(item)) return appendJsonText(PlainItem{item.id, item.prop_id, item.amount}, out);
    appendJsonText(item, out);
}

PropRecord readItem(const Json& json) {
    if (!json.isArray()) return decode<PropRecord>(json);
    const auto [id, propId, amount] = decode<PlainItem>(json);
    return {.id = id, .prop_id = propId, .amount = amount};
}

}  // namespace

void Player::readJson(const Json& json) {
    PlayerRecord::readJson(json["record"]);
    // Appends, so the record read above must bring no items; both writers empty its list.
    for (const Json& item : json["items"].items()) prop.push_back(std::make_shared<PropRecord>(readItem(item)));
    readFields(json, *this);
}

Json Player::writeJson() const {
    PlayerRecord record = *this;
    Json::Array items;
    for (const PropPtr& item : std::exchange(record.prop, {})) items.push_back(writeItem(*item));

    Json json = writeFields(*this);
    json.set("record", encode(record));
    json.set("items", Json::array(std::move(items)));
    return json;
}

/// As writeJson dumps it.
void Player::writeJsonText(std::string& out) const {
    appendFieldsText(*this, out);
    // Reopens the object by dropping its closing brace; a comma follows only if fields precede.
    out.pop_back();
    if (out.back() != '{') out += ',';
    PlayerRecord record = *this;
    record.prop.clear();
    out += R"("record":)";
    appendFieldsText(record, out);
    out += R"(,"items":[)";
    const char* separator = "";
    for (const PropPtr& item : prop) {
        out += std::exchange(separator, ",");
        appendItem(*item, out);
    }
    out += "]}";
}

}  // namespace velmora::server
