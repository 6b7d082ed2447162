/*
 * Runs a server inside the test with a client signed in to it, and lets tests change the saved
 * player, send requests and look at the save afterwards. The constructor goes through restart,
 * which builds the server and gives the client its port, before it signs in. The checks for
 * refusals and resends encode the whole saved player before and after, so that a stray change in
 * it fails the test. ChatLink talks to the broadcast port over a blocking socket.
 */
#include "server/server_fixture.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "base/error.h"
#include "rules/signature.h"
#include "server/game/inventory.h"

namespace velmora::server {

ChatLink::ChatLink(int port, const char* from) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const timeval patience{.tv_sec = 20};
    // Without this limit a silent server would hang the test; with it, recv gives up after 20
    // seconds and receive throws.
    setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (from) {
        // Port 0 leaves the port to the kernel. The bind has to come before connect, which would
        // otherwise pick the source address itself.
        sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        inet_pton(AF_INET, from, &source.sin_addr);
        EXPECT_EQ(bind(_socket, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0) << from;
    }
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(static_cast<std::uint16_t>(port)),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
}

ChatLink::~ChatLink() { close(_socket); }

// Without MSG_NOSIGNAL, writing to a link that the server has closed would kill the test program
// with SIGPIPE.
void ChatLink::send(std::string_view bytes) const { ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

std::optional<BroadcastFrame> ChatLink::receive() {
    for (std::array<char, 512> buffer{};;) {
        // One recv may bring part of a message or several, so what is already buffered is handed
        // out before the socket is read again.
        if (const auto message = _stream.next()) return unpackFrame(*message).value();
        const ssize_t size = recv(_socket, buffer.data(), buffer.size(), 0);
        if (size < 0 && errno == EAGAIN) throw Error("the link is open, but nothing came");
        if (size <= 0) return std::nullopt;
        _stream.feed({buffer.data(), static_cast<std::size_t>(size)});
    }
}

std::string ChatLink::shakeHands(const std::string& sessionKey) {
    send(packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = sessionKey, .sig = ""}));
    return receive().value().ret.value();
}

bool ChatLink::closedWithin(std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    for (std::array<char, 512> buffer{}; std::chrono::steady_clock::now() < end;) {
        pollfd watched{.fd = _socket, .events = POLLIN, .revents = 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // The cast cuts 0.4 ms down to 0, which would make the loop spin, and a negative timeout
        // would make poll wait without end; hence at least 1.
        if (poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) != 1) continue;
        if (recv(_socket, buffer.data(), buffer.size(), 0) <= 0) return true;
    }
    return false;
}

std::filesystem::path keptWorlds() {
    const char* folder = std::getenv("VELMORA_KEPT_WORLDS");
    return folder ? folder : "";
}

ServerTest::ServerTest()
    : log(LogLevel::debug, [this](LogLevel level, std::string_view message) {
          // The server's threads may log while a test reads the text through logged.
          const std::scoped_lock lock(logMutex);
          logText += std::string(message) + '\n';
          if (level >= LogLevel::error) std::cerr << message << '\n';
      }) {
    settings.set("skip_guide", "false");
    restart();
    client.signIn(kDevice);
    uid = server->playerOfDevice(kDevice);
}

void ServerTest::restart() {
    server.reset();
    // The folder, clock and client outlive the server, so the client keeps its session and request
    // numbers and needs only the port anew.
    server.emplace(options, settings, content, clock, log);
    client.setPort(server->port());
}

WireClient ServerTest::newClient() const { return {server->port(), settings.text("signature_key")}; }

Id ServerTest::give(Id propId, Amount amount) {
    const PropConfig& row = tables->requireProp(propId);
    Id ownedId = 0;
    edit([&](Player& player) {
        // Emptying the old stack first makes the amount a set one: with 2 held, giving 5 leaves 5.
        // Equipment and books skip this and gain a further record.
        if (!row.isEquipment() && !row.isBook()) spend(player, propId, amountOwned(player, propId));
        if (amount == 0) return;
        ownedId = ++player.lastOwnedId;
        player.prop.push_back(std::make_shared<PropRecord>(PropRecord{ownedId, propId, amount}));
    });
    return ownedId;
}

Amount ServerTest::owned(Id propId) { return amountOwned(saved(), propId); }

PropRecord ServerTest::item(Id ownedId) { return ownedItem(saved(), ownedId); }

std::unique_ptr<ChatLink> ServerTest::listen() {
    auto link = std::make_unique<ChatLink>(server->chatPort());
    EXPECT_EQ(link->shakeHands(client.sessionKey()), RETOK);
    return link;
}

std::string ServerTest::logged() {
    const std::scoped_lock lock(logMutex);
    return logText;
}

void ServerTest::expectRefused(std::string_view path, const std::string& body, ErrorCode code) {
    SCOPED_TRACE(std::string(path) + " " + body.substr(0, 200));
    const Json before = encode(saved());
    const auto ret = Json::parse(client.post(path, body).value())["ret"].asInteger().value();
    EXPECT_EQ(ret, static_cast<int>(code));
    EXPECT_TRUE(encode(saved()) == before) << "a refused request changed the player";
    const Json texts = readJsonFile(content.locate("texts/errors.json"));
    EXPECT_FALSE(texts["Error_" + std::to_string(static_cast<int>(code))].isEmpty());
}

Form ServerTest::asideForm(std::string_view path, const Form& fields) {
    Form form = client.prepare(path, fields);
    form.erase("request_num");
    // The signature covers the fields, so it is worked out again once the number is gone.
    form["sig"] = requestSignature(settings.text("signature_key"), path, form);
    return form;
}

void ServerTest::expectAppliedOnce(std::string_view path, const Form& fields) {
    SCOPED_TRACE(path);
    const Form form = client.prepare(path, fields);
    const Json reply = client.exchange(path, form);
    EXPECT_TRUE(reply["ret"].isEmpty()) << "refused: " << reply.dump();
    const Json once = encode(saved());
    // The very same form, number and signature included, is what makes this a resend.
    EXPECT_EQ(client.exchange(path, form), reply);
    EXPECT_TRUE(encode(saved()) == once) << "the resend changed the player";
}

}  // namespace velmora::server
