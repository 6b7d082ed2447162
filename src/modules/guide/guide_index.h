#pragma once

#include "core/guide_steps.h"

namespace velmora {

/// Where the new-player guide stands. Every move that the player causes is reported to the server.
class GuideIndex {
public:
    int getCurGuideIndexGL() const { return _step; }
    bool GetGuideIsStart() const { return _step < GUIDE_ENUM_TABLE_MAX_VALUE; }
    /// The big step that the current one belongs to.
    GuideStep bigStep() const;

    /// Only a big step resumes the guide; any other value ends it.
    void initGuideCurIndexGL(int step);
    void incCurGuideIndexGL(int steps);
    void setCurGuideIndexGL(GuideStep step);

private:
    int _step = GUIDE_ENUM_TABLE_MIN_VALUE;
};

}  // namespace velmora
