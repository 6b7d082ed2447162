#include "modules/home/ready_ahead.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/routes/campaign.h"
#include "core/routes/hero.h"
#include "host/gfx/art.h"
#include "host/scene/sprite.h"
#include "host/scheduler.h"

namespace velmora {
namespace {

/// Of the run: what the home screen readies is made once. Made again on each return home, it would compete with the
/// first frames of the screen that the player opens next, and those pictures are at hand or freed for a reason.
struct ReadiedAhead {
    bool done = false;
};

/// A sprite that shows nothing paints the picture, but only once the frame is built: asking for it sooner would build
/// it on this thread as well.
void paintAhead(Node& view, const ShownFirst::Cover& cover) {
    auto& sprite = view.add<Sprite>();
    sprite.setFit(Fit::cover);
    sprite.setSize(cover.box);
    sprite.setPosition(view.size().centre());
    const auto timer = std::make_shared<TimerId>();
    *timer = use<Scheduler>().eachFrame(sprite, [&sprite, timer, frame = cover.frame](float) {
        if (!use<Art>().built(frame)) return;
        sprite.foresee({frame});
        use<Scheduler>().cancel(*timer);
    });
}

}  // namespace

ShownFirst whatOpensNext(Size window) {
    // Every screen that opens from here stands on it, as large as the window.
    ShownFirst next{.covers = {{"backdrop.png", window}}};
    for (const auto route :
         {use<HeroRoutes>().shownFirst, use<CampaignRoutes>().shownFirst, use<CampaignRoutes>().dailyShownFirst}) {
        ShownFirst shown = route();
        next.frames.insert(next.frames.end(), shown.frames.begin(), shown.frames.end());
        next.covers.insert(next.covers.end(), shown.covers.begin(), shown.covers.end());
    }
    return next;
}

void readyWhatOpensNext(Node& view) {
    if (std::exchange(use<ReadiedAhead>().done, true)) return;
    const ShownFirst next = whatOpensNext(view.size());
    std::vector<std::string> frames;
    for (const ShownFirst::Cover& cover : next.covers) frames.push_back(cover.frame);
    frames.insert(frames.end(), next.frames.begin(), next.frames.end());
    use<Art>().buildAhead(std::move(frames));
    for (const ShownFirst::Cover& cover : next.covers) paintAhead(view, cover);
}

}  // namespace velmora
