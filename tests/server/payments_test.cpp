/*
 * Posts signed payment reports as the payment service does, then asks about the orders as the game
 * does, and compares verdicts, replies and the player's purse. A test signs in a payer, builds the
 * form with reportOf, posts it with verdictOf and reads the result with purse. The editions differ
 * in when a payment turns into diamonds: payers from tavro() and lorvik() are credited by the
 * accepted report, while one from nusk() is owed until the game sends a pay or balance request. An
 * order check or a store callback afterwards confirms the payment without crediting it again.
 */
#include <fmt/core.h>

#include <thread>

#include "base/pay_sign.h"
#include "rules/api/payment.h"
#include "rules/api/session.h"
#include "server/server_fixture.h"
#include "server/server_process.h"
#include "server/service.h"

namespace velmora::server {
namespace {

constexpr Id kPack = 103;  // 680 diamonds for 68, with 50 more once its first-purchase bonus is spent.
constexpr Id kMonthCard = CashPack::kMonthCard;

/// A player signed in through an edition's SDK, and that edition's payment service beside the game.
struct Payer {
    std::string edition;
    std::string platform;  // As the player signed in.
    std::string openid;
    std::string sessionKey;
    Id uid = 0;
};

class PaymentTest : public ServerTest {
protected:
    Payer signIn(std::string edition, std::string platform, std::string openid) {
        Payer payer{std::move(edition), std::move(platform), std::move(openid)};
        const LoginRequest login{.token = "t", .platform = payer.platform, .openid = payer.openid};
        payer.sessionKey = client.send(login).session_key;
        // The session key has to be stored first, because uidOfSession sends it. The purse then
        // starts at 10,000 diamonds, 600 paid and VIP 3, so that one pack of 680 brings the total
        // to 1280 and with it VIP 4.
        payer.uid = server->readPlayer(uidOfSession(payer)).uid;
        server->editPlayer(payer.uid, [](Player& player) {
            player.vip = 3;
            player.pay_cash_count = 600;
            player.cash = 10'000;
        });
        return payer;
    }

    Payer tavro() { return signIn("SDK_TAVROMEN_ANDROID", "SDK_TAVRO", "tavro-account"); }
    Payer nusk() { return signIn("SDK_NUSK_ANDROID", "SDK_NUSK_ANDROID_QQ", "nusk-account"); }
    Payer lorvik() { return signIn("SDK_LORVIK_ANDROID", "SDK_LORVIK_ANDROID", "lorvik-account"); }

    Id uidOfSession(const Payer& payer) {
        const Json info = ask(payer, "user/info", Form{});
        // A reply without a uid throws here, so a failed sign-in does not go on with player 0.
        return info["data"]["uid"].asInteger().value();
    }

    /// What the payment service posts once the player has chosen; `change` forges it after signing.
    Form reportOf(const Payer& payer, std::string trade, std::string order, Id pack, std::string state = "paid") {
        // Packs other than these two are priced at 6, which fits pack 101 and also gives the
        // unknown pack 404 an amount, so that its report is complete.
        const Amount price = pack == kMonthCard ? 30 : pack == kPack ? 68 : 6;
        Form report{{"edition", payer.edition},
                    {"trade", std::move(trade)},
                    {"order", order},
                    {"extra", fmt::format("{},{},{}", payer.uid, pack, order)},
                    {"product", std::to_string(pack)},
                    {"amount", std::to_string(price)},
                    {"openid", payer.openid},
                    {"state", std::move(state)}};
        // The sign is computed last, over the finished form, which does not hold a sign yet. A
        // test that changes a field afterwards leaves the sign stale unless it signs again.
        report["sign"] = paySignature(settings.text("sdk_pay_key"), report);
        return report;
    }

    std::string verdictOf(const Form& report) {
        const Json reply = client.exchange(SdkPaymentReport::kPath, report);
        // Without a verdict the result is "ret" and the reply's error number, so that a failed
        // comparison shows why.
        return reply["data"]["verdict"].asText().value_or("ret " + reply["ret"].dump());
    }

