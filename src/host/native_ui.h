#pragma once

#include <string>
#include <string_view>

#include "host/scene/node.h"

namespace velmora {

/// The phone's own spinner, above everything. It takes no touches, and appears only when a wait gets noticeable.
class BusyIndicator {
public:
    BusyIndicator();

    void setOn(bool on);
    bool isOn() const { return static_cast<bool>(_spinner); }

private:
    Handle<> _spinner;
};

struct PageBlock;

/// Stands in for the phone's browser panel: it fetches a page and shows its text above the game until it is closed.
class WebView {
public:
    WebView();

    void open(const std::string& address);
    void close();
    bool isOpen() const { return static_cast<bool>(_panel); }

private:
    void show(const std::vector<PageBlock>& blocks);

    Handle<> _panel;
};

/// One paragraph or heading of a web page, without its markup.
struct PageBlock {
    std::string text;
    bool isHeading = false;

    friend bool operator==(const PageBlock&, const PageBlock&) = default;
};

std::vector<PageBlock> readPageText(std::string_view html);
/// Of its title element; empty without one.
std::string readPageTitle(std::string_view html);

}  // namespace velmora
