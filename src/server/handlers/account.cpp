#include "server/handlers/account.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "base/crypto.h"
#include "server/game/new_players.h"
#include "server/game/players.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr std::size_t kSecretBytes = 16;
constexpr std::size_t kMinPasswordCharacters = 6;
/// Shorter than a session key, since the settings screen shows it.
constexpr std::size_t kAccountIdBytes = 12;
constexpr std::size_t kMaxIdBytes = 256;
constexpr const char* kRegionName = "Last Light";

std::string identity(std::string_view issuer, std::string_view id) {
    require(!id.empty() && id.size() <= kMaxIdBytes, ErrorCode::badRequest);
    return fmt::format("{}:{}", issuer, id);
}

std::string deviceIdentity(std::string_view deviceId) { return identity("device", deviceId); }

/// Nobody can check what a pretend SDK says, so it is believed on this machine only.
std::string sdkIdentity(const World& world, std::string_view platform, std::string_view openId) {
    require(world.fromLoopback, ErrorCode::signInRefused);
    return identity("sdk/" + percentEncode(platform), openId);
}

Id playerOf(const World& world, const std::string& identity) {
    if (const auto known = world.store.ownerOfIdentity(identity)) return *known;
    // Each new device is a new player, and a script could make thousands of them.
    require(world.address.empty() || world.guards.newPlayers.take(std::string(world.address), world.now),
            ErrorCode::tooManyNewPlayers);
    const Id uid = addPlayer(world);
    world.store.addIdentity(identity, uid);
    return uid;
}

std::string identityOf(const World& world, const LoginRequest& request) {
    if (request.openid) {
        require(!request.token.empty(), ErrorCode::sdkLoginExpired);
        return sdkIdentity(world, request.platform, *request.openid);
    }
    if (request.open_id) {
        require(equalInConstantTime(request.token, world.policy.editionToken), ErrorCode::signInRefused);
        return sdkIdentity(world, request.platform, *request.open_id);
    }
    return deviceIdentity(request.device_id);
}

bool fitsAccountField(std::string_view text) {
    return !text.empty() && characterCount(text) <= RegisterRequest::kMaxCharacters;
}

/// The names of the limits on guessing; account names are kept whatever the case of their letters.
std::string addressKey(std::string_view address) { return fmt::format("address:{}", address); }

std::string lowerCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string accountKey(std::string_view account) { return lowerCase(fmt::format("account:{}", account)); }

/// An account's failures from one address.
std::string guessKey(std::string_view address, std::string_view account) {
    return fmt::format("guess:{}\n{}", address, lowerCase(std::string(account)));
}

void countFailure(Call& call, std::string_view account) {
    if (call.holdBack) *call.holdBack = true;
    Failures& failures = call.guards.passwordFailures;
    failures.add(addressKey(call.address), call.now);
    failures.add(accountKey(account), call.now);
    failures.add(guessKey(call.address, account), call.now);
}

RegisterRequest::Reply tooManyAccounts(Call& call) {
    if (call.holdBack) *call.holdBack = true;
    return {RegisterRequest::Reply::kTooManyAccounts};
}

