#pragma once

// Table checks of what a screen shows, read off the scene as the driver sees it: one row for each figure that a
// layout gives (a place, a size, a font size, an anchor, a scale), held to one point.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "drive/driver.h"
#include "drive/sight.h"
#include "host/scene/label.h"

namespace velmora {

/// The first shown label that reads `text`, or none.
inline Label* shownLabelReading(std::string_view text) {
    for (Node* node : sight::shownNodes()) {
        auto* label = dynamic_cast<Label*>(node);
        if (label && label->text() == text) return label;
    }
    return nullptr;
}

/// What a node shows, as its parent places it: its anchor's point, its size, its anchor, its scale and, for a label,
/// its font size; and, when a row gives it, its z order among its siblings. A zero size or font size is not checked.
struct Figure {
    const char* node;
    float x, y, width, height, fontSize;
    Point anchor;
    float scale;
    std::optional<int> zOrder{};
};

constexpr Point kMiddle{0.5F, 0.5F};
constexpr Point kLowerLeft{0, 0};

/// A node by its outlet, or else the shown label that reads the row's name. Its place is then that of its centre on
/// the window, which is of the design size.
inline void expectFigures(Driver& game, const std::vector<Figure>& rows) {
    constexpr float kTolerance = 1;
    for (const Figure& row : rows) {
        SCOPED_TRACE(row.node);
        Label* shown = game.find(row.node) ? nullptr : shownLabelReading(row.node);
        Node& node = shown ? *shown : game.node(row.node);
        const Point place = shown ? node.worldBox().centre() : node.position();
        EXPECT_NEAR(place.x, row.x, kTolerance);
        EXPECT_NEAR(place.y, row.y, kTolerance);
        if (row.width > 0) {
            EXPECT_NEAR(node.size().width, row.width, kTolerance);
            EXPECT_NEAR(node.size().height, row.height, kTolerance);
        }
        if (row.fontSize > 0) {
            EXPECT_EQ(node.as<Label>().style().size, row.fontSize);
        }
        EXPECT_NEAR(node.anchor().x, row.anchor.x, 0.01);
        EXPECT_NEAR(node.anchor().y, row.anchor.y, 0.01);
        EXPECT_FLOAT_EQ(node.scale(), row.scale);
        if (row.zOrder) {
            EXPECT_EQ(node.zOrder(), *row.zOrder);
        }
    }
}

/// A VIP's portrait frame is moved and enlarged as its list gives, and still rings the portrait it stands by.
inline void expectFrameRings(const Node& frame, int portraitTag, Point offset, float scale) {
    const Node& effect = *frame.parent();
    EXPECT_NEAR(effect.position().x, offset.x, 0.01);
    EXPECT_NEAR(effect.position().y, offset.y, 0.01);
    EXPECT_FLOAT_EQ(effect.scale(), scale);
    const Node& portrait = *effect.parent()->parent()->childByTag(portraitTag);
    const Point centre = frame.worldBox().centre();
    EXPECT_NEAR(centre.x, portrait.worldBox().centre().x, 1);
    EXPECT_NEAR(centre.y, portrait.worldBox().centre().y, 1);
    // The frame turns, so its size is read unturned.
    EXPECT_NEAR(frame.size().width * frame.scale() * scale, portrait.size().width * portrait.scale() * 1.24F, 1);
}

}  // namespace velmora
