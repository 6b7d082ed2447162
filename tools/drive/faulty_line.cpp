/*
 * Lets a random share of the game's form requests reach the server and then spoils the answer, by
 * an empty response or a changed body. install() puts pass() behind the fakes already there, and
 * pass() keeps damaged replies in _underWay until tookDamage() finds them in the network's log.
 */
#include "drive/faulty_line.h"

#include <algorithm>

#include "wire/damage.h"

namespace velmora {
namespace {

/// Damaged replies that never reach the game (the line went down) are forgotten after this many.
constexpr std::size_t kMostUnderWay = 8;
/// A damaged reply is looked for among the latest exchanges only.
constexpr std::size_t kLatestExchanges = 64;

/// "http://127.0.0.1:4000/pve/finish" gives "pve/finish".
std::string pathOf(const std::string& url) {
    const auto host = url.find("//");
    // Searches past the two slashes, so that they are not taken for the start of the path.
    const auto path = url.find('/', host == std::string::npos ? 0 : host + 2);
    return path == std::string::npos ? std::string() : url.substr(path + 1);
}

}  // namespace

void FaultyLine::install(Network& network) {
    _underWay.clear();
    // The hook holds this object by pointer, so the line must outlive its use by the network.
    network.intercept = [this, earlier = std::move(network.intercept)](const HttpRequest& request) {
        if (auto faked = earlier ? earlier(request) : std::nullopt) return faked;
        return pass(request);
    };
}

std::optional<HttpResponse> FaultyLine::pass(const HttpRequest& request) {
    if (!request.form || !_faults.any()) return std::nullopt;
    const double roll = _random.unit();
    const bool lose = roll < _faults.lostReplies;
    // One roll decides both faults. With shares of 0.1 and 0.2, a roll under 0.1 loses the reply,
    // one under 0.3 damages it, and the rest go through untouched.
    if (!lose && roll >= _faults.lostReplies + _faults.damagedReplies) return std::nullopt;

    // The server takes the request in, as it would have without the fault.
    const std::optional<std::string> body = _wire.post(pathOf(request.url), formText(*request.form));
    if (lose || !body) {
        ++_lost;
        return HttpResponse{};
    }
    std::string damaged;
    if (const auto reply = Json::tryParse(*body); reply && !_random.chance(0.05)) {
        Json changed = *reply;
        // Changes stay within "data", so the reply still parses and keeps its "ret".
        for (int changes = _random.between(1, 4); changes > 0; --changes)
            changed.set("data", mutated(changed["data"], _random));
        damaged = changed.dump();
    } else {
        damaged = mutatedBytes(*body, _random);
    }
    ++_damaged;
    const HttpResponse response{HttpResponse::kOk, std::move(damaged)};
    if (_underWay.size() == kMostUnderWay) _underWay.erase(_underWay.begin());
    _underWay.push_back({request, response});
    return response;
}

bool FaultyLine::tookDamage(const Network& network) {
    const auto& log = network.exchanges;
    // A log shorter than the limit is searched from its beginning.
    const auto latest = log.end() - static_cast<std::ptrdiff_t>(std::min(log.size(), kLatestExchanges));
    const auto delivered = [&](const HttpExchange& damaged) {
        return std::any_of(latest, log.end(), [&](const HttpExchange& exchange) {
            return exchange.response && exchange.request.url == damaged.request.url &&
                   exchange.response->body == damaged.response->body;
        });
    };
    // Found replies are forgotten, so each is reported once.
    return std::erase_if(_underWay, delivered) > 0;
}

}  // namespace velmora
