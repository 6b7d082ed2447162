#include <fmt/core.h>

#include <atomic>
#include <barrier>
#include <map>
#include <thread>

#include "base/crypto.h"
#include "rules/api/session.h"
#include "rules/signature.h"
#include "server/save/store.h"
#include "server/server_fixture.h"
#include "server/service.h"

namespace velmora::server {
namespace {

using Reply = RegisterRequest::Reply;

/// The service alone, so that requests can come from any address.
class GuardTest : public ServerTest {
protected:
    /// Only said in the answer: the service itself never waits.
    static constexpr std::chrono::milliseconds kFailureHoldBack{1'000};

    GuardTest() {
        server.reset();
        store.emplace(folder.path(), false);
        openService(kQuickPasswordCost);
    }

    /// At the cost that a server is given, for the tests that are about the hash.
    void openService(std::uint64_t passwordCost) {
        service.reset();
        service.emplace(tables,
                        Policy{.signatureKey = settings.text("signature_key"),
                               .failureHoldBack = kFailureHoldBack,
                               .passwordCost = passwordCost},
                        *store, clock, log, Service::Publish{});
    }

    Json post(std::string_view path, Form fields, std::string_view address) {
        const std::string body = formText(client.prepare(path, std::move(fields)));
        return Json::parse(service->answer({path, body, false, address}).json);
    }

    static ErrorCode refusalOf(const Json& reply) { return decode<ErrorCode>(reply["ret"]); }

    /// The session key; empty when the sign-in was refused.
    std::string signIn(const std::string& device, std::string_view address) {
        const Json reply = post(LoginRequest::kPath, toForm(LoginRequest{.device_id = device}), address);
        return reply["data"]["session_key"].asText().value_or("");
    }

    /// The first request of each session is number 1.
    int registerAs(const std::string& session, std::string_view address, const std::string& account,
                   const std::string& password) {
        Form form = toForm(RegisterRequest{account, password});
        form["session_key"] = session;
        form["request_num"] = std::to_string(++numbers[session]);
        const Json reply = post(RegisterRequest::kPath, std::move(form), address);
        EXPECT_EQ(refusalOf(reply), ErrorCode{});
        return static_cast<int>(reply["data"]["status"].asInteger().value_or(0));
    }

    std::optional<Store> store;
    std::optional<Service> service;
    std::map<std::string, std::int64_t> numbers;
};

TEST_F(GuardTest, WrongPasswordsSlowDownTheirAddressAndTheGuessersOfTheirAccount) {
    const std::string owner = signIn("owner", "10.0.0.1");
    const std::string guesser = signIn("guesser", "10.0.0.2");
    const std::string bystander = signIn("bystander", "10.0.0.3");
    const std::string password = "correct horse";
    ASSERT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kOk);

    for (int guess = 0; guess < Failures::kFree; ++guess) {
        EXPECT_EQ(registerAs(guesser, "10.0.0.2", "Ann", fmt::format("guess {}", guess)), Reply::kTaken);
    }
    // Even the right password waits, or a guess could tell that it was right.
    EXPECT_EQ(registerAs(guesser, "10.0.0.2", "Ann", password), Reply::kTryLater);
    EXPECT_EQ(registerAs(guesser, "10.0.0.2", "Bea", password), Reply::kTryLater) << "the address waits";
    EXPECT_EQ(registerAs(bystander, "10.0.0.3", "Ann", password), Reply::kOk) << "the owner comes in from elsewhere";
    EXPECT_EQ(registerAs(bystander, "10.0.0.3", "Ann", "guess"), Reply::kTaken);
    EXPECT_EQ(registerAs(bystander, "10.0.0.3", "Ann", password), Reply::kOk)
        << "let in from there before, the address is judged by its own failures";
    EXPECT_EQ(registerAs(bystander, "10.0.0.3", "Cy", password), Reply::kOk);

    clock.advance(1);
    EXPECT_EQ(registerAs(owner, "10.0.0.1", "ann", password), Reply::kOk);
    // One more wrong one from the same place, and the wait doubles.
    EXPECT_EQ(registerAs(guesser, "10.0.0.2", "Cy", "guess"), Reply::kTaken);
    clock.advance(1);
    EXPECT_EQ(registerAs(guesser, "10.0.0.2", "Bea", password), Reply::kTryLater);
    clock.advance(1);
    EXPECT_EQ(registerAs(guesser, "10.0.0.2", "Bea", password), Reply::kOk);
}

TEST_F(GuardTest, ACrowdOfGuessersEachWaitsAfterTheirOwnGuessWhileTheOwnerComesInAtOnce) {
    const std::string owner = signIn("owner", "10.0.0.1");
    const std::string password = "correct horse";
    ASSERT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kOk);

