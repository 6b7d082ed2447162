#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora {

class Content;

/// Where the servers are. Each HTTP address ends in "/", so that a path can follow it directly.
struct ServerAddresses {
    std::string game;
    std::string login;
    std::string asset;
    std::string chat;  ///< "host:port"
};

/// Texts by key, the servers' addresses and the facts of this build.
class Localization {
public:
    /// Reads texts/*.json of every content root. Throws an Error for a malformed file or a key given twice.
    explicit Localization(const Content& content, ServerAddresses addresses = {}, bool isRelease = true);

    /// The key's text. A key without one is reported as an error, and stands in for its text.
    std::string getValueByKey(std::string_view key) const;
    /// For keys that may rightly have no text, such as those made from a server's code. Null when there is none.
    const std::string* findText(std::string_view key) const;

    const std::string& getGameAddress() const { return _addresses.game; }
    const std::string& getLoginAddress() const { return _addresses.login; }
    const std::string& getAssetUpdateAddress() const { return _addresses.asset; }
    const std::string& getChatAddress() const { return _addresses.chat; }

    bool getIsRelease() const { return _isRelease; }
    std::string getFinalVersion() const;
    int getPlatformNum() const;
    /// Seconds since the device's local midnight.
    int getTodayRemainSeconds() const;

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> _texts;
    ServerAddresses _addresses;
    bool _isRelease;
};

}  // namespace velmora
