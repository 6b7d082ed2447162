#pragma once

#include <map>
#include <memory>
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

private:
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
    std::map<std::string, std::shared_ptr<const Element>, std::less<>> _expanded;
    int _includeDepth = 0;
};

}  // namespace velmora
