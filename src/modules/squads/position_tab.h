#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/screen_page.h"
#include "modules/squads/position_browser.h"
#include "rules/squads.h"

namespace velmora {

struct PositionTabParam {
    Handle<> page;
    /// The position to show first; 0 for none in particular.
    int heroSelectIndex = 0;
    /// Sends the player to the tab on which heroes are placed.
    std::function<void()> showPositions;
};

/// What the equipment tab and the books tab share: the strip of positions, and the portrait and attributes of the
/// chosen one.
class PositionTab : public ScreenPage {
protected:
    PositionTab(std::string name, DrevokUIBase& squads, std::string pageLayout, const PositionTabParam& param);

    /// The tab's own share of a page. The position has a hero.
    virtual void fillSlots(Node& page, const SquadPtr& position) = 0;
    virtual bool hasRedNotice(const SquadHeroPair& pair) const = 0;

    /// Brings the page on show and the strip's red dots up to date.
    void refresh() const;

private:
    void _initUI() final;
    /// Whether there is a hero to show.
    bool select(int pos);
    void fillPage(Node& page, int pos);

    PositionTabParam _entry;
    std::string _pageLayout;
    std::optional<PositionBrowser> _browser;
};

}  // namespace velmora
