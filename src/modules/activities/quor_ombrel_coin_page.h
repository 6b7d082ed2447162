#pragma once

#include <vector>

#include "modules/activities/quor_ombrel_layer.h"
#include "rules/api/activities.h"

namespace velmora {

/// The turntable's first tab: the coins and pay held, the day's free coins, the way to the recharge store, and the
/// coin record.
class ActivityQuorOmbrelPage1 final : public ScreenPage {
public:
    ActivityQuorOmbrelPage1(DrevokUIBase& popup, Node& view, int priority)
        : ScreenPage("ActivityQuorOmbrelPage1", popup, view, priority) {}

private:
    void _initUI() override;
    void initDesc();
    void initCtrlEvent();

    Node& block(int tag) const;
    Button& claimButton() const;
    void setCoinLabel();
    void showPlunderRules(const std::vector<TurntableLogEntry>& log);
    /// Keeps every touch from the popup while the record's board is open over it.
    void holdTouches(Node& guard, const Ref<Node>& board) const;
};

/// One line of the coin record; empty for an entry of a kind it does not know.
std::string coinRecordLine(const TurntableLogEntry& entry);

}  // namespace velmora
