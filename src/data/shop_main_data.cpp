/*
 * Carries payments from the SDK, a store or a pending order to the server, and books what the
 * server confirms on the player. Orders wait in _orders and are polled one at a time, while
 * _answered remembers the orders already counted so that a repeated answer adds nothing. Three
 * lifetimes split the work: _poll holds the order timer and its checks, _resync the repeated pay
 * state reads, and _account the SDK, balance, store and queued pay state requests. Confirmed
 * payments end in updatePayState, which replaces the local figures with the server's.
 */
#include "data/shop_main_data.h"

#include <algorithm>

#include "core/routes/popups.h"
#include "core/timeout.h"
#include "core/util.h"
#include "data/activity_center_data.h"
#include "data/player_data.h"
#include "data/quest_progress.h"
#include "data/replies.h"
#include "data/static_data.h"
#include "host/native/device_platform.h"
#include "host/notifications.h"
#include "link/session.h"

namespace velmora {
namespace {

// Counts checks for each order separately; retryOrder gives one back when no reply came.
constexpr int kMaxChecks = 5;
// Paces the order timer, and is also the wait before an unanswered balance check or SDK result is
// sent again.
constexpr double kPollMillis = 3000;
constexpr int kMaxResyncs = 5;
/// The SDK reports a payment in diamonds; the activities count money.
constexpr double kDiamondsPerMoneyUnit = 10;

// Takes the request by value and reads the session at the moment of sending, so a repeat carries
// the login as it is then. Platform "a" and login type "b" are sent as "a_b".
template <class Request>
Request withSdkLogin(Request request) {
    const SDKLoginInfo& sdk = use<Session>().sdkInfo;
    request.openid = sdk.openid;
    request.token = sdk.token;
    request.pf = sdk.pf;
    request.pfKey = sdk.pfKey;
    request.platform = use<DevicePlatform>().getSdkPlatform() + "_" + sdk.loginType;
    request.payToken = sdk.payToken;
    return request;
}

// Compared with the whole message, so any other wording counts as a failure in requestBalance.
constexpr std::string_view kNothingOwed = "0 balance is 0";

// Stricter than ok() alone: a reply can be ok() and still carry a message such as kNothingOwed,
// which credits nothing.
bool isConfirmed(const RawReply& reply) { return reply.ok() && reply.msg == "ok"; }

void markRecharged() {
    use<PlayerData>().setFirstChargeState(1);
    use<PlayerData>().setTodayChargeState(1);
}

void announceRecharge(const std::string& message) {
    use<PopupRoutes>().showAlert(Util::getLan("Recharge_Success"), message);
}

// The state runs against the usual reading of a flag: "0" means accepted and "1" means refused.
void answerSdk(const std::string& orderId, bool accepted) {
    use<DevicePlatform>().sdkExtraFunction(
        {{"funcName", "onReceiveSendResult"}, {"state", accepted ? "0" : "1"}, {"orderId", orderId}});
}

}  // namespace

// The flag is set in the same step that tests it, so the observer is registered once. clear() does
// not reset it, so a later init() neither registers again nor checks the balance.
void ShopMainData::init() {
    if (std::exchange(_listening, true)) return;
    use<NotificationCenter>().addObserver(*this, kSendOrder,
                                          [this](const SdkPayResult& result) { nuskSendOrder(result); });
    if (currentEdition() == Edition::nusk) checkBalance();
}

// Each repeat after a lost reply passes true. If the first request collected the balance and its
// reply was lost, the second may only hear that nothing is owed, and the flag makes it read the
// pay state all the same.
void ShopMainData::checkBalance(bool afterALostReply) {
    sendRequestToServerPort2(
        _account, withSdkLogin(CheckBalanceRequest{}),
        [this, afterALostReply](const auto& reply) {
            // Reads the pay state itself when the reply is confirmed; the condition below covers
            // the other case, so one reply never starts two reads.
            onBalance(reply, reply.data);
            // A check whose reply was lost may have collected the balance.
            if (afterALostReply && !isConfirmed(reply)) readWhatWasCollected();
        },
        [this] {
            // There is no limit on the repeats; the timer hangs on _account, which clear()
            // restarts.
            Timeout::setTimeout(
                _account, [this] { checkBalance(true); }, kPollMillis);
        });
}

// The credit is booked before goOn runs, so the purchase that follows sees the new diamonds. Both
// "ok" and kNothingOwed give true; a failed reply or any other message gives false.
bool ShopMainData::requestBalance(Callback<bool> goOn) {
    return sendRequestToServerPost(withSdkLogin(CheckBalanceRequest{}), [this, goOn](const auto& reply) {
        onBalance(reply, reply.data);
        goOn(isConfirmed(reply) || (reply.ok() && reply.msg == kNothingOwed));
    });
}

// Cash is an amount to add, while vip is the level itself.
void ShopMainData::onBalance(const RawReply& reply, const SdkCredit& credit) {
    if (!isConfirmed(reply)) return;
    use<PlayerData>().updateCash(credit.cash);
    use<PlayerData>().setVIP(credit.vip);
    readWhatWasCollected();
}

void ShopMainData::readWhatWasCollected() {
    // The total paid has grown as well, and an open store should show it. The server has counted the balance already,
    // so the first state that comes is taken whatever its total: one read since then holds the diamonds that the
    // balance's reply has just added again.
    _resync.restart();
    // Step 1 asks at once; only the repeats wait.
    syncStep(1, Resync::takeTheFirstState);
    // A sum of diamonds does not say what was paid: the recharge activities are read again, as the server counted it.
    use<ActivityCenterData>().clear();
    use<ActivityCenterData>().requestInit();
}

// A record whose ret is not 0 ends here, and the server hears nothing of it.
void ShopMainData::reportStorePurchase(const std::string& record) {
    const auto purchase = decode<StorePurchaseRecord>(Json::tryParse(record).value_or(Json()));
    if (purchase.ret != 0) return;
    const auto& session = use<Session>();
    // Built now and copied into the waiting callback, so the report names the user who was signed
    // in at the purchase, however long the line stays busy.
    const LorvikCallbackRequest report{.device_id = use<DevicePlatform>().getDeviceID(),
                                       .open_id = session.USER_ID_ACCOUNT.value_or(""),
                                       .platform = use<DevicePlatform>().getSdkPlatform(),
                                       .price = purchase.price,
                                       .uid = userData().uid,
                                       .device = purchase.device,
                                       .orderId = purchase.orderId,
                                       .priceAmountMicros = purchase.riceAmountMicros,
                                       .priceCurrencyCode = purchase.priceCurrencyCode,
                                       .itemId = purchase.itemId,
                                       .signature = purchase.signature};
    whenLineIsFree(_account, [this, report] {
        sendRequestToServerPost(report, [this](const ReplyTo<LorvikCallbackRequest>& reply) {
            // The verdict is decoded from the whole document, not from the reply's data.
            onStorePurchaseConfirmed(decode<LorvikVerdict>(reply.document));
        });
    });
}

// Adds no diamonds itself: the new balance comes with the pay state, and the verdict's cash serves
// only for the message.
void ShopMainData::onStorePurchaseConfirmed(const LorvikVerdict& verdict) {
    if (verdict.result_desc != LorvikVerdict::kOk) return;
    requestPayState();
    use<PlayerData>().updateChargeNum(static_cast<double>(verdict.result.price));
    markRecharged();
    announceRecharge(Util::getLan("Recharge_Tips1", verdict.result.cash));
    stopCheckOrderAsNeeded();
}

// Restarting _account also drops SDK results and balance checks that were waiting to be repeated.
void ShopMainData::clear() {
    _orders.clear();
    _answered.clear();
    stopCheckOrder();
    _account.restart();
}

bool ShopMainData::requestCashList() {
    return sendAndApply(CashListRequest{}, [this](const auto& packs) { send(get_cashlist, packs); });
}

void ShopMainData::requestPayState() {
    whenLineIsFree(_account, [this] {
        sendAndApply(PayStateRequest{}, [this](const PayState& state) { updatePayState(state); });
    });
}

void ShopMainData::updatePayState(const PayState& state) {
    // The card's time only moves forward. With 200 held, a state of 300 is stored and the month
    // card tasks are updated; 200 or 150 changes nothing.
    if (state.vip_card_time > userData().vip_card_time) {
        userData().vip_card_time = state.vip_card_time;
        for (const TaskInfoPtr& task : use<TaskData>().getUserTasksByQType(TASK_TYPE_MONTH_CARD)) UpdateTask(task);
    }
    // Sets the total instead of adding to it, so diamonds that were added locally beforehand are
    // not counted twice.
    use<PlayerData>().setCash(state.cash);
    // syncStep compares later replies with this total to see whether a payment has been counted.
    userData().pay_cash_count = state.pay_cash_count;
    use<PlayerData>().setVIP(state.vip);
    const VipRow* next = getVIPInfo(state.vip + 1);
    send(get_pay_state, {state, next ? next->cash : state.pay_cash_count});
}

bool ShopMainData::wasAnswered(const std::string& orderId) const {
    return std::ranges::find(_answered, orderId) != _answered.end();
}

// Both lists must be searched before the push, which moves the id away.
void ShopMainData::checkOrder(std::string orderId) {
    if (pendingOrder(orderId) || wasAnswered(orderId)) return;
    _orders.push_back({std::move(orderId)});
    startCheckOrder();
}

void ShopMainData::startCheckOrder() {
    if (std::exchange(_polling, true)) return;
    Timeout::createTimer(
        _poll, [this] { checkNextOrder(); }, kPollMillis);
}

// Resetting the flag lets the next checkOrder start a new timer. Checks still awaited hang on
// _poll as well, so they end with it, and so does a running round of pay state reads.
void ShopMainData::stopCheckOrder() {
    _polling = false;
    _poll.restart();
    _resync.restart();
}

void ShopMainData::stopCheckOrderAsNeeded() {
    if (_orders.empty()) stopCheckOrder();
}

// Takes the first order that is neither awaited nor used up. With A and B listed, B gets its turn
// while A's check is awaited; once A is unlocked below five checks, A comes first again. Used-up
// orders stay listed, so polling has to be stopped here and not only when the list is empty.
ShopMainData::PendingOrder* ShopMainData::findAProperOrder() {
    const auto due = std::ranges::find_if(
        _orders, [](const PendingOrder& order) { return !order.isLocked && order.sendTimes < kMaxChecks; });
    if (due != _orders.end()) return &*due;
    // An awaited check, even a fifth, may still confirm its order.
    if (std::ranges::none_of(_orders, &PendingOrder::isLocked)) stopCheckOrder();
    return nullptr;
}

void ShopMainData::checkNextOrder() {
    PendingOrder* order = findAProperOrder();
    if (!order) return;
    ++order->sendTimes;
    // Locked before sending, so the next tick passes over this order while its answer is awaited.
    order->isLocked = true;
    // The callbacks keep the id and look the order up again, because a pointer into _orders does
    // not outlive a push or an erase.
    const std::string id = order->orderId;
    const bool sent = sendRequestToServerPort2(
        _poll, CheckOrderRequest{id}, [this, id](const auto& reply) { onOrderChecked(id, reply); },
        [this, id] { retryOrder(id); });
    if (!sent) unlockOrder(id);
}

ShopMainData::PendingOrder* ShopMainData::pendingOrder(const std::string& orderId) {
    const auto found = std::ranges::find(_orders, orderId, &PendingOrder::orderId);
    return found == _orders.end() ? nullptr : &*found;
}

void ShopMainData::unlockOrder(const std::string& orderId) {
    if (PendingOrder* order = pendingOrder(orderId)) order->isLocked = false;
}

/// No answer came, though the server may have given one: the check does not count against the five.
void ShopMainData::retryOrder(const std::string& orderId) {
    if (PendingOrder* order = pendingOrder(orderId)) {
        order->isLocked = false;
        --order->sendTimes;
    }
}

void ShopMainData::removeOrder(const std::string& orderId) {
    std::erase_if(_orders, [&orderId](const PendingOrder& order) { return order.orderId == orderId; });
}

// A failed reply only unlocks the order and leaves its check counted. An ok() reply settles it for
// good, even when it brings no item.
void ShopMainData::onOrderChecked(const std::string& orderId, const ReplyTo<CheckOrderRequest>& reply) {
    if (!reply.ok()) return unlockOrder(orderId);
    // An answer that has come already was counted with it.
    if (!pendingOrder(orderId)) return;
    removeOrder(orderId);
    _answered.push_back(orderId);
    if (const auto& pack = reply.data.item) {
        // Goes through _account, so the stop at the end of this method, which restarts _poll and
        // _resync, does not cancel it.
        requestPayState();
        use<PlayerData>().updateChargeNum(pack->price);
        markRecharged();
        announceRecharge(Util::getLan("Recharge_Tips1", addHeld(pack->cash, pack->extra_cash)));
    }
    // Has to follow removeOrder, or the order just settled would keep the timer running.
    stopCheckOrderAsNeeded();
}

void ShopMainData::nuskSendOrder(const SdkPayResult& result) {
    const SdkPayRequest request{result.resultCode, result.payChannel, result.payState, result.providerState,
                                result.saveNum,    result.itemId,     result.orderId};
    // The callbacks hold a copy of the result, since the reference belongs to the caller and the
    // reply comes later.
    sendRequestToServerPort2(
        _account, withSdkLogin(request), [this, result](const auto& reply) { onSdkPaymentAnswered(result, reply); },
        [this, result] { askAgainLater(result); });
}

/// No answer came, though the server may have credited the payment: it tells a credited one again when asked.
void ShopMainData::askAgainLater(const SdkPayResult& result) {
    Timeout::setTimeout(
        _account, [this, result] { nuskSendOrder(result); }, kPollMillis);
}

// The SDK gets its answer in every case, and a repeated confirmation still reports success without
// counting again. A refused order is not remembered, so it can be accepted at a later try.
void ShopMainData::onSdkPaymentAnswered(const SdkPayResult& result, const ReplyTo<SdkPayRequest>& reply) {
    const bool accepted = isConfirmed(reply);
    // An answer that has come already was counted with it.
    if (accepted && !wasAnswered(result.orderId)) {
        _answered.push_back(result.orderId);
        onSdkPaymentAccepted(result, reply.data);
    }
    answerSdk(result.orderId, accepted);
}

void ShopMainData::onSdkPaymentAccepted(const SdkPayResult& result, const SdkCredit& credit) {
    auto& player = use<PlayerData>();
    std::string message = Util::getLan("Recharge_Tips1", credit.cash);
    // Compared before setVIP below: going from level 2 to 3 adds the second sentence, while
    // staying at 3 does not.
    if (credit.vip != player.getVIPLevel()) message += Util::getLan("Recharge_Tips2", credit.vip);

    player.updateCash(credit.cash);
    // The cast keeps the fraction: 60 diamonds count as 6, and 65 as 6.5.
    player.updateChargeNum(static_cast<double>(result.saveNum) / kDiamondsPerMoneyUnit);
    player.setVIP(credit.vip);
    announceRecharge(message);
    markRecharged();
    syncWithServer();
}

void ShopMainData::syncWithServer() {
    // One round of asking at a time: a later one reads what an earlier one was waiting for.
    _resync.restart();
    syncStep(1, Resync::untilTheTotalChanges);
}

// Asks once and plans the next step if the answer does not settle the matter. The waits are 2, 3,
// 4 and 5 seconds, so a round spends 14 seconds waiting between its five reads and then ends
// quietly.
void ShopMainData::syncStep(int step, Resync resync) {
    const auto again = [this, step, resync] {
        if (step < kMaxResyncs)
            Timeout::setTimeout(
                _resync, [this, step, resync] { syncStep(step + 1, resync); }, (step + 1) * 1000.0);
    };
    const auto onReply = [this, again, resync,
                          known = userData().pay_cash_count](const ReplyTo<PayStateRequest>& reply) {
        // The known total is the one held when this step was sent. With 100 known, a reply of 100
        // leads to another read and one of 160 is applied.
        const bool settled = resync == Resync::takeTheFirstState || reply.data.pay_cash_count != known;
        if (reply.ok() && settled) return updatePayState(reply.data);
        again();
    };
    sendRequestToServerPort2(_resync, PayStateRequest{}, onReply, again);
}

}  // namespace velmora
