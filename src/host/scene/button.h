#pragma once

#include <array>
#include <optional>

#include "host/scene/label.h"

namespace velmora {

struct Frame;

enum class ButtonState { normal, pressed, disabled };
enum class ButtonEvent { down, dragExit, dragEnter, upInside, upOutside, cancel };

/// A picture with a title that answers touches; anchored at its centre, with touch priority 0. A state without a
/// look of its own takes the normal one. A disabled button lets touches through.
class Button : public Node {
public:
    using Handler = std::function<void(Button&)>;

    /// With no frame it is an unseen touch area.
    explicit Button(std::string_view frame = {}, std::string_view title = {});

    /// Each event has one handler: a later one replaces it, and an empty one removes it.
    void on(ButtonEvent event, Handler handler);
    /// The handler of `upInside`.
    void onClick(std::function<void()> callback);
    /// Runs the event's handler as if the player had caused it.
    void send(ButtonEvent event);

    /// As a tap of the player's: its sound, then its `upInside` handler; nothing while it is disabled.
    void click();
    /// Whether it is a way back (a Back or close button), which the back key taps. See `wayBackIn`.
    bool takesBackKey() const { return _takesBackKey; }
    void setTakesBackKey(bool takes) { _takesBackKey = takes; }

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);

    /// The button takes the size of its normal frame until it is given one.
    void setFrame(std::string_view name, ButtonState state = ButtonState::normal);
    std::string_view frameName(ButtonState state = ButtonState::normal) const;
    const std::string& title() const { return _title->text(); }
    void setTitle(std::string_view title, ButtonState state = ButtonState::normal);
    void setTitleColor(Color color, ButtonState state = ButtonState::normal);
    /// For the title's type; its text and colour follow the state.
    Label& titleLabel() { return *_title; }
    /// Moves the title off the centre, to make room for an icon or to put it beneath one.
    void setTitleOffset(Point offset);
    void setSize(Size size) override;
    /// The effect played when it is pressed; empty for none.
    void setTouchSound(std::string sound) { _touchSound = std::move(sound); }
    /// Whether it shrinks a little while it is pressed; it does unless told not to.
    void setZoomsOnPress(bool zooms) { changeTo(_zoomsOnPress, zooms); }

protected:
    void draw(const Drawing& drawing) const override;
    void drawAhead(const Drawing& drawing) const override;
    void adjust(Drawing& drawing) const override;
    void dropCallbacks() override { _handlers = {}; }

private:
    struct Look {
        const Frame* frame = nullptr;
        std::optional<std::string> title;
        std::optional<Color> titleColor;
    };

    void press();
    void drag(Point location);
    void release(ButtonEvent event);
    void setPressed(bool pressed);
    void refreshTitle();
    void placeTitle();
    Look& look(ButtonState state) { return _looks[static_cast<std::size_t>(state)]; }
    const Look& currentLook() const;

    std::array<Look, 3> _looks;
    std::array<Handler, 6> _handlers;
    Ref<Label> _title;
    Point _titleOffset;
    std::string _touchSound;
    bool _enabled = true;
    bool _pressed = false;
    bool _sized = false;
    bool _zoomsOnPress = true;
    bool _takesBackKey = false;
};

/// The way back that shows on top in that tree: the last drawn of its shown and enabled buttons that take the back
/// key. Null when there is none.
Button* wayBackIn(Node& root);

}  // namespace velmora
