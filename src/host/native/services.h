#pragma once

#include <filesystem>

#include "host/native/edition.h"
#include "host/native/localization.h"

namespace velmora {

class Scope;

struct NativeOptions {
    std::filesystem::path dataFolder;
    ServerAddresses addresses;
    Edition edition = Edition::none;
    bool isRelease = true;
    bool audible = true;
    /// Texts read from the first frame on, as `pumpNativeServices` starts them, rather than as the device is made.
    bool textsLater = false;
};

/// Gives the device's scope its Localization, KeyValueStore, Audio, Network, HttpClient, CTcpManager, PretendSdk
/// and DevicePlatform. The scope must already hold the Content, the Clock and the Log.
void provideNativeServices(Scope& device, const NativeOptions& options);

/// Once a frame, paused or not, with the unscaled seconds since the last: hands replies and SDK answers to the game.
/// Throws what stopped texts read later.
void pumpNativeServices(double seconds);

/// Ends what the native services were doing for a run that is about to be restarted.
void clearAllInstanceManager();

}  // namespace velmora
