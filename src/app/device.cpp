/*
 * Assembles a device's outer scope from borrowed and newly made services, and settles the folder,
 * server addresses and window place that the game uses. When a server is set, claimServerFolder
 * locks a folder for it, whose path comes back as the folder in DeviceParts; remoteAddresses
 * parses the same setting for the folder's name and for the connection. The window place goes
 * through the KeyValueStore in scope, so play makes the Device before it asks for one.
 */
#include "app/device.h"

#include <fmt/core.h>

#include <array>
#include <cctype>

#include "base/clock.h"
#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/random.h"
#include "base/settings.h"
#include "base/text.h"
#include "host/gfx/art.h"
#include "host/gfx/fonts.h"
#include "host/layout/markup.h"
#include "host/native/key_value_store.h"
#include "host/window.h"

namespace velmora {

Device::Device(const DeviceParts& parts) : _fonts(parts.fonts), _layouts(parts.layouts) {
    const std::filesystem::path folder = parts.folder.empty() ? parts.settings.dataFolder() : parts.folder;
    requireWritableFolder(folder);
    _scope.lend(parts.content);
    _scope.lend(parts.settings);
    _scope.lend(parts.clock);
    _scope.lend(parts.log);
    _scope.provide<Random>(parts.seed);
    if (_fonts) {
        _scope.lend(*_fonts);
    } else {
        _scope.provide<Fonts>();
    }
    // An empty cache folder is passed on as empty; joined with "frames" it would name a folder
    // relative to the working directory.
    _scope.provide<Art>(parts.content, parts.content.cacheFolder().empty() ? std::filesystem::path()
                                                                           : parts.content.cacheFolder() / "frames");
    if (_layouts) {
        _scope.lend(*_layouts);
    } else {
        _scope.provide<LayoutFiles>();
    }
    provideNativeServices(_scope, {.dataFolder = folder,
                                   .addresses = parts.addresses,
                                   .edition = parseEdition(parts.settings.text("edition")),
                                   .isRelease = parts.settings.flag("release"),
                                   .audible = parts.audible,
                                   .textsLater = parts.textsLater});
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLocalSettings = "local.json";
constexpr std::string_view kWindowPlaceKey = "WindowPlace";
constexpr int kMostGamesOnOneServer = 16;

/// The server's host and port, as a folder's name.
std::string folderNameOf(const ServerAddresses& addresses) {
    std::string name = addresses.game;
    for (std::string_view scheme : {"https://", "http://"}) {
        if (name.starts_with(scheme)) name.erase(0, scheme.size());
    }
    while (name.ends_with('/')) name.pop_back();
    // The port's colon is replaced too, so host:7420 becomes host_7420. The cast matters because
    // isalnum is undefined for a negative char.
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    }
    return name.empty() ? "server" : name;
}

}  // namespace

// These are defined here because the header only declares FolderLock, and unique_ptr needs the
// whole type to delete it.
ServerFolder::ServerFolder(fs::path path, std::unique_ptr<FolderLock> lock)
    : path(std::move(path)), lock(std::move(lock)) {}
ServerFolder::ServerFolder(ServerFolder&&) noexcept = default;
ServerFolder::~ServerFolder() = default;

ServerFolder claimServerFolder(const Settings& settings) {
    const fs::path servers = settings.dataFolder() / "servers";
    const std::string name = folderNameOf(remoteAddresses(settings));
    // Takes the first folder whose lock is free: the plain name, then name-2 up to name-16. A
    // number is free again once its game has closed.
    for (int game = 1; game <= kMostGamesOnOneServer; ++game) {
        const fs::path folder = servers / (game == 1 ? name : fmt::format("{}-{}", name, game));
        const bool isNew = !fs::exists(folder / kLocalSettings);
        auto lock = FolderLock::tryTake(folder, "game.lock");
        if (!lock) continue;
        // A game that played on this server before its folder was kept apart kept its player in the data folder.
        std::error_code unreadable;
        // Just the first folder inherits that player, and just while it has no settings of its
        // own, so a later start keeps the player it finds there. With the error code, a data
        // folder that cannot be looked into counts as having no such file.
        if (game == 1 && isNew && fs::exists(settings.dataFolder() / kLocalSettings, unreadable)) {
            writeFileAtomically(folder / kLocalSettings, readFile(settings.dataFolder() / kLocalSettings));
        }
        return {folder, std::move(lock)};
    }
    throw Error(fmt::format("{} games are already playing on {} from the data folder {}", kMostGamesOnOneServer,
                            settings.text("server"), settings.dataFolder().string()));
}

std::optional<WindowPlace> keptWindowPlace() {
    const auto numbers = splitText(use<KeyValueStore>().getString(kWindowPlaceKey), ' ');
    if (numbers.size() != 4) return std::nullopt;
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto value = parseInteger(numbers[i]);
        // The limits also make the cast from 64 bits to int lossless.
        if (!value || *value < -100000 || *value > 100000) return std::nullopt;
        values[i] = static_cast<int>(*value);
    }
    // The text holds x, y, width, height in that order: "40 60 1280 720" is a window of 1280 by
    // 720 at 40, 60.
    return WindowPlace{.width = values[2], .height = values[3], .x = values[0], .y = values[1]};
}

void keepWindowPlace(const WindowPlace& place) {
    // An unset position is written as 0, since keptWindowPlace refuses a text without exactly four
    // numbers.
    use<KeyValueStore>().setString(kWindowPlaceKey, fmt::format("{} {} {} {}", place.x.value_or(0), place.y.value_or(0),
                                                                place.width, place.height));
}

ServerAddresses addressesOf(const std::string& server, const std::string& chatServer) {
    return {.game = server, .login = server, .asset = server, .chat = chatServer};
}

ServerAddresses remoteAddresses(const Settings& settings) {
    std::string url = settings.text("server");
    // The closing slash ends the search for the authority below, and lets callers append a path
    // directly, as fetchTables does.
    if (!url.ends_with('/')) url += '/';
    const bool secure = url.starts_with("https://");
    const std::size_t start = url.find("//") + 2;
    // Without either scheme the authority stays empty, and the check of the host below refuses the
    // address.
    const std::string authority =
        secure || url.starts_with("http://") ? url.substr(start, url.find('/', start) - start) : "";

    // A bare IPv6 host such as [::1] ends in a bracket, so its colons are not taken for a port's;
    // [::1]:7420 still splits at the last one.
    const std::size_t colon = authority.ends_with(']') ? std::string::npos : authority.rfind(':');
    const std::string host = authority.substr(0, colon);
    const std::int64_t usualPort = secure ? 443 : 80;
    // A port that is no number becomes 0, which the range check refuses.
    const std::int64_t port =
        colon == std::string::npos ? usualPort : parseInteger(authority.substr(colon + 1)).value_or(0);
    if (host.empty() || port < 1 || port > 65535) {
        throw Error(
            fmt::format("\"{}\" is no server address: give one like http://127.0.0.1:7420", settings.text("server")));
    }
    const std::string chat = settings.text("chat_server");
    // With no chat server set, port 7420 gives chat on 7421 of the same host, written without a
    // scheme.
    return addressesOf(url, chat.empty() ? fmt::format("{}:{}", host, port + 1) : chat);
}

}  // namespace velmora
