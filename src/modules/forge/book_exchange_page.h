#pragma once

#include "components/tile_list.h"
#include "core/screen_page.h"
#include "rules/game_data.h"

namespace velmora {

class BookIntensifyLayer;

/// The Library's third tab: purple and orange books bought with pages of their colour.
class PageBookExchange final : public ScreenPage {
public:
    PageBookExchange(BookIntensifyLayer& screen, Node& container);

    void refresh();
    /// Checks the pages and sends the exchange, once the player has confirmed it.
    void exchange(const PropConfig& book);

private:
    TileCell createRow(const PropConfig& book);
    void confirm(const PropConfig& book);
    void showCounters() const;

    BookIntensifyLayer& _screen;
    Rows<PropConfig> _offer;
    Handle<SuperTileList<const PropConfig*>> _grid;
    bool _inFlight = false;
};

}  // namespace velmora
