/*
 * Builds the strip of cities on the world map and keeps it in step with the campaign's tab and
 * chosen city. CityScenceScrollCreate makes the scroll view and one entry per city row, and must
 * run before the methods that refresh, turn or search the strip. refreshCityBarState then redraws
 * the entries and jumps to the right page. pageAhead stands apart: it builds a single page from
 * the static rows for a given city and tab, without touching the strip.
 */
#include "modules/campaign/city_bar.h"

#include <fmt/core.h>

#include "core/layout_parts.h"
#include "core/node_util.h"
#include "data/campaign_state.h"
#include "data/pve_data.h"
#include "data/static_data.h"
#include "rules/lists.h"

namespace velmora {
namespace {

constexpr float kCityWidth = 164;
constexpr int kCitiesPerPage = 5;
constexpr float kPageWidth = kCityWidth * kCitiesPerPage;
constexpr float kTurnSeconds = 0.25f;

/// The icon of a city whose row names none.
std::string fallbackIcon(Id cityId) {
    switch (cityId) {
        case 1001: return "losangeles_icon.png";
        case 1002: return "paris_icon.png";
        case 1003: return "seoul_icon.png";
        default: return "tokyo_icon.png";
    }
}

constexpr std::string_view kCityLayout = "ccb/WorldMapCity.ccbi";

Button& cityButton(const Layout& layout) { return layoutPart<Button>(layout, "mCity"); }

void nameCity(const Layout& layout, const SceneConfig& row) {
    layoutPart<Sprite>(layout, "mIcon").setFrame(row.city_icon.empty() ? fallbackIcon(row.id) : row.city_icon);
    layout.setText("mName", row.name);
}

/// A city's row for the tab: enabled while it and every city before it are open, flagged while on show, with its stars.
void showCity(const Layout& layout, Id cityId, bool open, Id shownId, int tab) {
    CCNodeUtil::setEnabled(cityButton(layout), open);
    layoutPart(layout, "mLock").setVisible(!open);
    layoutPart(layout, "mFlag").setVisible(cityId == shownId);
    cityButton(layout).setFrame(cityId == shownId ? "row_selected.png" : "row.png");
    const StarCount stars = use<PveData>().getStarByCache(cityId, tab);
    layout.setText("mStars", fmt::format("{}/{}", stars.curStar, stars.totalStar));
}

/// Of the cities in order, the page that shows the one on show.
int pageOf(const std::vector<Id>& cities, Id shownId, int tab) {
    bool open = true;
    int place = 0;
    for (const Id city : cities) {
        open = open && PveData::sceneOpened(city, tab);
        // Counts open cities up to the chosen id, which relies on ids rising along the list. If
        // the chosen city is the sixth, place is 6 and (6 - 1) / 5 gives page 1, the second. If it
        // is locked, the last open city before it decides, and if none is open the result is page
        // 0.
        if (open && city <= shownId) ++place;
    }
    return std::max(place - 1, 0) / kCitiesPerPage;
}

}  // namespace

Ref<Node> CityBar::pageAhead(Id shownId, int tab) {
    const std::vector<SceneConfig>& rows = SceneData::getScencesCfg();
    std::vector<Id> cities;
    for (const SceneConfig& row : rows) cities.push_back(row.id);
    const std::size_t first = static_cast<std::size_t>(pageOf(cities, shownId, tab)) * kCitiesPerPage;
    auto page = makeNode<Node>();
    bool open = true;
    for (std::size_t i = 0; i < rows.size() && i < first + kCitiesPerPage; ++i) {
        // Rows before the page are skipped only after this test, because a locked city on an
        // earlier page also locks those that follow.
        open = open && PveData::sceneOpened(rows[i].id, tab);
        if (i < first) continue;
        // These entries get no tap handler and no position, unlike those of the strip.
        const Layout city = loadForPictures(kCityLayout);
        nameCity(city, rows[i]);
        showCity(city, rows[i].id, open, shownId, tab);
        page->addChild(city.root());
    }
    return page;
}

void CityBar::CityScenceScrollCreate() {
    Node& holder = _screen.getChild("mWorldMapLayerSceneScroll");
    _view = holder.add<ScrollView>(holder.size(), ScrollView::Direction::horizontal);
    _view->setBounces(false);
    _view->setPageLength(kPageWidth);
    _view->onScroll([this] { showArrows(); });
    float x = 0;
    for (const SceneConfig& row : SceneData::getScencesCfg()) {
        // The id is copied into the handler, which is called long after this loop has ended.
        const auto tapped = [this, id = row.id](Button&) { _onCityButtonClicked(id); };
        const City& city =
            _cities.emplace_back(City{row.id, loadLayout(kCityLayout, {{"onCityButtonClicked", tapped}})});
        nameCity(city.layout, row);
        city.button().setName(fmt::format("city{}", row.id));
        Node& root = _view->container().addChild(city.layout.root());
        // With the anchor at the corner, x is the entry's left edge: 0, 164, 328 and so on. After
        // the last city x equals the width of the whole strip, which the content size below uses.
        root.setAnchor({});
        root.setPosition(x, 0);
        x += kCityWidth;
    }
    _view->setContentSize({x, holder.size().height});
}

void CityBar::refreshCityBarState() {
    const auto& state = use<CampaignState>();
    bool open = true;
    std::vector<Id> cities;
    for (const City& city : _cities) {
        open = open && PveData::sceneOpened(city.id, state.curEctype);
        showCity(city.layout, city.id, open, state.CitySenceId, state.curEctype);
        cities.push_back(city.id);
    }
    const int page = pageOf(cities, state.CitySenceId, state.curEctype);
    // The content moves left to show later pages, so offsets are negative: page 1 stands at -820.
    _view->setOffset({-kPageWidth * static_cast<float>(page), 0});
    showArrows();
}

void CityBar::limitBattleNoteUpdate() const {
    const int tab = use<CampaignState>().curEctype;
    for (const City& city : _cities) {
        layoutPart(city.layout, "mLimitNotice").setVisible(PveData::checkLimitBattleNotice(city.id, tab));
    }
}

void CityBar::turnPages(int pages) {
    // A positive number of pages turns to the right. The target is held within the view's limits:
    // from -820 with a minimum of -1000, one page on would be -1640 and becomes -1000.
    const float x = _view->offset().x - kPageWidth * static_cast<float>(pages);
    _view->animateOffset({std::clamp(x, _view->minOffset().x, _view->maxOffset().x), 0}, kTurnSeconds);
}

Button* CityBar::buttonOf(Id cityId) const {
    const City* city = findBy(_cities, &City::id, cityId);
    // Null when the strip has no such city, which includes any call before it is built, so callers
    // must test the result.
    return city ? &city->button() : nullptr;
}

/// An arrow is grey while there is nothing more on its side.
void CityBar::showArrows() const {
    // The largest offset is the left end and the smallest the right end. When both are the same,
    // nothing can scroll and both arrows are grey.
    _screen.getChild("mLeftInvitation").setGrey(_view->offset().x >= _view->maxOffset().x);
    _screen.getChild("mRightInvitation").setGrey(_view->offset().x <= _view->minOffset().x);
}

}  // namespace velmora
