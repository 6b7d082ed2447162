/*
 * Reads the XML art files into a table of entries and answers which element defines a picture's
 * name. Loading parses each file in turn, sorting its elements into palette colours, entries by
 * name and families, whose names hold parameters in braces; only then are the families ordered for
 * the search. A lookup tries the exact name first, then the families, and hands back the element
 * with what the braces captured. The texts stay beside their documents to give line numbers, the
 * digest and the comparison with another content.
 */
#include "host/gfx/art_catalogue.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/crypto.h"
#include "base/files.h"

namespace velmora {
namespace {

/// Ends the search among families that need one another.
constexpr int kDeepestFamily = 8;

bool isFamily(std::string_view name) { return name.find('{') != std::string_view::npos; }

// Counts what stands outside the braces, as a measure of how specific a family is: "walk_{n}.png"
// has 9.
int fixedLetters(pugi::xml_node family) {
    int count = 0;
    bool inBraces = false;
    for (const char letter : std::string_view(family.attribute("name").value())) {
        inBraces = letter == '{' || (inBraces && letter != '}');
        count += !inBraces && letter != '}';
    }
    return count;
}

// Each parameter takes at least one letter and the shortest run that lets the rest match:
// "hero_{pose}_{n}.png" reads "hero_walk_up_3.png" as pose "walk" and n "up_3". Captures are
// stored only once everything to their right has matched, so a failed try leaves none behind.
bool matches(std::string_view pattern, std::string_view name, ArtParameters& captures) {
    const auto open = pattern.find('{');
    const auto close = pattern.find('}', open);
    if (close == std::string_view::npos) return pattern == name;
    if (!name.starts_with(pattern.substr(0, open))) return false;
    for (auto end = open + 1; end <= name.size(); ++end) {
        if (!matches(pattern.substr(close + 1), name.substr(end), captures)) continue;
        captures.emplace(pattern.substr(open + 1, close - open - 1), name.substr(open, end - open));
        return true;
    }
    return false;
}

}  // namespace

ArtCatalogue::ArtCatalogue(const Content& content) : _content(content) {
    for (const auto& path : content.list("art", ".xml")) load(path);
    // The most specific family is tried first; equal ones keep the order in which they were
    // loaded.
    std::ranges::stable_sort(_families, std::greater(), fixedLetters);
}

void ArtCatalogue::load(const std::filesystem::path& path) {
    File& file = _files.emplace_back();
    file.path = path;
    file.name = "art/" + path.filename().string();
    file.text = readFile(path);
    if (const auto parsed = file.document.load_buffer(file.text.data(), file.text.size()); !parsed) {
        throw ArtError(fmt::format("{}: {}", file.placeOf(parsed.offset), parsed.description()));
    }
    for (const pugi::xml_node element : file.document.document_element()) at(element, [&] { add(element); });
}

void ArtCatalogue::add(pugi::xml_node element) {
    const std::string_view kind = element.name();
    const std::string name = element.attribute("name").value();
    if ((kind != "frame" && kind != "color") || name.empty()) throw Error("expected a named <frame> or <color>");

    if (kind == "color") {
        const std::string value = element.attribute("value").value();
        if (!parseHexColor(value)) throw Error(fmt::format("\"{}\" is not a colour", value));
        _palette.set(name, value);
    } else if (const auto [first, isNew] = _entries.try_emplace(name, element); !isNew) {
        // A repeated family ends here too, so it enters the search list only once.
        _duplicates.push_back(
            fmt::format("{}: \"{}\" is already defined at {}", placeOf(element), name, placeOf(first->second)));
    } else if (isFamily(name)) {
        _families.push_back(element);
    }
}

std::optional<ArtCatalogue::Match> ArtCatalogue::find(std::string_view name) const { return find(name, 0); }

// A family whose needed name cannot be found is passed over for the next. Where "{x}.png" needs
// "big_{x}.png", each step asks for a longer name, until the depth limit makes the need count as
// missing.
std::optional<ArtCatalogue::Match> ArtCatalogue::find(std::string_view name, int depth) const {
    if (isFamily(name) || depth > kDeepestFamily) return std::nullopt;
    if (const auto exact = _entries.find(name); exact != _entries.end()) return Match{exact->second};

    for (const pugi::xml_node family : _families) {
        ArtParameters captures;
        if (!matches(family.attribute("name").value(), name, captures)) continue;
        // `needs` takes the place of `like` as the condition when both are given.
        const char* needs = family.attribute("needs").as_string(family.attribute("like").value());
        const std::string needed = at(family, [&] { return ArtScope(nullptr, captures).expand(needs); });
        if (needed.empty() || find(needed, depth + 1)) return Match{family, std::move(captures)};
    }
    return std::nullopt;
}

std::vector<std::string> ArtCatalogue::names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _entries) {
        if (!isFamily(name)) names.push_back(name);
    }
    return names;
}

const std::string& ArtCatalogue::digest() const {
    std::call_once(_digesting, [this] {
        std::string all;
        // Name and length mark where each text begins, so moving text from one file to another
        // changes the digest.
        for (const File& file : _files) all += fmt::format("{} {}\n{}\n", file.name, file.text.size(), file.text);
        _digest = sha256Hex(all);
    });
    return _digest;
}

bool ArtCatalogue::readsAlike(const Content& content) const {
    if (content.roots() != _content.roots()) return false;
    const auto paths = content.list("art", ".xml");
    if (paths.size() != _files.size()) return false;
    auto file = _files.begin();
    for (const auto& path : paths) {
        if (path != file->path) return false;
        try {
            if (readFile(path) != file->text) return false;
        } catch (const std::exception&) {
            // A file that cannot be read counts as different, which leaves the error to whoever
            // loads it next.
            return false;
        }
        ++file;
    }
    return true;
}

std::string ArtCatalogue::placeOf(pugi::xml_node element) const {
    // The element must belong to one of the loaded documents, since the result is used unchecked.
    const auto file = std::ranges::find_if(_files, [&](const File& f) { return f.document == element.root(); });
    return file->placeOf(element.offset_debug());
}

std::string ArtCatalogue::File::placeOf(std::ptrdiff_t offset) const {
    const auto before = std::string_view(text).substr(0, offset);
    return fmt::format("{}:{}", name, 1 + std::ranges::count(before, '\n'));
}

}  // namespace velmora
