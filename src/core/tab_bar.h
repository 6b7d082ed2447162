#pragma once

#include <functional>
#include <set>
#include <vector>

#include "host/scene/button.h"

namespace velmora {

/// The callbacks of a selection run in this order: limit, the two of a first selection, `callback`, scroll.
struct TabBarParam {
    /// The tab selected at once; 0 for none.
    int selectIndex = 1;
    std::function<void(int index, Button& button)> callback;
    /// Refuses a selection by answering false.
    std::function<bool(int index)> limitCallback;
    /// Puts off a tab's first-selection callbacks by answering false.
    std::function<bool(int index)> conditionFun;
    std::function<void(int index)> initPage;
    std::function<void(Button& button, int index)> onceCallback;
    std::function<void(int index)> scrollToPage;
};

/// Makes a radio group of buttons, numbered from 1. The selected one is disabled, and that look shows it as selected.
class TabBar {
public:
    TabBar(const std::vector<Button*>& buttons, TabBarParam param);
    TabBar(const TabBar&) = delete;
    TabBar& operator=(const TabBar&) = delete;

    /// As if the tab were touched; nothing when there is no such tab.
    void selectIndex(int index);
    void changeTabWithIndex(int index) { selectIndex(index < 1 ? 1 : index); }

    /// 0 before the first selection.
    int getCurrentIndex() const { return _currentIndex; }
    const std::vector<Handle<Button>>& getTabButtons() const { return _buttons; }
    bool pageInited(int index) const { return _inited.contains(index); }

private:
    std::vector<Handle<Button>> _buttons;
    TabBarParam _param;
    int _currentIndex = 0;
    std::set<int> _inited;
    Lifetime _alive;
};

}  // namespace velmora
