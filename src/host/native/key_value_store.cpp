#include "host/native/key_value_store.h"

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/scope.h"

namespace velmora {

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    if (!std::filesystem::exists(_file)) return;
    if (auto values = Json::tryParse(readFile(_file)); values && values->isObject()) {
        _values = *std::move(values);
        return;
    }
    const std::string aside = _file.string() + ".damaged";
    std::filesystem::rename(_file, aside);
    use<Log>().warn("the local settings were damaged and have been set aside as " + aside);
}

void KeyValueStore::set(std::string_view key, Json value) {
    if (_values[key] == value && !_unsaved) return;
    _values.set(key, std::move(value));
    // A full disk must not stop the game: the value holds for this run, and the next change tries again.
    try {
        writeFileAtomically(_file, _values.dump());
        _unsaved = false;
    } catch (const Error& error) {
        _unsaved = true;
        use<Log>().error(error.what());
    }
}

}  // namespace velmora
