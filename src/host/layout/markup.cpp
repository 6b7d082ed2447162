/*
 * Reads layout files and expands them into element trees without pieces, repeats, includes, styles
 * or tone names. `Parser` turns XML into `Element`s that know their file and line, `Definitions`
 * takes the tones, styles and pieces out of a root, and `Expander` applies them, calling back into
 * `LayoutFiles::layout` for an include. Each finished tree is kept by path, together with the
 * texts that it was made from, so that another `LayoutFiles` can take it from `Shared` after
 * comparing those texts with its own content.
 */
#include "host/layout/markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>
#include <pugixml.hpp>
#include <utility>

#include "base/content.h"
#include "base/error.h"
#include "base/scope.h"
#include "base/text.h"
#include "base/while_held.h"

namespace velmora {
namespace {

constexpr std::string_view kThemeFile = "layouts/theme.xml";
// Bounds three recursions: expansion, includes, and styles built on styles. This limit is what
// ends a circle, as none of them remembers where it has been.
constexpr int kDeepestNesting = 40;
constexpr int kMostRepeats = 1000;

class Parser {
public:
    explicit Parser(std::string file) : _file(std::move(file)), _text(use<Content>().read(_file)) {}

    const std::string& text() const { return _text; }

    Element parse() {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(_text.data(), _text.size());
        if (!result) throw Error(fmt::format("{}: {}", sourceAt(result.offset), result.description()));
        return convert(document.document_element());
    }

private:
    /// Offsets come in rising order.
    std::string sourceAt(std::ptrdiff_t offset) {
        // Newlines are counted from the last offset on, so the file is scanned once in all. With
        // two newlines before the offset, the line goes from 1 to 3. An offset behind the last one
        // is clamped to it.
        offset = std::clamp(offset, _offset, std::ssize(_text));
        _line += std::count(_text.begin() + _offset, _text.begin() + offset, '\n');
        _offset = offset;
        return fmt::format("{}:{}", _file, _line);
    }

    Element convert(const pugi::xml_node& node) {
        // The place is taken before the children are converted, which keeps the offsets rising.
        Element element{.kind = node.name(), .source = sourceAt(node.offset_debug())};
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (element.find(attribute.name())) element.fail(fmt::format("\"{}\" is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const pugi::xml_node& child : node.children()) {
            // By default pugixml drops comments and blank text, so what fails here is real text or
            // CDATA.
            if (child.type() != pugi::node_element) element.fail("text belongs in an attribute");
            element.children.push_back(convert(child));
        }
        return element;
    }

    std::string _file;
    std::string _text;
    std::ptrdiff_t _offset = 0;
    std::ptrdiff_t _line = 1;
};

const std::string& required(const Element& element, std::string_view name) {
    const std::string* value = element.find(name);
    if (!value) element.fail(fmt::format("\"{}\" is missing", name));
    return *value;
}

// Replaces the name in braces, in this element and below. An inner `repeat` gets its own
// attributes filled in but not its children, so its `count` may be "{i}" of the outer one, 2 on
// the second round, while {i} inside it stays for its own counter.
void substitute(Element& element, std::string_view name, std::string_view value) {
    const std::string placeholder = fmt::format("{{{}}}", name);
    for (auto& attribute : element.attributes) attribute.value = replaceAll(attribute.value, placeholder, value);
    // An inner repeat counts for itself.
    if (element.kind == "repeat" && (name == "i" || name == "i0")) return;
    for (Element& child : element.children) substitute(child, name, value);
}

// Puts the content in place of the first `slot`, looking through the direct children before going
// deeper, and stops there. Empty content removes the slot and still gives true.
bool fillSlot(Element& element, const std::vector<Element>& content) {
    auto& children = element.children;
    if (const auto slot = std::ranges::find(children, "slot", &Element::kind); slot != children.end()) {
        children.insert(children.erase(slot), content.begin(), content.end());
        return true;
    }
    return std::ranges::any_of(children, [&](Element& child) { return fillSlot(child, content); });
}

}  // namespace

// Null means absent; an empty value gives a pointer. Adding or removing an attribute can
// invalidate it.
const std::string* Element::find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

void Element::set(const Attribute& attribute) {
    std::erase_if(attributes, [&](const Attribute& old) { return old.name == attribute.name; });
    attributes.push_back(attribute);
}

void Element::fail(std::string_view problem) const { throw Error(fmt::format("{}: <{}>: {}", source, kind, problem)); }

// Copies the definitions into their tables and removes them from the root, which leaves the
// elements to build. A name must be unique within its table alone: a tone and a style may share
// one, and a file may reuse one of the theme's.
void LayoutFiles::Definitions::takeFrom(Element& root) {
    std::erase_if(root.children, [this](const Element& child) {
        Named* named = child.kind == "tone" ? &tones : child.kind == "style" ? &styles : nullptr;
        if (child.kind == "piece") {
            // `instanceOf` takes the first child as the piece's root and would ignore others.
            if (child.children.size() != 1) child.fail("a piece has exactly one root");
            named = &pieces;
        }
        if (named && !named->emplace(required(child, "name"), child).second) child.fail("this name is taken");
        return named != nullptr;
    });
}

/// Expands the elements of one file, whose own definitions win over the theme's.
class LayoutFiles::Expander {
public:
    Expander(LayoutFiles& files, const Definitions& local) : _files(files), _local(local) {}

