/*
 * Builds short-lived notes out of labels and sprites and sets each one moving or fading through an
 * action sequence. Those sequences end in removeSelf, so callers keep nothing and clean up
 * nothing. Only the unique kind is remembered after it is shown, so that the next one can replace
 * it. Positions and most distances are fractions of the window, which keeps the paths in
 * proportion at any window size.
 */
#include "core/toast.h"

#include <algorithm>

#include "base/scope.h"
#include "core/layers.h"
#include "core/node_util.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

using namespace act;

/// Above every level of the popup stack.
constexpr int kToastZOrder = 100;
constexpr float kToastFontSize = 26 * 1.3f;
constexpr float kWindowMargin = 40;

struct Toasts {
    Handle<> UniqueNoteNode;
};

// Serves for positions and for distances alike: (0, 0.2) is also a move up by a fifth of the
// window's height.
Point windowPoint(float across, float up) { return {winSize().width * across, winSize().height * up}; }

// The three moves add up to 0.45 of the window's height, and the fades lie over the first and the
// last of them.
Action riseAndFade() {
    return sequence({spawn({moveBy(0.3f, windowPoint(0, 0.2f)), fadeIn(0.4f)}), moveBy(1.125f, windowPoint(0, 0.15f)),
                     spawn({moveBy(0.3f, windowPoint(0, 0.1f)), fadeOut(0.3f)}), removeSelf()});
}

Action holdAndFade(float seconds) { return sequence({delay(seconds), fadeOut(0.5f), removeSelf()}); }

void becomeUniqueNote(Label& label) {
    constexpr float kBackingScale = 1.3f;
    constexpr float kTextInset = 40;
    Handle<>& unique = use<Toasts>().UniqueNoteNode;
    // The earlier note goes at once, even in the middle of its fade, so two never overlap. The
    // handle tests false when there is none to remove.
    if (unique) unique->removeFromParent();
    unique = label;

    // The backing keeps its frame's size; a text too long for it shrinks to fit.
    Sprite& backing = label.addChild(makeNode<Sprite>("landing_startback.png"), -1);
    backing.setName("noteBacking");
    backing.setScale(COMMON_SCALE * kBackingScale);
    // The backing's size is unscaled, hence the factor. A backing 400 wide at scale 1.3 leaves 520
    // - 80 = 440 for the text, and in a window 640 wide that is less than the window's own limit
    // of 560.
    label.setMaxWidth(
        std::min(winSize().width - 2 * kWindowMargin, backing.size().width * backing.scale() - 2 * kTextInset));
    backing.centreInParent();
    // The same times as the label's own sequence, which CommonNote starts, so band and text fade
    // together.
    backing.run(holdAndFade(1.5f));
}

}  // namespace

void CommonNote(const std::string& text, NoteType type, const NoteOptions& options) {
    Label& label =
        CommonPopupLayer().addChild(makeLabel(text, kToastFontSize * options.sizeFactor, options.color), kToastZOrder);
    label.setMaxWidth(winSize().width - 2 * kWindowMargin);
    const Point offset{options.offsetX, options.offsetY};
    label.setPosition(winSize().centre() + offset);

    switch (type) {
        case NoteType::slide:
            // Replaces the centred position set above: the slide starts at 0.3 of the width and
            // its move of 0.4 ends at 0.7.
            label.setPosition(windowPoint(0.3f, 0.65f) + offset);
            return label.run(sequence({moveBy(1, windowPoint(0.4f, 0)), holdAndFade(0.5f)}));
        case NoteType::rise:
            // A delayed toast waits where it stands; the rise turns it transparent and fades it in.
            if (options.delay <= 0) label.setOpacity(0);
            return label.run(sequence({delay(options.delay), riseAndFade()}));
        case NoteType::unique: becomeUniqueNote(label); return label.run(holdAndFade(1.5f));
    }
}

void CommonHuobiNote(const std::string& iconFrame, std::int64_t amount, bool goldHand) {
    constexpr float kIconRoom = 60;
    const auto label = makeLabel("+ " + std::to_string(amount), kToastFontSize, COLOR_YELLOW);
    // The icon gets a square of 60 at the left and the text starts right after it, so a label 90
    // wide makes a note of 150 that is centred as a whole.
    const auto note = makeNode(Size{kIconRoom + label->size().width, kIconRoom});
    note->setAnchor(kCentreAnchor);
    note->setPosition(winSize().centre());

    Sprite& icon = note->add<Sprite>(iconFrame);
    icon.setScale(1.2f);
    icon.setPosition(kIconRoom / 2, kIconRoom / 2);
    label->setAnchor({0, 0.5f});
    note->addChild(label).setPosition(kIconRoom, kIconRoom / 2);

    (goldHand ? CommonPopupLayer() : uiLayer()).addChild(note, goldHand ? kToastZOrder : 0).run(riseAndFade());
}

void CommonMiddleLabelNote(const std::string& text) {
    Sprite& strip = uiLayer().add<Sprite>("guards_promptback.png", Size{kDesignSize.width, 140});
    // Starts one window width to the right of the centre. Each of the two moves goes one width
    // left, so the strip's middle passes from 1.5 to 0.5 and then to -0.5.
    strip.setPosition(windowPoint(1.5f, 0.5f));
    Label& label = strip.addChild(makeLabel(text, 26, COLOR_YELLOW));
    label.setMaxWidth(kDesignSize.width - 2 * kWindowMargin);
    label.centreInParent();

    const Point left = windowPoint(-1, 0);
    strip.run(sequence({delay(0.3f), moveBy(0.3f, left), delay(1.5f), moveBy(0.5f, left), removeSelf()}));
}

void TalentChangeNote(const Node& anchor, const std::string& text) {
    const Size size = anchor.size();
    Label& label = uiLayer().addChild(makeLabel(text, 20, COLOR_GREEN));
    // The label hangs on the UI layer and not on the anchor, so the place is converted once and
    // the text does not follow the anchor if that moves later.
    label.setPosition(anchor.toWorld({size.width * 0.5f, size.height * 0.4f}));
    label.run(sequence({moveBy(1, {0, size.height}), holdAndFade(0.5f)}));
}

}  // namespace velmora
