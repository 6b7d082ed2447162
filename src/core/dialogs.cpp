/*
 * Builds popups and the contents that go into them. createPopupExt7 fills a content layer above a
 * swallow layer and then shows it, while the other three popup functions share TwoButtonDialog and
 * differ only in the Call that they hand to its apply. The remaining public functions build
 * content nodes that are already arranged and anchored at their centre, ready to be measured and
 * placed by createPopupExt7.
 */
#include "core/dialogs.h"

#include <algorithm>

#include "core/colors.h"
#include "core/node_util.h"
#include "core/popup_board.h"
#include "core/single_popup.h"
#include "host/scene/stack.h"

namespace velmora {
namespace {

using namespace PopupBoard;

constexpr float kContentFontSize = 32;
/// The standard popup's title, button captions and the room for its content.
constexpr float kExt7TitleY = 460;
constexpr float kExt7ButtonFontSize = 26;
constexpr Point kExt7BodyCentre{480, 350};
constexpr Size kExt7BodySize{520, 160};

// build makes the lasting parts and apply rewrites them from _call. The button actions read _call
// when they are tapped, not when they are built, so a call that takes the dialog over also changes
// what its buttons do.
class TwoButtonDialog : public SinglePopup<TwoButtonDialog> {
public:
    struct Call {
        std::string title;
        std::string text;
        std::function<void()> done;
        std::function<void()> after;
        std::optional<Amount> diamonds;
        bool asksToExit = false;
    };

    void build() {
        _title = addTitle(addBoard(*this));
        _text = addText(*this);
        _text->setZOrder(10);
        _back = addBackButton(*this, -BTN_OFFSET, [this] { close({_call.after}); });
        _done = addDoneButton(*this, BTN_OFFSET, [this] { close({_call.done, _call.after}); });
    }

    void apply(Call call) {
        // The new call must be in place before anything below reads _call. The old one is kept
        // until the end, because its `after` may still have to run.
        const Call earlier = std::exchange(_call, std::move(call));
        setTitle(*_title, _call.title);
        _text->setText(_call.text);
        _back->setVisible(static_cast<bool>(_call.done));
        // Alone, it only closes the notice.
        _done->setTakesBackKey(!_call.done);
        // Visibility, back key and position all hang on the same test of `done`: without it Back
        // is hidden and this button moves from BTN_OFFSET to the centre.
        _done->setX(kCentre.x + (_call.done ? BTN_OFFSET : 0));
        showCost();
        // Only an exit question that replaces an ordinary call runs the earlier `after`; one that
        // replaces another exit question drops it. This comes last, when the dialog already shows
        // the new call.
        if (_call.asksToExit && !earlier.asksToExit && earlier.after) earlier.after();
    }

private:
    void showCost() {
        // With a cost below it, the text keeps its centre and shrinks before it reaches the cost.
        constexpr float kCostY = 250;
        constexpr float kCostRoom = 20;
        // The box reaches equally far above and below its centre, so its height is twice the
        // distance from the centre down to kCostRoom above the cost. Were the centre at 350, that
        // would be 2 * (350 - 250 - 20) = 160.
        const float height = _call.diamonds ? 2 * (kBodyCentre.y - kCostY - kCostRoom) : kBodySize.height;
        _text->setSize({kBodySize.width, height});
        _text->setPosition(kBodyCentre);
        // The previous call's cost goes first, so repeated calls do not pile up icons and a call
        // without diamonds shows none.
        for (Handle<>* part : {&_diamond, &_cost}) {
            if (*part) (*part)->removeFromParent();
        }
        if (!_call.diamonds) return;
        _diamond = add<Sprite>("diamond.png");
        _diamond->setName("costIcon");
        _diamond->setPosition(kCentre.x + BTN_OFFSET - 30, kCostY);
        Label& cost = addChild(makeLabel(std::to_string(*_call.diamonds), 26, COLOR_WHITE), 35);
        cost.setName("costAmount");
        cost.setPosition(kCentre.x + BTN_OFFSET + 25, kCostY);
        _cost = cost;
    }

