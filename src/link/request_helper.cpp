/*
 * Blocks repeated requests by key: sendOnce records a key's time once its request has gone out,
 * and isValid refuses that key until it is removed or, if enabled, times out.
 */
#include "link/request_helper.h"

#include "base/clock.h"
#include "base/scope.h"

namespace velmora {
namespace {

/// In steps of a whole second.
std::int64_t getTimeMS() { return use<Clock>().now() * 1000; }

}  // namespace

bool RequestHelper::isValid(const std::string& key) const {
    const auto found = _insertTimes.find(key);
    if (found == _insertTimes.end()) return true;
    // Times move in steps of 1000, so a timeout of 1500 ends at a difference of 2000: blocked at
    // second 10, a key is still refused at 11 and free at 12.
    return _options.timeoutEnabled && getTimeMS() - found->second >= _options.timeout;
}

void RequestHelper::commit(const std::string& key) { _insertTimes[key] = getTimeMS(); }

bool RequestHelper::sendOnce(const std::string& key, const std::function<bool()>& send) {
    if (!isValid(key) || !send()) return false;
    commit(key);
    return true;
}

}  // namespace velmora
