/*
 * Runs HTTP requests through a single curl multi handle, moved along by the frame's update.
 * Outside lockstep, send starts a transfer at once and update only collects what has finished; in
 * lockstep the request waits for update, which blocks until it is done before it takes the next.
 * Either way a finished transfer stays in the list until its delay has run out, and only then does
 * its handler get the response.
 */
#include "host/net/http_client.h"

#include <algorithm>

#include "base/error.h"
#include "host/errors.h"
#include "host/net/curl_calls.h"

namespace velmora {
namespace {

// 64 MiB, or 67,108,864 bytes, for each response; a body of exactly that size still passes.
constexpr std::size_t kLargestBody = std::size_t{64} << 20;
constexpr int kLockstepPollMillis = 100;

// Curl takes a returned count other than the one it gave as a failed write and ends the transfer.
// An oversized body thus comes out with status 0, although the part stored earlier stays in it.
std::size_t appendBody(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > kLargestBody) return 0;
    body.append(bytes, count);
    return count;
}

}  // namespace

/// Made for the first request that goes out.
struct HttpClient::Multi {
    Multi() : curl(curlCalls()) {
        curl.globalInit(CURL_GLOBAL_DEFAULT);
        handle = curl.multiInit();
        if (handle == nullptr) {
            // The destructor does not run for an object whose constructor throws, so the global
            // start is undone here.
            curl.globalCleanup();
            throw Error("cannot start the HTTP client");
        }
    }
    ~Multi() {
        curl.multiCleanup(handle);
        curl.globalCleanup();
    }

    const CurlCalls& curl;
    CURLM* handle;
};

/// Ends a transfer that the library has made.
struct HttpClient::EasyCleanup {
    void operator()(CURL* easy) const { curlCalls().easyCleanup(easy); }
};

// Lives on the heap because curl keeps pointers to it and to its response body, which must hold
// while the list grows and shifts.
struct HttpClient::Transfer {
    enum class State { waiting, running, finished };

    Owner owner;
    HttpRequest request;
    Handler handler;
    double secondsLeft = 0;
    // Place in the network's log, set in lockstep only. An index survives the log's growth, where
    // a reference would not.
    std::optional<std::size_t> logIndex;

    State state = State::waiting;
    HttpResponse response;
    // Declared last and so destroyed first, before the body that it writes into.
    std::unique_ptr<CURL, EasyCleanup> easy;
};

HttpClient::HttpClient(Network& network, std::chrono::milliseconds timeout) : _network(network), _timeout(timeout) {}

// Curl wants each easy handle out of the multi handle before either is cleaned up. The members
// then go in reverse order, transfers before `_multi`.
HttpClient::~HttpClient() {
    for (const auto& transfer : _transfers) {
        if (transfer->easy) _multi->curl.multiRemoveHandle(_multi->handle, transfer->easy.get());
    }
}

void HttpClient::send(Owner owner, HttpRequest request, Handler handler) {
    auto& transfer = *_transfers.emplace_back(std::make_unique<Transfer>());
    transfer.owner = std::move(owner);
    transfer.request = std::move(request);
    transfer.handler = std::move(handler);
    transfer.secondsLeft = _network.delay;
    if (!_network.lockstep) return start(transfer);
    transfer.logIndex = _network.exchanges.size();
    _network.exchanges.push_back({transfer.request, std::nullopt});
}

// The state is set to finished first, so that each early return leaves a transfer that update will
// deliver, with status 0 unless intercept gave a response. Only a handle that curl has accepted
// turns it to running.
void HttpClient::start(Transfer& transfer) {
    transfer.state = Transfer::State::finished;
    if (_network.down) return;
    if (auto response = _network.intercept ? _network.intercept(transfer.request) : std::nullopt) {
        transfer.response = *std::move(response);
        return;
    }

    if (!_multi) _multi = std::make_unique<Multi>();
    const CurlCalls& curl = _multi->curl;
    transfer.easy.reset(curl.easyInit());
    CURL* easy = transfer.easy.get();
    curl.easySetopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, &transfer.response.body);
    // Lets collectFinished get from curl's handle back to the transfer.
    curl.easySetopt(easy, CURLOPT_PRIVATE, &transfer);
    // A proxy from the environment could not reach the local server.
    if (transfer.request.url.starts_with("http://127.")) curl.easySetopt(easy, CURLOPT_PROXY, "");
    // Curl must copy the fields here, since the text is a temporary that ends with this statement.
    // Setting them also makes the request a POST.
    if (transfer.request.form) curl.easySetopt(easy, CURLOPT_COPYPOSTFIELDS, formText(*transfer.request.form).c_str());
    if (curl.multiAddHandle(_multi->handle, easy) == CURLM_OK) transfer.state = Transfer::State::running;
}

// Moves all running transfers on without waiting, then takes out those that have ended.
void HttpClient::collectFinished() {
    // None has gone out yet.
    if (!_multi) return;
    const CurlCalls& curl = _multi->curl;
    int count = 0;
    curl.multiPerform(_multi->handle, &count);
    while (const CURLMsg* message = curl.multiInfoRead(_multi->handle, &count)) {
        Transfer* transfer = nullptr;
        long status = 0;
        curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // A transfer that breaks off keeps status 0 even if its headers had already said 200.
        if (message->data.result == CURLE_OK) curl.easyGetinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        transfer->response.status = static_cast<int>(status);
        transfer->state = Transfer::State::finished;
        // Removing the handle invalidates `message`, so nothing may read it from here on.
        curl.multiRemoveHandle(_multi->handle, transfer->easy.get());
        transfer->easy.reset();
    }
}

// Blocks the caller. Each wait ends on socket activity or after 100 ms, and curl's own timeout
// bounds the whole. A transfer that start has already finished skips the loop, so `_multi` is set
// whenever it is polled.
void HttpClient::runToEnd(Transfer& transfer) {
    start(transfer);
    for (collectFinished(); transfer.state == Transfer::State::running; collectFinished()) {
        _multi->curl.multiPoll(_multi->handle, nullptr, 0, kLockstepPollMillis, nullptr);
    }
}

void HttpClient::deliver(Transfer& transfer) {
    if (_network.down) transfer.response = {};
    // The log may have been emptied since the request was sent.
    if (transfer.logIndex && *transfer.logIndex < _network.exchanges.size()) {
        _network.exchanges[*transfer.logIndex].response = transfer.response;
    }
    // The owner is checked only now, as a handler run earlier in the same update may have ended
    // it.
    if (transfer.handler && transfer.owner.alive()) guarded([&] { transfer.handler(transfer.response); });
}

void HttpClient::update(double seconds) {
    if (_transfers.empty()) return;
    collectFinished();
    // Handlers send new requests, so those that are due leave the list first.
    std::vector<std::unique_ptr<Transfer>> due;
    for (auto& transfer : _transfers) {
        if (transfer->state == Transfer::State::waiting) runToEnd(*transfer);
        // The delay runs alongside the transfer and is not added to it. With a delay of 0.5 and
        // frames of 0.2 s, about 0.3, 0.1 and -0.1 are left, so a finished transfer goes out in
        // the third update.
        transfer->secondsLeft -= seconds;
        if (transfer->state == Transfer::State::finished && transfer->secondsLeft <= 0)
            due.push_back(std::move(transfer));
    }
    std::erase(_transfers, nullptr);
    for (const auto& transfer : due) deliver(*transfer);
}

}  // namespace velmora
