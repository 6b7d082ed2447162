#pragma once

#include <SDL_mixer.h>

namespace velmora {

/// The functions of the sound mixer that the speaker calls, taken from it once it is opened as the game runs
/// (`LoadedLibrary`), so that the libraries that it brings cost the start nothing.
struct MixerCalls {
    decltype(&::Mix_OpenAudioDevice) openAudioDevice;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_ReserveChannels) reserveChannels;
    decltype(&::Mix_LoadWAV) loadWav;
    decltype(&::Mix_QuickLoad_RAW) quickLoadRaw;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_GetChunk) getChunk;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_FadeOutChannel) fadeOutChannel;
    decltype(&::Mix_FadingChannel) fadingChannel;
    decltype(&::Mix_Volume) volume;
};

/// Opens the library on the first call, on the caller's thread, while any other caller waits; throws an Error when it
/// cannot. The same functions for the rest of the process.
const MixerCalls& mixerCalls();

}  // namespace velmora
