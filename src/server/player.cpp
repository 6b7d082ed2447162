#include "server/player.h"

namespace velmora::server {

void Player::readJson(const Json& json) {
    PlayerRecord::readJson(json["record"]);
    readFields(json, *this);
}

Json Player::writeJson() const {
    Json json = writeFields(*this);
    json.set("record", PlayerRecord::writeJson());
    return json;
}

}  // namespace velmora::server
