#pragma once

#include <future>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/audio/sound_bank.h"

namespace velmora {

/// The audio device. Effects are kept once loaded; music is made on another thread, from the next update on, so that
/// no frame waits for it.
class Speaker {
public:
    /// Null when the machine has no audio device; `whyNot` then says why.
    static std::unique_ptr<Speaker> open(std::string& whyNot);
    ~Speaker();

    void playEffect(std::string_view name, const SoundSource& source);
    void playMusic(std::string_view name, const SoundSource& source, bool loop);
    void stopMusic();
    void setVolumes(float music, float effects);
    void update();

private:
    struct Clip;
    struct Piece {
        std::string name;
        SoundSource source;
        /// Empty until the piece is first awaited.
        std::shared_future<std::shared_ptr<Clip>> clip;
    };

    static std::shared_ptr<Clip> load(const SoundSource& source);

    std::map<std::string, std::shared_ptr<Clip>, std::less<>> _effects;
    std::list<Piece> _pieces;  ///< The latest first.
    bool _musicWaits = false;
    bool _musicLoops = false;
    int _musicVolume = 0;
};

}  // namespace velmora
