/*
 * Keeps eight on/off switches as inverted flags, where true means off. A toggle changes the flag,
 * then the volumes, then the key-value store. The six push flags can also go to the server:
 * takeSnapshot must run before the first toggle, so that reportPushChanges has an older list to
 * compare with.
 */
#include "modules/settings/local_settings.h"

#include "core/constants.h"
#include "host/audio/audio.h"
#include "host/native/key_value_store.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

// Indexed by Switch, so the order must match the enum. Each key stores the off state.
constexpr std::array<std::string_view, 8> kKeys{"MusicOff",       "EffectOff",    "EnergyFullOff", "LunchOff",
                                                "RefreshShopOff", "FriendMsgOff", "DinnerOff",     "PlunderOff"};

}  // namespace

void LocalSettings::loadConfig() {
    for (std::size_t i = 0; i < kKeys.size(); ++i) _off[i] = use<KeyValueStore>().getBool(kKeys[i]);
    applyVolumes();
}

void LocalSettings::saveConfig() const {
    for (std::size_t i = 0; i < kKeys.size(); ++i) use<KeyValueStore>().setBool(kKeys[i], _off[i]);
}

void LocalSettings::toggle(Switch which) {
    // isOn is the negated flag, so storing it flips the switch.
    _off[static_cast<std::size_t>(which)] = isOn(which);
    applyVolumes();
    saveConfig();
}

void LocalSettings::applyVolumes() const {
    use<Audio>().setMusicVolume(isOn(Switch::music) ? DEFAULT_MUSIC_VOLUMN : 0);
    use<Audio>().setEffectsVolume(isOn(Switch::effects) ? 1 : 0);
}

// With lunch alone switched off the list is {1, 0, 1, 1, 1, 1}.
std::vector<int> LocalSettings::makeTblCFGL() const {
    std::vector<int> wanted;
    for (auto i = static_cast<std::size_t>(Switch::energyFull); i < _off.size(); ++i) wanted.push_back(_off[i] ? 0 : 1);
    return wanted;
}

void LocalSettings::takeSnapshot() {
    if (!_snapshot) _snapshot = makeTblCFGL();
}

void LocalSettings::reportPushChanges() {
    const std::vector<int> wanted = makeTblCFGL();
    // An empty snapshot never equals the list, so it leads to a send. When the send yields false,
    // the old snapshot stays for the next try.
    if (wanted == _snapshot || sendRequestToServerPost(UserPushRequest{wanted})) _snapshot.reset();
}

}  // namespace velmora