    // A piece is replaced by its instance, which is expanded again, so pieces can be made of
    // pieces. Otherwise children come first, then styles, then tones, as a style can bring in a
    // colour that names a tone. An `include` returns before these, because `layout` gives its tree
    // already expanded.
    Element expand(Element element, int depth = 0) const {
        if (depth > kDeepestNesting) element.fail("pieces or elements are nested too deeply");
        if (const Element* piece = lookUp(&Definitions::pieces, element.kind)) {
            return expand(instanceOf(*piece, element), depth + 1);
        }
        std::vector<Element> children;
        for (Element& child : element.children) expandInto(children, std::move(child), depth + 1);
        element.children = std::move(children);
        if (element.kind == "include") return included(element);
        applyStyles(element);
        resolveTones(element);
        return element;
    }

private:
    // As the file's table comes first, its style also replaces the theme's of that name inside a
    // piece of the theme.
    const Element* lookUp(Named Definitions::*table, std::string_view name) const {
        for (const Definitions* definitions : {&_local, &_files.theme()}) {
            if (const auto found = (definitions->*table).find(name); found != (definitions->*table).end()) {
                return &found->second;
            }
        }
        return nullptr;
    }

    // Appends to a list because a `repeat` leaves no element of its own: a `count` of 2 over a
    // child named "item{i}" gives item1 and item2, with {i0} as 0 and 1, and a `count` of 0 gives
    // nothing.
    void expandInto(std::vector<Element>& out, Element element, int depth) const {
        if (element.kind != "repeat") return out.push_back(expand(std::move(element), depth));
        // A count that does not parse becomes -1, and so fails the range check below.
        const std::int64_t count = parseInteger(required(element, "count")).value_or(-1);
        if (count < 0 || count > kMostRepeats) element.fail("\"count\" must be a small whole number");
        for (int i = 0; i < count; ++i) {
            for (Element child : element.children) {
                substitute(child, "i", std::to_string(i + 1));
                substitute(child, "i0", std::to_string(i));
                expandInto(out, std::move(child), depth);
            }
        }
    }

    // A piece's attributes, apart from `name`, are its parameters with their defaults. If `title`
    // defaults to "Hi", a use with `title` "Go" and `x` 5 turns {title} into Go and sets `x` on
    // the root. A `name` goes to the root as well, since on the piece it is the definition's own.
    static Element instanceOf(const Element& piece, const Element& use) {
        Element root = piece.children.front();
        for (const auto& parameter : piece.attributes) {
            if (parameter.name == "name") continue;
            const std::string* given = use.find(parameter.name);
            substitute(root, parameter.name, given ? *given : parameter.value);
        }
        for (const auto& attribute : use.attributes) {
            if (attribute.name == "name" || !piece.find(attribute.name)) root.set(attribute);
        }
        if (!fillSlot(root, use.children)) std::ranges::copy(use.children, std::back_inserter(root.children));
        // An Error on the root then points at the use; inner elements keep their place in the
        // piece.
        root.source = use.source;
        return root;
    }

