/*
 * Settles what a request handler asks of its Call: a password hash worked out beforehand, the
 * player's random stream, announcements, and the VIP and price rows in force. A hash not yet at
 * hand leaves as an exception.
 */
#include "server/call.h"

#include "base/crypto.h"
#include "server/game/activities.h"

namespace velmora::server {
namespace {

constexpr std::size_t kSaltBytes = 16;

}  // namespace

PasswordHash passwordHash(const World& world, std::string_view password, std::optional<std::string_view> salt,
                          bool signIn) {
    if (world.hashed && *world.hashed) {
        const PasswordHash& known = **world.hashed;
        if (known.password == password && (!salt || known.salt == *salt)) return known;
    }
    // A new salt travels in the exception, so the second run, which again gives no salt, matches
    // on the password alone.
    throw HashNeeded{std::string(password), salt ? std::string(*salt) : randomToken(kSaltBytes), signIn};
}

Random& Call::random() {
    if (!_random) {
        _random.emplace(static_cast<std::uint64_t>(player.luck));
        // The next request's seed is stored at once; the shift clears the top bit, so it is never
        // negative as a signed value.
        player.luck = static_cast<std::int64_t>(_random->next() >> 1);
    }
    return *_random;
}

void Call::announce(BroadcastFrame frame) {
    frame.name = player.name;
    broadcasts.push_back(std::move(frame));
}

const VipRow& Call::vipRow() const {
    if (player.vip == 0 && welfareWeekRuns(*this)) {
        if (const VipRow* lent = tables.findVip(kWelfareVipRow)) return *lent;
    }
    return tables.requireVip(player.vip);
}

const ConsumeConfig& Call::nextPrices(int boughtToday) const {
    // With 2 bought today row 3 is looked up; a missing row means the limit is reached.
    return found(tables.findConsume(boughtToday + 1), ErrorCode::dailyLimit);
}

}  // namespace velmora::server
