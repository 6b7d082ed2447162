#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

namespace velmora {

class Node;

/// Owns a node. Parents hold their children so; hold one yourself only to keep a detached node.
template <class T>
using Ref = std::shared_ptr<T>;

template <class T = Node, class... Args>
Ref<T> makeNode(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

[[noreturn]] void throwNodeGone(const std::type_info& type);

/// Remembers a node without keeping it. It reads as empty from the moment the node is removed.
template <class T = Node>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Handle(const Ref<U>& node) : _node(node) {}
    template <std::derived_from<T> U>
    Handle(U& node) : _node(std::static_pointer_cast<U>(node.shared_from_this())) {}
    template <std::derived_from<T> U>
    Handle(U* node) : Handle(node ? Handle(*node) : Handle()) {}
    template <std::derived_from<T> U>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        const Ref<T> node = _node.lock();
        return node && !node->isRemoved() ? node.get() : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    /// Using an empty handle is an Error.
    T& operator*() const {
        T* node = get();
        if (!node) throwNodeGone(typeid(T));
        return *node;
    }
    T* operator->() const { return &**this; }
    void reset() { _node.reset(); }

private:
    std::weak_ptr<T> _node;
};

}  // namespace velmora
