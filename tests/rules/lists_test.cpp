#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "rules/lists.h"

namespace velmora {
namespace {

using Entry = std::shared_ptr<const std::pair<int, int>>;

/// Far more entries than a sort puts in order by insertion alone, and many of them tie.
std::vector<Entry> entriesWithTies() {
    std::vector<Entry> entries;
    for (int i = 0; i < 200; ++i) entries.push_back(std::make_shared<const std::pair<int, int>>((i * 37) % 11, i));
    return entries;
}

TEST(SortByKey, OrdersByTheKeyWorkedOutOnceAndKeepsTiesInTheirOrder) {
    std::vector<Entry> sorted = entriesWithTies();
    std::vector<Entry> expected = sorted;
    std::ranges::stable_sort(expected, {}, [](const Entry& entry) { return entry->first; });
    int keys = 0;
    sortByKey(sorted, [&keys](const Entry& entry) {
        ++keys;
        return entry->first;
    });
    EXPECT_EQ(sorted, expected);  // The same pointers: none lost, none moved out.
    EXPECT_EQ(keys, 200);
}

}  // namespace
}  // namespace velmora
