/*
 * Stores texts in the device's key-value store, either under the plain key or under one prefixed
 * with the player's uid.
 */
#include "core/share_object.h"

#include "base/scope.h"
#include "core/user_data.h"
#include "host/native/key_value_store.h"

namespace velmora {
namespace {

// Uid 42 and key "Sound" give "42Sound", so userData() must already hold the right player when a
// text is saved or read.
std::string playersKey(std::string_view key) { return std::to_string(userData().uid).append(key); }

}  // namespace

void ShareObject::saveCache(std::string_view key, const std::string& value, bool skipCheck) {
    if (skipCheck || !value.empty()) use<KeyValueStore>().setString(key, value);
}

std::string ShareObject::getCache(std::string_view key) { return use<KeyValueStore>().getString(key); }

void saveCache(std::string_view key, const std::string& value, bool skipCheck) {
    ShareObject::saveCache(playersKey(key), value, skipCheck);
}

std::string getCache(std::string_view key) { return ShareObject::getCache(playersKey(key)); }

}  // namespace velmora
