/*
 * Passes script errors on to the server, dropping those that follow too soon after the last one
 * sent.
 */
#include "data/script_log_data.h"

#include "base/clock.h"
#include "core/logger.h"
#include "host/errors.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

constexpr int kQuietSeconds = 5;

}  // namespace

void ScriptLogData::init() {
    // The time also marks that init has run, so a second call adds no second observer. Errors
    // right after the start fall into the quiet time too.
    if (_lastReport) return;
    _lastReport = use<Clock>().now();
    use<NotificationCenter>().addObserver(_listening, SCRIPT_ERROR,
                                          [this](const std::string& text) { onReceiveLog(text); });
}

void ScriptLogData::onReceiveLog(const std::string& text) {
    const EpochSeconds now = use<Clock>().now();
    // After a report at second 100, an error at 105 is dropped and one at 106 is sent. Dropped
    // errors do not prolong the wait.
    if (_lastReport && now - *_lastReport <= kQuietSeconds) return;
    _lastReport = now;
    ldebug("start send log : " + text);
    sendRequestToServerPort2(ScriptErrorRequest{text},
                             [text](const RawReply&) { ldebug("send log : " + text + " finished."); });
}

}  // namespace velmora
