/*
 * Makes text fields from a parameter set, either loose or laid over an existing node.
 */
#include "core/edit_box.h"

namespace velmora {

Ref<TextField> createEditBox(const EditBoxParam& param) {
    auto field = makeNode<TextField>(param.tex, param.size);
    field->setFontSize(param.fontSize);
    field->setTextColor(param.fontColor);
    field->setPlaceholder(param.desc);
    field->setPlaceholderColor(param.holderColor.value_or(param.fontColor));
    field->setMaxLength(param.maxLen);
    field->setTouchPriority(param.touchPrior);
    field->onEvent(param.beginEditHandler);
    return field;
}

TextField& createEditBoxWithTarget(Node& target, EditBoxParam param) {
    param.size = target.size();
    // The target must already have a parent, since the field becomes its sibling. The size given
    // in param has been overwritten.
    TextField& field = target.parent()->addChild(createEditBox(param));
    field.setAnchor({0, 0});
    field.setPosition(target.boundingBox().origin());
    return field;
}

}  // namespace velmora
