/*
 * Sends requests from an HttpClient to a small server on the loopback address and checks what
 * comes back. The server runs on a thread of its own, while replies reach the tests as they call
 * update on the client. Some tests wait in real time through fetch; others set the network to
 * lockstep, where a reply is due after a virtual delay that update counts down.
 */
#include "host/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <thread>

#include "base/scope.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        _server.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            ++_served;
            response.set_content(request.get_param_value("text"), "text/plain");
        });
        // Promises 100 bytes, then sends 6 and gives up, so the reply breaks off within its body.
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("{\"ret\"", 6);
                return false;
            });
        });
        _server.Get("/stall", [this](const httplib::Request&, httplib::Response&) { _released.wait_for(10s); });
        // The port is chosen by the system, so it must be bound before the address is known and
        // before the thread listens.
        _address = "http://127.0.0.1:" + std::to_string(_server.bind_to_any_port("127.0.0.1"));
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }

    ~HttpClientTest() override {
        // A stalled handler is let go first, so that the server can finish. Stopping the server
        // ends the listening, without which the join would wait for ever.
        _release.set_value();
        _client.reset();
        _server.stop();
        _thread.join();
    }

    HttpRequest echo(const std::string& text) const { return {_address + "/echo", Form{{"text", text}}}; }

    HttpResponse fetch(HttpRequest request) {
        // A status of -1 means that no answer came at all, as a failed request answers with 0.
        HttpResponse result{-1};
        _client->send(wholeRun(), std::move(request), [&](const HttpResponse& response) { result = response; });
        for (int frame = 0; frame < 10000 && !_client->idle(); ++frame) {
            _client->update(0.001);
            std::this_thread::sleep_for(1ms);
        }
        return result;
    }

    Scope _scope;
    Network _network;
    // Optional, so that a test can replace it with one of another timeout, and the destructor can
    // end it before the server.
    std::optional<HttpClient> _client{_network};
    std::string _address;
    std::atomic<int> _served = 0;

private:
    std::promise<void> _release;
    // Initialised from the promise, which must therefore be declared above it.
    std::shared_future<void> _released = _release.get_future();
    httplib::Server _server;
    std::thread _thread;
};

TEST_F(HttpClientTest, CarriesAnyTextAndReportsEveryKindOfFailure) {
    EXPECT_EQ(fetch(echo("a&b=c +%区")).body, "a&b=c +%区");
    EXPECT_EQ(fetch({_address + "/nowhere"}).status, 404);
    EXPECT_EQ(fetch({_address + "/cut"}).status, 0);
    EXPECT_EQ(fetch({"file:///etc/passwd"}).body, "");
    EXPECT_EQ(fetch({"not an address"}).status, 0);
    // The handler stalls for up to ten seconds, so the 50 ms run out long before it answers.
    _client.emplace(_network, 50ms);
    EXPECT_EQ(fetch({_address + "/stall"}).status, 0);
}

TEST_F(HttpClientTest, InLockstepRepliesComeInOrderAfterTheVirtualDelay) {
    _network.lockstep = true;
    _network.delay = 2;
    std::string heard;
    Lifetime screen;
    const auto listen = [&](const HttpResponse& response) { heard += response.body; };
    _client->send(wholeRun(), echo("a"), listen);
    _client->send(screen, echo("b"), listen);
    _client->send(wholeRun(), echo("c"), listen);
    screen.end();

    // One second of the two has passed, so nothing is heard yet; the next update reaches exactly
    // 2, which is enough.
    _client->update(1);
    EXPECT_EQ(heard, "");
    _client->update(1);
    EXPECT_EQ(heard, "ac");
    ASSERT_EQ(_network.exchanges.size(), 3U);
    // The screen's end silences its listener, but the exchange is still recorded with its reply.
    EXPECT_EQ(_network.exchanges[1].response.value().body, "b");
}

TEST_F(HttpClientTest, ANetworkThatGoesDownLosesTheReplyAndSendsNothingMore) {
    _network.lockstep = true;
    _network.delay = 2;
    _client->send(wholeRun(), echo("a"), {});
    _client->update(1);
    _network.down = true;
    _client->send(wholeRun(), echo("b"), {});
    _client->update(2);

    // The first request reached the server before the network went down, and the second never did.
    // Both are still answered, with status 0.
    EXPECT_EQ(_served, 1);
    for (const HttpExchange& exchange : _network.exchanges) EXPECT_EQ(exchange.response.value().status, 0);
}

}  // namespace
}  // namespace velmora
