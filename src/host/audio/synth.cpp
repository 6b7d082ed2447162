/*
 * Turns note text into phrases and renders scores to interleaved 16-bit stereo samples.
 * `parsePhrase` makes the notes that `synthesise` later plays, one channel at a time. Each note is
 * rendered from a precomputed wave and summed into a float mix; echo follows, and a looping score
 * then has its tail folded over its start. Limiting comes last, so the sums before it may exceed
 * 1. The functions share no mutable state between calls.
 */
#include "host/audio/synth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace velmora {
namespace {

constexpr std::size_t kChannels = 2;
constexpr std::size_t kWaveSize = 2048;
constexpr float kRate = kSampleRate;
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kSweepSeconds = 0.05F;
constexpr float kLongestNoteBeats = 64;
constexpr std::array<float, kChannels> kEchoSeconds{0.19F, 0.27F};
constexpr float kEchoTailSeconds = 1.1F;
constexpr float kLoudestSample = 30000;

using Wave = std::array<float, kWaveSize>;
using Signal = std::vector<float>;

std::invalid_argument unreadable(std::string_view word) {
    return std::invalid_argument("cannot read the note \"" + std::string(word) + '"');
}

int parsePitch(std::string_view name) {
    // A letter's index is its semitone above C, and the dots fill the places of the altered notes.
    // "A4" gives 12 * 5 + 9 = 69, "Bb3" gives 12 * 4 + 11 - 1 = 58.
    constexpr std::string_view kScale = "C.D.EF.G.A.B";
    const bool altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    if (name.size() != 2 && !altered) throw unreadable(name);
    // A dot would be found in the scale, so it is refused first.
    const auto step = name.front() == '.' ? std::string_view::npos : kScale.find(name.front());
    const int octave = name.back() - '0';
    if (step == std::string_view::npos || octave < 0 || octave > 8) throw unreadable(name);
    const int accidental = !altered ? 0 : name[1] == '#' ? 1 : -1;
    return 12 * (octave + 1) + static_cast<int>(step) + accidental;
}

float parseLength(std::string_view digits, std::string_view word) {
    float length = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), length);
    // Text left over after the number is refused, and the negated range test also turns away NaN,
    // which `from_chars` can read.
    if (error != std::errc{} || end != digits.end() || !(length > 0 && length <= kLongestNoteBeats)) {
        throw unreadable(word);
    }
    return length;
}

std::size_t samplesIn(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

/// What a value is multiplied by at each sample so as to fall with the given time constant.
float fallPerSample(float seconds) { return std::exp(-1 / std::max(seconds * kRate, 1.0F)); }

Wave makeWave(const std::vector<float>& harmonics) {
    Wave wave{};
    float total = 0;
    for (float strength : harmonics) total += std::abs(strength);
    // Dividing by the total keeps the wave within -1 to 1. If every strength is zero the wave
    // stays silent, without a division by zero.
    for (std::size_t h = 0; h < harmonics.size() && total > 0; ++h) {
        for (std::size_t i = 0; i < kWaveSize; ++i) {
            wave[i] += harmonics[h] / total * std::sin(kTurn * static_cast<float>((h + 1) * i) / kWaveSize);
        }
    }
    return wave;
}

/// One channel of one note, from its attack to the end of its release.
Signal playNote(const Instrument& instrument, const Wave& wave, float pitch, float seconds) {
    // Wave positions to advance per output sample; pitch 69 is 440 Hz, and 12 more doubles it.
    const float step = 440 * std::exp2((pitch - 69) / 12) * kWaveSize / kRate;
    const float smoothing = 1 - std::exp(-kTurn * instrument.cutoff / kRate);
    const float decayFall = fallPerSample(instrument.decay);
    const float sweepFall = fallPerSample(kSweepSeconds);
    // At least one sample, so that the divisions below are defined.
    const float attack = std::max(instrument.attack * kRate, 1.0F);
    const float release = std::max(instrument.release * kRate, 1.0F);
    // Seeded from the pitch, so a note's hiss repeats exactly each time it is made.
    std::minstd_rand chance(static_cast<unsigned>(std::abs(pitch)) + 1);

    Signal signal(samplesIn(seconds + instrument.release));
    float phase = 0, peak = 1, filtered = 0, output = 0;
    // A sweep of 12 gives a bend of 1: the note starts at double frequency and falls back towards
    // its own.
    float bend = std::exp2(instrument.sweep / 12) - 1;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        float value = wave[static_cast<std::size_t>(phase) % kWaveSize];
        if (instrument.noise > 0) {
            const float hiss = 2 * static_cast<float>(chance()) / static_cast<float>(std::minstd_rand::max()) - 1;
            // Blends from pure tone at 0 to pure hiss at 1.
            value += instrument.noise * (hiss - value);
        }
        // Two equal low-pass steps in a row cut more steeply than one.
        filtered += smoothing * (value - filtered);
        output += smoothing * (filtered - output);

        const float rise = std::min(static_cast<float>(i) / attack, 1.0F);
        // Stays at 1 until the last `release` samples, then falls towards zero; squaring it below
        // makes the fall quicker at first.
        const float fade = std::min(static_cast<float>(signal.size() - i) / release, 1.0F);
        // The level sinks from 1 to `sustain` as `peak` decays: with a sustain of 0.4 and a peak
        // of 0.5 it is 0.4 + 0.6 * 0.5 = 0.7.
        signal[i] = output * rise * fade * fade * (instrument.sustain + (1 - instrument.sustain) * peak);

        phase += step * (1 + bend);
        if (phase >= kWaveSize) phase -= kWaveSize;
        // Flushed to zero before they turn denormal, which would be slow.
        peak = peak > 1e-6F ? peak * decayFall : 0;
        bend = std::abs(bend) > 1e-6F ? bend * sweepFall : 0;
    }
    return signal;
}

