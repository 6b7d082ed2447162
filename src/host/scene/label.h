#pragma once

#include "host/gfx/fonts.h"
#include "host/scene/node.h"

namespace velmora {

/// A text, anchored at its centre. Its size is that of the text, known at once, unless it is given a box; then the
/// text is aligned in the box and shrinks until it fits.
class Label : public Node {
public:
    /// All that a label's box may be given before it is first shaped; each field as its setter takes it.
    struct Setup {
        TextStyle style;
        HAlign across = HAlign::centre;
        VAlign down = VAlign::centre;
        Size box;
        bool wraps = false;
        float maxWidth = 0;
        /// As `setShownBriefly` makes it, from its first text on.
        bool shownBriefly = false;
    };

    explicit Label(std::string_view text = {}, const TextStyle& style = {});
    /// As made with the style and then given the rest one setter after another, but shaped once, with its text.
    Label(std::string_view text, const Setup& setup);
    Label(std::string_view text, float fontSize) : Label(text, TextStyle{.size = fontSize}) {}

    const std::string& text() const { return _shaped.text; }
    void setText(std::string_view text);
    Color color() const override { return _color; }
    void setColor(Color color) override { changeTo(_color, color); }

    const TextStyle& style() const { return _style; }
    void setStyle(const TextStyle& style);
    void setFontSize(float size);
    /// A width of 0 switches the outline off.
    void setOutline(float width, Color color = TextStyle{}.outlineColor);
    void setAlignment(HAlign across, VAlign down = VAlign::centre);

    /// Sets the box. A side of 0 follows the text.
    void setSize(Size box) override;
    /// Whether lines break at the box's width; without this a long text shrinks.
    void setWraps(bool wraps);
    /// Lets the size follow the text, but no wider than this.
    void setMaxWidth(float width);

    /// Each of its texts shows for a moment and is not shown again, as a countdown's seconds: the picture of each goes
    /// as soon as a frame does not draw it, the first one's and the last one's too, rather than waiting in the cache,
    /// and the texts that it shapes from then on are not kept among those shaped lately.
    void setShownBriefly() { _brief = true; }

    /// Where the letters lie inside the node.
    Rect textBox() const;

protected:
    void draw(const Drawing& drawing) const override;
    void drawAhead(const Drawing& drawing) const override;

private:
    void reshape(std::string_view text);
    /// Tells the canvas when the text that it drew last has changed, so that its pictures do not pile up. Those of the
    /// text that it drew first are kept: the same label on the screen's next opening shows that one first again, as
    /// a page's title does, while the texts that follow are what changes, as a countdown's seconds do.
    void releaseDrawn(Canvas& canvas) const;

    TextStyle _style;
    ShapedText _shaped;
    mutable std::shared_ptr<const TextLines> _drawn;
    mutable std::shared_ptr<const TextLines> _firstDrawn;
    Color _color;
    Size _box;
    float _maxWidth = 0;
    VAlign _vAlign = VAlign::centre;
    bool _wraps = false;
    bool _brief = false;
};

}  // namespace velmora
