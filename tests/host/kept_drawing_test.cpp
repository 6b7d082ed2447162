/*
 * Draws a tree of nodes on a canvas that lays again what it kept from the last frame, and compares
 * the pixels with those of a tree built anew. One test applies a list of changes, each to a tree
 * that has held still and to a fresh one, and expects the same picture from both. The other counts
 * the steps laid again while one sprite moves beside a still panel. Both need a few frames drawn
 * without a change first, so that there is something kept to go wrong.
 */
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "host/offscreen.h"
#include "host/stage.h"

namespace velmora {
namespace {

/// Every pixel of the output as the last frame left it.
std::vector<std::uint32_t> pixelsOf(Offscreen& screen) {
    const SDL_Surface& surface = *screen.surface();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface.w) * surface.h);
    for (int y = 0; y < surface.h; ++y) {
        // Copied row by row, as a row of the surface may be longer in memory than its pixels: the
        // pitch is in bytes and may include padding.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * surface.w],
                    static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch,
                    static_cast<std::size_t>(surface.w) * sizeof(std::uint32_t));
    }
    return pixels;
}

/// A panel of a few kinds of node, two levels deep, over a backdrop of its own.
struct Panel {
    // These refer to nodes that the scene holds, so they serve only as long as the panel is in it.
    Node& root;
    Node& inner;
    Sprite& star;
    Label& label;
    ColorLayer& shade;
    ProgressBar& bar;
    Button& button;
};

// Builds the same tree on each call, which is what lets two panels be compared pixel by pixel.
Panel buildPanel(Node& scene) {
    Node& root = scene.add<Sprite>("panel.png", Size{520, 400});
    root.setPosition(kDesignSize.centre());
    Node& inner = root.add(Size{400, 300});
    inner.setPosition(60, 50);
    inner.add<Sprite>("row.png", Size{400, 80}).setPosition(200, 240);
    Sprite& star = inner.add<Sprite>("star.png", Size{56, 40});
    star.setPosition(40, 240);
    Label& label = inner.add<Label>("Seventy", TextStyle{.size = 24, .bold = true, .outline = 2});
    label.setPosition(200, 240);
    ColorLayer& shade = inner.add<ColorLayer>(Color{200, 40, 40, 255}, Size{120, 60});
    shade.setPosition(300, 190);
    ProgressBar& bar = inner.add<ProgressBar>("row.png");
    bar.setSize({200, 40});
    bar.setPosition(260, 150);
    bar.setPercentage(40);
    Button& button = inner.add<Button>();
    button.setFrame("row.png");
    button.setTitle("Go");
    button.setPosition(200, 40);
    return {root, inner, star, label, shade, bar, button};
}

// The function is called once for a panel already drawn and once for a new one, so it must depend
// on nothing but the panel it is given.
struct Change {
    const char* what;
    std::function<void(Panel&)> make;
};

