/*
 * A one-line or wrapping text input, and the keyboard focus that feeds it. `Keyboard` holds the
 * focused field, builds the whole new text from each key and passes it to `edit`, which stores and
 * reports it. `setText` stores without reporting. Setters end in `refresh`, which works out label,
 * colours and caret anew from the stored state.
 */
#include "host/scene/text_field.h"

#include <algorithm>
#include <cmath>

#include "base/scope.h"
#include "base/text.h"
#include "host/errors.h"

namespace velmora {
namespace {

constexpr float kPadding = 14;
constexpr float kCaretWidth = 2;
constexpr float kBlinkPeriod = 1;

}  // namespace

TextField::TextField(std::string_view frame, Size size)
    : Sprite(frame), _window(makeNode()), _label(makeNode<Label>()), _caret(makeNode<ColorLayer>(Color{}, Size{})) {
    setFit(Fit::stretch);
    _window->setClips(true);
    _label->setAnchor({0, 0.5f});
    _caret->setAnchor({0, 0.5f});
    _caret->setVisible(false);
    addChild(_window);
    _window->addChild(_label);
    _window->addChild(_caret);
    // Comes after the window, label and caret are in place, because it leads to the first
    // `refresh`.
    TextField::setSize(size);
    wantUpdates();
    onTap(0, [this] { use<Keyboard>().focus(*this); });
}

void TextField::setText(std::string_view text) {
    _text = text;
    refresh();
}

void TextField::setPlaceholder(std::string_view text) {
    _placeholder = text;
    refresh();
}

void TextField::setFontSize(float size) {
    _label->setFontSize(size);
    refresh();
}

void TextField::setTextColor(Color color) {
    _textColor = color;
    refresh();
}

void TextField::setPlaceholderColor(Color color) {
    _placeholderColor = color;
    refresh();
}

void TextField::setMasked(bool masked) {
    _masked = masked;
    refresh();
}

void TextField::setWraps(bool wraps) {
    _wraps = wraps;
    _label->setWraps(wraps);
    _label->setAnchor(wraps ? Point{0, 1} : Point{0, 0.5f});
    if (wraps) _label->setAlignment(HAlign::left, VAlign::top);
    refresh();
}

void TextField::setSize(Size size) {
    Sprite::setSize(size);
    // A field 200 wide leaves a window of 172 that starts at 14.
    _window->setPosition(kPadding, 0);
    _window->setSize({size.width - 2 * kPadding, size.height});
    refresh();
}

void TextField::refresh() {
    // One bullet for each character, not each byte; `_text` itself stays unmasked.
    const std::string letters = _masked ? toUtf8(std::u32string(characterCount(_text), U'\u2022')) : _text;
    _label->setText(_text.empty() && !_editing ? _placeholder : letters);
    _label->setColor(_text.empty() ? _placeholderColor : _textColor);

    // While it is edited, a long text slides left so that its end stays in view.
    const Size room = _window->size();
    // With a room of 172 and a label of 200, left is -30 and the caret lands at 170, just inside
    // the right edge.
    const float left = _editing ? std::min(0.f, room.width - kCaretWidth - _label->size().width) : 0;
    _label->setPosition(left, room.height / 2);
    _caret->setPosition(left + _label->size().width, room.height / 2);
    _caret->setSize({kCaretWidth, _label->style().size * 1.15f});
    _caret->setColor(_textColor);
    // Restarts the blink, so the caret shows right after each change.
    _blinkSeconds = 0;
    // Goes last, since it overrides the position and caret set above.
    if (_wraps) refreshLines();
}

void TextField::refreshLines() {
    // The caret is the last letter of the text, so that it follows it from line to line.
    const Size room = _window->size();
    _label->setMaxWidth(room.width);
    // `refresh` has just set the text anew, so carets do not pile up. The height is read only
    // afterwards, as width and caret can both add a line.
    if (_editing) _label->setText(_label->text() + "\u258f");
    // The label hangs from its top: 130 of text in a room of 100 puts the top at 130 and the last
    // line at the bottom edge.
    const float overflow = std::max(0.f, _label->size().height - room.height);
    _label->setPosition(0, room.height + overflow);
    _caret->setVisible(false);
}

void TextField::update(FrameTime time) {
    _blinkSeconds = std::fmod(_blinkSeconds + time.real, kBlinkPeriod);
    _caret->setVisible(!_wraps && _editing && _blinkSeconds < kBlinkPeriod / 2);
}

void TextField::setEditing(bool editing) {
    // Set before `refresh`, which decides on placeholder and sliding by it.
    _editing = editing;
    refresh();
    notify(editing ? Event::began : Event::ended);
}

void TextField::edit(std::string_view text) {
    // Input that changes nothing, such as a key typed at the maximum length, raises no event.
    if (text == _text) return;
    setText(text);
    notify(Event::changed);
}

void TextField::notify(Event event) {
    if (const auto callback = _onEvent) guarded([&] { callback(event); });
}

void Keyboard::focus(TextField& field) {
    if (_field.get() == &field) return;
    // The old field reports its end before the new one reports its beginning.
    dismiss();
    _field = field;
    field.setEditing(true);
}

void Keyboard::dismiss() {
    // `_field` is emptied before the field hears of it, so a callback that calls `dismiss` again
    // finds nothing to do.
    if (const Handle<TextField> field = std::exchange(_field, {})) field->setEditing(false);
}

void Keyboard::type(std::string_view text) {
    TextField* target = field();
    if (!target) return;
    // Works on code points, so the maximum counts letters, not bytes, and no letter is cut in
    // half.
    std::u32string letters = toCodePoints(target->text());
    for (const char32_t letter : toCodePoints(text)) {
        // Keeps what still fits: "abc" and "defg" with a maximum of 5 give "abcde". A longer text
        // set earlier is not shortened.
        if (target->_maxLength > 0 && letters.size() >= target->_maxLength) break;
        // Control characters, line breaks among them, are dropped.
        if (letter >= U' ' && letter != U'\x7f') letters += letter;
    }
    target->edit(toUtf8(letters));
}

void Keyboard::backspace() {
    TextField* target = field();
    if (!target || target->text().empty()) return;
    std::u32string letters = toCodePoints(target->text());
    letters.pop_back();
    target->edit(toUtf8(letters));
}

void Keyboard::pressReturn() {
    // Taken before `dismiss` clears the focus, and tested after it, since the callback for `ended`
    // runs in between.
    const Handle<TextField> target = field();
    dismiss();
    if (target) target->notify(TextField::Event::returned);
}

}  // namespace velmora
