#include "host/native_ui.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "base/text.h"
#include "host/native/device_platform.h"
#include "host/native/localization.h"
#include "host/net/http_client.h"
#include "host/notifications.h"
#include "host/scene/scroll_view.h"
#include "host/scene/stack.h"
#include "host/ui.h"

namespace velmora {
namespace {

constexpr int kWebViewPriority = std::numeric_limits<int>::min();
// What a panel can sensibly show of a page of any length.
constexpr std::size_t kMostBlocks = 60;
constexpr std::size_t kLongestBlock = 1500;

/// Turns on real time, as a pause must not freeze it.
class Spinner final : public Sprite {
public:
    Spinner() : Sprite("spinner.png") {
        setOpacity(0);
        wantUpdates();
    }

protected:
    void update(FrameTime time) override {
        constexpr float kPatience = 0.25f;
        constexpr float kFadeSeconds = 0.2f;
        constexpr float kDegreesPerSecond = 400;
        _seconds += time.real;
        setOpacity(static_cast<int>(255 * std::clamp((_seconds - kPatience) / kFadeSeconds, 0.f, 1.f)));
        setRotation(_seconds * kDegreesPerSecond);
    }

private:
    float _seconds = 0;
};

std::string toLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string tagName(std::string_view tag) { return toLower(tag.substr(0, tag.find_first_of(" \t\r\n/", 1))); }

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

std::string plainText(std::string_view raw) {
    std::string text;
    for (const char c : trim(raw)) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (!blank || !text.ends_with(' ')) text += blank ? ' ' : c;
    }
    for (const auto& [entity, letter] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}}) {
        text = replaceAll(std::move(text), entity, letter);
    }
    return toUtf8(toCodePoints(text).substr(0, kLongestBlock));
}

}  // namespace

std::vector<PageBlock> readPageText(std::string_view html) {
    std::vector<PageBlock> blocks;
    PageBlock block;
    bool unseen = false;
    const auto endBlock = [&] {
        block.text = plainText(block.text);
        if (!block.text.empty() && blocks.size() < kMostBlocks) blocks.push_back(block);
        block = {};
    };
    while (!html.empty()) {
        const std::size_t open = html.find('<');
        if (!unseen) block.text += html.substr(0, open);
        const std::size_t close = html.find('>', open);
        if (close == std::string_view::npos) break;
        const std::string tag = tagName(html.substr(open + 1, close - open - 1));
        html.remove_prefix(close + 1);

        const bool closes = tag.starts_with('/');
        const std::string name = tag.substr(closes ? 1 : 0);
        const bool heading = isAnyOf(name, {"h1", "h2", "h3", "h4"});
        if (isAnyOf(name, {"title", "script", "style"})) unseen = !closes;
        if (heading || isAnyOf(name, {"p", "br", "div", "li", "tr"})) endBlock();
        if (heading) block.isHeading = !closes;
        if (tag == "li") block.text = "\u2022 ";
    }
    endBlock();
    return blocks;
}

std::string readPageTitle(std::string_view html) {
    const std::string lower = toLower(html);
    const std::size_t open = lower.find("<title>");
    const std::size_t close = open == std::string::npos ? open : lower.find("</title>", open);
    if (close == std::string::npos) return {};
    const std::size_t start = open + std::string_view("<title>").size();
    return plainText(std::string(html.substr(start, close - start)));
}

BusyIndicator::BusyIndicator() {
    use<NotificationCenter>().addObserver(wholeRun(), NotifycationDeviceSetModule,
                                          [this](const DeviceModule& wanted) { setOn(wanted.module != 0); });
}

void BusyIndicator::setOn(bool on) {
    if (on == isOn()) return;
    if (!on) return _spinner->removeFromParent();
    // In a corner, clear of the boards that a popup puts at the centre while the line is busy.
    constexpr float kCornerRoom = 56;
    Node& overlay = use<Director>().overlay();
    _spinner = overlay.addChild(makeNode<Spinner>(), 1);
    _spinner->setPosition({overlay.size().width - kCornerRoom, kCornerRoom});
}

WebView::WebView() {
    use<NotificationCenter>().addObserver(wholeRun(), NotifycationOpenWeb,
                                          [this](const std::string& address) { open(address); });
}

void WebView::open(const std::string& address) {
    close();
    auto& director = use<Director>();
    _panel =
        director.overlay().addChild(loadLayout("host/WebView", {{"onClose", [this](Button&) { close(); }}}).root());
    _panel->swallowTouches(kWebViewPriority);
    _panel->setTreeTouchPriority(kWebViewPriority);
    director.addKeypadHandler(
        *_panel,
        [this] {
            close();
            return true;
        },
        BackKeyLevel::shield, *_panel);

    const auto& texts = use<Localization>();
    show({{texts.getValueByKey("WebView_Loading")}});
    use<HttpClient>().send(*_panel, {.url = address}, [this, &texts](const HttpResponse& response) {
        // The panel takes the page's own name: it shows more than one kind of page.
        if (const std::string title = response.ok() ? readPageTitle(response.body) : ""; !title.empty())
            _panel->named<Label>("mWebTitle").setText(title);
        show(response.ok() ? readPageText(response.body)
                           : std::vector<PageBlock>{{texts.getValueByKey("WebView_Failed")}});
    });
}

void WebView::close() {
    if (_panel) _panel->removeFromParent();
}

void WebView::show(const std::vector<PageBlock>& blocks) {
    auto& view = _panel->named<ScrollView>("mPageView");
    auto& page = _panel->named<Stack>("mPage");
    page.removeAllChildren();
    for (const PageBlock& block : blocks) {
        Label& line = page.addChild(makeThemed<Label>("label", block.isHeading ? "body heading" : "body"));
        line.setAlignment(HAlign::left);
        line.setSize({view.size().width, 0});
        line.setText(block.text);
    }
    page.arrangeNow();
    view.fitContent(page);
    view.scrollToTop();
}

}  // namespace velmora