    Json ask(const Payer& payer, std::string_view path, Form fields) {
        // emplace keeps a session key that the fields already hold. prepare makes a new numbered
        // request of them, so calling ask twice sends two requests and not a resend.
        fields.emplace("session_key", payer.sessionKey);
        return client.exchange(path, client.prepare(path, std::move(fields)));
    }

    /// As the game asks beside the numbered requests, and again whenever no answer came.
    Json askAside(const Payer& payer, std::string_view path, Form fields) {
        fields.emplace("session_key", payer.sessionKey);
        return sendAside(path, fields);
    }

    Form sdkFields(const Payer& payer) {
        return {{"openid", payer.openid}, {"platform", payer.platform}, {"token", "t"}, {"pf", "local"}, {"pfKey", "k"},
                {"payToken", "p"}};
    }

    /// What the game sends when the payment service says that the order went through.
    Form payFields(const Payer& payer, const std::string& order, Amount saveNum, Id pack = kPack) {
        Form fields = sdkFields(payer);
        fields.insert({{"orderId", order},
                       {"itemId", std::to_string(pack)},
                       {"saveNum", std::to_string(saveNum)},
                       {"resultCode", "0"},
                       {"payChannel", "0"},
                       {"payState", "0"},
                       {"providerState", "0"}});
        return fields;
    }

    // saveNum is the pack's own diamonds without the bonus: a first purchase of pack 103 is asked
    // for with 680, though 1360 are credited.
    Json qqpay(const Payer& payer, const std::string& order, Amount saveNum, Id pack = kPack) {
        return askAside(payer, SdkPayRequest::kPath, payFields(payer, order, saveNum, pack));
    }

