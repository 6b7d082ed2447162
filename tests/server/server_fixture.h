#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "base/clock.h"
#include "base/content.h"
#include "base/files.h"
#include "base/log.h"
#include "base/message_pack.h"
#include "base/settings.h"
#include "rules/broadcast_frame.h"
#include "rules/constants.h"
#include "rules/error_codes.h"
#include "rules/game_data.h"
#include "rules/lists.h"
#include "server/local_server.h"
#include "server/player.h"
#include "wire/wire_client.h"

namespace velmora::server {

using Currency = CurrencyTypeConstants;

/// A bare connection to the broadcast port, or to any port of the server.
class ChatLink {
public:
    /// From another address of the machine's loopback when `from` is given.
    explicit ChatLink(int port, const char* from = nullptr);
    ~ChatLink();
    ChatLink(const ChatLink&) = delete;
    ChatLink& operator=(const ChatLink&) = delete;

    void send(std::string_view bytes) const;
    /// Waits some seconds at most. Nothing when the server has closed the link.
    std::optional<BroadcastFrame> receive();
    /// The `ret` of the answer.
    std::string shakeHands(const std::string& sessionKey);
    /// Whether the server closes it within the patience; what it sends meanwhile is dropped.
    bool closedWithin(std::chrono::milliseconds patience);
    int socket() const { return _socket; }

private:
    int _socket;
    MessageStream _stream;
};

/// Where ctest has the servers of its tests keep the new saves that they begin with, for the next that begins alike;
/// empty when it names none.
std::filesystem::path keptWorlds();

/// A server on a fresh folder, and a client that is signed in as a new player.
class ServerTest : public testing::Test {
protected:
    static constexpr const char* kDevice = "test-device";
    /// 09:00 in the server's time zone.
    static constexpr EpochSeconds kMorning = 20000 * EpochSeconds{kSecondsPerDay} + kSecondsPerHour;

    ServerTest();

    void restart();
    WireClient newClient() const;
    Player saved() { return server->readPlayer(uid); }
    void edit(const std::function<void(Player&)>& change) { server->editPlayer(uid, change); }
    /// Gives a record of its own, or sets the amount of the stack; tells its owned id.
    Id give(Id propId, Amount amount = 1);
    Amount owned(Id propId);
    PropRecord item(Id ownedId);
    /// A link that hears what is announced from now on.
    std::unique_ptr<ChatLink> listen();
    std::string logged();

    /// Also expects that nothing has changed.
    void expectRefused(std::string_view path, const std::string& body, ErrorCode code);

    template <class Request>
    void expectRefused(const Request& request, ErrorCode code) {
        expectRefused(Request::kPath, formText(client.prepare(Request::kPath, toForm(request))), code);
    }

    /// The reply envelope of a request sent as the game sends one beside the numbered ones: without a number.
    Json sendAside(std::string_view path, const Form& fields) { return client.exchange(path, asideForm(path, fields)); }
    /// The form of such a request, signed.
    Form asideForm(std::string_view path, const Form& fields);

    template <class Request>
    Json sendAside(const Request& request) {
        return sendAside(Request::kPath, toForm(request));
    }

    /// Sends the request, accepted, and then again under the same request number: the resend gets the same reply
    /// and changes nothing.
    void expectAppliedOnce(std::string_view path, const Form& fields);

    template <class Request>
    void expectAppliedOnce(const Request& request) {
        expectAppliedOnce(Request::kPath, toForm(request));
    }

    std::mutex logMutex;
    std::string logText;
    const Content content;
    Settings settings{content};
    const std::shared_ptr<const GameData> tables = GameData::load(content.read("jsonconf.txt"));
    const TemporaryFolder folder;
    ManualClock clock{kMorning};
    const Log log;
    /// The cheapest hash, for the tests that are not about it: their servers are told so.
    static constexpr std::uint64_t kQuickPasswordCost = 2;

    ServerOptions options{.dataFolder = folder.path(),
                          .seed = 7,
                          .flushToDisk = false,
                          .keptWorlds = keptWorlds(),
                          .failureHoldBack = std::chrono::milliseconds(0),
                          .passwordCost = kQuickPasswordCost};
    std::optional<LocalServer> server;
    WireClient client{0, settings.text("signature_key")};
    Id uid = 0;
};

class VeteranTest : public ServerTest {
protected:
    VeteranTest() { server->makeVeteran(kDevice); }
};

}  // namespace velmora::server
