#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "base/clock.h"
#include "core/routes/session.h"
#include "core/server_time.h"
#include "drive/driver.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {

/// What befalls a claim on its way: nothing, a slow line, a line that drops once it is sent or is down when it is
/// tapped, the day's end, the player's logout, or the quiet notification poll holding the line when it is sent.
enum class Mishap { none, replyDelayed, lineDown, downWhenTapped, pastMidnight, logout, lineHeldByPoll };

inline std::ostream& operator<<(std::ostream& out, Mishap mishap) {
    constexpr const char* names[] = {"none",         "replyDelayed", "lineDown",      "downWhenTapped",
                                     "pastMidnight", "logout",       "lineHeldByPoll"};
    return out << names[static_cast<int>(mishap)];
}

/// The last second of the server's day, in which a claim that is answered after 00:00 UTC must be taken.
inline EpochSeconds lastSecondOfToday() {
    const EpochSeconds now = use<ServerTime>().now();
    return now - now % kSecondsPerDay + kSecondsPerDay - 1;
}

/// Taps the claim at `place` and lets the mishap befall its reply. A case past midnight must start on the day that
/// ends next, a little before its end; a logout ends signed in again, on the home screen.
inline void tapThrough(Driver& game, Point place, Mishap mishap) {
    switch (mishap) {
        case Mishap::none: game.tapAt(place); break;
        case Mishap::replyDelayed:
            game.setNetworkDelay(8);
            game.tapAt(place);
            game.wait(20);
            game.setNetworkDelay(0);
            break;
        case Mishap::lineDown:
            game.quickTap(place);
            game.setNetworkDown(true);
            game.wait(3);
            game.setNetworkDown(false);
            game.wait(20);
            break;
        case Mishap::downWhenTapped:
            // The request finds no line; once it is back the claim goes through, or its error is dismissed.
            game.setNetworkDown(true);
            game.tapAt(place);
            game.wait(2);
            game.setNetworkDown(false);
            game.wait(10);
            if (game.find("doneButton")) game.tap("doneButton");
            game.wait(2);
            break;
        case Mishap::pastMidnight:
            // The server takes the claim in the day's last second; its answer comes after 00:00 UTC.
            game.advanceClock(static_cast<double>(lastSecondOfToday() - use<ServerTime>().now()));
            game.setNetworkDelay(2);
            game.quickTap(place);
            game.wait(6);
            game.setNetworkDelay(0);
            game.settle();
            break;
        case Mishap::logout:
            // The reply is still on its way: a board that sends once it has popped out has sent by then.
            game.setNetworkDelay(2);
            game.quickTap(place);
            game.wait(0.5);
            use<SessionRoutes>().logoutFromUserCenter("0");
            game.wait(6);
            game.setNetworkDelay(0);
            game.settle();
            game.signIn();
            break;
        case Mishap::lineHeldByPoll:
            // The claim meets the line held by the poll, waits for its answer, and then goes out.
            game.setNetworkDelay(2);
            EXPECT_TRUE(sendRequestToServerPost(NotificationRequest{}));
            game.quickTap(place);
            game.wait(1);
            game.setNetworkDelay(0);
            game.wait(6);
            game.settle();
            break;
    }
}

}  // namespace velmora
