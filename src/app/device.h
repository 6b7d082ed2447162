#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/scope.h"
#include "host/native/services.h"

namespace velmora {

class Clock;
class Content;
class FolderLock;
class Fonts;
class LayoutFiles;
class Log;
class Settings;
struct WindowPlace;

/// What a device is made from; all of it must outlive the Device.
struct DeviceParts {
    Content& content;
    Settings& settings;
    Clock& clock;
    Log& log;
    ServerAddresses addresses;
    /// Where the device keeps what it remembers, such as its id; the data folder when empty.
    std::filesystem::path folder;
    std::uint64_t seed = 0;
    bool audible = true;
    /// Its texts read once its first frame is drawn, which shows none, rather than as it is made.
    bool textsLater = false;
    /// Fonts that other devices draw with too, as the test driver's devices of one program do; when none, the device
    /// opens its own.
    std::shared_ptr<Fonts> fonts;
    /// Likewise the layouts, read and expanded for other devices of the same content; when none, its own.
    std::shared_ptr<LayoutFiles> layouts;
};

/// The phone: the outer scope, with all that outlives a restart of the game.
class Device {
public:
    explicit Device(const DeviceParts& parts);

private:
    /// Lent to the scope, and so made to outlive it.
    std::shared_ptr<Fonts> _fonts;
    std::shared_ptr<LayoutFiles> _layouts;
    Scope _scope;
};

/// A game that plays on another server is another device of its own, in a folder of the data folder that is kept
/// for that server, so that two games on one machine are two players; the folder is locked while the game runs.
/// The first game takes the first folder, where the same player comes back each time.
struct ServerFolder {
    std::filesystem::path path;
    std::unique_ptr<FolderLock> lock;

    ServerFolder(std::filesystem::path path, std::unique_ptr<FolderLock> lock);
    ServerFolder(ServerFolder&&) noexcept;
    ~ServerFolder();
};
ServerFolder claimServerFolder(const Settings& settings);

/// Where the window was when the game last closed, from the device's local settings.
std::optional<WindowPlace> keptWindowPlace();
void keepWindowPlace(const WindowPlace& place);

/// The addresses that the settings "server" and "chat_server" give. Throws an Error for a malformed one.
ServerAddresses remoteAddresses(const Settings& settings);
/// One server that answers for game, login and assets alike.
ServerAddresses addressesOf(const std::string& server, const std::string& chatServer);

}  // namespace velmora
