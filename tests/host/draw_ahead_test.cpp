#include <chrono>
#include <functional>
#include <thread>

#include "host/offscreen.h"
#include "host/stage.h"

namespace velmora {
namespace {

/// Polls the canvas's thread until it has readied a picture, or the patience has run out.
bool readiedWithin(Offscreen& screen, std::size_t pictures, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    do {
        screen.draw();
        if (screen.canvas().rasterisations() >= pictures) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

/// A sprite just beyond the window, which a walk or a drag may bring in on the next frames, has its picture readied
/// on the canvas's own thread; one far beyond it has not.
TEST_F(StageTest, APictureAboutToComeIntoSightIsReadiedOffTheFrame) {
    Offscreen screen(kDesignSize, use<Fonts>());
    Sprite& walker = scene().add<Sprite>("star.png");
    walker.setPosition(-3 * kDesignSize.width, 100);
    EXPECT_FALSE(readiedWithin(screen, 1, std::chrono::milliseconds(100)));
    walker.setPosition(kDesignSize.width + walker.size().width, 100);
    EXPECT_TRUE(readiedWithin(screen, 1, std::chrono::seconds(10)));
}

/// A sprite that waits to show a flash readies its first picture, at the size of that frame and the sprite's scale,
/// so that the frame that shows it rasterises nothing.
TEST_F(StageTest, ASpriteThatShowsNothingYetReadiesWhatItForesees) {
    Offscreen screen(kDesignSize, use<Fonts>());
    Sprite& flash = scene().add<Sprite>();
    flash.setScale(3);
    flash.setPosition(kDesignSize.centre());
    flash.foresee({"star.png"});
    ASSERT_TRUE(readiedWithin(screen, 1, std::chrono::seconds(10)));
    flash.setFrame("star.png");
    screen.draw();
    EXPECT_EQ(screen.canvas().rasterisations(), 1u);
}

/// A sign that pops in zooms on its picture at rest, made beforehand, from the first frame of the zoom on, and is sharp
/// again at rest; a sprite that does not say that it zooms is rasterised at its new size at once.
TEST_F(StageTest, ASpriteThatZoomsStandsInWithItsPictureAtRest) {
    for (const bool zooms : {true, false}) {
        Offscreen screen(kDesignSize, use<Fonts>());
        Sprite& sign = scene().add<Sprite>("star.png");
        sign.setPosition(kDesignSize.centre());
        sign.setZooms(zooms);
        for (int rest = 0; rest < 40; ++rest) screen.draw();
        sign.setScale(1.2f);
        screen.draw();
        EXPECT_EQ(screen.canvas().rasterisations(), zooms ? 1u : 2u) << zooms;
        sign.setScale(1);
        screen.draw();
        EXPECT_EQ(screen.canvas().rasterisations(), zooms ? 1u : 2u) << zooms;
        sign.removeFromParent();
    }
}

/// A panel that pops in is laid from its picture at rest from the first frame of its zoom on: its pictures at a tenth
/// of their size would each be rasterised for that frame alone.
TEST_F(StageTest, APanelThatPopsInIsLaidFromItsPictureAtRestFromTheFirstFrame) {
    Offscreen screen(kDesignSize, use<Fonts>());
    Node& panel = scene().add(Size{300, 300});
    panel.setPosition(kDesignSize.centre());
    for (const float x : {80.f, 220.f}) panel.add<Sprite>("star.png", Size{x, x}).setPosition({x, 150});
    for (int rest = 0; rest < 40; ++rest) screen.draw();
    const std::size_t made = screen.canvas().rasterisations();
    constexpr int kPop = 1;
    panel.drawWholeWhile(kPop, {1, 1});
    panel.setScale(0.1f);
    panel.run(act::scaleTo(0.2f, 1), kPop);
    screen.draw();
    EXPECT_EQ(screen.canvas().rasterisations(), made);
}

/// A layer that a timeline is about to reveal, or a fade to bring in, readies the pictures of what it holds, turned as
/// they will show; one that nothing will reveal, does not.
TEST_F(StageTest, AHiddenLayerThatAnActionWillShowReadiesItsPictures) {
    const std::function<void(Node&)> hides[] = {
        [](Node& layer) { layer.setVisible(false); },
        [](Node& layer) { layer.setOpacity(0); },
    };
    for (const auto& hide : hides) {
        Offscreen screen(kDesignSize, use<Fonts>());
        Node& layer = scene().add<Node>();
        hide(layer);
        Sprite& star = layer.add<Sprite>("star.png");
        star.setPosition(kDesignSize.centre());
        star.setRotation(30);
        EXPECT_FALSE(readiedWithin(screen, 1, std::chrono::milliseconds(100)));
        layer.run(act::sequence({act::delay(60), act::show(), act::fadeIn(0)}));
        ASSERT_TRUE(readiedWithin(screen, 1, std::chrono::seconds(10)));
        layer.stopAllActions();
        layer.setVisible(true);
        layer.setOpacity(255);
        screen.draw();
        EXPECT_EQ(screen.canvas().rasterisations(), 1u);
        layer.removeFromParent();
    }
}

/// Its texts as well, grey ones grey, so that the frame that shows them lays letters made beforehand; a text that
/// nothing will reveal is not readied.
TEST_F(StageTest, AHiddenLayerThatAnActionWillShowReadiesItsTexts) {
    for (const bool grey : {false, true}) {
        Offscreen screen(kDesignSize, use<Fonts>());
        Node& layer = scene().add<Node>();
        layer.setVisible(false);
        layer.setGrey(grey);
        Label& title = layer.add<Label>("Forge equipment", 30);
        title.setPosition(kDesignSize.centre());
        EXPECT_FALSE(readiedWithin(screen, 1, std::chrono::milliseconds(100))) << grey;
        layer.run(act::sequence({act::delay(60), act::show()}));
        ASSERT_TRUE(readiedWithin(screen, 1, std::chrono::seconds(10))) << grey;
        layer.stopAllActions();
        layer.setVisible(true);
        screen.draw();
        EXPECT_EQ(screen.canvas().rasterisations(), 1u) << grey;
        layer.removeFromParent();
    }
}

}  // namespace
}  // namespace velmora
