#include <fmt/core.h>

#include "base/error.h"
#include "base/settings.h"
#include "core/routes/friends.h"
#include "drive/bench.h"
#include "drive/bench/frames.h"
#include "drive/driver.h"
#include "host/scene/scroll_view.h"
#include "rules/api/mail.h"
#include "server/local_server.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

constexpr int kMails = 500;
constexpr float kRowHeight = 128;
/// Turns of the wheel at the end of the list after which no more rows are coming: a few pages' making.
constexpr int kStillTurns = 40;

/// Opens the mailbox and turns the wheel until its last row shows; answers with the slowest frame of the scroll.
double slowestFrameOfAScroll(Driver& game) {
    use<FriendRoutes>().EmailLayerEnter();
    game.until([&] { return !game.node("mEMLList").children().empty(); }, "the mailbox's list");
    auto& list = game.node("mEMLList").children().front()->as<ScrollView>();
    game.until([&] { return list.maxOffset().y > list.minOffset().y; }, "the first page of rows");
    game.settle();
    SlowestFrame frames(game);
    // Rows come a page at a time as the list nears its end, so the wheel turns until the end stays put.
    float end = list.maxOffset().y;
    for (int still = 0; still < kStillTurns;) {
        frames.watch([&list] { list.turnWheel(-3); }, 3);
        const bool atEnd = list.offset().y >= list.maxOffset().y - 1 && list.maxOffset().y == end;
        still = atEnd ? still + 1 : 0;
        end = list.maxOffset().y;
    }
    const float rows = (list.maxOffset().y - list.minOffset().y + list.size().height) / kRowHeight;
    if (rows < kMails - 1) throw Error(fmt::format("the mailbox showed {} rows of {}", rows, kMails));
    game.tap("mEMLCloseBtn");
    game.settle();
    return frames.milliseconds();
}

const Benchmark mailbox("mailbox", [] {
    Driver game;
    WireClient writer{game.server().port(), use<Settings>().text("signature_key")};
    writer.signIn("mailbox-writer");
    // With the welcome mail, the box is full after the last of these and has pushed out the first.
    for (int i = 0; i < kMails; ++i) writer.send(EmailSendRequest{game.uid(), fmt::format("Letter {}", i)});
    slowestFrameOfAScroll(game);  // Fills the caches.
    reportFigure("mailbox_500_mails_slowest_frame_ms", slowestFrameOfAScroll(game));
});

}  // namespace
}  // namespace velmora
