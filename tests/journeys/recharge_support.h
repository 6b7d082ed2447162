#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>

#include "data/shop_main_data.h"
#include "drive/driver.h"
#include "host/native/device_platform.h"
#include "host/notifications.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "server/local_server.h"
#include "server/save/store.h"

namespace velmora {

/// The veteran, in an edition that takes payments.
inline DriverOptions paying() { return {.settings = {{"edition", "SDK_TAVROMEN_ANDROID"}}}; }

/// What befalls the game's ask about an order that the payment service reported paid (its check, or its report of
/// what the SDK told it): nothing; its reply is lost on the way back; it comes after the next ask was due; it comes
/// twice (the service answers the game twice, so the order is asked about again once its answer has come); or the
/// line is down through all the asks that the game would make.
enum class CheckMishap { none, replyLost, replyLate, replyDoubled, lineDownThroughout };

inline constexpr CheckMishap kCheckMishaps[] = {CheckMishap::none, CheckMishap::replyLost, CheckMishap::replyLate,
                                                CheckMishap::replyDoubled, CheckMishap::lineDownThroughout};

inline std::ostream& operator<<(std::ostream& out, CheckMishap mishap) {
    constexpr const char* names[] = {"none", "replyLost", "replyLate", "replyDoubled", "lineDownThroughout"};
    return out << names[static_cast<int>(mishap)];
}

/// The player's payments that the game has been told of.
inline auto confirmedPayments(Driver& game) {
    return std::ranges::count(game.server().paymentsOf(game.uid()), 1, &server::Payment::confirmed);
}

/// Taps Pay on the pay screen and lets the mishap befall the ask about the order, until the game says what came.
inline void payThrough(Driver& game, CheckMishap mishap) {
    const auto confirmed = confirmedPayments(game);
    // The SDK that reports through the game asks at once: a tap that settles would let the ask through unharmed.
    const auto tapPay = [&game] { game.quickTap(game.node("mPayButton").worldBox().centre()); };
    switch (mishap) {
        case CheckMishap::none:
        case CheckMishap::replyDoubled: game.tap("mPayButton"); break;
        case CheckMishap::replyLost:
            // The server takes the first check in and answers it; the line drops before the answer is back.
            game.setNetworkDelay(1);
            tapPay();
            game.until([&] { return confirmedPayments(game) > confirmed; }, "the first check", 8);
            game.setNetworkDown(true);
            game.wait(1.5);
            game.setNetworkDown(false);
            game.setNetworkDelay(0);
            break;
        case CheckMishap::replyLate:
            game.setNetworkDelay(8);
            tapPay();
            game.until([&] { return confirmedPayments(game) > confirmed; }, "the first check", 15);
            break;
        case CheckMishap::lineDownThroughout:
            // The pay screen closes once the service's report has been answered.
            tapPay();
            game.until([&] { return !game.find("mPayButton"); }, "the payment service's report", 4);
            game.setNetworkDown(true);
            game.wait(20);
            game.setNetworkDown(false);
            // A request of the numbered path has asked the player to try again by now, and he does.
            if (game.find("mNetButton")) game.tap("mNetButton");
            break;
    }
    game.untilText("You received", 12);
    game.setNetworkDelay(0);
    if (mishap == CheckMishap::replyDoubled) {
        const server::Payment payment = game.server().paymentsOf(game.uid()).back();
        if (currentEdition() == Edition::nusk) {
            // This SDK tells the game of a payment itself, and here it tells it twice.
            use<NotificationCenter>().post(
                kSendOrder, {.saveNum = payment.amount * 10, .itemId = payment.pack, .orderId = payment.order});
        } else {
            use<ShopMainData>().checkOrder(payment.order);
        }
        game.wait(8);
    }
}

/// The label below that node with exactly that text.
inline Label* labelWith(Node& node, std::string_view text) {
    if (auto* label = dynamic_cast<Label*>(&node); label && label->text() == text) return label;
    for (const Ref<Node>& child : node.children()) {
        if (Label* found = labelWith(*child, text)) return found;
    }
    return nullptr;
}

/// Buys the pack in the store and comes back to the home screen.
inline void recharge(Driver& game, std::string_view pack = "680 Diamonds", CheckMishap mishap = CheckMishap::none) {
    game.tap("mChargeButton");
    game.untilText(pack, 3);
    Node* row = labelWith(game.node("mSMLSMScrollLayer"), pack);
    Button* buy = nullptr;
    for (; row && !buy; row = row->parent()) {
        for (const Ref<Node>& child : row->children()) {
            if (auto* button = dynamic_cast<Button*>(child.get()); button && button->isEnabled()) buy = button;
        }
    }
    ASSERT_TRUE(buy);
    game.tap(*buy);
    game.untilShown("mPayButton", 3);
    payThrough(game, mishap);
    game.settle();
    game.tap("alertButton1");
    game.settle();
    game.tap("mSMLDoneBtn");
    game.settle();
}

}  // namespace velmora
