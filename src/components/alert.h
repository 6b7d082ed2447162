#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/gfx/fonts.h"
#include "host/scene/node.h"

namespace velmora {

struct AlertParam {
    /// Text keys, from left to right; a text that is no key shows as it is. The last one is the main button, or
    /// every one but "BUTTON_CANCEL" where that is listed.
    std::vector<std::string> buttons{"BUTTON_OK"};
    /// One for each button by position; any may be empty or left out.
    std::vector<std::function<void()>> callbacks;
    float fontSize = 20;
    HAlign alignment = HAlign::centre;
};

/// A message box on the popup stack. Any button closes it and then runs its callback. Its buttons are named
/// "alertButton1" and so on. The object is only needed to close the box without a button.
class Alert {
public:
    static Alert show(const std::string& title, const std::string& content, const AlertParam& param = {});

    /// Harmless a second time.
    void close() const;

private:
    Handle<> _content;
};

}  // namespace velmora