    constexpr int kGuessers = 20;
    std::vector<std::pair<std::string, std::string>> guessers;
    std::map<int, int> answers;
    for (int i = 0; i < kGuessers; ++i) {
        const std::string address = fmt::format("10.1.0.{}", i);
        guessers.emplace_back(signIn(fmt::format("guesser {}", i), address), address);
        for (int guess = 0; guess < 2; ++guess) {
            ++answers[registerAs(guessers.back().first, address, "Ann", fmt::format("guess {} {}", i, guess))];
        }
    }
    // Once the account has had its few free failures, each address has one guess for each wait.
    EXPECT_EQ(answers[Reply::kTaken], kGuessers + 2);
    EXPECT_EQ(answers[Reply::kTryLater], kGuessers - 2);

    EXPECT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kOk);
    EXPECT_EQ(registerAs(signIn("new phone", "10.2.0.1"), "10.2.0.1", "Ann", password), Reply::kOk);
    const auto& [session, address] = guessers.front();
    clock.advance(Failures::kLongestWait - 1);
    EXPECT_EQ(registerAs(session, address, "Ann", "one more"), Reply::kTryLater);
    clock.advance(1);
    EXPECT_EQ(registerAs(session, address, "Ann", "one more"), Reply::kTaken);
    EXPECT_EQ(registerAs(session, address, "Ann", password), Reply::kTryLater);
}

TEST_F(GuardTest, WhereTheOwnerWasLetInTheyAreJudgedByTheirOwnFailuresOnly) {
    const std::string owner = signIn("owner", "10.0.0.1");
    const std::string password = "correct horse";
    ASSERT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kOk);
    for (int i = 0; i < 20; ++i) {
        const std::string address = fmt::format("10.1.0.{}", i);
        const std::string guesser = signIn(fmt::format("guesser {}", i), address);
        for (int guess = 0; guess < 2; ++guess) registerAs(guesser, address, "Ann", fmt::format("{} {}", i, guess));
    }
    const std::string stranger = signIn("stranger", "10.2.0.1");
    EXPECT_EQ(registerAs(stranger, "10.2.0.1", "Ann", "mistyped"), Reply::kTaken);
    EXPECT_EQ(registerAs(stranger, "10.2.0.1", "Ann", password), Reply::kTryLater) << "unknown there, it waits";

    // One mistype of the owner's, beside twenty guessing addresses, costs them nothing.
    EXPECT_EQ(registerAs(owner, "10.0.0.1", "Ann", "mistyped"), Reply::kTaken);
    EXPECT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kOk);
    // Their own few free failures are all that they have there.
    for (int i = 1; i < Failures::kFree; ++i) EXPECT_EQ(registerAs(owner, "10.0.0.1", "ann", "no"), Reply::kTaken);
    EXPECT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kTryLater);
    clock.advance(1);
    EXPECT_EQ(registerAs(owner, "10.0.0.1", "Ann", password), Reply::kOk);
}

