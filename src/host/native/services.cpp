#include "host/native/services.h"

#include "base/content.h"
#include "base/scope.h"
#include "host/audio/audio.h"
#include "host/native/device_platform.h"
#include "host/native/key_value_store.h"
#include "host/native/pretend_sdk.h"
#include "host/net/http_client.h"
#include "host/net/tcp_manager.h"

namespace velmora {

void provideNativeServices(Scope& device, const NativeOptions& options) {
    const Content& content = use<Content>();
    device.provide<Localization>(content, options.addresses, options.isRelease);
    device.provide<KeyValueStore>(options.dataFolder / "local.json");
    device.provide<Audio>(content, options.audible ? Audio::Output::device : Audio::Output::none);
    Network& network = device.provide<Network>();
    device.provide<HttpClient>(network);
    device.provide<CTcpManager>(network);
    device.provide<PretendSdk>();
    device.provide<DevicePlatform>(options.edition);
}

void pumpNativeServices(double seconds) {
    use<HttpClient>().update(seconds);
    use<PretendSdk>().update();
    use<Audio>().update();
}

void clearAllInstanceManager() {
    use<CTcpManager>().close();
    use<Audio>().stopMusic();
}

}  // namespace velmora
