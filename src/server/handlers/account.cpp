#include "server/handlers/account.h"

#include <fmt/core.h>

#include "base/crypto.h"
#include "server/game/new_players.h"
#include "server/game/players.h"
#include "server/routes.h"

namespace velmora::server {
namespace {

constexpr std::size_t kSecretBytes = 16;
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

RegisterRequest::Reply registerAccount(Call& call, const RegisterRequest& request) {
    using Reply = RegisterRequest::Reply;
    if (!fitsAccountField(request.account) || !fitsAccountField(request.pass)) return {Reply::kMalformed};

    std::optional<Account> account = call.store.findAccount(request.account);
    if (!account) {
        const std::string salt = randomToken(kSecretBytes);
        account = Account{salt, scryptHex(request.pass, salt), call.player.uid};
        call.store.addAccount(request.account, *account);
    } else if (!equalInConstantTime(scryptHex(request.pass, account->salt), account->hash)) {
        return {Reply::kTaken};
    }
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

LoginRequest::Reply signIn(const World& world, const LoginRequest& request) {
    const Id uid = playerOf(world, identityOf(world, request));
    LoginRequest::Reply reply{.session_key = randomToken(kSecretBytes),
                              .region = {{kRegionName, ServerRegion::kNew}},
                              .open_id = request.openid};
    world.store.openSession(uid, reply.session_key);
    // What a sign-in brings (the welcome mail among it) is there at once, and friends see the player as about.
    withPlayer(world, uid, [](Call& call) { call.player.friends.lastSeen = call.now; });
    return reply;
}

Id playerOfDevice(const World& world, std::string_view deviceId) { return playerOf(world, deviceIdentity(deviceId)); }

void addAccountRoutes(Routes& routes) {
    routes.add(registerAccount, OnResend::runAgain);
    routes.add(bindSdkAccount);
}

}  // namespace velmora::server
