#pragma once

#include <deque>
#include <string>

namespace velmora {

struct MarqueeNotice {
    std::string infoStr;
    /// An index into COLOR_NOTICE. Lower is shown first.
    int color = 1;
    int priority = 0;
};

/// The broadcasts that cross the upper part of the window, one at a time.
class Marquee {
public:
    /// A player below level 2 is shown none.
    void AddNoticeMessage(MarqueeNotice notice, int playerLevel);
    /// Empties the queue. A banner on its way finishes its crossing.
    void ClearNoticeMessage();

private:
    void showNext();
    void NoticeMessage(const MarqueeNotice& notice);

    std::deque<MarqueeNotice> _queue;
    bool _running = false;
};

}  // namespace velmora
