#include "host/audio/audio.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>

#include "base/log.h"
#include "base/scope.h"
#include "host/audio/sound_bank.h"
#include "host/audio/speaker.h"
#include "host/errors.h"

namespace velmora {
namespace {

std::optional<SoundSource> findOrReport(const SoundBank& bank, std::string_view name) {
    auto source = bank.find(name);
    if (!source) reportScriptError("missing sound \"" + std::string(name) + '"');
    return source;
}

}  // namespace

Audio::Audio(const Content& content, Output output)
    : _bank(std::make_unique<SoundBank>(content)), _waitsToOpen(output == Output::device) {}

Audio::~Audio() = default;

Audio::Opened Audio::openDevice() {
    Opened opened;
    opened.speaker = Speaker::open(opened.whyNot);
    return opened;
}

std::function<void()> Audio::deviceOpening() {
    if (!_waitsToOpen) return {};
    _waitsToOpen = false;
    auto opening = std::make_shared<std::packaged_task<Opened()>>(openDevice);
    _opening = opening->get_future();
    return [opening] {
        (*opening)();
        // The sound library keeps what it has to say of each thread that calls it (its last error); a thread of
        // another's making must let that go itself before it ends.
        SDL_TLSCleanup();
    };
}

void Audio::take(Opened opened) {
    _speaker = std::move(opened.speaker);
    if (!opened.whyNot.empty())
        use<Log>().warn(fmt::format("the game runs without sound, as no sound card answers ({})", opened.whyNot));
    if (_speaker) _speaker->setVolumes(_musicVolume, _effectsVolume);
}

Speaker* Audio::speaker() {
    if (_waitsToOpen) {
        _waitsToOpen = false;
        take(openDevice());
    } else if (_opening.valid()) {
        take(_opening.get());
    }
    return _speaker.get();
}

void Audio::playMusic(std::string_view name, bool loop) {
    if (name == _music && _musicLoops) return;
    const auto source = findOrReport(*_bank, name);
    if (!source) return;
    _music = name;
    _musicLoops = loop;
    if (auto* speaker = this->speaker()) speaker->playMusic(name, *source, loop);
}

void Audio::stopMusic() {
    _music.clear();
    // A speaker not yet taken has played nothing.
    if (_speaker) _speaker->stopMusic();
}

void Audio::playEffect(std::string_view name) {
    const auto source = findOrReport(*_bank, name);
    if (!source) return;
    _lastEffect = name;
    if (_effectsVolume <= 0) return;
    if (auto* speaker = this->speaker()) guarded([&] { speaker->playEffect(name, *source); });
}

void Audio::setMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0F, 1.0F);
    // One not yet taken is given the volumes as it is.
    if (_speaker) _speaker->setVolumes(_musicVolume, _effectsVolume);
}

void Audio::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0F, 1.0F);
    if (_speaker) _speaker->setVolumes(_musicVolume, _effectsVolume);
}

void Audio::update() {
    // Taken on the first frame after it has opened elsewhere, which says then if it could not.
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        take(_opening.get());
    if (_speaker) guarded([this] { _speaker->update(); });
}

}  // namespace velmora