TEST_F(GuardTest, AnOwnerFromAnAddressThatHasNotFailedSignsInBesideACrowdOfNewAccounts) {
    // Hashes that take as long as a server's, so that the crowd's fill every place that new accounts have.
    openService(ServerOptions{}.passwordCost);
    const std::string owner = signIn("owner", "10.0.0.1");
    ASSERT_EQ(registerAs(owner, "10.0.0.1", "Ann", "correct horse"), Reply::kOk);
    constexpr int kFlooders = 64;
    std::vector<std::string> sessions;
    for (int i = 0; i < kFlooders; ++i)
        sessions.push_back(signIn(fmt::format("flooder {}", i), fmt::format("10.4.0.{}", i)));
    std::atomic<int> busy = 0;
    std::vector<int> ownerStatuses;
    {
        std::vector<std::jthread> flood;
        for (int i = 0; i < kFlooders; ++i) {
            flood.emplace_back([&, i](const std::stop_token& stop) {
                const std::string address = fmt::format("10.4.0.{}", i);
                for (int k = 1; !stop.stop_requested(); ++k) {
                    Form form = toForm(RegisterRequest{fmt::format("new {} {}", i, k), "a long secret"});
                    form["session_key"] = sessions[i];
                    form["_sid"] = "1";
                    form["request_num"] = std::to_string(k);
                    form["sig"] = requestSignature(settings.text("signature_key"), RegisterRequest::kPath, form);
                    const Json reply =
                        Json::parse(service->answer({RegisterRequest::kPath, formText(form), false, address}).json);
                    busy += reply["data"]["status"].asInteger() == Reply::kBusy;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        }
        // Once every hash that new accounts may have runs, and more wait.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (busy == 0 && std::chrono::steady_clock::now() < patience) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GT(busy, 0) << "the crowd never had every hash of new accounts running";
        for (int i = 0; i < 10; ++i) ownerStatuses.push_back(registerAs(owner, "10.0.0.1", "Ann", "correct horse"));
    }
    EXPECT_THAT(ownerStatuses, testing::Each(Reply::kOk));
}

TEST_F(GuardTest, OnlyANewAccountNeedsALongerPasswordAndOneKeptBeforeIsHashedAtTheCostItWasKeptAt) {
    // As a server hashes by default, which is what every account kept so far was hashed at.
    openService(ServerOptions{}.passwordCost);
    const std::string session = signIn("device", "10.0.0.1");
    EXPECT_EQ(registerAs(session, "10.0.0.1", "Ann", "12345"), Reply::kShortPassword);
    EXPECT_EQ(registerAs(session, "10.0.0.1", "Ann", "123456"), Reply::kOk);

    // An account that was made before keeps its short password.
    const std::string salt = "an old salt";
    const std::string kept = "b0804fa1c5ee3504217f55eb7e5c577f6ecc6ca261197434c0a08e9f81f6bcfe";
    ASSERT_EQ(scryptHex("pw", salt), kept);
    store->transact([&] { store->addAccount("Old", {salt, kept, store->nextUid() - 1}); });
    EXPECT_EQ(registerAs(session, "10.0.0.1", "Old", "pw"), Reply::kOk);
    // A hash of another cost never matches it.
    openService(kQuickPasswordCost);
    EXPECT_EQ(registerAs(session, "10.0.0.1", "Old", "pw"), Reply::kTaken);
}

TEST_F(GuardTest, NewDevicesAreCappedForEachAddressAndHour) {
    for (int device = 0; device < Guards::kNewPlayersPerAddressHour; ++device) {
        ASSERT_FALSE(signIn(fmt::format("device {}", device), "10.0.0.1").empty());
    }
    EXPECT_EQ(refusalOf(post(LoginRequest::kPath, toForm(LoginRequest{.device_id = "one more"}), "10.0.0.1")),
              ErrorCode::tooManyNewPlayers);
    EXPECT_FALSE(signIn("device 0", "10.0.0.1").empty()) << "a known device";
    EXPECT_FALSE(signIn("one more", "10.0.0.2").empty()) << "another address";
    clock.advance(kSecondsPerHour);
    EXPECT_FALSE(signIn("yet another", "10.0.0.1").empty());
}

TEST_F(GuardTest, NewAccountsAreCappedForEachAddressAndHour) {
    const std::string session = signIn("device", "10.0.0.1");
    for (int account = 0; account < Guards::kNewAccountsPerAddressHour; ++account) {
        ASSERT_EQ(registerAs(session, "10.0.0.1", fmt::format("Ann {}", account), "password"), Reply::kOk);
    }
    EXPECT_EQ(registerAs(session, "10.0.0.1", "one more", "password"), Reply::kTooManyAccounts);
    {
        // Held back as a wrong password is, so that asking again at once costs the others nothing.
        Form form = toForm(RegisterRequest{"and another", "password"});
        form["session_key"] = session;
        form["request_num"] = std::to_string(++numbers[session]);
        const Answered answered = service->answer(
            {RegisterRequest::kPath, formText(client.prepare(RegisterRequest::kPath, form)), false, "10.0.0.1"});
        EXPECT_EQ(Json::parse(answered.json)["data"]["status"].asInteger(), Reply::kTooManyAccounts);
        EXPECT_EQ(answered.holdBack, kFailureHoldBack);
    }
    EXPECT_FALSE(store->findAccount("one more"));
    EXPECT_EQ(registerAs(session, "10.0.0.1", "Ann 0", "password"), Reply::kOk) << "an account that is there";
    EXPECT_EQ(registerAs(session, "10.0.0.2", "one more", "password"), Reply::kOk) << "another address";
    clock.advance(kSecondsPerHour);
    EXPECT_EQ(registerAs(session, "10.0.0.1", "yet another", "password"), Reply::kOk);
}

TEST_F(GuardTest, ACrowdOfRegistersFromOneAddressMakesNoMoreThanItsQuota) {
    // Each from a session of its own, so that their numbers do not race.
    constexpr int kRegisters = 64;
    std::vector<std::string> bodies;
    for (int i = 0; i < kRegisters; ++i) {
        Form form = toForm(RegisterRequest{fmt::format("Name {}", i), "password"});
        form["session_key"] = signIn(fmt::format("device {}", i), fmt::format("10.3.0.{}", i));
        form["request_num"] = "1";
        bodies.push_back(formText(client.prepare(RegisterRequest::kPath, std::move(form))));
    }
    std::vector<int> statuses(kRegisters);
    {
        std::barrier ready(kRegisters);
        std::vector<std::jthread> threads;
        for (int i = 0; i < kRegisters; ++i) {
            threads.emplace_back([&, i] {
                ready.arrive_and_wait();
                const Json reply =
                    Json::parse(service->answer({RegisterRequest::kPath, bodies[i], false, "10.0.0.1"}).json);
                statuses[i] = static_cast<int>(reply["data"]["status"].asInteger().value_or(0));
            });
        }
    }
    int made = 0;
    for (int i = 0; i < kRegisters; ++i) {
        EXPECT_THAT(statuses[i], testing::AnyOf(Reply::kOk, Reply::kTooManyAccounts, Reply::kBusy));
        const bool there = store->findAccount(fmt::format("Name {}", i)).has_value();
        EXPECT_EQ(there, statuses[i] == Reply::kOk) << i;
        made += there;
    }
    EXPECT_GE(made, 1);
    EXPECT_LE(made, Guards::kNewAccountsPerAddressHour);
}

TEST_F(ServerTest, AWrongPasswordIsAnsweredLateWithoutHoldingAWorker) {
    options.failureHoldBack = std::chrono::milliseconds(300);
    restart();
    client.send(RegisterRequest{"Ann", "correct horse"});
    // More guessers than there are workers, all waiting for their answers at once.
    constexpr int kGuessers = 12;
    std::atomic<int> answered = 0;
    std::barrier ready(kGuessers + 1);
    std::vector<std::jthread> guessers;
    for (int i = 0; i < kGuessers; ++i) {
        guessers.emplace_back([&, i] {
            WireClient guesser = newClient();
            guesser.signIn(fmt::format("guesser {}", i));
            ready.arrive_and_wait();
            const auto sent = std::chrono::steady_clock::now();
            EXPECT_NE(guesser.send(RegisterRequest{"Ann", "guess"}).status, Reply::kOk);
            EXPECT_GE(std::chrono::steady_clock::now() - sent, options.failureHoldBack);
            ++answered;
        });
    }
    ready.arrive_and_wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
    EXPECT_EQ(answered, 0) << "the player was answered while every guess was still held back";
}

TEST_F(ServerTest, ARequestNumberFarBeyondTheLastIsRefused) {
    const auto ret = [&](std::string_view path, const std::string& number) {
        Form form = path == StartGameRequest::kPath ? toForm(StartGameRequest{}) : Form{};
        form["request_num"] = number;
        return decode<ErrorCode>(client.exchange(path, client.prepare(path, form))["ret"]);
    };
    EXPECT_EQ(ret(UserInfoRequest::kPath, "65"), ErrorCode::badRequest);
    EXPECT_EQ(ret(UserInfoRequest::kPath, "64"), ErrorCode{});
    EXPECT_EQ(ret(UserInfoRequest::kPath, "4611686018427387904"), ErrorCode::badRequest);
    EXPECT_EQ(ret(StartGameRequest::kPath, "4611686018427387904"), ErrorCode::badRequest);
    EXPECT_EQ(ret(UserInfoRequest::kPath, "128"), ErrorCode{}) << "nothing refused moved the number on";
    EXPECT_EQ(ret(StartGameRequest::kPath, "1"), ErrorCode::staleRequest) << "a start turns no number back";
    EXPECT_EQ(ret(StartGameRequest::kPath, "192"), ErrorCode{});

    client.signIn(kDevice);

    // A reply that is not kept, as it holds a secret, moves the number on too; its resend runs again.
    client.send(RegisterRequest{"Ann", "password"});
    for (int i = 0; i < 70; ++i) client.send(RegisterRequest{"Ann", "guess"});
    clock.advance(1);
    const Form again = client.prepare(RegisterRequest::kPath, toForm(RegisterRequest{"Ann", "password"}));
    const auto accountId = [&] { return client.exchange(RegisterRequest::kPath, again)["data"]["device_id"]; };
    EXPECT_NE(accountId().asText().value_or(""), accountId().asText().value_or(""));
}

TEST_F(ServerTest, ALongRunOfRefusedRequestsLeavesThePlayerSignedIn) {
    // The client numbers every request it sends, answered with a refusal or not.
    for (int i = 0; i < 100; ++i) expectRefused(SetNameRequest{"  "}, ErrorCode::nameEmpty);
    EXPECT_EQ(client.send(UserInfoRequest{}).uid, uid);
}

}  // namespace
}  // namespace velmora::server
