#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr int kSampleRate = 44100;

/// The timbre and envelope of one voice. Times are in seconds.
struct Instrument {
    std::vector<float> harmonics{1};  ///< Strength of the fundamental and of each overtone.
    float noise = 0;                  ///< Share of noise in the signal, 0 to 1.
    float attack = 0.005F;
    float decay = 0.3F;  ///< Time constant of the fall towards `sustain`.
    float sustain = 0;
    float release = 0.08F;
    float cutoff = 6000;  ///< Low-pass corner in hertz.
    float sweep = 0;      ///< Semitones above its pitch from which a note glides in.
    float detune = 0;     ///< Cents between the left and the right channel.
};

/// One pitch, timed in beats.
struct Note {
    int midiPitch = 0;
    float start = 0;
    float length = 0;
};

/// A line of notes and the beats that it takes, rests included.
struct Phrase {
    std::vector<Note> notes;
    float beats = 0;
};

/// A phrase given to an instrument.
struct Track {
    Instrument instrument;
    Phrase phrase;
    float volume = 1;
    float pan = 0;  ///< -1 is left, 1 is right.
};

/// A whole effect or piece of music.
struct Score {
    std::vector<Track> tracks;
    float tempo = 120;
    float echo = 0;
    /// Shorter tracks repeat to the end of the longest, and what rings on sounds into the beginning.
    bool loops = false;
};

/// Reads a note list such as "A3+C4:2 E4 -:0.5 | F#4". A length holds until the next one; "-" rests and "|" is
/// for the eye. Throws std::invalid_argument naming the word that it cannot read.
Phrase parsePhrase(std::string_view text);

/// Plays a score into interleaved stereo samples at `kSampleRate`.
std::vector<std::int16_t> synthesise(const Score& score, float semitonesUp = 0);

}  // namespace velmora
