#pragma once

#include <optional>
#include <string_view>

#include "rules/api/session.h"
#include "server/call.h"

namespace velmora::server {

/// The one request that needs no session. An identity that is not known yet gets a new player.
LoginRequest::Reply signIn(const World& world, const LoginRequest& request);

/// Whether a try at an account's password from that address must wait, after too many wrong ones.
bool mustWaitToRegister(const Guards& guards, std::string_view address, std::string_view account, EpochSeconds now);

/// Whom an edition's SDK signed in with that id on that platform, if anybody.
std::optional<Id> ownerOfSdkAccount(const World& world, std::string_view platform, std::string_view openId);

/// Takes an account id too.
Id playerOfDevice(const World& world, std::string_view deviceId);

}  // namespace velmora::server
