#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmora {

/// Room for values that are all written before they are read: growing a vector of them touches no memory, so the pages
/// of a fresh buffer are first touched where its rows are written, on the threads that write them. A value made without
/// arguments is left as its room came, even one whose members have defaults, as a pixel's do.
template <class T>
struct Unfilled : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Unfilled<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* /*place*/) {
        static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
    }
    template <class U, class... Values>
    void construct(U* place, Values&&... values) {
        ::new (static_cast<void*>(place)) U(std::forward<Values>(values)...);
    }
};

template <class T>
using UnfilledVector = std::vector<T, Unfilled<T>>;

/// The same values, however their room was made.
template <class T>
bool operator==(const UnfilledVector<T>& left, const std::vector<T>& right) {
    return std::ranges::equal(left, right);
}

}  // namespace velmora
