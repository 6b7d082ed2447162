/*
 * Finds a node by a path of tags, searching breadth-first below the node that the step before
 * found.
 */
#include "core/layout_parts.h"

#include <string>
#include <vector>

#include "base/error.h"

namespace velmora {
namespace {

Node* nearestTagged(const Node& from, int tag) {
    // One queue, level after level: the pages look their parts up on every change they show.
    std::vector<const Node*> waiting{&from};
    // An index, because push_back may move the vector's storage during the walk.
    for (std::size_t next = 0; next < waiting.size(); ++next) {
        for (const Ref<Node>& child : waiting[next]->children()) {
            if (child->tag() == tag && tag != kNoTag) return child.get();
            waiting.push_back(child.get());
        }
    }
    return nullptr;
}

}  // namespace

Node* findLayoutPart(const Node& from, std::initializer_list<int> path) {
    const Node* node = &from;
    for (const int tag : path) {
        // A step never goes back to try another match: {1, 2} fails when the nearest 1 has no 2
        // below it, even if a farther 1 has. An empty path gives the starting node.
        node = nearestTagged(*node, tag);
        if (!node) return nullptr;
    }
    return const_cast<Node*>(node);
}

Node& layoutPart(const Node& from, std::initializer_list<int> path) {
    if (Node* node = findLayoutPart(from, path)) return *node;
    std::string names;
    for (const int step : path) names += (names.empty() ? "" : ".") + std::to_string(step);
    throw Error("no child tagged " + names + " below " + from.name());
}

}  // namespace velmora
