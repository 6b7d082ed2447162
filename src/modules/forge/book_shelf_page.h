#pragma once

#include "components/tile_list.h"
#include "core/screen_page.h"
#include "data/prop_info.h"

namespace velmora {

class BookIntensifyLayer;
class Label;

/// The Library's second tab: every owned book, worn ones first. A tap shows a book's detail, from which it can
/// be taken to the first tab to be strengthened.
class PageBookStorage final : public ScreenPage {
public:
    PageBookStorage(BookIntensifyLayer& screen, Node& layer);

    void refresh();

private:
    void createGrid();
    TileCell createCell(const PropInfoPtr& book) const;
    void showDetail(const PropInfoPtr& book);

    BookIntensifyLayer& _screen;
    Handle<> _layer;
    Handle<Label> _emptyText;
    Handle<SuperTileList<PropInfoPtr>> _grid;
};

/// The detail of one book, with a button that strengthens it. It ends with the screen that it lies on.
void BookItemDetailLayerEntry(Node& screen, const PropInfoPtr& book, std::function<void(const PropInfoPtr&)> callback);
void BookItemDetailLayerExit();

}  // namespace velmora
