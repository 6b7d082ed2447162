#pragma once

#include <cstdint>

#include "base/scope.h"
#include "host/native/services.h"

namespace velmora {

class Clock;
class Content;
class Log;
class Settings;

/// What a device is made from; all of it must outlive the Device.
struct DeviceParts {
    Content& content;
    Settings& settings;
    Clock& clock;
    Log& log;
    ServerAddresses addresses;
    std::uint64_t seed = 0;
    bool audible = true;
};

/// The phone: the outer scope, with all that outlives a restart of the game.
class Device {
public:
    explicit Device(const DeviceParts& parts);

private:
    Scope _scope;
};

/// The addresses that the settings "server" and "chat_server" give. Throws an Error for a malformed one.
ServerAddresses remoteAddresses(const Settings& settings);
/// One server that answers for game, login and assets alike.
ServerAddresses addressesOf(const std::string& server, const std::string& chatServer);

}  // namespace velmora
