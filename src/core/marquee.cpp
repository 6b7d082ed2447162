#include "core/marquee.h"

#include <algorithm>

#include "core/layers.h"
#include "core/node_util.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

constexpr int kLowestLevel = 2;
constexpr float kCrossingSeconds = 14;
constexpr float kStripHeight = 46;
constexpr float kTextMargin = 90;
constexpr float kOrnamentHeight = 56;
/// The ornament stands this far above the strip's centre.
constexpr float kOrnamentRise = 8;

}  // namespace

void Marquee::AddNoticeMessage(MarqueeNotice notice, int playerLevel) {
    if (playerLevel < kLowestLevel) return;
    const auto place = std::ranges::upper_bound(_queue, notice.color, {}, &MarqueeNotice::color);
    _queue.insert(place, std::move(notice));
    if (!_running) showNext();
}

void Marquee::ClearNoticeMessage() {
    _queue.clear();
    _running = false;
}

void Marquee::showNext() {
    _running = !_queue.empty();
    if (!_running) return;
    const MarqueeNotice next = std::move(_queue.front());
    _queue.pop_front();
    NoticeMessage(next);
}

void Marquee::NoticeMessage(const MarqueeNotice& notice) {
    const auto [width, height] = winSize();
    const auto label = makeLabel(notice.infoStr, 24, COLOR_NOTICE[notice.color]);
    label->setMaxWidth(width - 2 * kTextMargin);

    const Size stripSize{label->size().width + 2 * kTextMargin, kStripHeight};
    Sprite& strip = sceneLayer(GOLD_HAND_LAYER_TAG).add<Sprite>("landing_startback2.png", stripSize);
    strip.setPosition(1.5f * width, height * 6 / 7);
    strip.addChild(label).centreInParent();
    strip.add<Sprite>("landing_start.png", Size{stripSize.width, kOrnamentHeight})
        .setPosition(stripSize.width / 2, kStripHeight / 2 + kOrnamentRise);

    strip.run(act::sequence(
        {act::moveBy(kCrossingSeconds, {-2 * width, 0}), act::call([this] { showNext(); }), act::removeSelf()}));
}

}  // namespace velmora
