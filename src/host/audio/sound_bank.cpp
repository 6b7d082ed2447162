/*
 * Parses the XML note lists into scores once, at construction, and afterwards answers lookups by
 * name. A temporary `Reader` loads the documents, gathers the instruments and then builds the
 * entries, which are all that the bank keeps of it. The entries are then sorted so that the first
 * match in `find` is the most specific. Each `Tune` points into that vector, so the entries must
 * not change afterwards and the bank must outlive the tunes it gives out.
 */
#include "host/audio/sound_bank.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "base/content.h"
#include "base/error.h"
#include "base/files.h"
#include "base/text.h"

namespace velmora {
namespace {

// In seconds, as the synthesiser multiplies these times by the sample rate.
constexpr float kLongestEnvelope = 10;

float toNumber(std::string_view name, std::string_view text, float low, float high) {
    const auto value = parseNumber(text);
    // Both bounds are allowed; `name` serves only the message.
    if (!value || *value < low || *value > high) {
        throw Error(fmt::format("{} must be a number from {} to {}", name, low, high));
    }
    return static_cast<float>(*value);
}

/// Leaves `value` as it is when the attribute is absent.
void readNumber(const pugi::xml_node& node, const char* name, float& value, float low, float high) {
    if (const auto attribute = node.attribute(name)) value = toNumber(name, attribute.value(), low, high);
}

Instrument readInstrument(const pugi::xml_node& node) {
    Instrument instrument;
    instrument.harmonics.clear();
    // Only the proportions count, since the synthesiser divides by their sum: "1 0.5" gives shares
    // of 2/3 and 1/3. Without the attribute the wave is a plain sine.
    for (const auto& strength : splitText(node.attribute("harmonics").as_string("1"), ' ')) {
        instrument.harmonics.push_back(toNumber("a harmonic", strength, 0, 1));
    }
    readNumber(node, "noise", instrument.noise, 0, 1);
    readNumber(node, "attack", instrument.attack, 0, kLongestEnvelope);
    readNumber(node, "decay", instrument.decay, 0, kLongestEnvelope);
    readNumber(node, "sustain", instrument.sustain, 0, 1);
    readNumber(node, "release", instrument.release, 0, kLongestEnvelope);
    readNumber(node, "cutoff", instrument.cutoff, 20, 20000);
    // In semitones from the note's own pitch, where the sound starts: 24 begins two octaves above.
    readNumber(node, "sweep", instrument.sweep, -24, 24);
    // In hundredths of a semitone between left and right, each moving half of it.
    readNumber(node, "detune", instrument.detune, 0, 100);
    return instrument;
}

bool matches(std::string_view pattern, std::string_view stem) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == stem;
    // The size check makes the star stand for at least one character, so "hit*" matches "hit1" but
    // not "hit". It also keeps prefix and suffix from overlapping.
    return stem.size() >= pattern.size() && stem.starts_with(pattern.substr(0, star)) &&
           stem.ends_with(pattern.substr(star + 1));
}

/// Gives each member of a family its own pitch, the same on every machine.
float variation(std::string_view stem, int range) {
    int sum = 0;
    for (unsigned char letter : stem) sum += letter;
    // The remainder is shifted to run from -range to range: "ab" sums to 195, which with a range
    // of 2 gives 195 % 5 - 2 = -2. A range of 0 gives 0.
    return static_cast<float>(sum % (2 * range + 1) - range);
}

}  // namespace

/// Reads all files twice, since any of them may use the instruments of any other.
class SoundBank::Reader {
public:
    explicit Reader(const Content& content) {
        for (const auto& path : content.list("sound", ".xml")) load(path);
        forEach("instrument", [this](const std::string& name, const pugi::xml_node& node) {
            // `emplace` keeps the first definition and reports the second, even when they are in
            // different files.
            if (!_instruments.emplace(name, readInstrument(node)).second) throw Error("it is defined twice");
        });
    }

    std::vector<Entry> readEntries() const {
        std::vector<Entry> entries;
        forEach("sound", [&](const std::string& name, const pugi::xml_node& node) {
            // Compares the patterns as text, so "hit*" and "hit1" may stand side by side.
            if (std::ranges::count(entries, name, &Entry::pattern) > 0) throw Error("it is defined twice");
            float vary = 0;
            readNumber(node, "vary", vary, 0, 12);
            // The fraction of `vary` is dropped: 2.7 becomes 2.
            entries.push_back({name, readScore(node), static_cast<int>(vary)});
        });
        return entries;
    }

private:
    void load(const std::filesystem::path& path) {
        const std::string text = readFile(path);
        if (const auto result = _documents[path].load_string(text.c_str()); !result) {
            const auto line = 1 + std::ranges::count(std::string_view(text).substr(0, result.offset), '\n');
            throw Error(fmt::format("{}:{}: {}", path.string(), line, result.description()));
        }
    }

    template <class Visit>
    void forEach(const char* element, Visit visit) const {
        for (const auto& [path, document] : _documents) {
            for (const auto& node : document.document_element().children(element)) {
                const std::string name = node.attribute("name").value();
                try {
                    visit(name, node);
                } catch (const std::exception& error) {
                    // Visitors throw short messages such as "it has no track"; the file, element
                    // and name are added here. Catching `std::exception` also covers the
                    // `std::invalid_argument` of `parsePhrase`.
                    throw Error(fmt::format("{}: {} \"{}\": {}", path.string(), element, name, error.what()));
                }
            }
        }
    }

    Score readScore(const pugi::xml_node& node) const {
        Score score;
        readNumber(node, "tempo", score.tempo, 30, 2000);
        readNumber(node, "echo", score.echo, 0, 0.5F);
        score.loops = node.attribute("loops").as_bool();
        for (const auto& child : node.children("track")) score.tracks.push_back(readTrack(child));
        if (score.tracks.empty()) throw Error("it has no track");
        return score;
    }

    Track readTrack(const pugi::xml_node& node) const {
        const std::string name = node.attribute("instrument").value();
        const auto instrument = _instruments.find(name);
        if (instrument == _instruments.end()) throw Error(fmt::format("there is no instrument \"{}\"", name));
        Track track{instrument->second, parsePhrase(node.child_value())};
        readNumber(node, "volume", track.volume, 0, 2);
        readNumber(node, "pan", track.pan, -1, 1);
        return track;
    }

    std::map<std::filesystem::path, pugi::xml_document> _documents;
    std::map<std::string, Instrument> _instruments;
};

SoundBank::SoundBank(const Content& content) : _content(content), _entries(Reader(content).readEntries()) {
    // Exact names come first, then the patterns from the most specific.
    std::ranges::stable_sort(_entries, std::greater{}, [](const Entry& entry) {
        // Under `greater`, true precedes false and longer precedes shorter, so "hit/boss*" is
        // tried before "hit*". Patterns of equal length keep their reading order.
        return std::pair(entry.pattern.find('*') == std::string::npos, entry.pattern.size());
    });
}

std::optional<SoundSource> SoundBank::find(std::string_view name) const {
    if (auto file = _content.find(name)) return *std::move(file);
    // Without a dot, `rfind` gives `npos` and the whole name is kept.
    const std::string_view stem = name.substr(0, name.rfind('.'));
    for (const Entry& entry : _entries) {
        if (matches(entry.pattern, stem)) return Tune{&entry.score, variation(stem, entry.vary)};
    }
    return std::nullopt;
}

}  // namespace velmora
