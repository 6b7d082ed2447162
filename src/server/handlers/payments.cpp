#include "server/handlers/payments.h"

#include <fmt/core.h>

#include "base/crypto.h"
#include "base/pay_sign.h"
#include "base/text.h"
#include "server/game/payments.h"
#include "server/game/players.h"
#include "server/handlers/account.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr std::string_view kTavro = "SDK_TAVROMEN_ANDROID";
constexpr std::string_view kGeld = "SDK_GELD_ANDROID";
constexpr std::string_view kNusk = "SDK_NUSK_ANDROID";
constexpr std::string_view kLorvik = "SDK_LORVIK_ANDROID";
/// The platform under which both editions of the helper classes sign in.
constexpr std::string_view kHelperPlatform = "SDK_TAVRO";
constexpr std::string_view kOk = "ok";
constexpr std::string_view kNothingOwed = "0 balance is 0";
constexpr std::string_view kNotOwed = "not owed";
/// A report that was signed here but did not hold: it settles its order, and credits nothing.
constexpr std::string_view kRefusedState = "refused";
/// How the game was told of a payment (`Payment::confirmed`): by the answer about that payment, or within the sum of
/// a balance check.
constexpr int kToldByItsOwnAnswer = 1;
constexpr int kToldInASum = 2;

using Verdict = SdkPaymentReport::Reply;

Verdict verdict(std::string_view word) { return {std::string(word)}; }

/// A game of these editions makes the order itself, and names the player in the extra information.
bool makesItsOrders(std::string_view edition) { return edition == kTavro || edition == kGeld; }

/// Whom the report is for; nullopt when it names nobody known.
std::optional<Id> payerOf(const World& world, const SdkPaymentReport& report) {
    if (makesItsOrders(report.edition)) {
        const std::vector<std::string> extra = splitText(report.extra, ',');
        if (extra.size() != 3 || extra[1] != std::to_string(report.product) || extra[2] != report.order) return {};
        const std::optional<Id> owner = ownerOfSdkAccount(world, kHelperPlatform, report.openid);
        return owner && std::to_string(*owner) == extra[0] ? owner : std::nullopt;
    }
    if (report.edition == kLorvik) return ownerOfSdkAccount(world, kLorvik, report.openid);
    for (const char* loginType : {"_QQ", "_WX"}) {
        if (auto owner = ownerOfSdkAccount(world, std::string(kNusk) + loginType, report.openid)) return owner;
    }
    return {};
}

/// Whether the report holds for its payer: the pack's own price, and a month card only near its end. A paid trade of
/// an edition whose game makes the order is credited in the same step; tells the diamonds given.
std::optional<Amount> judge(const World& world, const SdkPaymentReport& report, Id payer) {
    const CashPack* pack = findPack(world.policy, report.product);
    if (!pack || report.amount != static_cast<Amount>(pack->price)) return std::nullopt;
    std::optional<Amount> given;
    withPlayer(world, payer, [&](Call& call) {
        if (report.state == SdkPaymentReport::kCancelled) {
            given = 0;
        } else if (maySell(call.player, *pack)) {
            given = report.edition == kNusk ? 0 : creditPayment(call, *pack);
        }
    });
    return given;
}

bool isKnownEdition(std::string_view edition) {
    return makesItsOrders(edition) || edition == kNusk || edition == kLorvik;
}

CashListRequest::Reply listPacks(Call& call, const CashListRequest&) { return cashListOf(call); }

PayStateRequest::Reply readPayState(Call& call, const PayStateRequest&) { return payStateOf(call); }

/// Tells the game what a paid order brought; a void order, or someone else's, brings nothing. The diamonds came with
/// the report, so the answer credits nothing, and is the same each time it is asked: a reply lost on its way is told
/// again at the game's next check, and the game counts an order once.
CheckOrderRequest::Reply checkOrder(Call& call, const CheckOrderRequest& request) {
    const std::optional<Payment> payment = call.store.findPaymentByOrder(request.order);
    require(payment.has_value(), ErrorCode::orderNotArrived);
    if (payment->uid != call.player.uid || payment->credited == 0) return {};
    if (payment->confirmed == 0) call.store.markPayment(payment->trade, 1, payment->cash, 1);
    const CashPack& pack = found(findPack(call.policy, payment->pack), ErrorCode::badRequest);
    return {CashPack{.id = pack.id, .cash = pack.cash, .extra_cash = payment->cash - pack.cash, .price = pack.price}};
}

bool isSdkAccountOf(const Call& call, std::string_view platform, std::string_view openId) {
    return ownerOfSdkAccount(call, platform, openId) == call.player.uid;
}

