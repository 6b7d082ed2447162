#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "base/types.h"
#include "rules/lists.h"

namespace velmora {

/// What rules/lists.h lacks: searches and removals that deal in positions, or in any projection of an element.
/// A `field` is a member pointer or a function of the element; positions count from 1.
namespace TableUtil {

template <class T>
struct Found {
    T* item = nullptr;
    int position = 0;

    explicit operator bool() const { return item != nullptr; }
};

template <class List, class Value, class Field = std::identity>
auto findItem(List& list, const Value& value, Field field = {}) {
    using Result = Found<std::remove_reference_t<decltype(*list.begin())>>;
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? Result{} : Result{&*found, static_cast<int>(found - list.begin()) + 1};
}

template <class T, class Value, class Field>
std::vector<T> select(const std::vector<T>& list, const Value& value, Field field) {
    return filtered(list, [&](const T& item) { return std::invoke(field, item) == value; });
}

/// Removes the positions from `first` to `last`; -1 stands for the end of the list.
template <class T>
void remove(std::vector<T>& list, int first, int last) {
    const int size = static_cast<int>(list.size());
    first = std::max(first, 1);
    if (last == -1 || last > size) last = size;
    if (first <= last) list.erase(list.begin() + first - 1, list.begin() + last);
}

/// Removes the first match, and gives the position it had, or 0.
template <class T, class Value, class Field = std::identity>
int removeVal(std::vector<T>& list, const Value& value, Field field = {}) {
    const int position = findItem(list, value, field).position;
    if (position > 0) remove(list, position, position);
    return position;
}

template <class T, class Value, class Field = std::identity>
void removeAll(std::vector<T>& list, const Value& value, Field field = {}) {
    std::erase_if(list, [&](const T& item) { return std::invoke(field, item) == value; });
}

}  // namespace TableUtil

/// Appends the value unless the list holds it.
template <class T>
void insertToTable(std::vector<T>& list, const std::type_identity_t<T>& value) {
    if (!contains(list, value)) list.push_back(value);
}

template <class T>
void removeFromTable(std::vector<T>& list, const std::type_identity_t<T>& value) {
    TableUtil::removeVal(list, value);
}

/// The rows must be sorted by `id`.
template <class Row>
const Row* searchBinById(const std::vector<Row>& rows, Id id) {
    const auto found = std::ranges::lower_bound(rows, id, {}, &Row::id);
    return found != rows.end() && found->id == id ? &*found : nullptr;
}

template <class Row>
const Row* searchSequenceById(const std::vector<Row>& rows, Id id) {
    return findBy(rows, &Row::id, id);
}

}  // namespace velmora
