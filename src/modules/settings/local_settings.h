#pragma once

#include <array>
#include <optional>
#include <vector>

namespace velmora {

/// The two sound switches, then the six push notices in the order in which they are reported.
enum class Switch { music, effects, energyFull, lunch, refreshShop, friendMsg, dinner, plunder };

/// The switches of the settings panel, which the device keeps: `use<LocalSettings>()`.
class LocalSettings {
public:
    /// Reads the switches, and silences what is switched off.
    void loadConfig();

    bool isOn(Switch which) const { return !_off[static_cast<std::size_t>(which)]; }
    /// Flips a switch and saves it.
    void toggle(Switch which);
    void applyVolumes() const;

    /// Notes the push switches as they stand, unless an earlier change is still to be reported.
    void takeSnapshot();
    /// Tells the server of push switches that differ from the snapshot.
    void reportPushChanges();

private:
    void saveConfig() const;
    /// 1 for each notice that is wanted.
    std::vector<int> makeTblCFGL() const;

    std::array<bool, 8> _off{};
    std::optional<std::vector<int>> _snapshot;
};

}  // namespace velmora
