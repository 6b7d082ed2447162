#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/colors.h"
#include "host/scene/text_field.h"

namespace velmora {

struct EditBoxParam {
    Size size{361, 53};
    float fontSize = 18;
    Color fontColor = COLOR_WHITE;
    /// The placeholder, which is drawn in the text's colour unless it has its own.
    std::string desc;
    std::optional<Color> holderColor;
    std::size_t maxLen = 50;
    std::string tex = "friend_information_littleback.png";
    /// 0 takes the priority of the screen that the field is on.
    int touchPrior = 0;
    std::function<void(TextField::Event)> beginEditHandler;
};

/// The field is anchored at its centre and in no parent yet.
Ref<TextField> createEditBox(const EditBoxParam& param);
/// Lays a field over a placeholder node, whose size it takes.
TextField& createEditBoxWithTarget(Node& target, EditBoxParam param = {});

}  // namespace velmora