RegisterRequest::Reply registerAccount(Call& call, const RegisterRequest& request) {
    using Reply = RegisterRequest::Reply;
    if (!fitsAccountField(request.account) || !fitsAccountField(request.pass)) return {Reply::kMalformed};
    // Before any hashing, which is what makes a guess dear.
    if (mustWaitToRegister(call.guards, call.address, request.account, call.now)) return {Reply::kTryLater};

    std::optional<Account> account = call.store.findAccount(request.account);
    if (!account) {
        // Accounts made before there was a least length keep their passwords.
        if (characterCount(request.pass) < kMinPasswordCharacters) return {Reply::kShortPassword};
        // Looked at before the hash, so that a crowd of new names costs nothing, and counted once it is made. A refusal
        // is held back as a wrong password is, so that a client that asks again at once asks once a second.
        HourlyQuota& quota = call.guards.newAccounts;
        const std::string address(call.address);
        if (!address.empty() && !quota.hasRoom(address, call.now)) return tooManyAccounts(call);
        const PasswordHash made = passwordHash(call, request.pass, std::nullopt);
        if (!address.empty() && !quota.take(address, call.now)) return tooManyAccounts(call);
        account = Account{made.salt, made.hash, call.player.uid};
        call.store.addAccount(request.account, *account);
    } else {
        const bool cleanAddress = !call.guards.passwordFailures.lastFailure(addressKey(call.address), call.now);
        if (!equalInConstantTime(passwordHash(call, request.pass, account->salt, cleanAddress).hash, account->hash)) {
            countFailure(call, request.account);
            return {Reply::kTaken};
        }
    }
    // The account's count stays, so that guessers elsewhere stay slowed after the owner came in.
    call.guards.passwordFailures.forget(guessKey(call.address, request.account));
    call.guards.signedInFrom.add(guessKey(call.address, request.account), call.now);
    std::string accountId = randomToken(kAccountIdBytes);
    call.store.addIdentity(deviceIdentity(accountId), account->uid);
    return {Reply::kOk, std::move(accountId)};
}

BindingRequest::Reply bindSdkAccount(Call& call, const BindingRequest& request) {
    using Reply = BindingRequest::Reply;
    const std::string identity = sdkIdentity(call, request.platform, request.open_id);
    const std::optional<Id> owner = call.store.ownerOfIdentity(identity);
    if (!owner) call.store.addIdentity(identity, call.player.uid);
    return {owner.value_or(call.player.uid) == call.player.uid ? Reply::kBound : Reply::kTaken};
}

}  // namespace

bool mustWaitToRegister(const Guards& guards, std::string_view address, std::string_view account, EpochSeconds now) {
    const Failures& failures = guards.passwordFailures;
    if (failures.waitFor(addressKey(address), now) > 0) return true;
    // Where the account was let in before, its owner is judged by their own failures only, so that a mistype of
    // theirs beside a crowd of guessers costs them no more than it would alone.
    const std::string guess = guessKey(address, account);
    if (guards.signedInFrom.contains(guess, now)) return failures.waitFor(guess, now) > 0;
    // An account that many guess at makes each of them wait after their own wrong try, and nobody else: its owner,
    // who has not failed from where they are, is let in at once.
    const EpochSeconds accountWait = failures.waitLength(accountKey(account), now);
    if (accountWait == 0) return false;
    const std::optional<EpochSeconds> guessed = failures.lastFailure(guess, now);
    return guessed && *guessed + accountWait > now;
}

LoginRequest::Reply signIn(const World& world, const LoginRequest& request) {
    const Id uid = playerOf(world, identityOf(world, request));
    LoginRequest::Reply reply{.session_key = randomToken(kSecretBytes), .open_id = request.openid};
    world.store.openSession(uid, reply.session_key);
    // What a sign-in brings (the welcome mail among it) is there at once, and friends see the player as about.
    bool newcomer = false;
    withPlayer(world, uid, [&newcomer](Call& call) {
        call.player.friends.lastSeen = call.now;
        newcomer = call.player.level <= 1 && !call.player.named;
    });
    // The region is new only to an account that has not yet begun to play in it.
    reply.region = {{kRegionName, newcomer ? ServerRegion::kNew : ServerRegion::kOpen}};
    return reply;
}

std::optional<Id> ownerOfSdkAccount(const World& world, std::string_view platform, std::string_view openId) {
    if (openId.empty() || openId.size() > kMaxIdBytes) return std::nullopt;
    return world.store.ownerOfIdentity(identity("sdk/" + percentEncode(platform), openId));
}

Id playerOfDevice(const World& world, std::string_view deviceId) { return playerOf(world, deviceIdentity(deviceId)); }

void addAccountRoutes(Routes& routes) {
    routes.add(registerAccount, OnResend::runAgain);
    routes.add(bindSdkAccount);
}

}  // namespace velmora::server
