#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/audio/synth.h"

namespace velmora {

class Content;

/// A score, and how far to transpose it for the name that was asked for.
struct Tune {
    const Score* score = nullptr;
    float semitonesUp = 0;
};

using SoundSource = std::variant<std::filesystem::path, Tune>;

/// Finds what to play for a sound's name: an audio file, else a note list of content/sound/.
class SoundBank {
public:
    /// Throws an Error that names the file and the sound for anything malformed.
    explicit SoundBank(const Content& content);

    std::optional<SoundSource> find(std::string_view name) const;

private:
    struct Entry {
        std::string pattern;  ///< A name without its extension, with at most one "*".
        Score score;
        int vary = 0;
    };
    class Reader;

    const Content& _content;
    std::vector<Entry> _entries;
};

}  // namespace velmora