/// A still tree lays what it laid on the last frame, so a change anywhere in it, at its top or at a leaf, must show on
/// the next frames just as the same tree built afresh in its changed state shows.
TEST_F(StageTest, AChangeAnywhereInAStillTreeShowsAsTheTreeBuiltChangedShows) {
    const Change changes[] = {
        {"the panel moves",
         [](Panel& panel) {
             // Relative to where the panel stands, which is the centre for both panels, so both
             // end up in the same place.
             panel.root.setPosition(panel.root.position() + Point{37, -21});
         }},
        {"an inner layer moves", [](Panel& panel) { panel.inner.setX(90); }},
        {"the panel scales", [](Panel& panel) { panel.root.setScale(0.8f); }},
        {"the panel turns", [](Panel& panel) { panel.root.setRotation(12); }},
        {"the panel fades", [](Panel& panel) { panel.root.setOpacity(128); }},
        {"an inner layer is tinted",
         [](Panel& panel) {
             panel.inner.setColor({255, 120, 120});
         }},
        {"an inner layer turns grey", [](Panel& panel) { panel.inner.setGrey(true); }},
        {"an inner layer clips",
         [](Panel& panel) {
             // Made smaller than what it holds, so that clipping has something to cut: the row at
             // a height of 240 is centred above the new top of 200.
             panel.inner.setSize({300, 200});
             panel.inner.setClips(true);
         }},
        {"an anchor moves",
         [](Panel& panel) {
             panel.inner.setAnchor({0.5f, 0.5f});
         }},
        {"a part hides", [](Panel& panel) { panel.star.setVisible(false); }},
        {"a part shows another frame", [](Panel& panel) { panel.star.setFrame("Equip_quality3.png"); }},
        {"a part flips", [](Panel& panel) { panel.star.setFlipY(true); }},
        {"a part fits otherwise", [](Panel& panel) { panel.star.setFit(Fit::stretch); }},
        {"a text changes", [](Panel& panel) { panel.label.setText("Eighty-one"); }},
        {"a text's colour changes",
         [](Panel& panel) {
             panel.label.setColor({90, 200, 255});
         }},
        {"a fill's colour changes",
         [](Panel& panel) {
             panel.shade.setColor({40, 200, 40});
         }},
        {"a bar fills", [](Panel& panel) { panel.bar.setPercentage(85); }},
        {"a button is disabled",
         [](Panel& panel) {
             // The disabled state is given a frame of its own first, so that disabling the button
             // shows another picture.
             panel.button.setFrame("row_selected.png", ButtonState::disabled);
             panel.button.setEnabled(false);
         }},
        {"a part goes to the back", [](Panel& panel) { panel.shade.setZOrder(-1); }},
        {"a part is added", [](Panel& panel) { panel.inner.add<Sprite>("star.png").setPosition(330, 60); }},
        {"a part is removed", [](Panel& panel) { panel.star.removeFromParent(); }},
        {"a part moves to another parent", [](Panel& panel) { panel.root.addChild(panel.star.detach()); }},
    };
    for (const Change& change : changes) {
        // A new canvas for each change, so that nothing kept for the change before can take part.
        Offscreen screen(kDesignSize, use<Fonts>());
        Panel panel = buildPanel(scene());
        for (int frame = 0; frame < 3; ++frame) screen.draw();
        // Without steps laid again there would be nothing stale to find, and the comparison below
        // would prove nothing.
        ASSERT_GT(screen.canvas().stepsLaidAgain(), 0u) << change.what;
        const std::vector<std::uint32_t> before = pixelsOf(screen);
        change.make(panel);
        screen.draw();
        // The second frame may lay again what the first one kept of the changed tree, so that is
        // checked as well.
        screen.draw();
        const std::vector<std::uint32_t> changed = pixelsOf(screen);
        // A change that could not be seen would make the comparison with the fresh tree pass for
        // nothing.
        EXPECT_FALSE(changed == before) << change.what;
        panel.root.removeFromParent();

        // On a canvas of its own, which has kept nothing.
        Panel fresh = buildPanel(scene());
        // Changed before its first frame, so this canvas never sees the tree in its former state.
        change.make(fresh);
        Offscreen afresh(kDesignSize, use<Fonts>());
        afresh.draw();
        afresh.draw();
        EXPECT_TRUE(pixelsOf(afresh) == changed) << change.what;
        fresh.root.removeFromParent();
        frames(1);
    }
}

/// What moves is drawn afresh on every frame, and what holds still around it is laid again.
TEST_F(StageTest, OnlyWhatHoldsStillIsLaidAgain) {
    Offscreen screen(kDesignSize, use<Fonts>());
    Panel panel = buildPanel(scene());
    Sprite& walker = scene().add<Sprite>("star.png");
    walker.setPosition(100, 100);
    for (int frame = 0; frame < 3; ++frame) screen.draw();
    // The count is of the last frame alone, which is why it can fall again once the walker moves.
    const std::size_t still = screen.canvas().stepsLaidAgain();
    EXPECT_GT(still, 10u);

    // The frame after a still one draws afresh what that one laid whole.
    walker.run(act::moveBy(1, {300, 0}));
    // Time passes before each of the two draws, so the walker stands elsewhere in each, while the
    // panel does not change.
    frames(15);
    screen.draw();
    frames(15);
    screen.draw();
    EXPECT_GT(screen.canvas().stepsLaidAgain(), 0u);
    // Fewer than when all was still, as the walker is drawn afresh, yet more than none, as the
    // panel still holds.
    EXPECT_LT(screen.canvas().stepsLaidAgain(), still);
    const std::vector<std::uint32_t> walking = pixelsOf(screen);
    // The walker stays where it was, as no time passes from here on. The new panel has no steps
    // kept, so equal pixels show that those laid again for the old one were right.
    panel.root.removeFromParent();
    buildPanel(scene());
    screen.draw();
    screen.draw();
    EXPECT_TRUE(pixelsOf(screen) == walking);
}

}  // namespace
}  // namespace velmora
