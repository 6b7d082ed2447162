#include "core/share_object.h"

#include "base/scope.h"
#include "host/native/key_value_store.h"

namespace velmora::ShareObject {

void saveCache(std::string_view key, const std::string& value, bool skipCheck) {
    if (skipCheck || !value.empty()) use<KeyValueStore>().setString(key, value);
}

std::string getCache(std::string_view key) { return use<KeyValueStore>().getString(key); }

}  // namespace velmora::ShareObject
