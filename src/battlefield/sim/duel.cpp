#include "battlefield/sim/duel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "base/error.h"

namespace velmora::battlefield {
namespace {

constexpr std::string_view kRecordPrefix = "v1:";
constexpr int kHex = 16;
/// Heroes start with different SP, so that twelve skills do not go off at once.
constexpr double kLeastStartSp = 50;
constexpr double kMostStartSp = 300;
/// After the calm, blows grow by this share every second, so that healers rarely drag a fight to the bell.
constexpr int kCalmSeconds = 30;
constexpr double kFerocityPerSecond = 0.04;

}  // namespace

Duel::Duel(const std::vector<Fighter>& left, const std::vector<Fighter>& right, std::uint64_t seed)
    : Battle(seed, kSeconds), _seed(seed) {
    for (const auto* squad : {&left, &right}) {
        for (Fighter hero : *squad) {
            hero.sp = hero.tapSkill ? field().random().real(kLeastStartSp, kMostStartSp) : 0;
            field().add(hero);
        }
    }
    field().setAutoCast(Side::left, true);
}

std::string Duel::randomValues() const { return fmt::format("{}{:x}", kRecordPrefix, _seed); }

std::uint64_t Duel::seedOf(std::string_view randomValues) {
    if (randomValues.starts_with(kRecordPrefix)) {
        std::uint64_t seed = 0;
        const char* end = randomValues.data() + randomValues.size();
        const auto read = std::from_chars(randomValues.data() + kRecordPrefix.size(), end, seed, kHex);
        if (read.ec == std::errc{} && read.ptr == end) return seed;
    }
    throw Error("the battle log's random values cannot be read");
}

void Duel::afterTick(std::span<const FighterId> fallen) {
    const int tick = field().tick();
    if (tick == 1) {
        field().useOpeningSkills(Side::left);
        field().useOpeningSkills(Side::right);
    }
    field().setFerocity(1 + kFerocityPerSecond * std::max(0.0, tick * kTickSeconds - kCalmSeconds));
    for (const FighterId id : fallen) {
        const Fighter& hero = field()[id];
        _deathTimes += fmt::format("{}{}@{},", hero.side == Side::left ? 'L' : 'R', hero.rowId, tick);
    }
}

}  // namespace velmora::battlefield
