#include "host/native/services.h"

#include <future>

#include "base/content.h"
#include "base/error.h"
#include "base/scope.h"
#include "host/audio/audio.h"
#include "host/native/device_platform.h"
#include "host/native/key_value_store.h"
#include "host/native/pretend_sdk.h"
#include "host/net/curl_calls.h"
#include "host/net/http_client.h"
#include "host/net/tcp_manager.h"

namespace velmora {
namespace {

/// What the first frame does without: the HTTP library, and the sound mixer with the audio device, opened on one
/// thread once that frame is drawn. While one thread opens a library, no other can start, so a second one would make
/// the frame that starts it wait.
struct OpenedAhead {
    std::future<void> work;
};

void openAhead(OpenedAhead& ahead) {
    ahead.work = std::async(std::launch::async, [openDevice = use<Audio>().deviceOpening()] {
        try {
            curlCalls();
        } catch (const Error&) {  // The first request that goes out says why.
        }
        if (openDevice) openDevice();
    });
}

}  // namespace

void provideNativeServices(Scope& device, const NativeOptions& options) {
    const Content& content = use<Content>();
    device.provide<Localization>(content, options.addresses, options.isRelease,
                                 options.textsLater ? Localization::Reading::later : Localization::Reading::atOnce);
    device.provide<KeyValueStore>(options.dataFolder / "local.json");
    device.provide<Audio>(content, options.audible ? Audio::Output::device : Audio::Output::none);
    Network& network = device.provide<Network>();
    device.provide<HttpClient>(network);
    device.provide<CTcpManager>(network);
    device.provide<PretendSdk>();
    device.provide<DevicePlatform>(options.edition);
    // Last, so that it has ended before what it opens for goes.
    device.provide<OpenedAhead>();
}

void pumpNativeServices(double seconds) {
    auto& texts = use<Localization>();
    // Before the libraries' thread, which would make the start of this one wait while it opens them.
    texts.readAhead();
    texts.checkReading();
    if (auto& ahead = use<OpenedAhead>(); !ahead.work.valid()) openAhead(ahead);
    use<HttpClient>().update(seconds);
    use<PretendSdk>().update();
    use<Audio>().update();
}

void clearAllInstanceManager() {
    use<CTcpManager>().close();
    use<Audio>().stopMusic();
}

}  // namespace velmora
