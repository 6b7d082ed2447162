/*
 * Runs the TCP client against a real socket on the loopback address, with both ends driven from
 * the test's one thread. `pumpUntil` updates the client frame by frame and collects its messages
 * and errors until a condition holds, so nothing between those calls may wait for the client.
 */
#include "host/net/tcp_manager.h"

#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <thread>

#include "base/message_pack.h"

namespace velmora {
namespace {

using asio::ip::tcp;

class TcpManagerTest : public testing::Test {
protected:
    TcpManagerTest() {
        _client.setUrl("127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()));
        // A blocking accept would stall the thread that has to update the client.
        _acceptor.non_blocking(true);
    }

    // Gives up after 5000 frames of at least a millisecond each. `done` is asked once more at the
    // end, so it must bear repeated calls.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 5000 && !done(); ++frame) {
            _client.update(
                {[this](std::string_view message) { _messages.emplace_back(message); }, [this] { ++_errors; }});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    bool accept() {
        return pumpUntil([this] {
            asio::error_code error;
            // An accept without an error ends the wait; once the peer is open, no second accept is
            // tried on it.
            return _peer.is_open() || !_acceptor.accept(_peer, error);
        });
    }

    asio::io_context _io;
    // Port 0 lets the system pick a free one, which the constructor reads back for the client's
    // address.
    tcp::acceptor _acceptor{_io, {asio::ip::address_v4::loopback(), 0}};
    tcp::socket _peer{_io};
    Network _network;
    CTcpManager _client{_network};
    std::vector<std::string> _messages;
    int _errors = 0;
};

TEST_F(TcpManagerTest, SendsWhatWaitedForTheConnectAndDeliversWholeMessagesBeforeTheDrop) {
    _client.connect();
    _client.setRawData("one");
    _client.setRawData("two");
    ASSERT_TRUE(accept());
    // The read below blocks, so all six bytes must have arrived first.
    ASSERT_TRUE(pumpUntil([this] { return _peer.available() == 6; }));
    std::string sent(6, ' ');
    asio::read(_peer, asio::buffer(sent));
    EXPECT_EQ(sent, "onetwo");

    const std::string first = packMessage(Json::parse(R"({"p":"a"})"));
    const std::string second = packMessage(Json::parse(R"({"p":"b"})"));
    // The cut falls two bytes into the second message, which must be held back until its rest
    // comes.
    asio::write(_peer, asio::buffer(first + second.substr(0, 2)));
    ASSERT_TRUE(pumpUntil([this] { return _messages.size() == 1; }));
    asio::write(_peer, asio::buffer(second.substr(2)));
    _peer.close();
    ASSERT_TRUE(pumpUntil([this] { return _errors == 1; }));
    EXPECT_EQ(_messages, (std::vector{first, second}));
}

TEST_F(TcpManagerTest, ReportsGarbageARefusedConnectAndABadAddress) {
    _client.connect();
    ASSERT_TRUE(accept());
    // The length of 1 leaves out the literal's closing zero; MessagePack never uses the byte 0xC1.
    asio::write(_peer, asio::buffer("\xC1", 1));
    EXPECT_TRUE(pumpUntil([this] { return _errors == 1; }));

    // With no listener left on the port, the next connect is refused.
    _acceptor.close();
    _client.connect();
    EXPECT_TRUE(pumpUntil([this] { return _errors == 2; }));

    _client.setUrl("127.0.0.1:no-port");
    _client.connect();
    EXPECT_TRUE(pumpUntil([this] { return _errors == 3; }));
}

}  // namespace
}  // namespace velmora
