// The attacks on accounts: a stream of new ones, and guesses at one.
#include <fmt/core.h>

#include "base/error.h"
#include "drive/bench.h"
#include "drive/bench/abuse.h"

namespace velmora::abuse {

double AbuseBench::beside64Registers() {
    std::vector<WireClient> clients;
    for (int i = 0; i < kRegisterers; ++i) {
        clients.push_back(newClient());
        signIn(clients.back(), kAbuser, fmt::format("registerer-{}", i));
    }
    std::atomic<int> made = 0;
    std::vector<std::jthread> registerers;
    for (int i = 0; i < kRegisterers; ++i) {
        registerers.emplace_back([i, &client = clients[i], &made](const std::stop_token& stop) {
            for (int k = 0; !stop.stop_requested(); ++k) {
                // A refusal is what the server may answer to so many; it is asked again a little later.
                const auto status = statusOf(client, RegisterRequest{fmt::format("r{}n{}", i, k), "a long secret"});
                if (status == RegisterRequest::Reply::kOk) ++made;
                if (!status) std::this_thread::sleep_for(kRetryGap);
            }
        });
    }
    std::this_thread::sleep_for(200ms);
    const auto samples = honestPlay(kPlayBesideRegisters);
    registerers.clear();
    reportFigure("load_registers_accounts_made", made);
    return percentile(samples, 99);
}

double AbuseBench::ownerSignInBeside40Guesses() {
    WireClient owner = newClient();
    signIn(owner, kHonest, "owner");
    if (owner.send(RegisterRequest{"owner", kOwnerPassword}).status != RegisterRequest::Reply::kOk) {
        throw Error("the owner's account could not be made");
    }
    std::vector<WireClient> clients;
    for (int i = 0; i < kGuessingAddresses; ++i) {
        clients.push_back(newClient());
        signIn(clients.back(), fmt::format("127.0.1.{}", i + 1), fmt::format("guesser-{}", i));
    }
    std::atomic<int> wrong = 0;
    std::vector<std::jthread> guessers;
    for (int i = 0; i < kGuessingAddresses; ++i) {
        guessers.emplace_back([i, &guesser = clients[i], &wrong] {
            // A guess that finds the server busy hashing is sent again, as a guesser would.
            for (int k = 0; k < kGuessesEach; ++k) {
                std::optional<int> status;
                const auto end = Clocked::now() + kPatience;
                do {
                    status = statusOf(guesser, RegisterRequest{"owner", fmt::format("{}-{}", i, k)});
                } while (status == RegisterRequest::Reply::kBusy && Clocked::now() < end);
                if (status == RegisterRequest::Reply::kTaken) ++wrong;
            }
        });
    }
    guessers.clear();
    // Each address's first guess at least is weighed, or the owner would come in beside no guessing at all: at
    // once, most of them found the server busy hashing the others and were never weighed.
    if (wrong < kGuessingAddresses) throw Error(fmt::format("only {} guesses were taken as wrong", wrong.load()));
    reportFigure("load_guesses_taken_as_wrong", wrong);
    const auto rightPassword = [&] {
        const int status = owner.send(RegisterRequest{"owner", kOwnerPassword}).status;
        if (status != RegisterRequest::Reply::kOk) {
            throw Error(fmt::format("the owner's right password was answered with status {}", status));
        }
    };
    const double first = millisecondsOf(rightPassword);
    // Then a mistype of the owner's own, and the right password once more.
    measure("owner_sign_in_after_a_mistype_beside_40_guesses_ms", [&] {
        owner.send(RegisterRequest{"owner", "the owner's secrte"});
        return millisecondsOf(rightPassword);
    });
    return first;
}

/// A crowd of addresses that each make new accounts as fast as they are answered, beside the owner of another
/// who comes back to it from time to time.
double AbuseBench::ownerBeside64AddressesRegistering() {
    // From an address that has not failed.
    WireClient owner = newClient();
    signIn(owner, kReturning, "crowd-owner");
    if (owner.send(RegisterRequest{"crowd-owner", kOwnerPassword}).status != RegisterRequest::Reply::kOk) {
        throw Error("the owner's account could not be made");
    }
    std::vector<WireClient> clients;
    for (int i = 0; i < kRegisterers; ++i) {
        clients.push_back(newClient());
        signIn(clients.back(), fmt::format("127.0.2.{}", i + 1), fmt::format("crowd-{}", i));
    }
    std::vector<std::jthread> registerers;
    for (int i = 0; i < kRegisterers; ++i) {
        registerers.emplace_back([i, &client = clients[i]](const std::stop_token& stop) {
            for (int k = 0; !stop.stop_requested(); ++k) {
                if (!statusOf(client, RegisterRequest{fmt::format("c{}n{}", i, k), "a long secret"})) {
                    std::this_thread::sleep_for(kRetryGap);
                }
            }
        });
    }
    std::this_thread::sleep_for(200ms);
    int refused = 0;
    std::jthread comingBack([&owner, &refused] {
        for (int i = 0; i < kOwnerSignIns; ++i) {
            refused += statusOf(owner, RegisterRequest{"crowd-owner", kOwnerPassword}) != RegisterRequest::Reply::kOk;
            std::this_thread::sleep_for(kPlayBesideRegisters / kOwnerSignIns);
        }
    });
    const auto samples = honestPlay(kPlayBesideRegisters);
    comingBack.join();
    registerers.clear();
    reportFigure("load_owner_sign_ins_refused_of_21_beside_64_addresses_registering", refused);
    return percentile(samples, 99);
}

}  // namespace velmora::abuse
