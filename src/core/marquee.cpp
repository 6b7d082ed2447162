#include "core/marquee.h"

#include <algorithm>

#include "core/layers.h"
#include "core/node_util.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

constexpr int kLowestLevel = 2;
constexpr float kCrossingSeconds = 14;
/// Room at each end of the strip, for the ornament's horns.
constexpr float kTextMargin = 90;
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
    // Strip and ornament at their frames' sizes; a text too long for the strip shrinks to fit between the horns.
    Node& banner = sceneLayer(GOLD_HAND_LAYER_TAG).add(winSize());
    banner.setName("marquee");
    const Point centre{1.5f * width, height * 6 / 7};
    Sprite& strip = banner.add<Sprite>("landing_startback2.png");
    strip.setName("marqueeStrip");
    strip.setScale(COMMON_SCALE);
    strip.setPosition(centre);
    Sprite& ornament = banner.add<Sprite>("landing_start.png");
    ornament.setName("marqueeOrnament");
    ornament.setScale(COMMON_SCALE);
    ornament.setPosition(centre + Point{0, kOrnamentRise});
    Label& label = strip.addChild(makeLabel(notice.infoStr, 24, COLOR_NOTICE[notice.color]));
    label.setName("marqueeText");
    label.setMaxWidth(strip.size().width - 2 * kTextMargin);
    label.centreInParent();

    banner.run(act::sequence(
        {act::moveBy(kCrossingSeconds, {-2 * width, 0}), act::call([this] { showNext(); }), act::removeSelf()}));
}

}  // namespace velmora
