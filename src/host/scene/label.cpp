/*
 * Shapes a text as soon as the text, its style or its box changes, and draws the result later. The
 * setters that affect the shape store their value and call `reshape`, which fills `_shaped` and
 * sizes the node to match. `textBox` then places the letters within that size for both drawing and
 * readying. Pictures of replaced texts are given up in `draw`, where the canvas is at hand.
 */
#include "host/scene/label.h"

#include "base/scope.h"
#include "host/gfx/text_lines.h"
#include "host/scene/drawing.h"

namespace velmora {

Label::Label(std::string_view text, const TextStyle& style) : _style(style) {
    setAnchor(kCentreAnchor);
    // Goes past `setText`, which would see an empty text as unchanged and leave it unshaped.
    reshape(text);
}

Label::Label(std::string_view text, const Setup& setup)
    : _style(setup.style),
      _box(setup.box),
      _maxWidth(setup.maxWidth),
      _vAlign(setup.down),
      _wraps(setup.wraps),
      _brief(setup.shownBriefly) {
    _style.align = setup.across;
    setAnchor(kCentreAnchor);
    reshape(text);
}

void Label::setText(std::string_view text) {
    if (text != _shaped.text) reshape(text);
}

void Label::setFontSize(float size) {
    _style.size = size;
    reshape(text());
}

void Label::setOutline(float width, Color color) {
    _style.outline = width;
    _style.outlineColor = color;
    reshape(text());
}

// These setters shape nothing when they change nothing: a layout gives every label each of them, and every button's
// title its style.
void Label::setStyle(const TextStyle& style) {
    if (style == _style) return;
    _style = style;
    reshape(text());
}

void Label::setAlignment(HAlign across, VAlign down) {
    if (across == _style.align && down == _vAlign) return;
    _style.align = across;
    _vAlign = down;
    reshape(text());
}

void Label::setSize(Size box) {
    if (box == _box) return;
    _box = box;
    reshape(text());
}

void Label::setWraps(bool wraps) {
    if (wraps == _wraps) return;
    _wraps = wraps;
    reshape(text());
}

void Label::setMaxWidth(float width) {
    if (width == _maxWidth) return;
    _maxWidth = width;
    reshape(text());
}

void Label::reshape(std::string_view text) {
    // Limits go into a copy, so that those of an earlier box never linger in `_style`.
    TextStyle style = _style;
    if (const float width = _box.width > 0 ? _box.width : _maxWidth; width > 0) {
        style.limit.width = width;
        if (_wraps) style.wrapWidth = width;
    }
    if (_box.height > 0) style.limit.height = _box.height;
    // `text` may be a view of `_shaped.text` itself, so it must not be read once `_shaped` is
    // assigned.
    _shaped = _brief ? use<Fonts>().shapeBriefly(text, style) : use<Fonts>().shape(text, style);
    changed();
    // The override would take this size for a box. Each side is settled alone: a box of 200 by 0
    // around letters of 120 by 24 gives 200 by 24.
    Node::setSize(
        {_box.width > 0 ? _box.width : _shaped.size.width, _box.height > 0 ? _box.height : _shaped.size.height});
}

Rect Label::textBox() const {
    // The share of the spare room that lies before the letters: with 80 points spare, they start
    // at 0, 40 or 80.
    const float across = _style.align == HAlign::left ? 0 : _style.align == HAlign::right ? 1 : 0.5f;
    const float up = _vAlign == VAlign::bottom ? 0 : _vAlign == VAlign::top ? 1 : 0.5f;
    const Size letters = _shaped.size;
    return {(size().width - letters.width) * across, (size().height - letters.height) * up, letters.width,
            letters.height};
}

void Label::releaseDrawn(Canvas& canvas) const {
    if (_drawn == _shaped.lines) return;
    const auto showsNow = [this](const TextLines& lines) {
        return _shaped.lines && lines.fingerprint == _shaped.lines->fingerprint;
    };
    const bool first = _firstDrawn && _drawn && _drawn->fingerprint == _firstDrawn->fingerprint;
    // Texts A, B and C drawn in turn release only B, once C is drawn. Fingerprints are compared as
    // well as pointers, since a text shaped again may come as another object.
    if (_drawn && !showsNow(*_drawn) && !first) canvas.releaseText(*_drawn);
    if (!_firstDrawn) _firstDrawn = _shaped.lines;
    _drawn = _shaped.lines;
}

void Label::drawAhead(const Drawing& drawing) const {
    if (text().empty()) return;
    // Readied just below a list's fold, a countdown's seconds go as briefly as those on show.
    if (_brief && _shaped.lines) drawing.canvas.drawsTextBriefly(*_shaped.lines);
    const Rect box = textBox();
    drawing.canvas.drawTextAhead(_shaped, _color, drawing.transform * Transform{.tx = box.x, .ty = box.y},
                                 drawing.paint);
}

void Label::draw(const Drawing& drawing) const {
    // This comes before the check for an empty text, so that a label emptied since its last
    // drawing still gives up the old pictures.
    if (!_brief) releaseDrawn(drawing.canvas);
    if (text().empty()) return;
    if (_brief && _shaped.lines) drawing.canvas.drawsTextBriefly(*_shaped.lines);
    const Rect box = textBox();
    drawing.canvas.drawText(_shaped, _color, drawing.transform * Transform{.tx = box.x, .ty = box.y}, drawing.paint);
}

}  // namespace velmora
