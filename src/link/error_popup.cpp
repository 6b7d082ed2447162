#include "link/error_popup.h"

#include "core/dialogs.h"
#include "core/layers.h"
#include "core/popup_board.h"
#include "core/routes/guide.h"
#include "core/routes/session.h"
#include "link/request_layer.h"
#include "rules/error_codes.h"

namespace velmora {
namespace {

struct ErrorPopups {
    std::vector<Handle<>> shown;

    bool anyOpen() {
        std::erase_if(shown, [](const Handle<>& popup) { return !isPopupOpen(popup.get()); });
        return !shown.empty();
    }
};

/// The refusal stands in the popup as one label, larger than the popups' usual lines.
constexpr float kErrorFontSize = 32;

bool guideHoldsTouches() {
    return use<GuideRoutes>().getCurGuideIndexGL() < kGuideOver || !sceneLayer(LOADING_LAYER_TAG).children().empty();
}

}  // namespace

void showErrorPopup(int code) {
    const std::string key = "Error_" + std::to_string(code);
    const bool known = getLocalizationString(key);
    const std::string text = known ? Util::getLan(key) : Util::getLan("PDC_ERROR_CODE") + std::to_string(code);

    std::function<void()> onOk;
    if (known && code == static_cast<int>(ErrorCode::sessionEnded)) onOk = use<SessionRoutes>().SureExitGame;
    PopupExt7Param param;
    // The guide is served before the popup stack, and would leave the player no way to close this.
    if (guideHoldsTouches()) param.priority = GUIDE_PRIORITY - 1;
    const auto label =
        makeNode<Label>(text, TextStyle{.size = kErrorFontSize, .wrapWidth = PopupBoard::kBodySize.width});
    use<ErrorPopups>().shown.emplace_back(createPopupExt7("", CreateMultiLayer({label}), onOk, {}, param));
}

bool isErrorPopupOpen() { return use<ErrorPopups>().anyOpen(); }

void whenErrorPopupCloses(Owner owner, std::function<void()> action) {
    if (!owner.alive()) return;
    if (!isErrorPopupOpen()) return action();
    use<Director>().nextFrame(use<RequestLayer>(),
                              [owner, action = std::move(action)] { whenErrorPopupCloses(owner, action); });
}

}  // namespace velmora
