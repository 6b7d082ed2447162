/*
 * Builds three kinds of popup: the big board, the gift board and the choice of difficulty. The big
 * board is made of three separate nodes on the UI layer, a swallow layer, a content layer and a
 * banner, whose handles lie in one shared `BigPopup`; its content handle also tells whether a
 * board is open. Closing empties that record first and then lets the nodes leave. The other two
 * use the common popup layers, where a tap beside their touch areas closes them.
 */
#include "components/boards.h"

#include <fmt/core.h>

#include "base/scope.h"
#include "core/layers.h"
#include "core/node_effects.h"
#include "core/node_util.h"
#include "core/popup_board.h"
#include "core/popup_stack.h"
#include "core/util.h"
#include "host/director.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"

namespace velmora {
namespace {

using namespace PopupBoard;

constexpr Size kBigBoardSize{800, 480};
constexpr Point kBigContentCentre{480, 322};
constexpr Point kBigCloseCentre{845, 515};
/// The banner's lower fifth tucks behind the board's top edge; its title sits in the upper part.
constexpr Size kBannerSize{510, 90};
constexpr Point kBannerAnchor{0.5f, 0.2f};
constexpr Point kBannerTitle{255, 60};
constexpr float kBannerSeconds = 0.3f;

struct BigPopup {
    Handle<> CommonBigPopupSwallow;
    Handle<> CommonBigPopupContent;
    Handle<> CommonBigPopupTop;
};

// Where the banner rests, in the UI layer's coordinates. It is no child of the board, so the half
// height of 240 has to be scaled by hand.
Point bannerRest() { return winSize().centre() + Point{0, kBigBoardSize.height / 2 * COMMON_SCALE}; }

Node& addBanner(const std::string& title) {
    Sprite& banner = uiLayer().add<Sprite>("set_title.png", kBannerSize);
    banner.setName("bigBoardBanner");
    banner.setAnchor(kBannerAnchor);
    banner.setScale(COMMON_SCALE);
    Label& label = banner.addChild(makeThemed<Label>("label", "title"));
    label.setName("bigBoardTitle");
    label.setFontSize(31);
    label.setColor(COLOR_BUTTON_NORMAL);
    label.setMaxWidth(kBannerSize.width - 90);
    label.setText(title);
    label.setPosition(kBannerTitle);
    // It starts one scaled banner height above its rest and slides down from there.
    banner.setPosition(bannerRest() + Point{0, banner.size().height * COMMON_SCALE});
    banner.run(act::moveTo(kBannerSeconds, bannerRest()));
    return banner;
}

Ref<Button> makeDifficultyButton(int difficulty, int level) {
    auto button = makeNode<Button>("activity_button_bagback.png");
    button->setName(fmt::format("difficulty{}", difficulty));
    button->setTag(difficulty);
    button->setSize({337, 120});
    const auto addCaptioned = [&](std::string_view kind, float x, float margin, const Ref<Label>& caption) {
        Sprite& image = button->add<Sprite>(fmt::format("activity_lievel0{}_{}.png", difficulty, kind));
        // The two pictures differ in their middle by a point, hence 59 and 60.
        image.setPosition(x, kind == "light" ? 59 : 60);
        caption->setMaxWidth(image.size().width - margin);
        image.addChild(caption).centreInParent();
    };
    // The disc's brass rim takes more of its width than the plate's edge.
    addCaptioned("light", 60, 28,
                 makeLabel(Util::getLan(fmt::format("Desc_HardLevel{}", difficulty)), 27, COLOR_BUTTON_NORMAL));
    addCaptioned("button", 220, 16,
                 makeLabel(fmt::format("{}LV:{}", Util::getLan("Desc_AdviceLevel"), level), 23, COLOR_YELLOW));
    return button;
}

}  // namespace

std::function<void()> CreateBigPopup(const std::string& title, const Ref<Node>& content,
                                     std::function<void()> closeCallback) {
    auto& open = use<BigPopup>();
    // The caller gets an empty function here and must test it before calling.
    if (open.CommonBigPopupContent) return {};
    const auto close = [closeCallback = std::move(closeCallback)] {
        // The callback runs while the board still counts as open, so a big board requested from
        // inside it is refused.
        if (closeCallback) closeCallback();
        onCommonBigPopupChachaClicked();
    };

    open.CommonBigPopupSwallow = uiLayer().addChild(makeSwallowLayer(MIDLAYER_PRIORITY));
    Node& layer = uiLayer().addChild(makeContentLayer(MIDLAYER_PRIORITY - 2));
    open.CommonBigPopupContent = layer;
    Sprite& board = addBoard(layer, kBigBoardSize, "choose_informationboard.png");
    board.setName("bigBoard");
    board.setTag(1);
    // Content anchored at its centre stands exactly there; any other is centred on that point all the same.
    Node& placed = layer.addChild(content);
    // Shifts the content by the distance from its box's centre to the wanted one. A 720 by 400
    // node anchored at its corner and standing at 0, 0 has its centre at 360, 200 and so moves to
    // 120, 122.
    placed.setPosition(placed.position() + kBigContentCentre - placed.boundingBox().centre());
    Button& closeButton = addCloseButton(layer, board, close);
    closeButton.setPosition(kBigCloseCentre);
    closeButton.setTouchPriority(MIDLAYER_PRIORITY - 3);
    // It stands outside the popup stack, so it answers the back key itself, as its close button would.
    use<Director>().addKeypadHandler(
        layer,
        [&layer, &closeButton] {
            // The layer outlives the close while it pops out, and its key handler with it. The
            // check keeps a second press from clicking again and running the callback twice.
            if (use<BigPopup>().CommonBigPopupContent.get() == &layer) closeButton.click();
            return true;
        },
        BackKeyLevel::popup, layer);
    open.CommonBigPopupTop = addBanner(title);
    PopubShow(layer);
    return close;
}

void onCommonBigPopupChachaClicked() {
    // Emptying the record first makes a second call do nothing and lets a new board open while the
    // old one is still leaving.
    const BigPopup open = std::exchange(use<BigPopup>(), {});
    if (Node* banner = open.CommonBigPopupTop.get()) {
        // The board may close while the banner is still sliding in. That move is stopped and the
        // banner put at its rest, so that the way out always starts from the same place.
        banner->stopAllActions();
        banner->setPosition(bannerRest());
        banner->run(
            act::sequence({act::moveBy(kBannerSeconds, {0, banner->size().height * COMMON_SCALE}), act::removeSelf()}));
    }
    if (open.CommonBigPopupSwallow) open.CommonBigPopupSwallow->removeFromParent();
    if (open.CommonBigPopupContent) popOutAndRemove(*open.CommonBigPopupContent);
}

void CreateCommonGiftPopup(const std::string& title, const Ref<Node>& content) {
    AddCommonFreePopupSwallowLayer();
    Node& layer = AddCommonPopupContentLayer();
    // A tap on the board, or just above it on the title, is not a tap beside it.
    Node& area = layer.add(Size{670, 580});
    area.setName("giftArea");
    area.setAnchor(kCentreAnchor);
    area.setPosition(kCentre.x, 310);
    area.swallowTouches(layer.touchPriority());
    Sprite& board = addBoard(layer, kGiftPopupSize, "gift_bigback.png");
    board.setY(310);
    board.addChild(content);
    layer.add<Sprite>("gift_title_back.png").setPosition(kCentre.x, 555);
    Sprite& back = layer.add<Sprite>("gift_title.png");
    back.setPosition(kCentre.x, 580);
    Label& label = layer.addChild(makeLabel(title, 35, COLOR_BUTTON_NORMAL));
    label.setMaxWidth(back.size().width - 60);
    label.setPosition(kCentre.x, 590);
    PopubShow(layer);
}

// `levelTable` holds the level for difficulty 1 first. `callBack` must not be empty, since a click
// calls it unchecked.
void CreateMultiHardLevelPopup(const std::vector<int>& levelTable, const std::function<void(int)>& callBack) {
    AddCommonFreePopupSwallowLayer();
    Node& layer = AddCommonPopupContentLayer();
    layer.setVisible(true);

    // Each button lies on a touch area of its own, a little right of the area's middle, so that a tap beside the
    // buttons but on an area does not close the popup.
    constexpr Size kAreaSize{340, 120};
    constexpr Point kButtonOnArea{217.5f, 63.5f};
    const int count = static_cast<int>(levelTable.size());
    std::vector<Node*> areas;
    for (int difficulty = 1; difficulty <= count; ++difficulty) {
        Node& area = layer.add(kAreaSize);
        area.setName(fmt::format("difficultyArea{}", difficulty));
        area.setTag(difficulty);
        area.setAnchor(kCentreAnchor);
        // Counts steps from the middle of the row: four buttons get -1.5, -0.5, 0.5 and 1.5, three
        // get -1, 0 and 1. Each step goes 40 right and 150 down, so the first of four stands 60
        // left of the centre and 225 above it, and areas 120 high keep 30 between them.
        const float fromMiddle = static_cast<float>(2 * difficulty - 1 - count) / 2;
        area.setPosition(kCentre + Point{40, -150} * fromMiddle);
        area.swallowTouches(layer.touchPriority());
        Button& button = area.addChild(makeDifficultyButton(difficulty, levelTable[difficulty - 1]));
        button.setTouchPriority(layer.touchPriority() - 1);
        button.setPosition(kButtonOnArea);
        // The callback is copied into each button, as the reference may not outlive this call.
        button.onClick([callBack, difficulty] { callBack(difficulty); });
        areas.push_back(&area);
    }
    // The areas make their own entrance, in place of the `PopubShow` that the other popups end
    // with.
    ButtonInActionNew(areas, {.elastic = true});
}

}  // namespace velmora
