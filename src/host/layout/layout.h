#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

class Button;
struct Element;

/// The functions that a layout's buttons name with `on`.
using Listeners = std::map<std::string, std::function<void(Button&)>, std::less<>>;

/// The nodes made from one layout file (docs/content.md), with its outlets. It keeps them alive, so an outlet can be
/// detached and used later; once the root is in the scene, the Layout may be dropped.
class Layout {
public:
    /// Null for a Layout that was never loaded.
    const Ref<Node>& root() const { return _root; }

    /// A missing outlet, or one of another kind, is an Error with its name.
    template <class T = Node>
    T& get(std::string_view outlet) const {
        return require(outlet).as<T>();
    }
    template <class T = Node>
    T* find(std::string_view outlet) const {
        return dynamic_cast<T*>(lookUp(outlet));
    }
    /// Adds an outlet, or points one at another node.
    void set(std::string_view outlet, Node& node);
    /// Sets the text of a label or a text field, or the title of a button.
    void setText(std::string_view outlet, std::string_view text) const;

    /// Starts every animation of that timeline anew.
    void play(std::string_view timeline) const;

    /// Builds the node of that outlet that its file marks `later="true"`, laid out in the room its parent had; it is
    /// in no parent, and from then on its outlets are this layout's. Asked again, it gives the same node. Of a layout
    /// loaded for its pictures, it is built so too, and the listeners are not asked.
    Ref<Node> buildLater(std::string_view outlet, const Listeners& listeners = {});

private:
    friend class LayoutBuilder;

    struct Track {
        std::string timeline;
        Handle<> node;
        Action action;
    };

    Node* lookUp(std::string_view outlet) const;
    Node& require(std::string_view outlet) const;

    std::string _path;
    Ref<Node> _root;
    std::map<std::string, Ref<Node>, std::less<>> _outlets;
    std::vector<Track> _tracks;
    /// What waits for `buildLater`, by outlet.
    struct Later {
        std::shared_ptr<const Element> element;
        Size room;
    };
    std::map<std::string, Later, std::less<>> _later;
    bool _forPictures = false;
};

/// Builds "ccb/LoginLayer.ccbi" from content/layouts/ccb/LoginLayer.xml. The root is in no parent yet; it is laid out
/// as if its parent had the size `room`, by default that of the window. A malformed file is an Error with its line.
Layout loadLayout(std::string_view path, const Listeners& listeners = {}, std::optional<Size> room = {});

/// Builds the nodes of that layout, as `loadLayout` does, only for the pictures that they show, as a screen's are made
/// before it opens: its buttons call nothing, and say nothing of the listeners that they name.
Ref<Node> buildForPictures(std::string_view path);
/// The same, with its outlets, so that the parts that its file builds later can be built too, as a screen builds the
/// page that it shows first; laid out in `room`, by default the window, as `loadLayout` is.
Layout loadForPictures(std::string_view path, std::optional<Size> room = {});

/// Builds one element of the theme for code that makes its own nodes, so that they look like the rest:
/// `makeThemed<Label>("label", "title")`, `makeThemed<Button>("button", "main")`.
Ref<Node> makeThemedNode(std::string_view element, std::string_view style);

template <class T>
Ref<T> makeThemed(std::string_view element, std::string_view style) {
    const Ref<Node> node = makeThemedNode(element, style);
    return Ref<T>(node, &node->as<T>());
}

}  // namespace velmora
