#include <numeric>

#include "components/icons.h"
#include "components/tile_list.h"
#include "core/layers.h"
#include "drive/bench.h"
#include "drive/driver.h"
#include "host/offscreen.h"
#include "rules/constants.h"

namespace velmora {
namespace {

const Benchmark pagedList("paged_list", [] {
    Driver game(Start::bare);
    std::vector<int> records(5000);
    std::iota(records.begin(), records.end(), 1);
    const auto open = [&]() -> SuperTileList<int>& {
        auto& list = SuperTileList<int>::create(
            uiLayer().add(Size{600, 480}), {.itemWidth = 100, .itemHeight = 100},
            {.createItemCallback = [](int count, int) { return makeRewardIcon(GOLD_PROP_ID, count); }});
        list.setData(records);
        return list;
    };

    const auto opening = sampleMilliseconds(20, [&] {
        ClearUILayer();
        open();
    });
    reportFigure("paged_list_open_ms", percentile(opening, 50));

    ClearUILayer();
    auto& list = open();
    const auto scrolledFrame = [&](float pointsEachFrame) {
        return percentile(sampleMilliseconds(120,
                                             [&] {
                                                 list.setOffset(list.offset() + Point{0, pointsEachFrame});
                                                 game.step();
                                                 game.screen().draw();
                                             }),
                          50);
    };
    reportFigure("paged_list_frame_at_start_ms", scrolledFrame(4));
    list.moveToLast();
    game.until([&] { return list.getItem(static_cast<int>(records.size())) != nullptr; }, "the last page");
    reportFigure("paged_list_frame_at_end_ms", scrolledFrame(-4));
});

}  // namespace
}  // namespace velmora
