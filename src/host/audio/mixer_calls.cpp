/*
 * Looks up the mixer's functions by name at run time and keeps their addresses in one table. The
 * mixer's header supplies only the types, through `decltype`, which calls nothing.
 */
#include "host/audio/mixer_calls.h"

#include "host/loaded_library.h"

namespace velmora {

const MixerCalls& mixerCalls() {
    // Set once, on the first call; a call that fails leaves it to the next one to try again.
    static const MixerCalls calls = [] {
        // The pointers are called long after this local is destroyed, so the table relies on the
        // library staying loaded beyond it.
        const LoadedLibrary library(VELMORA_MIXER_LIBRARY);
        // Designated initialisers must follow the order of the struct's members, and a member left
        // out here would be null. The compiler cannot check the quoted name against the type
        // beside it, so the two must be kept in step.
        return MixerCalls{
            .openAudioDevice = library.function<decltype(::Mix_OpenAudioDevice)>("Mix_OpenAudioDevice"),
            .closeAudio = library.function<decltype(::Mix_CloseAudio)>("Mix_CloseAudio"),
            .quit = library.function<decltype(::Mix_Quit)>("Mix_Quit"),
            .allocateChannels = library.function<decltype(::Mix_AllocateChannels)>("Mix_AllocateChannels"),
            .reserveChannels = library.function<decltype(::Mix_ReserveChannels)>("Mix_ReserveChannels"),
            .loadWav = library.function<decltype(::Mix_LoadWAV)>("Mix_LoadWAV"),
            .quickLoadRaw = library.function<decltype(::Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW"),
            .freeChunk = library.function<decltype(::Mix_FreeChunk)>("Mix_FreeChunk"),
            .playChannel = library.function<decltype(::Mix_PlayChannel)>("Mix_PlayChannel"),
            .playing = library.function<decltype(::Mix_Playing)>("Mix_Playing"),
            .getChunk = library.function<decltype(::Mix_GetChunk)>("Mix_GetChunk"),
            .haltChannel = library.function<decltype(::Mix_HaltChannel)>("Mix_HaltChannel"),
            .fadeOutChannel = library.function<decltype(::Mix_FadeOutChannel)>("Mix_FadeOutChannel"),
            .fadingChannel = library.function<decltype(::Mix_FadingChannel)>("Mix_FadingChannel"),
            .volume = library.function<decltype(::Mix_Volume)>("Mix_Volume"),
        };
    }();
    return calls;
}

}  // namespace velmora
