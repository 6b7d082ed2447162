#pragma once

#include "core/routes/campaign.h"
#include "core/screen.h"
#include "rules/api/campaign.h"

namespace velmora {

/// The stage panel's sweep buttons, with the counts of free sweeps and of an elite stage's tries.
class Sweep {
public:
    Sweep(DrevokUIBase& panel, const PassConfig& stage, const StagePanelParam& arg)
        : _panel(panel), _stage(stage), _arg(arg) {}

    void setUp();
    void refreshSaodangTimes();

    void onSaodangClicked();
    void onSaodangMultiClicked();

private:
    /// Of a normal stage, as many as the largest batch.
    int triesLeft() const;
    /// A batch is all free or all paid.
    int FarmMultiNum() const;
    void offer(int times);
    void send(int times);

    DrevokUIBase& _panel;
    const PassConfig& _stage;
    const StagePanelParam& _arg;
};

}  // namespace velmora
