// The steps that a still part of the scene laid on the last frame, laid again as they were.
#include "host/gfx/canvas_step.h"

namespace velmora {

// A caller marks where the step and touched lists stand, lays a part, and takes the range added
// since as positions, not copies. On the next frame that range is copied out of the last frame's
// lists, so the part need not be laid anew. A refused range leaves the canvas and the range
// unchanged.
StepsMark SdlCanvas::markSteps() {
    if (!_drawing || _gathered) return {};
    return {.frame = _textures.frame(),
            .step = static_cast<std::uint32_t>(_steps.size()),
            .touched = static_cast<std::uint32_t>(_touched.size()),
            .unsettled = _unsettled + _textures.missedAhead(),
            .briefTexts = _briefTexts,
            .clip = _clip};
}

std::optional<KeptSteps> SdlCanvas::keepSteps(const StepsMark& mark) {
    // A group's parts are gathered apart from the frame's steps, and a group is painted anew as they change.
    if (mark.frame != _textures.frame() || !_drawing || _gathered) return std::nullopt;
    // Equal counts show that nothing laid since the mark was counted as unsettled or brief.
    if (mark.unsettled != _unsettled + _textures.missedAhead() || mark.briefTexts != _briefTexts) return std::nullopt;
    return KeptSteps{.by = _keeper,
                     .frame = mark.frame,
                     .first = mark.step,
                     .count = static_cast<std::uint32_t>(_steps.size() - mark.step),
                     .touchedFirst = mark.touched,
                     .touchedCount = static_cast<std::uint32_t>(_touched.size() - mark.touched),
                     .drops = _textures.drops(),
                     .clipBefore = mark.clip,
                     .clipAfter = _clip};
}

bool SdlCanvas::layAgain(KeptSteps& steps) {
    const std::int64_t frame = _textures.frame();
    // Neither owner ordered before the other means one shared owner; another canvas's positions
    // mean nothing in these lists.
    const bool ours = !steps.by.owner_before(_keeper) && !_keeper.owner_before(steps.by);
    if (!ours || steps.first + steps.count > _stepsLast.size() ||
        steps.touchedFirst + steps.touchedCount > _touchedLast.size()) {
        return false;
    }
    // Steps kept in frame 7 can be laid only in frame 8. They hold texture pointers, so a changed
    // drop count refuses them too.
    if (!_drawing || _gathered || !_viewAsLast || steps.frame + 1 != frame || steps.drops != _textures.drops() ||
        steps.clipBefore != _clip) {
        return false;
    }
    const auto first = static_cast<std::uint32_t>(_steps.size());
    // A range that was at 40 and now lands at 38 ends the likeness for the frame.
    _likeLast = _likeLast && steps.first == first;
    const auto touchedFirst = static_cast<std::uint32_t>(_touched.size());
    const auto from = _stepsLast.begin() + steps.first;
    _steps.insert(_steps.end(), from, from + steps.count);
    constexpr std::ptrdiff_t kAhead = 4;
    for (auto step = _steps.begin() + first; step != _steps.end(); ++step) {
        // Of ten steps, the first six ready steps 4 to 9 and the last four look no further.
        if (_steps.end() - step > kAhead) readySoon((step + kAhead)->texture, true);
        if (step->texture) _textures.useAgain(*step->texture, true);
    }
    const auto touched = _touchedLast.begin() + steps.touchedFirst;
    _touched.insert(_touched.end(), touched, touched + steps.touchedCount);
    for (auto picture = _touched.begin() + touchedFirst; picture != _touched.end(); ++picture) {
        _textures.useAgain(**picture, false);
    }
    // Copying steps does not move this field, and what is laid next compares against it.
    _clip = steps.clipAfter;
    _laidAgain += steps.count;
    // Moved to this frame's positions, the range can be laid again next frame; the counts, clips
    // and drops still hold.
    steps.frame = frame;
    steps.first = first;
    steps.touchedFirst = touchedFirst;
    return true;
}

}  // namespace velmora
