#pragma once

#include "host/scene/color_layer.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"

namespace velmora {

/// A line that the player types into, on a nine-slice background; anchored at its centre, with touch priority 0.
class TextField : public Sprite {
public:
    enum class Event { began, changed, ended, returned };

    TextField(std::string_view frame, Size size);

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    void setPlaceholder(std::string_view text);
    void setFontSize(float size);
    void setTextColor(Color color);
    void setPlaceholderColor(Color color);
    /// In characters; 0 for no limit.
    void setMaxLength(std::size_t length) { _maxLength = length; }
    /// Shows dots in place of the letters.
    void setMasked(bool masked);
    /// Breaks the text into lines within the field's width, from the top; once they fill it, the last stay in view.
    void setWraps(bool wraps);
    void setSize(Size size) override;
    void onEvent(std::function<void(Event)> callback) { _onEvent = std::move(callback); }

protected:
    void update(FrameTime time) override;
    void dropCallbacks() override { _onEvent = {}; }

private:
    friend class Keyboard;

    void setEditing(bool editing);
    void edit(std::string_view text);
    void notify(Event event);
    void refresh();
    void refreshLines();

    Ref<Node> _window;
    Ref<Label> _label;
    Ref<ColorLayer> _caret;
    std::string _text;
    std::string _placeholder;
    Color _textColor;
    Color _placeholderColor{150, 150, 160};
    std::size_t _maxLength = 0;
    bool _masked = false;
    bool _wraps = false;
    bool _editing = false;
    float _blinkSeconds = 0;
    std::function<void(Event)> _onEvent;
};

/// Passes typing to the field that was tapped last. A touch anywhere else ends the editing.
class Keyboard {
public:
    /// The field being edited, if any.
    TextField* field() const { return _field && _field->isShown() ? _field.get() : nullptr; }
    void focus(TextField& field);
    void dismiss();

    /// Typed or pasted text; control characters and what exceeds the field's limit are dropped.
    void type(std::string_view text);
    void backspace();
    void pressReturn();

private:
    Handle<TextField> _field;
};

}  // namespace velmora
