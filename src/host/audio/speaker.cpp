#include "host/audio/speaker.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>

#include "base/error.h"
#include "host/audio/mixer_calls.h"

namespace velmora {
namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannelCount = 16;
constexpr int kBufferFrames = 1024;
constexpr int kFadeMillis = 350;
constexpr std::size_t kPiecesKept = 3;
/// A horde that strikes at once sounds as a few blows, not as one loud one.
constexpr int kMostOfOneEffect = 3;

int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME); }

int timesPlaying(const Mix_Chunk* chunk) {
    int count = 0;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (mixerCalls().playing(channel) != 0 && mixerCalls().getChunk(channel) == chunk) ++count;
    }
    return count;
}

void sayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*code*/, const char* /*format*/,
                ...) {}

/// The sound library of Linux prints each step of a failed search for a sound card on standard error, eight lines
/// where there is none; SDL loads it, and the same library then takes a handler that says nothing, so that the
/// game's one line says what it means. Without the library there is nothing to quiet.
void quietSoundLibrary() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    // Kept loaded, so that the handler stays set when SDL loads it too.
    if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"))) {
        setHandler(sayNothing);
    }
}

}  // namespace

struct Speaker::Clip {
    struct Free {
        void operator()(Mix_Chunk* chunk) const { mixerCalls().freeChunk(chunk); }
    };

    std::vector<std::int16_t> samples;
    std::unique_ptr<Mix_Chunk, Free> chunk;
};

std::unique_ptr<Speaker> Speaker::open(std::string& whyNot) {
    try {
        mixerCalls();
    } catch (const Error& error) {
        whyNot = error.what();
        return nullptr;
    }
    quietSoundLibrary();
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // No change of format is allowed, so the synthesiser's samples play as they are.
    if (mixerCalls().openAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixerCalls().allocateChannels(kChannelCount);
    mixerCalls().reserveChannels(kMusicChannel + 1);
    return std::make_unique<Speaker>();
}

Speaker::~Speaker() {
    _pieces.clear();
    _effects.clear();
    mixerCalls().closeAudio();
    mixerCalls().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Speaker::Clip> Speaker::load(const SoundSource& source) {
    auto clip = std::make_shared<Clip>();
    if (const auto* file = std::get_if<std::filesystem::path>(&source)) {
        clip->chunk.reset(mixerCalls().loadWav(file->c_str()));
        if (!clip->chunk) throw Error("cannot play " + file->string() + ": " + SDL_GetError());
        return clip;
    }
    const Tune& tune = std::get<Tune>(source);
    clip->samples = synthesise(*tune.score, tune.semitonesUp);
    const auto bytes = static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t));
    clip->chunk.reset(mixerCalls().quickLoadRaw(reinterpret_cast<Uint8*>(clip->samples.data()), bytes));
    return clip;
}

void Speaker::playEffect(std::string_view name, const SoundSource& source) {
    auto found = _effects.find(name);
    if (found == _effects.end()) found = _effects.emplace(name, load(source)).first;
    Mix_Chunk* chunk = found->second->chunk.get();
    if (timesPlaying(chunk) < kMostOfOneEffect) mixerCalls().playChannel(-1, chunk, 0);
}

void Speaker::playMusic(std::string_view name, const SoundSource& source, bool loop) {
    stopMusic();
    if (const auto known = std::ranges::find(_pieces, name, &Piece::name); known != _pieces.end()) {
        _pieces.splice(_pieces.begin(), _pieces, known);
    } else {
        _pieces.push_front({.name = std::string(name), .source = source});
    }
    _musicWaits = true;
    _musicLoops = loop;
}

void Speaker::stopMusic() {
    _musicWaits = false;
    // The mixer cannot fade a channel that is already silent.
    if (mixerCalls().fadeOutChannel(kMusicChannel, kFadeMillis) == 0 &&
        mixerCalls().fadingChannel(kMusicChannel) != MIX_FADING_OUT) {
        mixerCalls().haltChannel(kMusicChannel);
    }
}

void Speaker::setVolumes(float music, float effects) {
    _musicVolume = mixerVolume(music);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        mixerCalls().volume(channel, channel == kMusicChannel ? _musicVolume : mixerVolume(effects));
    }
}

void Speaker::update() {
    if (!_musicWaits) return;
    Piece& piece = _pieces.front();
    // Made from the frame after the one that asked for it on, so that the frame that opens a screen, or the game's
    // first, does not share the processor with the synthesiser.
    if (!piece.clip.valid()) piece.clip = std::async(std::launch::async, load, piece.source);
    if (mixerCalls().playing(kMusicChannel) != 0) return;
    const auto& clip = piece.clip;
    if (clip.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    _musicWaits = false;
    mixerCalls().volume(kMusicChannel, _musicVolume);
    mixerCalls().playChannel(kMusicChannel, clip.get()->chunk.get(), _musicLoops ? -1 : 0);
    if (_pieces.size() > kPiecesKept) _pieces.resize(kPiecesKept);
}

}  // namespace velmora
