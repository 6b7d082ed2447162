/*
 * Keeps one button of a group disabled as the selected one and runs the selection's callbacks
 * around that change. Clicks, the constructor and outside callers share selectIndex, so the same
 * checks apply to them.
 */
#include "core/tab_bar.h"

namespace velmora {

TabBar::TabBar(const std::vector<Button*>& buttons, TabBarParam param) : _param(std::move(param)) {
    for (Button* button : buttons) {
        _buttons.emplace_back(button);
        button->setEnabled(true);
        // The size is read after the button was added, so the first gets 1. The owner tells a
        // click that the bar is gone.
        button->onClick([this, bar = _alive.owner(), index = static_cast<int>(_buttons.size())] {
            if (bar.alive()) selectIndex(index);
        });
    }
    selectIndex(_param.selectIndex);
}

void TabBar::selectIndex(int index) {
    if (index < 1 || index > static_cast<int>(_buttons.size())) return;
    // Any callback may destroy the bar or select another tab.
    const TabBarParam param = _param;
    const Owner bar = _alive;
    // The order matters: _currentIndex may be read only while the bar is alive.
    const auto stillSelected = [&] { return bar.alive() && _currentIndex == index; };
    if ((param.limitCallback && !param.limitCallback(index)) || !bar.alive()) return;

    if (_currentIndex > 0) _buttons[_currentIndex - 1]->setEnabled(true);
    _currentIndex = index;
    Button& button = *_buttons[index - 1];
    button.setEnabled(false);

    if (!pageInited(index) && (!param.conditionFun || param.conditionFun(index))) {
        // Marked before the callbacks, so selecting this tab again from within them does not build
        // it twice. A tab that conditionFun puts off stays unmarked and is asked again at its next
        // selection.
        _inited.insert(index);
        if (param.initPage) param.initPage(index);
        if (param.onceCallback) param.onceCallback(button, index);
    }
    if (param.callback && stillSelected()) param.callback(index, button);
    if (param.scrollToPage && stillSelected()) param.scrollToPage(index);
}

}  // namespace velmora
