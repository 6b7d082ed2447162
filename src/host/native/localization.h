#pragma once

#include <future>
#include <memory>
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
private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

public:
    using Texts = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    /// When the texts are read: at once, or on a thread of their own from `readAhead`, which leaves them out of
    /// whatever comes before it (a game's first frame shows none). Read later, the first lookup waits for them, or
    /// reads them itself where nothing started them.
    enum class Reading { atOnce, later };

    /// Reads texts/*.json of every content root. Throws an Error for a malformed file or a key given twice: at once,
    /// or read later, from the first lookup and from `checkReading`.
    explicit Localization(const Content& content, ServerAddresses addresses = {}, bool isRelease = true,
                          Reading reading = Reading::atOnce);
    ~Localization();

    /// The texts of those files as they stand. They never change, so while someone holds them, each read of files
    /// with the same paths and the same texts is given these rather than parsing them again.
    static std::shared_ptr<const Texts> readTexts(const Content& content);

    /// Starts reading texts that are read later, on a thread of its own; for texts read at once, or a second time, it
    /// does nothing.
    void readAhead();
    /// Throws what stopped the texts that `readAhead` started, once they are read; does nothing before.
    void checkReading() const;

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
    const Texts& texts() const { return *_texts.get(); }

    // Ready at once, or deferred: whoever waits first reads them, the thread of `readAhead` or a lookup.
    std::shared_future<std::shared_ptr<const Texts>> _texts;
    std::future<void> _ahead;
    ServerAddresses _addresses;
    bool _isRelease;
    bool _readLater;
};

}  // namespace velmora
