#pragma once

#include <string>
#include <vector>

#include "core/observer.h"
#include "data/callback.h"
#include "link/requests.h"
#include "rules/api/payment.h"

namespace velmora {

struct SdkPayResult;

/// Learns from the server that a payment has arrived, and brings diamonds, VIP level and month card up to date.
class ShopMainData : public Observer {
public:
    struct PayStateEvent : PayState {
        /// What the next VIP level needs; at the highest, the player's own total.
        Amount next_pay_cash_count = 0;
    };

    static constexpr Event<std::vector<CashPack>> get_cashlist{"get_cashlist"};
    static constexpr Event<PayStateEvent> get_pay_state{"get_pay_state"};

    /// Starts listening to the SDK; later calls change nothing.
    void init();
    /// Forgets the orders, and ends all asking.
    void clear();

    /// Says whether the request went out.
    bool requestCashList();
    /// Goes out as soon as the line is free.
    void requestPayState();
    void updatePayState(const PayState& state);

    /// Asks about the order every three seconds, until the server has answered five times, and counts what it was
    /// paid once. An order that is awaited or answered already is not asked about again.
    void checkOrder(std::string orderId);
    void stopCheckOrderAsNeeded();

    /// Passes the SDK's result on to the server, until it answers, and the server's verdict back to the SDK; counts
    /// what it was paid once.
    void nuskSendOrder(const SdkPayResult& result);
    /// Collects what the SDK was paid while the game could not tell the server. `goOn` hears whether a purchase may
    /// follow: not when the server could not say.
    bool requestBalance(Callback<bool> goOn);
    /// Passes a store's purchase record on to the server as soon as the line is free, for whatever screen is open.
    void reportStorePurchase(const std::string& record);
    /// Reads the pay state, five times at most, until the recharge total has changed.
    void syncWithServer();

private:
    struct PendingOrder {
        std::string orderId;
        bool isLocked = false;  // A check is awaited.
        int sendTimes = 0;
    };

    /// Asks again while no reply comes.
    void checkBalance(bool afterALostReply = false);
    void startCheckOrder();
    void stopCheckOrder();
    void checkNextOrder();
    PendingOrder* findAProperOrder();
    PendingOrder* pendingOrder(const std::string& orderId);
    void unlockOrder(const std::string& orderId);
    void retryOrder(const std::string& orderId);
    void removeOrder(const std::string& orderId);
    void onOrderChecked(const std::string& orderId, const ReplyTo<CheckOrderRequest>& reply);
    bool wasAnswered(const std::string& orderId) const;
    void askAgainLater(const SdkPayResult& result);
    void onSdkPaymentAnswered(const SdkPayResult& result, const ReplyTo<SdkPayRequest>& reply);
    void onSdkPaymentAccepted(const SdkPayResult& result, const SdkCredit& credit);
    void onBalance(const RawReply& reply, const SdkCredit& credit);
    /// After a balance check that may have collected payments: what the server holds of them now.
    void readWhatWasCollected();
    void onStorePurchaseConfirmed(const LorvikVerdict& verdict);
    enum class Resync { untilTheTotalChanges, takeTheFirstState };
    void syncStep(int step, Resync resync);

    bool _listening = false;
    bool _polling = false;
    std::vector<PendingOrder> _orders;
    /// Those whose answer has come: the server tells a paid one at every ask, which may cross a lost reply's.
    std::vector<std::string> _answered;
    Lifetime _poll;
    Lifetime _resync;
    Lifetime _account;
};

}  // namespace velmora
