#pragma once

#include <list>
#include <mutex>
#include <pugixml.hpp>

#include "base/content.h"
#include "base/error.h"
#include "host/gfx/art_values.h"

namespace velmora {

/// A fault in the catalogue whose message already starts with the file and line.
class ArtError : public Error {
public:
    using Error::Error;
};

/// The entries of the art files as they are written, and the palette.
class ArtCatalogue {
public:
    struct Match {
        pugi::xml_node entry;
        /// What the braces of a family's name stood for.
        ArtParameters captures;
    };

    explicit ArtCatalogue(const Content& content);

    std::optional<Match> find(std::string_view name) const;
    /// Every name that is not a family's.
    std::vector<std::string> names() const;
    /// One message for each name that was defined again; the first definition holds.
    const std::vector<std::string>& duplicates() const { return _duplicates; }
    const ArtScope& palette() const { return _palette; }
    /// Of every file's name and text: what each frame is built from. Worked out on the first call.
    const std::string& digest() const;
    /// Whether that content's catalogue would be this one: the same folders, and the same files with the same texts.
    bool readsAlike(const Content& content) const;
    const Content& content() const { return _content; }

    /// Runs `read`, and gives any Error of it the element's file and line.
    template <class Read>
    auto at(pugi::xml_node element, Read read) const {
        try {
            return read();
        } catch (const ArtError&) {
            throw;
        } catch (const Error& error) {
            throw ArtError(placeOf(element) + ": " + error.what());
        }
    }

private:
    struct File {
        std::filesystem::path path;
        std::string name;
        std::string text;
        pugi::xml_document document;

        std::string placeOf(std::ptrdiff_t offset) const;
    };

    void load(const std::filesystem::path& path);
    void add(pugi::xml_node element);
    std::optional<Match> find(std::string_view name, int depth) const;
    std::string placeOf(pugi::xml_node element) const;

    Content _content;
    std::list<File> _files;
    std::map<std::string, pugi::xml_node, std::less<>> _entries;
    /// The most specific first.
    std::vector<pugi::xml_node> _families;
    std::vector<std::string> _duplicates;
    ArtScope _palette;
    mutable std::once_flag _digesting;
    mutable std::string _digest;
};

}  // namespace velmora
