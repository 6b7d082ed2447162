#include <fmt/core.h>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/settings.h"
#include "drive/bench.h"
#include "rules/api/friends.h"
#include "rules/api/mail.h"
#include "rules/api/mall.h"
#include "rules/api/prop.h"
#include "rules/api/session.h"
#include "rules/game_data.h"
#include "server/game/heroes.h"
#include "server/local_server.h"
#include "wire/wire_client.h"

namespace velmora {
namespace {

constexpr const char* kDevice = "bench";
constexpr std::size_t kItems = 500;
constexpr int kSamples = 1000;
constexpr Id kWallet = 240001;
/// Ten strengthen stones, which may be bought without end.
constexpr Id kUnlimitedGoods = 1;

class ServerBench {
public:
    /// Every hero and 500 items. The last item is a stack of wallets, for the writing request to use.
    ServerBench() {
        start(false);
        const auto tables = GameData::load(_content.read("jsonconf.txt"));
        const Rows<PropConfig>& equipment = tables->propsOfType(GoodsTypeConstants::PROP_TYPE_3);
        _server->editPlayer(_server->makeVeteran(kDevice), [&](server::Player& player) {
            for (const HeroConfig& row : tables->hero) {
                if (!server::findHero(player, row.id)) server::addHero(player, row);
            }
            while (player.prop.size() < kItems) {
                const Id propId = equipment[player.prop.size() % equipment.size()]->id;
                player.prop.push_back(std::make_shared<PropRecord>(PropRecord{++player.lastOwnedId, propId, 1}));
            }
            const PropPtr wallets = findBy(player.prop, &PropRecord::prop_id, kWallet);
            wallets->amount = Amount{100} * kSamples;
            _walletsId = wallets->id;
            player.cash = Amount{1'000'000'000};
        });
        _client.signIn(kDevice);
    }

    void start(bool flushToDisk) {
        _server.reset();
        _server.emplace(server::ServerOptions{.dataFolder = _folder.path(), .flushToDisk = flushToDisk}, _settings,
                        _content, _clock, _log);
        _client.setPort(_server->port());
    }

    void growTo(int accounts) {
        for (; _accounts < accounts; ++_accounts) _server->playerOfDevice(fmt::format("device-{}", _accounts));
    }

    void measure(std::string_view condition) {
        measure(fmt::format("server_user_info_{}", condition), UserInfoRequest{});
        measure(fmt::format("server_write_{}", condition), UseGoldCardRequest{_walletsId, 1});
        measure(fmt::format("server_mall_buy_{}", condition),
                MallBuyRequest{ShopTypeConstants::MALL, kUnlimitedGoods, 1});
    }

    /// A full friend list, 50 requests and a full mailbox, from the accounts made so far.
    void measureFriendsAndMail() {
        const Id uid = _server->playerOfDevice(kDevice);
        const auto other = [this](int account) {
            WireClient client{_server->port(), _settings.text("signature_key")};
            client.signIn(fmt::format("device-{}", account));
            return client;
        };
        // All ask before any is accepted: a full list takes no more requests.
        for (int account = 1; account <= 2 * FRIEND_COUNT_MAX; ++account)
            other(account).send(FriendRequestRequest{uid});
        for (int account = 1; account <= FRIEND_COUNT_MAX; ++account) {
            _client.send(FriendAcceptRequest{_server->playerOfDevice(fmt::format("device-{}", account))});
        }
        WireClient writer = other(2 * FRIEND_COUNT_MAX + 1);
        for (int i = 0; i < 500; ++i) writer.send(EmailSendRequest{uid, fmt::format("Letter {}", i)});
        std::vector<Id> ids;
        for (const MailRecord& mail : _client.send(EmailInfoRequest{})) ids.push_back(mail.id);
        ids.resize(std::min<std::size_t>(ids.size(), EmailStatusRequest::kMostIds));
        measure("server_email_info_500_mails", EmailInfoRequest{});
        measure("server_email_status_500_ids", EmailStatusRequest{ids});
        measure("server_friend_info_50_friends_50_requests", FriendInfoRequest{});
        measure("server_friend_recommend_10000_accounts", FriendRecommendRequest{});
    }

private:
    /// From connecting to the last byte of the reply.
    template <class Request>
    void measure(const std::string& name, const Request& request) {
        const std::vector<double> samples = sampleMilliseconds(kSamples, [&] {
            const auto reply = _client.post(Request::kPath, formText(_client.prepare(Request::kPath, toForm(request))));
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
    Id _walletsId = 0;
    int _accounts = 1;
};

const Benchmark kServer("server", [] {
    ServerBench bench;
    for (const int accounts : {100, 10'000}) {
        bench.growTo(accounts);
        bench.measure(fmt::format("{}_accounts", accounts));
    }
    bench.measureFriendsAndMail();
    bench.start(true);
    bench.measure("with_flush");
});

}  // namespace
}  // namespace velmora
