#include "modules/activities/activity_view_base.h"

#include "modules/activities/activity_center_layer.h"

namespace velmora {

ActivityViewBase::ActivityViewBase(std::string ccbiPath)
    : DrevokUIBase(ccbiPath, {.ccbiPath = ccbiPath, .autoInit = false}) {}

void ActivityViewBase::init() {
    if (!uiIsInited()) _initTemplate();
}

int ActivityViewBase::getPriority() const { return _centre ? _centre->getPriority() : MIDLAYER_PRIORITY - 1; }

void ActivityViewBase::_loadCBIRes() {
    loadCBI(getParam().ccbiPath);
    const Ref<Node> view = getChild("rootLayer").detach();
    // It fills the content area from its lower left corner.
    view->setAnchor({0, 0});
    view->setPosition(0, 0);
    setView(view);
    show();
}

void ActivityViewBase::show() {
    if (_centre) _centre->showActivity(getView());
}

}  // namespace velmora
