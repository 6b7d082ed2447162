/*
 * Keeps the guide's current step and moves it through a table of chapters, each a range of step
 * values. Moves by incCurGuideIndexGL and setCurGuideIndexGL are passed to report, while
 * initGuideCurIndexGL only sets the starting point.
 */
#include "modules/guide/guide_index.h"

#include <algorithm>
#include <array>

#include "core/user_data.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {
namespace {

struct Chapter {
    GuideStep first;
    GuideStep last;
};

// Must stay in ascending order, since chapterFrom takes the first chapter whose last step is not
// below the value.
constexpr std::array<Chapter, 9> kChapters{{{GUIDE_FIRST, GUIDE_FIRST_4},
                                            {GUIDE_SECOND, GUIDE_SECOND_8},
                                            {GUIDE_THREE, GUIDE_THREE_6},
                                            {GUIDE_FOUR, GUIDE_FOUR_19},
                                            {GUIDE_FIVE, GUIDE_FIVE_14},
                                            {GUIDE_SIX, GUIDE_SIX_15},
                                            {GUIDE_SEVEN, GUIDE_SEVENT_12},
                                            {GUIDE_EIGHT, GUIDE_EIGHT_9},
                                            {GUIDE_END_INDEX, GUIDE_END_INDEX}}};

/// The chapter that holds the value or follows it; the last one for any value beyond.
const Chapter& chapterFrom(int step) {
    const auto found = std::ranges::find_if(kChapters, [step](const Chapter& chapter) { return step <= chapter.last; });
    return found != kChapters.end() ? *found : kChapters.back();
}

int stepAfter(int step) {
    const Chapter& chapter = chapterFrom(step + 1);
    // Clamping skips any values between chapters: from GUIDE_FIRST_4 the next step is
    // GUIDE_SECOND. At GUIDE_END_INDEX the step stays put.
    return std::clamp<int>(step + 1, chapter.first, chapter.last);
}

void report(int step) {
    if (userData().dot != 0) sendRequestWithoutCallback(UserDotRequest{step});
}

}  // namespace

GuideStep GuideIndex::bigStep() const { return chapterFrom(_step).first; }

// GUIDE_SECOND is kept, but GUIDE_SECOND_8, inside the same chapter, becomes GUIDE_END_INDEX.
void GuideIndex::initGuideCurIndexGL(int step) { _step = step == chapterFrom(step).first ? step : GUIDE_END_INDEX; }

void GuideIndex::incCurGuideIndexGL(int steps) {
    // Several steps at once make a single report, of the last one.
    for (int i = 0; i < steps; ++i) _step = stepAfter(_step);
    report(_step);
}

void GuideIndex::setCurGuideIndexGL(GuideStep step) {
    _step = step;
    report(_step);
}

}  // namespace velmora
