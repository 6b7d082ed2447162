#pragma once

#include <functional>
#include <future>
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

    /// Stays silent when the machine has no audio device. Throws an Error for a malformed note list. The device, and
    /// the sound library, are opened by the first call that plays, unless `deviceOpening` was asked for first.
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

    /// The work of opening the device, to be run once on any thread, so that no frame waits for it; from then on, a
    /// call that plays waits for it, and the first update after it has run says if there is no device. Empty when
    /// the device is open or opening, or there is none to open.
    std::function<void()> deviceOpening();

    /// Once a frame: starts music that has finished loading.
    void update();

private:
    struct Opened {
        std::unique_ptr<Speaker> speaker;
        std::string whyNot;
    };

    /// Null when there is no device, once it has been opened or not.
    static Opened openDevice();
    Speaker* speaker();
    void take(Opened opened);

    std::unique_ptr<SoundBank> _bank;
    std::unique_ptr<Speaker> _speaker;
    bool _waitsToOpen = false;
    /// Valid from the handing out of the device's opening until it is taken.
    std::future<Opened> _opening;
    std::string _music;
    bool _musicLoops = false;
    std::string _lastEffect;
    float _musicVolume = 1;
    float _effectsVolume = 1;
};

}  // namespace velmora
