#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "data/prop_info.h"

namespace velmora {

struct BookSelectParam {
    /// The books to list, in this order.
    PropList dp;
    /// Given the chosen books, oldest choice first, when the popup closes.
    std::function<void(const PropList&)> callback;
    int maxSelectCount = 1;
    /// A tap on a row closes the popup at once.
    bool selectMode = false;
    /// Shown when there is nothing to list; empty for none.
    std::string emptyTip;
    /// The places in `dp`, from 1, that start chosen, oldest first.
    std::vector<int> initSelectIndexs;
    /// The title for so many of so many chosen.
    std::function<std::string(int count, int most)> titleCallback;
};

/// A popup list of books to choose one or more from. While one is open, another call does nothing.
void BookIntensifySelectLayerEntry(BookSelectParam param, Owner caller);
/// Closes it without handing anything back.
void BookIntensifySelectLayerExit();

}  // namespace velmora
