#pragma once

#include <optional>

#include "host/scene/node.h"

namespace velmora {

/// A box filled with a colour or a vertical gradient. The colour's alpha dims the fill alone, not the children.
class ColorLayer : public Node {
public:
    /// The size of the window.
    explicit ColorLayer(Color color);
    ColorLayer(Color color, Size size) : Node(size), _top(color) {}

    Color color() const override { return _top; }
    void setColor(Color color) override { changeTo(_top, color); }
    void setGradient(Color top, Color bottom);

protected:
    void draw(const Drawing& drawing) const override;
    void drawAhead(const Drawing& drawing) const override;

private:
    Color _top;
    std::optional<Color> _bottom;
};

}  // namespace velmora
