#pragma once

#include <array>
#include <memory>

#include "core/routes/forge.h"
#include "core/screen_page.h"

namespace velmora {

class Label;

enum LibraryTab { kDevourTab = 1, kShelfTab = 2, kExchangeTab = 3 };

/// The Library: skill books fed to one another, shelved, and bought with pages. The frame holds the tabs, the title
/// and the page counters; each tab's page, built at its first visit, does the work.
class BookIntensifyLayer final : public DrevokUIBase {
public:
    explicit BookIntensifyLayer(const BookIntensifyParam& param);

    /// The counters of orange and of purple pages.
    Label& getOrangeCurr() const;
    Label& getPurpleCurr() const;
    /// The page of the tab on show.
    ScreenPage* getCurrentPage() const;

    /// Scales a page's view to fit its parent, undistorted, and centres it there.
    static void adapterPage(Node& view, Node* parent = nullptr);

private:
    void _addListeners() override;
    void _initUI() override;
    void _onDestroy() override;
    bool limitCallback(int) override { return true; }
    void initPage(Node& page, int tab) override;
    void tabChangedHandler(int tab, Button& button) override;

    BookIntensifyParam _entry;
    /// The views of the devour and exchange pages, out of the layout until their tabs are first shown.
    Ref<Node> _devourView;
    Ref<Node> _exchangeView;
    std::array<std::shared_ptr<ScreenPage>, 3> _pages;
};

void BookIntensifyLayerEnter(const BookIntensifyParam& param);
void BookIntensifyLayerExit();

/// Fills the Library's share of ForgeRoutes.
void wireLibraryRoutes(ForgeRoutes& routes);

}  // namespace velmora
