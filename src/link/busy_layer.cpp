/*
 * Puts up the layers that block or inform the player around server requests. The shared busy layer
 * holds short-lived children, a retry popup or a tap listener, which are cleared whenever the
 * layer is shown. The failure notice and the veil are instead built at first use, kept in
 * LastingLayers and from then on only shown or hidden. Both popups come from makeNotice and differ
 * in their NoticeLook, touch priority and click action.
 */
#include "link/busy_layer.h"

#include <limits>

#include "core/colors.h"
#include "core/constants.h"
#include "core/layers.h"
#include "core/layout_parts.h"
#include "core/popup_stack.h"
#include "core/scaling.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "host/ui.h"
#include "rules/error_codes.h"

namespace velmora {
namespace {

constexpr Color kVeilColor{255, 0, 0, 64};
constexpr std::string_view kTapListener = "mTapWhileBusy";

// An empty handle means that the node has to be built before it can be shown.
struct LastingLayers {
    Handle<> notice;
    Handle<> veil;
};

/// Where the two notices differ.
struct NoticeLook {
    float textSize;
    float titleSize;
    /// Of the button, below the board's centre.
    float buttonDrop;
    /// To the window's shape, else at the popups' scale.
    bool stretched;
};

constexpr NoticeLook kRetryLook{31, 26, 128, false};
constexpr NoticeLook kFailureLook{32, 32, 120, true};

/// A message and one button, on a layer that takes every other touch.
Ref<Node> makeNotice(const std::string& text, std::string_view title, std::string_view caption, NoticeLook look,
                     int priority, std::function<void()> onClick) {
    const Layout layout = loadLayout("ccb/NetworkNotice.ccbi");
    Node& root = *layout.root();
    root.setAnchor(kCentreAnchor);
    root.setPosition(winSize().centre());
    if (look.stretched) {
        root.setScale(ResolutionScaleX(), ResolutionScaleY());
    } else {
        root.setScale(COMMON_SCALE);
    }
    root.swallowTouches(priority);
    auto& message = layoutPart<Label>(layout, "mNetMessage");
    message.setText(text);
    message.setFontSize(look.textSize);
    auto& button = layoutPart<Button>(layout, "mNetButton");
    button.setTitle(title);
    layout.setText("mNetCaption", caption);
    button.titleLabel().setFontSize(look.titleSize);
    // The layout's own button position is taken as the retry look's, so that look moves it by 128
    // - 128 = 0 and the failure look by 128 - 120 = 8, nearer the centre.
    button.setPosition(button.position() + Point{0, kRetryLook.buttonDrop - look.buttonDrop});
    // On a stretched notice the button keeps its shape, at the smaller of the two ratios.
    if (look.stretched) ScalePreAdjust(button, ResolutionScaleX(), ResolutionScaleY());
    // A lower number is served first. With the same priority as the root, the button could lose
    // its touches to the layer that swallows them.
    button.setTouchPriority(priority - 1);
    button.onClick(std::move(onClick));
    return layout.root();
}

}  // namespace

void sysTouchSwallowLayerVisible(bool visible) {
    Node& layer = sysTouchSwallowLayer();
    // This also drops a waiting tap listener, so a caller that wants both must show the layer
    // first and call onNextTapWhileBusy afterwards. Hiding removes nothing.
    if (visible) layer.removeAllChildren();
    layer.setVisible(visible);
}

void onNextTapWhileBusy(std::function<void()> callback) {
    Node& listener = sysTouchSwallowLayer().add(winSize());
    listener.setName(std::string(kTapListener));
    const auto tapped = [&listener, callback = std::move(callback)](const Touch&) {
        listener.removeFromParent();
        callback();
    };
    // The lowest possible priority number sees the tap before everything else, and not swallowing
    // it lets the tap go on to whatever lies beneath.
    listener.setTouchHandler({.priority = std::numeric_limits<int>::min(), .swallow = false, .ended = tapped});
}

bool awaitsTapWhileBusy() {
    Node& layer = sysTouchSwallowLayer();
    // Visibility is checked too, because a listener stays on the hidden layer until the next
    // showing clears it.
    return layer.isVisible() && findLayoutPart(layer, kTapListener) != nullptr;
}

void TryAgainPopup(std::function<void()> retry) {
    Node& layer = sysTouchSwallowLayer();
    layer.removeAllChildren();
    // One step ahead of the guide's priority, so that a running guide cannot keep the player from
    // the button. The click clears the layer but leaves it visible, so touches stay blocked while
    // the retry runs.
    layer.addChild(makeNotice(Util::getLan("EERSTR_NET_DCNCT_NTC"), Util::getLan("NET_RETRY_TITLE"),
                              Util::getLan("NET_RETRY"), kRetryLook, GUIDE_PRIORITY - 1,
                              [&layer, retry = std::move(retry)] {
                                  layer.removeAllChildren();
                                  retry();
                              }));
}

void showRotatingMum() { sysLoadingLayerEnter(); }

void sysNetConnectFaildedEnter(const std::string& text, int code) {
    Handle<>& notice = use<LastingLayers>().notice;
    if (!notice) {
        // Built once with the first call's code; later calls reuse this action and change only the
        // text. It hides the notice instead of removing it, so that the handle stays usable.
        const auto dismiss = [&notice, code] {
            notice->setVisible(false);
            if (code == static_cast<int>(ErrorCode::sessionEnded)) use<Director>().end();
        };
        const Ref<Node> made = makeNotice(text, Util::getLan("BUTTON_OK_TITLE"), Util::getLan("BUTTON_OK"),
                                          kFailureLook, NETWORK_PRIORITY, dismiss);
        notice = use<Director>().scene().addChild(made, SYS_LOADING_LAYER_TAG, SYS_LOADING_LAYER_TAG);
        // The back key clicks the button itself, so both ways of closing run the same action.
        use<Director>().addKeypadHandler(
            *notice,
            [&notice] {
                layoutPart<Button>(*notice, "mNetButton").click();
                return true;
            },
            BackKeyLevel::shield, *notice);
    }
    layoutPart<Label>(*notice, "mNetMessage").setText(text);
    notice->setVisible(true);
}

void sysTouchLayerVisible(bool visible) {
    Handle<>& veil = use<LastingLayers>().veil;
    // Untagged, since the guide's layer has the tag of this z-order.
    if (!veil)
        veil = use<Director>().scene().addChild(makeSwallowLayer(NETWORK_PRIORITY, kVeilColor), LOADING_LAYER_TAG);
    veil->setVisible(visible);
}

}  // namespace velmora
