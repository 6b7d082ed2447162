// The attacks with requests: forms as wide as a body may be, and answers that the server holds back.
#include <fmt/core.h>

#include <deque>

#include "base/error.h"
#include "drive/bench.h"
#include "drive/bench/abuse.h"
#include "server/guards.h"

namespace velmora::abuse {

namespace {

/// Fields of names that differ, with no values, as many as the largest body that the port takes holds.
std::string wideForm() {
    constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string wide;
    for (int i = 0; i < kWideFields; ++i) {
        if (i > 0) wide += '&';
        for (int rest = i, digit = 0; digit < 3; ++digit, rest /= static_cast<int>(kLetters.size())) {
            wide += kLetters[static_cast<std::size_t>(rest) % kLetters.size()];
        }
    }
    return wide;
}

}  // namespace

/// Unsigned bodies of as many fields as fit, sent again as soon as each is answered.
double AbuseBench::beside8WideForms() {
    const std::string wide = wideForm();
    std::atomic<int> answered = 0;
    std::vector<std::jthread> senders;
    for (int i = 0; i < kWideForms; ++i) {
        senders.emplace_back([this, &wide, &answered](const std::stop_token& stop) {
            WireClient sender = newClient();
            sender.sendFrom(kAbuser);
            while (!stop.stop_requested()) answered += sender.post(UserInfoRequest::kPath, wide).has_value();
        });
    }
    const auto samples = honestPlay(kPlayBesideWideForms);
    senders.clear();
    reportFigure("load_wide_forms_answered", answered);
    return percentile(samples, 99);
}

/// One session that sends a register over its address's quota again and again, without waiting for
/// the answers, each of which the server holds back: to the server program at the usual limit of open files.
double AbuseBench::besideHeldAnswers() {
    const TemporaryFolder folder;
    const ServerProgram program(folder.path(), kUsualFileLimit);
    std::vector<WireClient> honest = honestClientsOf(program.port());
    WireClient maker(program.port(), _settings.text("signature_key"));
    maker.sendFrom(kHeldBack);
    maker.signIn("account-maker");
    for (int i = 0; i < server::Guards::kNewAccountsPerAddressHour; ++i) {
        maker.send(RegisterRequest{fmt::format("made-{}", i), "a long secret"});
    }
    const std::string body =
        formText(maker.prepare(RegisterRequest::kPath, toForm(RegisterRequest{"one too many", "a long secret"})));
    const std::string request = fmt::format(
        "POST /{} HTTP/1.1\r\nHost: here\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        RegisterRequest::kPath, body.size(), body);
    std::atomic<int> sent = 0;
    std::vector<std::jthread> senders;
    for (int i = 0; i < kHeldSenders; ++i)
        senders.emplace_back([port = program.port(), &request, &sent](const std::stop_token& stop) {
            std::deque<std::pair<Clocked::time_point, std::unique_ptr<Link>>> open;
            while (!stop.stop_requested()) {
                const auto now = Clocked::now();
                while (!open.empty() && now - open.front().first > kHeldRequestKept) open.pop_front();
                try {
                    open.emplace_back(now, std::make_unique<Link>(kHeldBack, port));
                    sent += open.back().second->send(request);
                } catch (const Error&) {
                    // The server's queue of connections is full: the next round tries again.
                }
                std::this_thread::sleep_for(kHeldRequestGap);
            }
        });
    std::this_thread::sleep_for(kHeldRequestKept);
    const auto samples = honestPlay(kPlayBesideHeldAnswers, honest);
    senders.clear();
    reportFigure("load_held_registers_sent", sent);
    return percentile(samples, 99);
}

}  // namespace velmora::abuse
