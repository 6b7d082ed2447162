/*
 * Makes one random change inside a JSON value or form, or a few in a byte string. A JSON sample is
 * walked from the top: at each level it may be swapped whole for an odd value, otherwise one item
 * or member is chosen and the change goes on inside it. Form fields pass through the same JSON or
 * byte damage. Samples are not changed in place; callers get the damaged copy.
 */
#include "wire/damage.h"

#include <array>

namespace velmora {
namespace {

constexpr std::array kOddValues{"null",  "true", "0",          "-1",           "1",
                                "7",     "0.5",  "100000",     "2147483647",   "-2147483648",
                                "1e300", "\"\"", "\"x\"",      "\"1,1,0,-3\"", "9223372036854775807",
                                "[]",    "{}",   "[null,[0]]", "{\"id\":1}",   "\"{1} %s \\u0000\""};

Json oddValue(Random& random) { return Json::parse(random.pick(kOddValues)); }

// The size must not be 0, as the remainder would be undefined; callers check for empty first.
std::size_t anyIndex(std::size_t size, Random& random) { return random.next() % size; }

// Drops the chosen element in 10% of calls and repeats it at the end in 5% of the rest, so about
// 85% go deeper. valueOf gives the part to damage, which leaves a member's name as it is.
template <class List, class ValueOf>
List mutatedList(List list, Random& random, ValueOf valueOf) {
    const auto chosen = list.begin() + static_cast<std::ptrdiff_t>(anyIndex(list.size(), random));
    if (random.chance(0.1)) {
        list.erase(chosen);
    } else if (random.chance(0.05)) {
        list.push_back(typename List::value_type(*chosen));
    } else {
        valueOf(*chosen) = mutated(valueOf(*chosen), random);
    }
    return list;
}

}  // namespace

Json mutated(const Json& sample, Random& random) {
    if (random.chance(0.08)) return oddValue(random);
    if (!sample.items().empty()) {
        return Json::array(mutatedList(sample.items(), random, [](Json& item) -> Json& { return item; }));
    }
    if (!sample.members().empty()) {
        return Json::object(mutatedList(sample.members(), random, [](auto& member) -> Json& { return member.second; }));
    }
    // Empty arrays and objects arrive here too and become odd values. The bounds keep the nudged
    // sum far from 64-bit overflow.
    const auto number = sample.asInteger();
    const bool nudge = number && *number > -1'000'000'000'000 && *number < 1'000'000'000'000'000 && random.chance(0.3);
    return nudge ? Json::ofInteger(*number + random.between(-3, 3)) : oddValue(random);
}

Form mutated(Form sample, Random& random) {
    if (sample.empty()) return sample;
    // A field is picked by its place among the names.
    sample = sample.sorted();
    // Sorting makes a given draw hit the same field whatever order the form was built in. The
    // result stays sorted.
    const auto field = std::next(sample.begin(), static_cast<std::ptrdiff_t>(anyIndex(sample.size(), random)));
    if (random.chance(0.1)) {
        sample.erase(field);
    } else if (random.chance(0.15)) {
        field->second = mutatedBytes(field->second, random);
    } else {
        const Json value = mutated(Json::ofText(field->second), random);
        // Text goes in without JSON quotes; a value that gives no text goes in as its dump.
        field->second = value.asText().value_or(value.dump());
    }
    return sample;
}

std::string mutatedBytes(std::string sample, Random& random) {
    // A cut at place 0 empties the sample and ends the loop early, since no index is left to pick.
    for (int changes = random.between(1, 3); changes > 0 && !sample.empty(); --changes) {
        const std::size_t at = anyIndex(sample.size(), random);
        const auto byte = static_cast<char>(random.next());
        switch (random.between(1, 4)) {
            case 1: sample.resize(at); break;
            // The place is below the size, so a byte goes in before an existing one, never after
            // the last.
            case 2: sample.insert(at, 1, byte); break;
            default: sample[at] = byte;
        }
    }
    return sample;
}

}  // namespace velmora
