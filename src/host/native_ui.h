#pragma once

#include <string>
#include <string_view>

#include "host/scene/node.h"

namespace velmora {

/// The phone's own spinner, above everything. It takes no touches, and appears only when a wait gets noticeable.
class BusyIndicator {
public:
    void setOn(bool on);
    bool isOn() const { return static_cast<bool>(_spinner); }

private:
    Handle<> _spinner;
};

/// Stands in for the phone's browser panel: it fetches a page and shows its text above the game until it is closed.
class WebView {
public:
    void open(const std::string& address);
    void close();
    bool isOpen() const { return static_cast<bool>(_panel); }

private:
    Handle<> _panel;
};

}  // namespace velmora
