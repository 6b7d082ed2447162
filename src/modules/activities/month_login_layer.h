#pragma once

#include <string_view>

#include "components/tile_list.h"
#include "core/screen.h"
#include "data/activities/day_gift_model.h"

namespace velmora {

/// What tells one popup of day gifts from another: its model, its texts and its portrait.
struct DayGiftKind {
    DayGiftModel& (*model)();
    std::string_view title;
    /// Fills the labels of the description, layer 4.
    void (*describe)(Node& description);
    std::string_view word;
    std::string_view portrait;
    /// Takes the day as {1}.
    std::string_view rowTitle;
};

/// A popup over the home screen with one row for each day gift, each with its rewards and its claim button. The
/// thirty-day login is one; the daily recharge shares the class with a table of its own.
class ActivityMonthLoginLayer final : public DrevokUIBase {
public:
    explicit ActivityMonthLoginLayer(const DayGiftKind& kind);

    const DayGiftKind& kind() const { return _kind; }

private:
    void _initUI() override;
    void _initComplete() override;
    void _onDestroy() override;

    DayGiftModel& model() const { return _kind.model(); }
    void fillList(const DayGiftRows& rows);
    void initRow(Node& cell, const DayGiftRow& row, int position);

    const DayGiftKind& _kind;
    Handle<SuperTileList<DayGiftRow>> _list;
};

void ActivityMonthLoginLayerEnter();
bool ActivityMonthLoginLayerExit();
void ActivityEverydayChargeLayerEnter();
bool ActivityEverydayChargeLayerExit();

}  // namespace velmora
