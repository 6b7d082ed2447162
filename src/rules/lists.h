#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

namespace velmora {

/// The element at a position counted from 1, as the tables and the wire count; null outside the list.
template <class List>
auto* atPosition(List& list, std::int64_t position) {
    return position >= 1 && position <= std::ssize(list) ? &list[static_cast<std::size_t>(position - 1)] : nullptr;
}

/// The first record whose field has that value; null when there is none.
template <class List, class Record, class Field, class Value>
requires std::is_same_v<typename List::value_type, Record>
auto* findBy(List& list, Field Record::*field, const Value& value) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? nullptr : &*found;
}

template <class Record, class Field, class Value>
std::shared_ptr<Record> findBy(const std::vector<std::shared_ptr<Record>>& list, Field Record::*field,
                               const Value& value) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? nullptr : *found;
}

template <class List, class Value>
bool contains(const List& list, const Value& value) {
    return std::ranges::find(list, value) != std::ranges::end(list);
}

/// Removes the first element that passes the test, and says whether there was one.
template <class List, class Test>
bool eraseFirst(List& list, Test test) {
    const auto found = std::ranges::find_if(list, test);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

/// A new list of the elements that pass the test.
template <class List, class Test>
auto filtered(const List& list, Test test) {
    std::vector<typename List::value_type> kept;
    std::ranges::copy_if(list, std::back_inserter(kept), test);
    return kept;
}

/// Sorts by a key that is worked out once for each element. Ties keep their order. It answers the same list: a
/// function that answers a sorted list of its own answers that, as `return sortByKey(...)` would copy it.
template <class Element, class KeyOf>
std::vector<Element>& sortByKey(std::vector<Element>& list, KeyOf keyOf) {
    // The sort moves positions, not keys or elements: a key of several fields and a shared pointer weigh many times
    // a position, and each element is then moved once, to its place.
    using Key = decltype(keyOf(list.front()));
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (const Element& element : list) keys.push_back(keyOf(element));
    std::vector<std::uint32_t> order(list.size());
    for (std::uint32_t at = 0; at < order.size(); ++at) order[at] = at;
    std::ranges::stable_sort(order, [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<Element> sorted;
    sorted.reserve(list.size());
    for (const std::uint32_t at : order) sorted.push_back(std::move(list[at]));
    std::ranges::move(sorted, list.begin());
    return list;
}

}  // namespace velmora
