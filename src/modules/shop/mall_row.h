#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/layout/layout.h"
#include "rules/tables.h"

namespace velmora {

/// What a goods row says of its gates and its limit, or nothing for goods that anyone may buy without end.
std::optional<std::string> mallLimitText(const MallGoodsConfig& goods);

struct MallRowCallbacks {
    std::function<void()> onRowClicked;
    std::function<void()> onBuyClicked;
};

/// One goods row of the mall, 800 by 117, named "goods" and the goods id. The whole row is a tap target.
Layout makeMallRow(const MallGoodsConfig& goods, const MallRowCallbacks& callbacks);
/// Redoes the limit label and the red dot.
void showMallRowState(const Layout& row, const MallGoodsConfig& goods, bool redNotice);

}  // namespace velmora
