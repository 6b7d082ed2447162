#include <fmt/core.h>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/pay_sign.h"
#include "base/settings.h"
#include "drive/bench.h"
#include "drive/bench/crowd.h"
#include "rules/api/mall.h"
#include "rules/api/payment.h"
#include "rules/api/session.h"
#include "rules/constants.h"
#include "server/local_server.h"
#include "server/player.h"
#include "server/save/store.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

constexpr int kStoredPayments = 100'000;
constexpr int kSamples = 1000;
constexpr Id kPack = 101;
constexpr const char* kAccount = "bench-payer";
/// Ten strengthen stones, which may be bought without end.
constexpr Id kUnlimitedGoods = 1;

/// A save with a crowd on the boards, their arena fights and many payments, and one player who pays through a helper
/// class's service.
class PaymentBench {
public:
    PaymentBench() {
        start();
        const Id model = _server->makeVeteran("bench-crowd");
        _server.reset();
        fillSave(model);
        start();
        _session = _client.send(LoginRequest{.token = "t", .platform = "SDK_TAVRO", .openid = kAccount}).session_key;
        _uid = _client.exchange("user/info", prepare("user/info"))["data"]["uid"].asInteger().value();
        // Past the mall's gates, and rich enough to buy at every sample.
        _server->editPlayer(_uid, [](server::Player& player) {
            player.level = 40;
            player.cash = Amount{1'000'000'000};
        });
    }

    void measureAll() {
        measure("server_sdk_payment", [this](int i) {
            const std::string order = fmt::format("{}{}{}", kPack, _uid, i);
            Form report{{"edition", "SDK_TAVROMEN_ANDROID"},
                        {"trade", "bench-" + std::to_string(i)},
                        {"order", order},
                        {"extra", fmt::format("{},{},{}", _uid, kPack, order)},
                        {"product", "101"},
                        {"amount", "6"},
                        {"openid", kAccount},
                        {"state", "paid"}};
            report["sign"] = paySignature(_settings.text("sdk_pay_key"), report);
            return std::pair(std::string(SdkPaymentReport::kPath), report);
        });
        measure("server_user_checkorder", [this](int i) {
            return std::pair(std::string(CheckOrderRequest::kPath),
                             prepare(CheckOrderRequest::kPath, {{"order", fmt::format("{}{}{}", kPack, _uid, i)}}));
        });
        measure("server_user_paystate", [this](int) {
            return std::pair(std::string(PayStateRequest::kPath), prepare(PayStateRequest::kPath));
        });
        measure("server_shop_newbuy", [this](int) {
            return std::pair(
                std::string(MallBuyRequest::kPath),
                prepare(MallBuyRequest::kPath, toForm(MallBuyRequest{ShopTypeConstants::MALL, kUnlimitedGoods, 1})));
        });
    }

private:
    void start() {
        _server.emplace(server::ServerOptions{.dataFolder = _folder.path()}, _settings, _content, _clock, _log);
        _client.setPort(_server->port());
    }

    /// Copies of a veteran and payments of made-up trades, written straight into the save while the server is shut.
    void fillSave(Id model) {
        server::Store store(_folder.path(), false);
        const std::vector<Id> crowd = crowdSave(store, model, {.ownFights = 0});
        store.transact([&] {
            for (int i = 0; i < kStoredPayments; ++i) {
                store.addPayment({.trade = fmt::format("old-{}", i),
                                  .edition = "SDK_GELD_ANDROID",
                                  .order = fmt::format("old-order-{}", i),
                                  .uid = crowd[i % crowd.size()],
                                  .pack = kPack,
                                  .amount = 6,
                                  .openid = fmt::format("old-{}", i % crowd.size()),
                                  .state = "paid",
                                  .credited = 1,
                                  .cash = 120,
                                  .confirmed = 1,
                                  .time = i});
            }
        });
    }

    Form prepare(std::string_view path, Form fields = {}) {
        fields.emplace("session_key", _session);
        return _client.prepare(path, std::move(fields));
    }

    template <class Make>
    void measure(const std::string& name, Make make) {
        int i = 0;
        const std::vector<double> samples = sampleMilliseconds(kSamples, [&] {
            const auto [path, form] = make(i++);
            const auto reply = _client.post(path, formText(form));
            requireAccepted(reply, name);
        });
        reportLatency(name, samples);
    }

    const Content _content;
    const Settings _settings{_content};
    const TemporaryFolder _folder;
    const SystemClock _clock;
    const Log _log;
    std::optional<server::LocalServer> _server;
    WireClient _client{0, _settings.text("signature_key")};
    std::string _session;
    Id _uid = 0;
};

const Benchmark kPayments("server-payments", [] { PaymentBench().measureAll(); });

}  // namespace
}  // namespace velmora
