#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class Content;
class SoundBank;
class Speaker;

/// Music and effects by file name, such as "sound/other/ready.mp3". A name without a sound is reported as an error.
class Audio {
public:
    enum class Output { device, none };

    /// Stays silent when the machine has no audio device. Throws an Error for a malformed note list.
    Audio(const Content& content, Output output);
    ~Audio();

    /// Replaces the music; a request for the track that is already looping changes nothing.
    void playMusic(std::string_view name, bool loop = true);
    void stopMusic();
    void playEffect(std::string_view name);

    /// Volumes run from 0 to 1.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const { return _musicVolume; }
    float effectsVolume() const { return _effectsVolume; }

    /// Empty while no music plays.
    const std::string& currentMusic() const { return _music; }
    const std::string& lastEffect() const { return _lastEffect; }

    /// Once a frame: starts music that has finished loading.
    void update();

private:
    std::unique_ptr<SoundBank> _bank;
    std::unique_ptr<Speaker> _speaker;
    std::string _music;
    bool _musicLoops = false;
    std::string _lastEffect;
    float _musicVolume = 1;
    float _effectsVolume = 1;
};

}  // namespace velmora
