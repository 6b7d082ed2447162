#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "drive/driver.h"
#include "host/scene/button.h"
#include "host/scene/label.h"

namespace velmora {

/// The veteran, in an edition that takes payments.
inline DriverOptions paying() { return {.settings = {{"edition", "SDK_TAVROMEN_ANDROID"}}}; }

/// The label below that node with exactly that text.
inline Label* labelWith(Node& node, std::string_view text) {
    if (auto* label = dynamic_cast<Label*>(&node); label && label->text() == text) return label;
    for (const Ref<Node>& child : node.children()) {
        if (Label* found = labelWith(*child, text)) return found;
    }
    return nullptr;
}

/// Buys the pack in the store and comes back to the home screen.
inline void recharge(Driver& game, std::string_view pack = "680 Diamonds") {
    game.tap("mChargeButton");
    game.untilText(pack, 3);
    Node* row = labelWith(game.node("mSMLSMScrollLayer"), pack);
    Button* buy = nullptr;
    for (; row && !buy; row = row->parent()) {
        for (const Ref<Node>& child : row->children()) {
            if (auto* button = dynamic_cast<Button*>(child.get()); button && button->isEnabled()) buy = button;
        }
    }
    ASSERT_TRUE(buy);
    game.tap(*buy);
    game.untilShown("mPayButton", 3);
    game.tap("mPayButton");
    game.untilText("You received", 4);
    game.settle();
    game.tap("alertButton1");
    game.settle();
    game.tap("mSMLDoneBtn");
    game.settle();
}

}  // namespace velmora