    /// Diamonds, total paid and VIP level on the server.
    std::tuple<Amount, Amount, int> purse(const Payer& payer) {
        const Player player = server->readPlayer(payer.uid);
        return {player.cash, player.pay_cash_count, player.vip};
    }
};

TEST_F(PaymentTest, TheServerAloneJudgesWhatWasPaid) {
    const Payer payer = tavro();
    const auto order = [&](int n) { return fmt::format("{}{}{}", kPack, payer.uid, n); };
    // Changes one field after signing; resign then decides whether the sign is computed again or
    // left as it was for the old value.
    const auto forged = [&](Form report, const std::string& field, const std::string& value, bool resign) {
        report[field] = value;
        if (resign) report["sign"] = paySignature(settings.text("sdk_pay_key"), report);
        return report;
    };
    // The rows run in order on one player, and later ones rest on earlier ones: the cancel of
    // order 6 closes it for trade t7, and trade t8 is accepted before it is repeated and before t9
    // tries the same order. The three forged signs share trade t1 and leave it unpaid.
    const std::tuple<std::string, Form, std::string> cases[] = {
        {"a wrong sign", forged(reportOf(payer, "t1", order(1), kPack), "amount", "6", false), "refused"},
        {"an empty sign", forged(reportOf(payer, "t1", order(1), kPack), "sign", "", false), "refused"},
        {"the start of the sign",
         forged(reportOf(payer, "t1", order(1), kPack), "sign",
                reportOf(payer, "t1", order(1), kPack).at("sign").substr(0, 8), false),
         "refused"},
        {"an amount other than the price", forged(reportOf(payer, "t2", order(2), kPack), "amount", "6", true),
         "refused"},
        {"an unknown pack", reportOf(payer, "t3", order(3), 404), "refused"},
        {"an unknown player", forged(reportOf(payer, "t4", order(4), kPack), "openid", "nobody", true), "refused"},
        {"another player named in the extra",
         forged(reportOf(payer, "t5", order(5), kPack), "extra", fmt::format("1,{},{}", kPack, order(5)), true),
         "refused"},
        {"a cancel", reportOf(payer, "t6", order(6), kPack, "cancelled"), "accepted"},
        {"a payment after that cancel", reportOf(payer, "t7", order(6), kPack), "refused"},
        {"a payment", reportOf(payer, "t8", order(8), kPack), "accepted"},
        {"the same trade again", reportOf(payer, "t8", order(8), kPack), "already"},
        {"a second trade for that order", reportOf(payer, "t9", order(8), kPack), "refused"},
    };
    for (const auto& [what, report, verdict] : cases) EXPECT_EQ(verdictOf(report), verdict) << what;
    // The first payment of a pack brings its diamonds twice; only the pack's own count towards VIP.
    EXPECT_EQ(purse(payer), std::tuple(11'360, 1280, 4));

    const auto item = [&](const std::string& id) { return ask(payer, CheckOrderRequest::kPath, {{"order", id}}); };
    EXPECT_EQ(item(order(8))["data"]["item"]["extra_cash"].asInteger(), 680);
    // The cancelled order 6, the wrong amount of order 2 and the unknown player of order 4 are
    // answered with empty data. Order 1 came only with a wrong sign and is answered as not
    // arrived.
    for (const int voided : {6, 2, 4}) EXPECT_EQ(item(order(voided))["data"].dump(), "{}") << voided;
    EXPECT_EQ(item(order(1))["ret"].asInteger(), static_cast<int>(ErrorCode::orderNotArrived));

    const Payer other = signIn("SDK_TAVROMEN_ANDROID", "SDK_TAVRO", "someone-else");
    const std::string theirs = fmt::format("{}{}1", kPack, other.uid);
    EXPECT_EQ(verdictOf(reportOf(other, "o1", theirs, kPack)), "accepted");
    // An order paid by someone else is answered with empty data too, although its report was
    // accepted, so the asking player learns nothing of it.
    EXPECT_EQ(item(theirs)["data"].dump(), "{}");
    // A later purchase of the pack brings its usual bonus.
    EXPECT_EQ(verdictOf(reportOf(payer, "t10", order(10), kPack)), "accepted");
    // The first-purchase bonus is spent, so the pack gives 680 + 50 = 730, and the total paid
    // grows by 680 to 1960, which is still VIP 4.
    EXPECT_EQ(purse(payer), std::tuple(11'360 + 730, 1960, 4));
    // Each payment counts once towards the recharge activities, at the pack's price.
    EXPECT_EQ(server->readPlayer(payer.uid).rechargedByDay,
              (std::map<std::int64_t, double>{{kMorning / kSecondsPerDay, 136}}));
}

TEST_F(PaymentTest, ACheckIsAnsweredAlikeEachTimeAndCreditsNothing) {
    const Payer payer = tavro();
    const std::string order = fmt::format("{}{}1", kPack, payer.uid);
    ASSERT_EQ(verdictOf(reportOf(payer, "t1", order, kPack)), "accepted");
    // The accepted report has credited this payer already, so the purse is taken now and must stay
    // the same through the checks that follow.
    const auto credited = purse(payer);
    // expectAppliedOnce is given no player, so the fixture's own uid is set to the payer before
    // the call.
    uid = payer.uid;
    const Form check{{"order", order}, {"session_key", payer.sessionKey}};
    expectAppliedOnce(CheckOrderRequest::kPath, check);
    ASSERT_EQ(server->paymentsOf(payer.uid).at(0).confirmed, 1);

    // A check whose reply was lost is asked again under a new number, and told the same.
    const Json told = askAside(payer, CheckOrderRequest::kPath, {{"order", order}});
    // The two halves of the first purchase are told apart here, 680 and 680, while the stored
    // payment holds their sum of 1360. The text is compared whole, so the order of the fields
    // counts as well.
    EXPECT_EQ(told["data"]["item"].dump(), R"({"id":103,"cash":680,"extra_cash":680,"price":68,"state":0,)"
                                           R"("vip_card_time":0})");
    EXPECT_EQ(askAside(payer, CheckOrderRequest::kPath, {{"order", order}}).dump(), told.dump());
    EXPECT_EQ(purse(payer), credited);
    const Payment kept = server->paymentsOf(payer.uid).at(0);
    EXPECT_EQ(std::tuple(kept.credited, kept.cash, kept.confirmed), std::tuple(1, 1360, 1));
}

TEST_F(PaymentTest, OnlyThisMachineMayReport) {
    // The fixture's server has to go first, because the test opens its own Store on the same
    // folder. Calling the service directly lets the test choose the loopback flag itself.
    server.reset();
    Store store(folder.path(), false);
    Service service(tables, {.signatureKey = settings.text("signature_key"), .sdkPayKey = "key"}, store, clock, log,
                    {});
    const Form report{{"edition", "SDK_GELD_ANDROID"},
                      {"trade", "1"},
                      {"order", "1"},
                      {"extra", ""},
                      {"product", "101"},
                      {"amount", "6"},
                      {"openid", "x"},
                      {"state", "paid"}};
    Form signedReport = report;
    // Signed with the very key that the service was given, so the sign is not what the refusal is
    // about.
    signedReport["sign"] = paySignature("key", report);
    const auto verdict = [&](bool fromLoopback) {
        return Json::parse(service.answer({SdkPaymentReport::kPath, formText(signedReport), fromLoopback})
                               .json)["data"]["verdict"]
            .asText();
    };
    EXPECT_EQ(verdict(false), "refused");
    // The refused report must not leave a payment behind under its trade.
    store.transact([&] { EXPECT_FALSE(store.findPaymentByTrade("1")); });
}

TEST_F(PaymentTest, TheMonthCardIsSoldAgainOnlyNearItsEnd) {
    const Payer payer = tavro();
    // The rows hold the days left, the verdict and the days afterwards. With 4 days left the card
    // is refused and stays at 4; with 3 it is sold and 3 + 30 makes 33; with none left it makes
    // 30.
    for (const auto& [daysLeft, verdict, after] :
         {std::tuple(4, "refused", 4), std::tuple(3, "accepted", 33), std::tuple(0, "accepted", 30)}) {
        server->editPlayer(payer.uid, [days = daysLeft](Player& player) { player.vip_card_time = days; });
        // The days left are part of the order, which also serves as the trade, so no round repeats
        // an earlier payment.
        const std::string order = fmt::format("{}{}{}", kMonthCard, payer.uid, daysLeft);
        EXPECT_EQ(verdictOf(reportOf(payer, order, order, kMonthCard)), verdict) << daysLeft;
        EXPECT_EQ(server->readPlayer(payer.uid).vip_card_time, after);
    }
    const Json list = ask(payer, CashListRequest::kPath, Form{});
    EXPECT_EQ(list["data"].items().at(0)["vip_card_time"].asInteger(), 30);
    EXPECT_EQ(list["data"].items().at(3)["state"].asInteger(), 1);
}

TEST_F(PaymentTest, ASdkPaymentIsOwedUntilTheGameReportsItOrCollectsIt) {
    const Payer payer = nusk();
    EXPECT_EQ(verdictOf(reportOf(payer, "n1", "nusk-1", kPack)), "accepted");
    EXPECT_EQ(verdictOf(reportOf(payer, "n2", "nusk-2", 101)), "accepted");
    // Both reports are accepted, yet the purse stands where signIn left it: in this edition the
    // diamonds are owed and not yet credited.
    EXPECT_EQ(purse(payer), std::tuple(10'000, 600, 3));

    // Another player of the edition, whose id at the SDK's other door is the same.
    const Payer stranger = signIn("SDK_NUSK_ANDROID", "SDK_NUSK_ANDROID_WX", payer.openid);
    // Each of these differs from the real order in one thing: its id, its saveNum, its pack or its
    // player. None may settle it, since the right request below still has to find the payment
    // owed.
    for (const auto& [what, reply] : {std::pair("an unknown order", qqpay(payer, "nusk-9", 680)),
                                      {"another saveNum", qqpay(payer, "nusk-1", 60)},
                                      {"another pack", qqpay(payer, "nusk-1", 680, 104)},
                                      {"another player", qqpay(stranger, "nusk-1", 680)}})
        EXPECT_NE(reply["msg"].asText(), "ok") << what;
    EXPECT_EQ(purse(payer), std::tuple(10'000, 600, 3));

    // The form is prepared once and kept, so that the second exchange sends the same number again.
    // qqpay then asks the same on the side path, and both must get the text of the first reply.
    const Form numbered = [&] {
        Form fields = payFields(payer, "nusk-1", 680);
        fields.emplace("session_key", payer.sessionKey);
        return client.prepare(SdkPayRequest::kPath, fields);
    }();
    const Json paid = client.exchange(SdkPayRequest::kPath, numbered);
    EXPECT_EQ(paid["msg"].asText(), "ok");
    EXPECT_EQ(paid["data"]["cash"].asInteger(), 1360);
    EXPECT_EQ(paid["data"]["vip"].asInteger(), 4);
    EXPECT_EQ(client.exchange(SdkPayRequest::kPath, numbered).dump(), paid.dump()) << "a resend";
    EXPECT_EQ(qqpay(payer, "nusk-1", 680).dump(), paid.dump()) << "asked again: told alike";
    EXPECT_EQ(purse(payer), std::tuple(11'360, 1280, 4));

    const auto balance = [&](const Payer& who) { return askAside(who, CheckBalanceRequest::kPath, sdkFields(who)); };
    // The stranger asks while the payer's second order is still owed, so a zero here shows that
    // the balance goes by more than the openid they share.
    EXPECT_EQ(balance(stranger)["msg"].asText(), "0 balance is 0");
    const Json collected = balance(payer);
    EXPECT_EQ(collected["msg"].asText(), "ok");
    // What is left is nusk-2: pack 101 brings its 60 twice as a first purchase, so 120. The total
    // paid grows by 60 to 1340.
    EXPECT_EQ(collected["data"]["cash"].asInteger(), 120);
    EXPECT_EQ(balance(payer)["msg"].asText(), "0 balance is 0");
    EXPECT_EQ(purse(payer), std::tuple(10'000 + 1360 + 120, 1340, 4));
    // An order credited by a pay request is told again when asked, as nusk-1 was, but one that a
    // balance request has collected is refused.
    EXPECT_NE(qqpay(payer, "nusk-2", 60, 101)["msg"].asText(), "ok") << "the balance told it already";
    EXPECT_EQ(purse(payer), std::tuple(10'000 + 1360 + 120, 1340, 4));
}

TEST_F(PaymentTest, ASdkPaymentAskedAboutAgainIsToldAlikeAndCreditedOnce) {
    const Payer payer = nusk();
    ASSERT_EQ(verdictOf(reportOf(payer, "n1", "nusk-1", kPack)), "accepted");
    uid = payer.uid;
    Form pay = payFields(payer, "nusk-1", 680);
    pay.emplace("session_key", payer.sessionKey);
    expectAppliedOnce(SdkPayRequest::kPath, pay);
    const auto credited = purse(payer);
    EXPECT_EQ(credited, std::tuple(11'360, 1280, 4));

    // The side path never resends: a game whose reply was lost asks again under a new number.
    const Json told = qqpay(payer, "nusk-1", 680);
    EXPECT_EQ(told.dump(), R"({"ret":0,"msg":"ok","data":{"cash":1360,"vip":4}})");
    EXPECT_EQ(qqpay(payer, "nusk-1", 680).dump(), told.dump());
    EXPECT_EQ(purse(payer), credited);
    // The pay request has settled the order, so nothing is left for the balance to collect.
    EXPECT_EQ(ask(payer, CheckBalanceRequest::kPath, sdkFields(payer))["msg"].asText(), "0 balance is 0");
    const Payment kept = server->paymentsOf(payer.uid).at(0);
    EXPECT_EQ(std::tuple(kept.credited, kept.cash, kept.confirmed), std::tuple(1, 1360, 1));
}

TEST_F(PaymentTest, AStorePurchaseIsConfirmedOnceAndNeverCreditedTwice) {
    const Payer payer = lorvik();
    EXPECT_EQ(verdictOf(reportOf(payer, "l1", "store-1", kPack)), "accepted");
    // The report alone credits the store purchase; the callback that follows confirms it and must
    // leave the purse as it is.
    EXPECT_EQ(purse(payer), std::tuple(11'360, 1280, 4));

    Form purchase{{"orderId", "store-1"},
                  {"itemId", "103"},
                  {"price", "68"},
                  {"riceAmountMicros", "68000000"},
                  {"priceCurrencyCode", "USD"}};
    const std::string signature = paySignature(settings.text("sdk_pay_key"), purchase);
    const auto callback = [&](const std::string& field, const std::string& value) {
        Form fields{{"device_id", "d"},
                    {"device", "desktop"},
                    {"open_id", payer.openid},
                    {"platform", payer.edition},
                    {"price", "68"},
                    {"uid", std::to_string(payer.uid)},
                    {"orderId", "store-1"},
                    {"priceAmountMicros", "68000000"},
                    {"priceCurrencyCode", "USD"},
                    {"itemId", "103"},
                    {"signature", signature}};
        if (!field.empty()) fields[field] = value;
        return ask(payer, LorvikCallbackRequest::kPath, fields);
    };
    // Each row changes one field of a callback that is otherwise right. They come before the true
    // callback, because an order is confirmed once, and a forgery sent later would be refused for
    // that reason instead.
    const std::pair<std::string, std::string> forgeries[] = {
        {"price", "6"}, {"signature", "0" + signature.substr(1)}, {"uid", "1"}, {"open_id", "nobody"}};
    for (const auto& [field, value] : forgeries) {
        const Json reply = callback(field, value);
        // A refused callback carries no integer ret; the game learns of the refusal from
        // result_desc.
        EXPECT_FALSE(reply["ret"].asInteger()) << field;
        EXPECT_NE(reply["result_desc"].asText(), "ok") << field;
    }
    const Json confirmed = callback("", "");
    EXPECT_EQ(confirmed.dump(), R"({"result_desc":"ok","result":{"price":68,"cash":1360}})");
    EXPECT_NE(callback("", "")["result_desc"].asText(), "ok") << "twice";
    EXPECT_EQ(purse(payer), std::tuple(11'360, 1280, 4));
}

TEST_F(PaymentTest, AKilledServerKeepsEveryPaymentOnceAndCreditsNoRepeat) {
    const Payer payer = tavro();
    constexpr Id kSmallPack = 101;
    std::vector<Form> answered;
    Form cutOff;
    int sent = 0;
    for (int round = 0; round < 4; ++round) {
        server.reset();
        ServerProcess process(folder.path());
        client.setPort(process.port());
        // killer is declared after process and holds a reference to it, so the thread is joined
        // before process is destroyed.
        std::jthread killer;
        // sent numbers the orders over all rounds. The break skips the loop's own step, so the
        // report that was cut off is counted at the end of the round; otherwise the next round
        // would use its trade again.
        for (int i = 0;; ++i, ++sent) {
            const std::string order = fmt::format("{}{}{}", kSmallPack, payer.uid, sent);
            const Form report = reportOf(payer, "k" + std::to_string(sent), order, kSmallPack);
            const auto reply = client.post(SdkPaymentReport::kPath, formText(report));
            if (!reply) {
                cutOff = report;
                break;
            }
            EXPECT_THAT(*reply, testing::HasSubstr("accepted"));
            answered.push_back(report);
            // The kill is set going after the first answer, 20, 35, 50 or 65 milliseconds later
            // depending on the round. So the round has an answered report before it, and the join
            // below has a thread to wait for.
            if (i == 0)
                killer = std::jthread([&process, round] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
                    process.stop(SIGKILL);
                });
        }
        // The kill must be over before the fixture's server is started again.
        killer.join();
        restart();
        // The service reports again what the kill cut off: it was kept whole, or not at all.
        EXPECT_THAT(verdictOf(cutOff), testing::AnyOf("accepted", "already"));
        answered.push_back(cutOff);

        const std::vector<Payment> kept = server->paymentsOf(payer.uid);
        // One payment for each report: none lost after its answer, none kept twice, and the one
        // cut off brought in by its second report at the latest.
        EXPECT_EQ(kept.size(), answered.size());
        Amount credited = 0;
        // credited serves as a factor, so a payment that is kept but not credited adds nothing.
        // Summing the stored diamonds takes in the larger first purchase without a case of its
        // own, while the total paid grows by 60 for each payment.
        for (const Payment& payment : kept) credited += payment.credited * payment.cash;
        const auto [cash, paid, vip] = purse(payer);
        EXPECT_EQ(cash, 10'000 + credited);
        EXPECT_EQ(paid, 600 + 60 * static_cast<Amount>(kept.size()));
        for (const Form& again : {answered.front(), answered.back()}) EXPECT_EQ(verdictOf(again), "already");
        EXPECT_EQ(purse(payer), std::tuple(cash, paid, vip)) << "a repeat credits nothing";
        sent += 1;
    }
    // Each of the four rounds adds at least its first answered report and the one cut off, which
    // makes eight or more.
    EXPECT_GT(answered.size(), 4);
}

TEST_F(PaymentTest, EachWayOfCreditingAPaymentAppliesItToTheActivitiesOnce) {
    // What the turntable and the daily recharge hold of the payer's payments; kMorning is in the turntable's days.
    const auto counted = [&](const Payer& payer) {
        // A missing activity record counts as zero, which is what a payer shows before the first
        // credited payment.
        const Player player = server->readPlayer(payer.uid);
        const ActivityProgress* wheel =
            findBy(player.activities, &ActivityProgress::type, ActivityType::TYPE_QUOROMBREL);
        const ActivityProgress* days =
            findBy(player.activities, &ActivityProgress::type, ActivityType::TYPE_EVERYDAY_CHARGE);
        return std::tuple(wheel && wheel->turntable ? wheel->turntable->score : 0, days ? days->unlocked : 0);
    };
    constexpr Id kSix = 101;
    const Payer geld = signIn("SDK_GELD_ANDROID", "SDK_TAVRO", "geld-account");
    const Form paid = reportOf(geld, "g1", fmt::format("{}{}1", kSix, geld.uid), kSix);
    EXPECT_EQ(verdictOf(paid), "accepted");
    EXPECT_EQ(verdictOf(paid), "already");
    Form forged = reportOf(geld, "g2", fmt::format("{}{}2", kSix, geld.uid), kSix);
    // Changed without signing again, so the sign still belongs to the amount of 6.
    forged["amount"] = "68";
    EXPECT_EQ(verdictOf(forged), "refused");
    EXPECT_EQ(counted(geld), std::tuple(6, 1));

    // The local variable hides the helper of the same name, hence the call through this.
    const Payer nusk = this->nusk();
    EXPECT_EQ(verdictOf(reportOf(nusk, "n1", "nusk-1", kSix)), "accepted");
    EXPECT_EQ(counted(nusk), std::tuple(0, 0)) << "owed until the game reports it";
    EXPECT_EQ(qqpay(nusk, "nusk-1", 60, kSix)["msg"].asText(), "ok");
    EXPECT_EQ(qqpay(nusk, "nusk-1", 60, kSix)["msg"].asText(), "ok") << "told again";
    EXPECT_EQ(counted(nusk), std::tuple(6, 1));
    EXPECT_EQ(verdictOf(reportOf(nusk, "n2", "nusk-2", kPack)), "accepted");
    const auto balance = [&] { return ask(nusk, CheckBalanceRequest::kPath, sdkFields(nusk))["msg"].asText(); };
    EXPECT_EQ(balance(), "ok");
    EXPECT_EQ(balance(), "0 balance is 0");
    // The score follows the price, so 6 + 68 makes 74, while the second payment falls on a day
    // that is unlocked already.
    EXPECT_EQ(counted(nusk), std::tuple(6 + 68, 1)) << "one day unlocked a day";

    const Payer store = lorvik();
    EXPECT_EQ(verdictOf(reportOf(store, "l1", "store-1", kSix)), "accepted");
    EXPECT_EQ(verdictOf(reportOf(store, "l1", "store-1", kSix)), "already");
    EXPECT_EQ(counted(store), std::tuple(6, 1));
}

}  // namespace
}  // namespace velmora::server
