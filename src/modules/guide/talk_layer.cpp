#include "modules/guide/talk_layer.h"

#include <utility>

#include "core/constants.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/util.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr int kTalkPriority = GUIDE_PRIORITY + 2;
constexpr int kTalkZOrder = 20000;
/// So that the touch which opens a dialogue cannot also turn its page.
constexpr float kDeafSeconds = 0.01f;
/// Long enough for a screen switch that the dialogue before has started, which would sweep the next one away.
constexpr double kSecondsBetweenTalks = 0.1;

/// The centres of the name and of the words, on the 960 points of the dialogue's width.
struct Side {
    std::string_view portrait;
    float nameX;
    float contentX;
};
constexpr Side kLeft{"mTalkLeftSprite", 280, 576};
constexpr Side kRight{"mTalkRightSprite", 672, 420};

}  // namespace

void TalkLayer::TalkLayerEnter(Id id, std::function<void()> action, bool withMask) {
    const DialogueConfig* row = gameData().findDialogue(id);
    if (!row || row->value.empty()) {
        if (action) action();
        return;
    }
    _talks.push_back({row->value, std::move(action), withMask});
    if (_talks.size() == 1) open();
}

void TalkLayer::open() {
    const Layout layout = loadLayout("ccb/TalkLayer.ccbi");
    layoutPart(layout, "mTalkMask").setVisible(_talks.front().withMask);
    // Laid out on the design's width, and as wide as the window.
    layoutPart(layout, "mTalkLayerSubLayer").setScale(ResolutionScaleX());
    Node& overlay = CommonPopupLayer().addChild(layout.root(), kTalkZOrder);
    _overlay = overlay;
    _nextLine = 0;
    _isLeft = true;

    overlay.swallowTouches(kTalkPriority);
    keepBackKeyWhileShown(overlay);
    overlay.run(act::sequence({act::delay(kDeafSeconds), act::call([this, &overlay] {
                                   overlay.setTouchHandler(
                                       {.priority = kTalkPriority, .began = [this](const Touch&) { TalkLayerSay(); }});
                               })}));
    // Swept away with its screen, it takes along whatever was to follow.
    overlay.onRemoved([this] {
        if (_nextLine != 0) _talks.clear();
    });
    TalkLayerSay();
}

void TalkLayer::TalkLayerSay() {
    const auto lines = _talks.front().lines;
    if (_nextLine == lines.size()) return TalkLayerExit();
    if (_nextLine > 0 && lines[_nextLine].hero != lines[_nextLine - 1].hero) _isLeft = !_isLeft;
    show(lines[_nextLine++]);
}

void TalkLayer::show(const DialogueLine& line) {
    const Side& side = _isLeft ? kLeft : kRight;
    layoutPart(*_overlay, (_isLeft ? kRight : kLeft).portrait).setVisible(false);
    auto& portrait = layoutPart<Sprite>(*_overlay, side.portrait);
    portrait.setVisible(true);
    portrait.setFrame(line.hero + "_head_l.png");

    layoutPart(*_overlay, "mTalkName").setX(side.nameX);
    layoutPart<Label>(*_overlay, "mTalkActor").setText(Util::getLan(line.hero));

    auto& content = layoutPart<Label>(*_overlay, "mTalkContent");
    content.setX(side.contentX);
    content.setText(Util::getLan(line.dialogue));
}

void TalkLayer::TalkLayerExit() {
    const auto action = std::move(_talks.front().action);
    _talks.pop_front();
    _nextLine = 0;
    _overlay->removeFromParent();
    if (!_talks.empty()) use<Scheduler>().after(wholeRun(), kSecondsBetweenTalks, [this] { open(); });
    if (action) action();
}

}  // namespace velmora
