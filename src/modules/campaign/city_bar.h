#pragma once

#include <functional>
#include <vector>

#include "core/layout_parts.h"
#include "core/screen.h"
#include "host/scene/scroll_view.h"

namespace velmora {

/// The row of all cities along the bottom of the world map, in pages of five.
class CityBar {
public:
    CityBar(DrevokUIBase& screen, std::function<void(Id cityId)> onCityButtonClicked)
        : _screen(screen), _onCityButtonClicked(std::move(onCityButtonClicked)) {}

    /// Every city is disabled until the first refresh.
    void CityScenceScrollCreate();
    /// For the shown tab: enables the open cities, counts their stars, and flags and pages to the shown one.
    void refreshCityBarState();
    /// Marks the cities whose limited-time stage can be fought.
    void limitBattleNoteUpdate() const;
    /// Towards the last cities when positive.
    void turnPages(int pages);
    /// Null when there is no such city.
    Button* buttonOf(Id cityId) const;

    /// The rows of the page that opens with that city on show, as the bar shows them, for their pictures alone.
    static Ref<Node> pageAhead(Id shownId, int tab);

private:
    struct City {
        Id id;
        Layout layout;

        Button& button() const { return layoutPart<Button>(layout, "mCity"); }
    };

    void showArrows() const;

    DrevokUIBase& _screen;
    std::function<void(Id)> _onCityButtonClicked;
    Handle<ScrollView> _view;
    std::vector<City> _cities;
};

}  // namespace velmora