    Call _call;
    Handle<Label> _title;
    Handle<Label> _text;
    Handle<Button> _back;
    Handle<Button> _done;
    Handle<> _diamond;
    Handle<> _cost;
};

void addStandardButtons(Node& layer, std::function<void()> first, std::function<void()> second,
                        const PopupExt7Param& param) {
    // Filled in before the branch, since this action goes to Done when that button is alone and to
    // Back when there is a second action.
    if (!first) first = [&layer] { closePopup(layer); };
    const int priority = param.priority.value_or(layer.touchPriority());
    if (!second) {
        Button& alone = addDoneButton(layer, 0, std::move(first));
        alone.setTouchPriority(priority);
        alone.setTakesBackKey(true);
        alone.titleLabel().setFontSize(kExt7ButtonFontSize);
        return;
    }

    // The action runs after this function has returned, so it owns `second` and a copy of
    // okCallback instead of referring to param.
    const auto done = [second = std::move(second), ok = param.okCallback] {
        second();
        if (ok) ok();
    };
    for (Button* button :
         {&addBackButton(layer, -BTN_OFFSET, std::move(first)), &addDoneButton(layer, BTN_OFFSET, done)}) {
        button->setTouchPriority(priority);
        button->titleLabel().setFontSize(kExt7ButtonFontSize);
    }
}

// Scales the content down, never up, and centres it in the body. A box of 1040 x 200 gives min(1,
// 520/1040, 160/200) = 0.5 and ends as 520 x 100. An empty box is only moved, as its sides would
// be divisors.
void fitIntoBody(Node& node) {
    const Rect box = node.boundingBox();
    if (!box.empty()) {
        node.setScale(node.scale() *
                      std::min({1.0f, kExt7BodySize.width / box.width, kExt7BodySize.height / box.height}));
    }
    // The box is read again because the scaling has changed it. Moving by the difference between
    // the two centres works whatever the node's anchor is.
    node.setPosition(node.position() + kExt7BodyCentre - node.boundingBox().centre());
}

// Arranged at once, because createPopupExt7 measures the content as soon as it gets it.
Ref<Node> arranged(const Ref<Stack>& stack) {
    stack->setAnchor(kCentreAnchor);
    stack->arrangeNow();
    return stack;
}

}  // namespace

Node& createPopupExt7(const std::optional<std::string>& title, const Ref<Node>& content,
                      std::function<void()> callBack1, std::function<void()> callBack2, const PopupExt7Param& param) {
    constexpr float kMargin = 30;
    Node& swallow = AddCommonPopupSwallowLayer();
    Node& layer = AddCommonPopupContentLayer();
    if (title) {
        addTitle(addBoard(layer), *title, kExt7TitleY);
        fitIntoBody(layer.addChild(content));
        addStandardButtons(layer, std::move(callBack1), std::move(callBack2), param);
    } else {
        // Here the board adapts to the content, while with a title the content is fitted to the
        // board. It is never smaller than kSize, and content 900 wide asks for 900 + 2 * 30 = 960.
        Sprite& board = addBoard(layer, {std::max(kSize.width, content->size().width + 2 * kMargin),
                                         std::max(kSize.height, content->size().height + 2 * kMargin)});
        LayoutUtil::layerCenter(layer.addChild(content), board);
        onTapBeside(swallow, board, [&layer] { closePopup(layer); });
    }
    PopubShow(layer);
    return layer;
}

void createPopup(const std::string& title, const std::string& text, std::function<void()> done,
                 std::function<void()> after, bool withoutPopupShow) {
    TwoButtonDialog::show(!withoutPopupShow).apply({title, text, std::move(done), std::move(after)});
}

void createPopupWithDiamon(const std::string& title, const std::string& text, Amount diamonds,
                           std::function<void()> done, std::function<void()> after, bool withoutPopupShow) {
    TwoButtonDialog::show(!withoutPopupShow).apply({title, text, std::move(done), std::move(after), diamonds});
}

void createExitPopup(const std::string& title, const std::string& text, std::function<void()> done,
                     std::function<void()> after) {
    TwoButtonDialog::show(false).apply({title, text, std::move(done), std::move(after), {}, true});
}

Ref<Node> CreateMultiLabelLayer(const std::vector<TextValue>& lines) {
    std::vector<Ref<Node>> labels;
    for (const TextValue& line : lines) {
        // Wrapping at the body's width spares long lines from being shrunk sideways by
        // fitIntoBody, though many lines can still make it shrink the whole column.
        const auto label =
            makeNode<Label>(line.text, TextStyle{.size = kContentFontSize, .wrapWidth = kExt7BodySize.width});
        labels.push_back(label);
    }
    return CreateMultiLayer(labels);
}

Ref<Node> CreateMultiLayer(const std::vector<Ref<Node>>& nodes) {
    auto column = makeNode<Stack>(Stack::kColumn, Point{0, 10});
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) column->addChild(*node);
    return arranged(column);
}

Ref<Node> CreateMultiLabelOneLine(const std::vector<TextSegment>& segments) {
    auto row = makeNode<Stack>(Stack::kRow);
    for (const TextSegment& segment : segments) row->add<Label>(segment.str, kContentFontSize).setColor(segment.color);
    return arranged(row);
}

}  // namespace velmora
