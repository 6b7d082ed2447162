#include <fmt/format.h>

#include <algorithm>

#include "host/offscreen.h"
#include "host/stage.h"

namespace velmora {
namespace {

std::string clockText(int seconds) {
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// A countdown that ticks for as long as its screen shows holds the pictures of its last texts only.
TEST_F(StageTest, ACountdownHoldsThePicturesOfItsLastTextsOnly) {
    constexpr int kTicks = 1000;
    Offscreen screen(kDesignSize, use<Fonts>());
    Label& countdown = scene().add<Label>(clockText(kTicks), 24);
    countdown.setPosition(kDesignSize.centre());
    screen.draw();
    const std::size_t one = screen.canvas().textureBytes();
    ASSERT_GT(one, 0u);
    std::size_t most = one;
    for (int left = kTicks - 1; left >= 0; --left) {
        countdown.setText(clockText(left));
        screen.draw();
        most = std::max(most, screen.canvas().textureBytes());
    }
    EXPECT_EQ(screen.canvas().rasterisations(), kTicks + 1u);
    EXPECT_LE(most, 3 * one);
}

/// Two countdowns to the same end show the same text: the one that ticks first lets go of a picture that the other
/// still draws, which is kept, and neither draws anything twice.
TEST_F(StageTest, APictureThatAnotherLabelStillShowsIsKept) {
    Offscreen screen(kDesignSize, use<Fonts>());
    Label& first = scene().add<Label>(clockText(60), 24);
    Label& second = scene().add<Label>(clockText(60), 24);
    first.setPosition({480, 200});
    second.setPosition({480, 400});
    screen.draw();
    ASSERT_EQ(screen.canvas().rasterisations(), 1u);
    for (int left = 59; left >= 50; --left) {
        first.setText(clockText(left));
        screen.draw();
        screen.draw();
        second.setText(clockText(left));
        screen.draw();
    }
    EXPECT_EQ(screen.canvas().rasterisations(), 11u);
}

/// A page's title shows the first page's title on each opening, and the others' as the player turns to them: on the
/// next opening, a new title finds the first one's picture kept, while those of the others have gone as a countdown's.
TEST_F(StageTest, ALabelKeepsThePictureOfTheTextThatItShowedFirst) {
    Offscreen screen(kDesignSize, use<Fonts>());
    for (int opening = 0; opening < 2; ++opening) {
        Label& title = scene().add<Label>("Strengthen", 28);
        title.setPosition(kDesignSize.centre());
        screen.draw();
        for (const char* page : {"Transfer", "Refine", "Strengthen"}) {
            title.setText(page);
            screen.draw();
        }
        title.removeFromParent();
        screen.draw();
    }
    EXPECT_EQ(screen.canvas().rasterisations(), 3u + 2u);
}

/// A countdown shown briefly holds the picture of the second that it shows alone, made once however many frames draw
/// it, and leaves none once its screen has gone: not the first second's, nor the last's. A title beside it is kept.
TEST_F(StageTest, ATextShownBrieflyLeavesNoPictureOnceItHasGone) {
    Offscreen screen(kDesignSize, use<Fonts>());
    Label& title = scene().add<Label>("Activities", 28);
    title.setPosition({480, 500});
    screen.draw();
    const std::size_t titleOnly = screen.canvas().textureBytes();
    ASSERT_GT(titleOnly, 0u);
    constexpr int kOpenings = 3;
    constexpr int kSeconds = 4;
    for (int opening = 0; opening < kOpenings; ++opening) {
        Node& panel = scene().add(Size{400, 100});
        Label& countdown = panel.add<Label>("", 24);
        countdown.setShownBriefly();
        countdown.setPosition(kDesignSize.centre());
        for (int second = 0; second < kSeconds; ++second) {
            countdown.setText(clockText(1000 - opening * 10 - second));
            // Enough frames for the still panel to lay its last frame's steps again, were it let.
            for (int frame = 0; frame < 4; ++frame) screen.draw();
        }
        panel.removeFromParent();
        screen.draw();  // Lets go of what the frame before drew but this one did not, as the next frame begins.
        screen.draw();
        EXPECT_EQ(screen.canvas().textureBytes(), titleOnly) << opening;
    }
    EXPECT_EQ(screen.canvas().rasterisations(), 1u + kOpenings * kSeconds);
}

/// A counter's numbers, shown briefly, are shaped but not kept among the texts shaped lately, which they would push
/// out; a plain label's texts are kept, as they come back.
TEST_F(StageTest, TheTextsOfALabelShownBrieflyAreNotKeptShaped) {
    constexpr int kTexts = 50;
    const TextStyle style{.size = 24};
    enum class Made { plain, briefLater, briefFromTheFirst };
    for (const Made made : {Made::plain, Made::briefLater, Made::briefFromTheFirst}) {
        SCOPED_TRACE(static_cast<int>(made));
        Label& counter =
            scene().add<Label>("", Label::Setup{.style = style, .shownBriefly = made == Made::briefFromTheFirst});
        if (made == Made::briefLater) counter.setShownBriefly();
        const std::size_t before = use<Fonts>().shapesKept();
        for (int count = 1; count <= kTexts; ++count) {
            const std::string text = std::to_string(count * 7 + static_cast<int>(made) * 1000);
            counter.setText(text);
            EXPECT_EQ(counter.size(), use<Fonts>().shapeBriefly(text, style).size) << "shaped as any other";
        }
        EXPECT_EQ(use<Fonts>().shapesKept() - before, made == Made::plain ? kTexts : 0);
        counter.removeFromParent();
    }
}

/// How a layout sets a label's box, one setter at a time.
struct LabelBox {
    HAlign across = HAlign::centre;
    VAlign down = VAlign::centre;
    Size size{200, 60};
    bool wraps = false;
    float maxWidth = 0;

    void giveTo(Label& label) const {
        label.setAlignment(across, down);
        label.setSize(size);
        label.setWraps(wraps);
        label.setMaxWidth(maxWidth);
    }
};

/// Where a label's letters lie, and its size.
std::pair<Size, Rect> placeOf(const Label& label) { return {label.size(), label.textBox()}; }

/// A label whose box changes in one setting moves its letters, and lies as a label given that box from the start.
TEST_F(StageTest, ALabelGivenANewBoxLiesAsOneMadeWithIt) {
    const std::string shortText = "Forge";
    const std::string longText = "Strengthen, transfer and refine the pieces that the squad wears";
    const struct {
        const char* setting;
        const std::string& text;
        LabelBox from;
        LabelBox to;
    } cases[] = {
        {"across", shortText, {}, {.across = HAlign::left}},
        {"down", shortText, {}, {.down = VAlign::top}},
        {"width", shortText, {}, {.size = {300, 60}}},
        {"height", shortText, {}, {.size = {200, 80}}},
        {"wrapping", longText, {}, {.wraps = true}},
        {"widest width", longText, {.size = {}}, {.size = {}, .maxWidth = 150}},
    };
    for (const auto& [setting, text, from, to] : cases) {
        Label changed(text);
        from.giveTo(changed);
        const auto before = placeOf(changed);
        to.giveTo(changed);
        Label made;
        to.giveTo(made);
        made.setText(text);
        EXPECT_NE(placeOf(changed), before) << setting;
        EXPECT_EQ(placeOf(changed), placeOf(made)) << setting;
    }
}

/// A label given its whole box as it is made lies, and is styled, as one made with its style and then given each
/// setting by its setter, as a layout once made them.
TEST_F(StageTest, ALabelMadeWithItsWholeBoxLiesAsOneGivenItSettingBySetting) {
    const std::string longText = "Strengthen, transfer and refine the pieces that the squad wears";
    const struct {
        const char* setting;
        TextStyle style;
        LabelBox box;
    } cases[] = {
        {"the usual box", {}, {}},
        {"across and down", {.size = 28, .bold = true}, {.across = HAlign::right, .down = VAlign::bottom}},
        {"wrapping", {.size = 20}, {.size = {240, 0}, .wraps = true}},
        {"widest width", {.outline = 1.5f}, {.size = {}, .maxWidth = 150}},
        {"height", {.size = 30}, {.across = HAlign::left, .size = {0, 24}}},
    };
    for (const auto& [setting, style, box] : cases) {
        Label given("", style);
        box.giveTo(given);
        given.setText(longText);
        const Label made(longText, Label::Setup{.style = style,
                                                .across = box.across,
                                                .down = box.down,
                                                .box = box.size,
                                                .wraps = box.wraps,
                                                .maxWidth = box.maxWidth});
        EXPECT_EQ(placeOf(made), placeOf(given)) << setting;
        EXPECT_EQ(made.text(), given.text()) << setting;
        EXPECT_EQ(made.style().align, given.style().align) << setting;
        EXPECT_EQ(made.style().size, given.style().size) << setting;
        EXPECT_EQ(made.anchor(), given.anchor()) << setting;
    }
}

}  // namespace
}  // namespace velmora
