#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// One element of a layout file.
struct Element {
    struct Attribute {
        std::string name;
        std::string value;
        /// A style may serve several kinds of element, so what it gives need not be understood.
        bool fromStyle = false;
    };

    std::string kind;
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    /// "file:line".
    std::string source;

    const std::string* find(std::string_view name) const;
    void set(const Attribute& attribute);
    /// Throws an Error that says where the element stands.
    [[noreturn]] void fail(std::string_view problem) const;
};

/// Reads layout files and the theme, once each, and resolves their styles, tones, pieces, includes and repeats, so
/// that what it hands out are plain nodes.
class LayoutFiles {
public:
    /// The expanded tree is shared, so that a layout can keep a part that it builds later by pointing into it.
    std::shared_ptr<const Element> layout(std::string_view path);
    /// An element of the theme alone, with that style.
    std::shared_ptr<const Element> themed(std::string_view kind, std::string_view style);

    /// While the handle lives (a test program's main holds it; the game never does), a layout expanded by one
    /// LayoutFiles is given to the others whose content holds the same texts in every file that it was made from, the
    /// theme and the files that it includes; a layout whose files differ is expanded afresh. One tree is kept for each
    /// layout's path, the latest, so what is kept is at most one tree for each layout of the content.
    struct Shared;
    static std::shared_ptr<Shared> shareWhileHeld();
    /// While the handle lives, one LayoutFiles for the content of those roots, which the test driver hands to each
    /// device that it makes, so that a device's layouts are neither read again nor compared with their files; else
    /// none. The content of a device that takes it must be that of the same roots, and the devices that share it use
    /// it from one thread at a time, as the driver's do from the test's own.
    static std::shared_ptr<LayoutFiles> sharedFor(const std::vector<std::filesystem::path>& roots);

private:
    /// A file that an expansion read, and what it held; none when it was missing.
    struct Read {
        std::string file;
        std::optional<std::string> text;
    };
    using Named = std::map<std::string, Element, std::less<>>;
    struct Definitions {
        Named tones;
        Named styles;
        Named pieces;

        /// Moves the definitions out of a file's root.
        void takeFrom(Element& root);
    };
    class Expander;

    const Definitions& theme();

    std::unique_ptr<Definitions> _theme;
    std::optional<Read> _themeRead;
    std::map<std::string, std::shared_ptr<const Element>, std::less<>> _expanded;
    /// The files that each expanded layout was made from, its includes' among them.
    std::map<std::string, std::vector<Read>, std::less<>> _readsOf;
    /// Those of the layout being expanded, which its includes add to.
    std::vector<Read>* _reading = nullptr;
    int _includeDepth = 0;
};

}  // namespace velmora
