#include "app/device.h"

#include <fmt/core.h>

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

namespace velmora {

Device::Device(const DeviceParts& parts) {
    requireWritableFolder(parts.settings.dataFolder());
    _scope.lend(parts.content);
    _scope.lend(parts.settings);
    _scope.lend(parts.clock);
    _scope.lend(parts.log);
    _scope.provide<Random>(parts.seed);
    _scope.provide<Fonts>();
    _scope.provide<Art>(parts.content);
    _scope.provide<LayoutFiles>();
    provideNativeServices(_scope, {.dataFolder = parts.settings.dataFolder(),
                                   .addresses = parts.addresses,
                                   .edition = parseEdition(parts.settings.text("edition")),
                                   .isRelease = parts.settings.flag("release"),
                                   .audible = parts.audible});
}

ServerAddresses addressesOf(const std::string& server, const std::string& chatServer) {
    return {.game = server, .login = server, .asset = server, .chat = chatServer};
}

ServerAddresses remoteAddresses(const Settings& settings) {
    std::string url = settings.text("server");
    if (!url.ends_with('/')) url += '/';
    const bool secure = url.starts_with("https://");
    const std::size_t start = url.find("//") + 2;
    const std::string authority =
        secure || url.starts_with("http://") ? url.substr(start, url.find('/', start) - start) : "";

    const std::size_t colon = authority.ends_with(']') ? std::string::npos : authority.rfind(':');
    const std::string host = authority.substr(0, colon);
    const std::int64_t usualPort = secure ? 443 : 80;
    const std::int64_t port =
        colon == std::string::npos ? usualPort : parseInteger(authority.substr(colon + 1)).value_or(0);
    if (host.empty() || port < 1 || port > 65535) {
        throw Error(
            fmt::format("\"{}\" is no server address: give one like http://127.0.0.1:7420", settings.text("server")));
    }
    const std::string chat = settings.text("chat_server");
    return addressesOf(url, chat.empty() ? fmt::format("{}:{}", host, port + 1) : chat);
}

}  // namespace velmora
