#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace velmora {

/// Lets a screen refuse to send the same request again while the first is unanswered.
class RequestHelper {
public:
    struct Options {
        int timeout = 1500;           ///< Milliseconds.
        bool timeoutEnabled = false;  ///< Whether a key unblocks by itself after `timeout`.
    };

    RequestHelper() = default;
    explicit RequestHelper(Options options) : _options(options) {}

    /// Whether a request with this key may be sent.
    bool isValid(const std::string& key) const;
    void commit(const std::string& key);
    /// For the reply's callback.
    void remove(const std::string& key) { _insertTimes.erase(key); }

    /// Runs `send` unless the key is blocked, and blocks the key only when `send` says that the request went out.
    bool sendOnce(const std::string& key, const std::function<bool()>& send);

private:
    Options _options;
    std::map<std::string, std::int64_t> _insertTimes;
};

}  // namespace velmora