    Element included(const Element& use) const {
        // The depth is kept in `LayoutFiles`, as each included file is expanded by a new
        // `Expander` that counts from 0. The deleter of `leave` lowers it again on every way out,
        // exceptions included.
        if (_files._includeDepth >= kDeepestNesting) use.fail("layouts include one another in a circle");
        const std::shared_ptr<void> leave(&++_files._includeDepth, [](int* depth) { --*depth; });
        const std::string& path = required(use, "path");
        Element root = *_files.layout(path);
        // The included file's reads join those of the file around it, so that a kept tree of the
        // outer file no longer matches once the inner one changes. `_readsOf` has them even when
        // the tree was not expanded anew.
        if (_files._reading) {
            const std::vector<Read>& reads = _files._readsOf.at(path);
            _files._reading->insert(_files._reading->end(), reads.begin(), reads.end());
        }
        for (const auto& attribute : use.attributes) {
            if (attribute.name == "prefix") {
                substitute(root, "prefix", attribute.value);
            } else if (attribute.name != "path") {
                root.set(attribute);
            }
        }
        std::ranges::copy(use.children, std::back_inserter(root.children));
        return root;
    }

    /// Adds what the named styles give and the element lacks.
    void inherit(Element& element, std::string_view styleNames, int depth) const {
        if (depth > kDeepestNesting) element.fail("its styles build on one another in a circle");
        const std::vector<std::string> names = splitText(styleNames, ' ');
        // Goes from the right, since what is added first stays: if both styles of "a b" give
        // `size`, that of `b` wins. A style's parents follow right after it, and so also win over
        // the names to its left.
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (name->empty()) continue;
            const Element* style = lookUp(&Definitions::styles, *name);
            if (!style) element.fail(fmt::format("there is no style \"{}\"", *name));
            for (const auto& attribute : style->attributes) {
                if (attribute.name == "name" || attribute.name == "style" || element.find(attribute.name)) continue;
                element.attributes.push_back({attribute.name, attribute.value, true});
            }
            if (const std::string* parents = style->find("style")) inherit(element, *parents, depth + 1);
        }
    }

    void applyStyles(Element& element) const {
        // A copy, because the attribute that it comes from is erased next.
        const std::string names = element.find("style") ? *element.find("style") : "";
        std::erase_if(element.attributes, [](const auto& attribute) { return attribute.name == "style"; });
        inherit(element, names, 0);
        // A style named like the kind is its default, applied last so that it fills only what is
        // still missing.
        if (lookUp(&Definitions::styles, element.kind)) inherit(element, element.kind, 0);
    }

    // Covers attributes with "color" in their name, such as `title-color`, and all those of a
    // `tint`. A value that names no tone stays as it is, and a tone's value is not looked up
    // again.
    void resolveTones(Element& element) const {
        for (auto& attribute : element.attributes) {
            if (attribute.name.find("color") == std::string::npos && element.kind != "tint") continue;
            if (const Element* tone = lookUp(&Definitions::tones, attribute.value)) {
                attribute.value = required(*tone, "value");
            }
        }
    }