void mixInto(Signal& mix, std::size_t offset, const Signal& signal, float gain) {
    // Grows but never shrinks, so notes may be added in any order.
    if (mix.size() < offset + signal.size()) mix.resize(offset + signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) mix[offset + i] += gain * signal[i];
}

float beatsOf(const Score& score) {
    float beats = 0;
    for (const Track& track : score.tracks) beats = std::max(beats, track.phrase.beats);
    return beats;
}

void addTrack(Signal& mix, const Score& score, const Track& track, float side, float semitonesUp) {
    // Also keeps a phrase of zero beats from the division below.
    if (track.phrase.notes.empty()) return;
    const float beat = 60 / score.tempo;
    const Wave wave = makeWave(track.instrument.harmonics);
    const float shift = semitonesUp + side * track.instrument.detune / 200;
    // Panning only quietens the far side: 0.5 gives 0.5 on the left and 1 on the right.
    const float gain = track.volume * std::min(1 + side * track.pan, 1.0F);
    // Shorter tracks repeat to fill the loop: 4 beats in a score of 16 play 4 times. With 6 beats,
    // 2.67 rounds to 3, and `foldTail` wraps the excess.
    const long rounds = score.loops ? std::lround(beatsOf(score) / track.phrase.beats) : 1;
    for (const Note& note : track.phrase.notes) {
        const float pitch = static_cast<float>(note.midiPitch) + shift;
        const Signal signal = playNote(track.instrument, wave, pitch, note.length * beat);
        for (long round = 0; round < rounds; ++round) {
            const float start = note.start + static_cast<float>(round) * track.phrase.beats;
            mixInto(mix, samplesIn(start * beat), signal, gain);
        }
    }
}

void addEcho(Signal& mix, float strength, float seconds) {
    const std::size_t delay = samplesIn(seconds);
    mix.resize(mix.size() + samplesIn(kEchoTailSeconds));
    // Reads samples that already hold echo, so the repeats go on fading: a strength of 0.5 gives
    // 0.5, 0.25, 0.125. This needs the ascending order.
    for (std::size_t i = delay; i < mix.size(); ++i) mix[i] += strength * mix[i - delay];
}

/// Lays whatever rings past `length` over the beginning, so that the loop has no seam.
void foldTail(Signal& mix, std::size_t length) {
    // The test of `length` guards the modulo against zero.
    for (std::size_t i = length; i < mix.size() && length > 0; ++i) mix[i % length] += mix[i];
    mix.resize(length);
}

Signal playChannel(const Score& score, std::size_t channel, float semitonesUp) {
    Signal mix;
    for (const Track& track : score.tracks) addTrack(mix, score, track, channel == 0 ? -1.0F : 1.0F, semitonesUp);
    if (score.echo > 0) addEcho(mix, score.echo, kEchoSeconds.at(channel));
    // Must follow the echo, so that its tail wraps into the loop too.
    if (score.loops) foldTail(mix, samplesIn(beatsOf(score) * 60 / score.tempo));
    return mix;
}

/// Rounds loud peaks off instead of clipping them.
std::int16_t toSample(float value) {
    // The result stays within 30000 either way, inside the 16-bit range: 0.1 gives about 2985, 1
    // about 21213.
    return static_cast<std::int16_t>(kLoudestSample * value / std::sqrt(1 + value * value));
}

}  // namespace

Phrase parsePhrase(std::string_view text) {
    Phrase phrase;
    // A length holds until another is given: "C4:2 E4 G4:1" starts its notes at beats 0, 2 and 4
    // and lasts 5.
    float length = 1;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        if (word == "|") continue;
        const auto colon = word.find(':');
        if (colon != std::string::npos) length = parseLength(std::string_view(word).substr(colon + 1), word);
        if (colon == 0) throw unreadable(word);
        std::istringstream chord(word.substr(0, colon));
        for (std::string name; std::getline(chord, name, '+');) {
            // A rest adds no note, but its beats still pass below. The notes of a chord share one
            // start and length.
            if (name != "-") phrase.notes.push_back({parsePitch(name), phrase.beats, length});
        }
        phrase.beats += length;
    }
    return phrase;
}

std::vector<std::int16_t> synthesise(const Score& score, float semitonesUp) {
    std::vector<std::int16_t> samples;
    for (std::size_t channel = 0; channel < kChannels; ++channel) {
        const Signal mix = playChannel(score, channel, semitonesUp);
        // The channels differ in pitch and gain but not in length, so the second resize leaves the
        // first channel's samples in place.
        samples.resize(mix.size() * kChannels);
        for (std::size_t i = 0; i < mix.size(); ++i) samples[i * kChannels + channel] = toSample(mix[i]);
    }
    return samples;
}

}  // namespace velmora
