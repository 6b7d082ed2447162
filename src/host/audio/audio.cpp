#include "host/audio/audio.h"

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

Audio::Audio(const Content& content, Output output) : _bank(std::make_unique<SoundBank>(content)) {
    std::string whyNot;
    if (output == Output::device) _speaker = Speaker::open(whyNot);
    if (!whyNot.empty())
        use<Log>().warn(fmt::format("the game runs without sound, as no sound card answers ({})", whyNot));
    setMusicVolume(_musicVolume);
}

Audio::~Audio() = default;

void Audio::playMusic(std::string_view name, bool loop) {
    if (name == _music && _musicLoops) return;
    const auto source = findOrReport(*_bank, name);
    if (!source) return;
    _music = name;
    _musicLoops = loop;
    if (_speaker) _speaker->playMusic(name, *source, loop);
}

void Audio::stopMusic() {
    _music.clear();
    if (_speaker) _speaker->stopMusic();
}

void Audio::playEffect(std::string_view name) {
    const auto source = findOrReport(*_bank, name);
    if (!source) return;
    _lastEffect = name;
    if (_speaker && _effectsVolume > 0) guarded([&] { _speaker->playEffect(name, *source); });
}

void Audio::setMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0F, 1.0F);
    if (_speaker) _speaker->setVolumes(_musicVolume, _effectsVolume);
}

void Audio::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0F, 1.0F);
    if (_speaker) _speaker->setVolumes(_musicVolume, _effectsVolume);
}

void Audio::update() {
    if (_speaker) guarded([this] { _speaker->update(); });
}

}  // namespace velmora