    LayoutFiles& _files;
    const Definitions& _local;
};

/// Each layout's path, with the tree expanded last from it and the files that it was made from.
struct LayoutFiles::Shared {
    struct Kept {
        std::vector<Read> reads;
        std::shared_ptr<const Element> tree;
    };
    // Guards both maps; the kept trees are const and are read without it.
    std::mutex lock;
    std::map<std::string, Kept, std::less<>> layouts;
    /// A whole LayoutFiles for each content's roots, its layouts expanded as its devices asked for them.
    std::map<std::vector<std::filesystem::path>, std::shared_ptr<LayoutFiles>> files;
};

namespace {

SharedWhileHeld<LayoutFiles::Shared>& sharedLayouts() {
    static SharedWhileHeld<LayoutFiles::Shared> shared;
    return shared;
}

}  // namespace

std::shared_ptr<LayoutFiles::Shared> LayoutFiles::shareWhileHeld() { return sharedLayouts().hold(); }

// The same roots give the same object, made on the first request; null when nothing holds the
// sharing. The lock lasts until the returned pointer is copied.
std::shared_ptr<LayoutFiles> LayoutFiles::sharedFor(const std::vector<std::filesystem::path>& roots) {
    const std::shared_ptr<Shared> shared = sharedLayouts().held();
    if (!shared) return nullptr;
    const std::scoped_lock hold(shared->lock);
    std::shared_ptr<LayoutFiles>& files = shared->files[roots];
    if (!files) files = std::make_shared<LayoutFiles>();
    return files;
}

// Read on first use. A missing file is valid: it gives empty tables and a read without text, so
// trees kept from then no longer match once a theme exists. Both members are set after parsing, so
// after a failure the next call reads again.
const LayoutFiles::Definitions& LayoutFiles::theme() {
    if (!_theme) {
        Definitions definitions;
        Read read{.file = std::string(kThemeFile)};
        if (use<Content>().find(kThemeFile)) {
            Parser parser(read.file);
            read.text = parser.text();
            Element root = parser.parse();
            definitions.takeFrom(root);
            if (!root.children.empty()) root.children.front().fail("a theme holds only tones, styles and pieces");
        }
        _theme = std::make_unique<Definitions>(std::move(definitions));
        _themeRead = std::move(read);
    }
    return *_theme;
}

// Tries this object's own trees, then the shared ones, and parses last. `_expanded` is filled only
// at the end, so a file that includes itself comes back here until the include depth stops it.
std::shared_ptr<const Element> LayoutFiles::layout(std::string_view path) {
    if (const auto found = _expanded.find(path); found != _expanded.end()) return found->second;
    const std::shared_ptr<Shared> shared = sharedLayouts().held();
    if (shared) {
        // Copied under the lock and compared after it, so that reading files keeps nobody waiting.
        std::optional<Shared::Kept> kept;
        {
            const std::scoped_lock hold(shared->lock);
            if (const auto found = shared->layouts.find(path); found != shared->layouts.end()) kept = found->second;
        }
        const Content& content = use<Content>();
        const auto same = [this, &content](const Read& read) {
            if (read.file == kThemeFile) {
                theme();  // read once for all the layouts of this content
                return _themeRead->text == read.text;
            }
            const bool present = content.find(read.file).has_value();
            return present == read.text.has_value() && (!present || content.read(read.file) == *read.text);
        };
        if (kept && std::ranges::all_of(kept->reads, same)) {
            _readsOf.insert_or_assign(std::string(path), std::move(kept->reads));
            return _expanded.emplace(path, std::move(kept->tree)).first->second;
        }
    }

    const std::filesystem::path file = "layouts" / std::filesystem::path(path).replace_extension(".xml");
    std::vector<Read> reads;
    Parser parser(file.string());
    reads.push_back({file.string(), parser.text()});
    Element root = parser.parse();
    if (root.kind != "layout") root.fail("the root of a layout file is <layout>");
    Definitions local;
    local.takeFrom(root);
    // Sets `_themeRead`, which the next line needs. The theme counts as a read of each layout,
    // since a change to it can change the tree.
    theme();
    reads.push_back(*_themeRead);
    // During the expansion `included` adds to this file's reads through `_reading`; `restore` then
    // puts back the list of the file around it, also after an exception.
    std::vector<Read>* const outer = std::exchange(_reading, &reads);
    const std::shared_ptr<void> restore(&_reading, [outer](std::vector<Read>** reading) { *reading = outer; });
    auto expanded = std::make_shared<const Element>(Expander(*this, local).expand(std::move(root)));
    if (shared) {
        const std::scoped_lock hold(shared->lock);
        shared->layouts.insert_or_assign(std::string(path), Shared::Kept{reads, expanded});
    }
    _readsOf.insert_or_assign(std::string(path), std::move(reads));
    return _expanded.emplace(path, std::move(expanded)).first->second;
}

std::shared_ptr<const Element> LayoutFiles::themed(std::string_view kind, std::string_view style) {
    const std::string key = fmt::format("<{} {}>", kind, style);
    if (const auto found = _expanded.find(key); found != _expanded.end()) return found->second;
    Element element{.kind = std::string(kind), .source = std::string(kThemeFile)};
    if (!style.empty()) element.set({"style", std::string(style)});
    // Without local definitions, only the theme's are found. The empty ones are a temporary that
    // lives to the end of the statement, as long as the `Expander` refers to it.
    auto expanded = std::make_shared<const Element>(Expander(*this, {}).expand(std::move(element)));
    return _expanded.emplace(key, std::move(expanded)).first->second;
}

}  // namespace velmora