/// Credits the order that the SDK says went through, once. The SDK's report came by the side path, which never resends:
/// a repeated ask about an order that this answer credited is told the same again, and credits nothing, so that a
/// reply lost on its way still reaches the game, which counts an order once. One collected by a balance check was told
/// within that sum, and stays not owed here.
WithMessage<SdkCredit> creditSdkPayment(Call& call, const SdkPayRequest& request) {
    const std::optional<Payment> payment = call.store.findPaymentByOrder(request.orderId);
    const CashPack* pack = payment ? findPack(call.policy, payment->pack) : nullptr;
    const bool ours = pack && request.resultCode == 0 && payment->edition == kNusk &&
                      payment->state == SdkPaymentReport::kPaid && payment->uid == call.player.uid &&
                      payment->openid == request.openid && payment->pack == request.itemId &&
                      request.saveNum == pack->cash && isSdkAccountOf(call, request.platform, request.openid);
    if (ours && payment->credited == 0) {
        const Amount cash = creditPayment(call, *pack);
        call.store.markPayment(payment->trade, 1, cash, kToldByItsOwnAnswer);
        return {std::string(kOk), {.cash = cash, .vip = call.player.vip}};
    }
    if (ours && payment->confirmed == kToldByItsOwnAnswer)
        return {std::string(kOk), {.cash = payment->cash, .vip = call.player.vip}};
    return {std::string(kNotOwed), {.vip = call.player.vip}};
}

/// Collects what the player paid while the game could not report it.
WithMessage<SdkCredit> checkBalance(Call& call, const CheckBalanceRequest& request) {
    if (!isSdkAccountOf(call, request.platform, request.openid))
        return {std::string(kNotOwed), {.vip = call.player.vip}};
    Amount cash = 0;
    for (const Payment& payment : call.store.owedPayments(kNusk, request.openid)) {
        if (payment.uid != call.player.uid) continue;
        const Amount given = creditPayment(call, found(findPack(call.policy, payment.pack), ErrorCode::badRequest));
        call.store.markPayment(payment.trade, 1, given, kToldInASum);
        cash += given;
    }
    return {std::string(cash > 0 ? kOk : kNothingOwed), {.cash = cash, .vip = call.player.vip}};
}

/// Confirms, once, a store purchase that its service reported paid; the diamonds came with that report.
Bare<LorvikVerdict> confirmStorePurchase(Call& call, const LorvikCallbackRequest& request) {
    const std::string signature = storeSignature(call.policy.sdkPayKey, {.orderId = request.orderId,
                                                                         .itemId = request.itemId,
                                                                         .price = request.price,
                                                                         .micros = request.priceAmountMicros,
                                                                         .currency = request.priceCurrencyCode});
    const std::optional<Payment> payment = call.store.findPaymentByOrder(request.orderId);
    const bool genuine = equalInConstantTime(request.signature, signature) && payment && payment->edition == kLorvik &&
                         payment->credited != 0 && payment->confirmed == 0 && payment->uid == call.player.uid &&
                         request.uid == call.player.uid && payment->openid == request.open_id &&
                         payment->pack == request.itemId && payment->amount == request.price &&
                         isSdkAccountOf(call, kLorvik, request.open_id);
    if (!genuine) return {{.result_desc = std::string(kNotOwed)}};
    call.store.markPayment(payment->trade, 1, payment->cash, 1);
    return {{std::string(LorvikVerdict::kOk), {.price = payment->amount, .cash = payment->cash}}};
}

}  // namespace

SdkPaymentReport::Reply reportPayment(const World& world, const Form& form) {
    const auto report = readRequest<SdkPaymentReport>(form);
    const bool signedHere = world.fromLoopback && form.contains("sign") &&
                            equalInConstantTime(report.sign, paySignature(world.policy.sdkPayKey, form));
    const bool wellFormed = isKnownEdition(report.edition) && !report.trade.empty() && !report.order.empty() &&
                            (report.state == SdkPaymentReport::kPaid || report.state == SdkPaymentReport::kCancelled);
    if (!signedHere || !wellFormed) return verdict(SdkPaymentReport::kRefused);
    if (const auto known = world.store.findPaymentByTrade(report.trade))
        return verdict(known->state == kRefusedState ? SdkPaymentReport::kRefused : SdkPaymentReport::kAlready);
    // Whatever became of it, an order is settled by its first trade.
    if (world.store.findPaymentByOrder(report.order)) return verdict(SdkPaymentReport::kRefused);

    const std::optional<Id> payer = payerOf(world, report);
    Payment payment{.trade = report.trade,
                    .edition = report.edition,
                    .order = report.order,
                    .uid = payer.value_or(0),
                    .pack = report.product,
                    .amount = report.amount,
                    .openid = report.openid,
                    .state = report.state,
                    .time = world.now};
    const std::optional<Amount> given = payer ? judge(world, report, *payer) : std::nullopt;
    if (!given) payment.state = kRefusedState;
    if (given && report.state == SdkPaymentReport::kPaid && report.edition != kNusk) {
        payment.credited = 1;
        payment.cash = *given;
    }
    world.store.addPayment(payment);
    return verdict(given ? SdkPaymentReport::kAccepted : SdkPaymentReport::kRefused);
}

void addPaymentRoutes(Routes& routes) {
    routes.add(listPacks);
    routes.addUnnumbered(readPayState);
    routes.addUnnumbered(checkOrder);
    routes.addUnnumbered(creditSdkPayment);
    routes.addUnnumbered(checkBalance);
    routes.add(confirmStorePurchase);
}

}  // namespace velmora::server
