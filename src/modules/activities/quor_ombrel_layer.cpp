#include "modules/activities/quor_ombrel_layer.h"

#include <fmt/format.h>

#include "data/activities/quor_ombrel_model.h"
#include "host/director.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "modules/activities/quor_ombrel_coin_page.h"
#include "modules/activities/quor_ombrel_rank_page.h"
#include "modules/activities/quor_ombrel_spin_page.h"

namespace velmora {
namespace {

/// The popup's controls are served before its dim layer, which closes it.
constexpr int kPriority = MIDLAYER_PRIORITY - 1;

constexpr std::array<const char*, ActivityQuorOmbrelLayer::kPages> kTitles{"COLLECT_COIN", "TURN_TABLE", "COIN_RANK"};
constexpr std::array<const char*, ActivityQuorOmbrelLayer::kPages> kContainers{"collectCCLayer", "turntableCCLayer",
                                                                               "ranklistCCLayer"};
constexpr std::array<const char*, ActivityQuorOmbrelLayer::kPages> kTabButtons{"button_level", "button_power",
                                                                               "button_rank"};
constexpr std::array<const char*, ActivityQuorOmbrelLayer::kPages> kTabLabels{"tabLevelLabel", "tabPowerLabel",
                                                                              "tabRankLabel"};

QuorOmbrelModel& model() { return use<QuorOmbrelModel>(); }

bool pageHasNotice(int id) {
    switch (id) {
        case 1: return model().page1HasNotice();
        case 2: return model().page2HasNotice();
        default: return model().page3HasNotice();
    }
}

}  // namespace

ActivityQuorOmbrelLayer::ActivityQuorOmbrelLayer()
    : DrevokUIBase("ActivityQuorOmbrelLayer", {.ccbiPath = "ccb/ActivityQuorOmbrelLayer.ccbi",
                                               .presentation = Presentation::panel,
                                               .closeBeside = "mainLayer",
                                               .priority = MIDLAYER_PRIORITY}) {}

void ActivityQuorOmbrelLayer::_initUI() {
    getChild("mainLayer").swallowTouches(kPriority);
    getChild("tablayer").swallowTouches(kPriority);
    // The barker's picture, the costliest of the popup's, shows from its second frame: the first has the rest of the
    // popup to make. It opens as a touch is handled, before the tick of that frame, which would run it at once.
    use<Director>().nextFrame(*this, [this] {
        use<Director>().nextFrame(*this, [this] { getChild<Sprite>("roleSprite").setFrame("ombrel_head_l.png"); });
    });
    makePages();
    makeTabs();
}

void ActivityQuorOmbrelLayer::makePages() {
    for (int id = 1; id <= kPages; ++id) {
        auto& page = _pages[id - 1];
        if (id == 1) page = createScreen<ActivityQuorOmbrelPage1>(*this, container(id), kPriority);
        if (id == 2) page = createScreen<ActivityQuorOmbrelPage2>(*this, container(id), kPriority);
        if (id == 3) page = createScreen<ActivityQuorOmbrelPage3>(*this, container(id), kPriority);
    }
}

void ActivityQuorOmbrelLayer::makeTabs() {
    for (int id = 1; id <= kPages; ++id) {
        Button& tab = tabButton(id);
        tab.setTouchPriority(kPriority);
        tab.onClick([id] { onSwitchPage(id); });
        getChild<Label>(kTabLabels[id - 1]).setText(Util::getLan(kTitles[id - 1]));
        auto& dot = tab.add<Sprite>("notic.png");
        dot.setName(fmt::format("mTabDot{}", id));
        dot.setPosition(12, tab.size().height - 8);
        _redNotice[id - 1] = dot;
    }
}

void ActivityQuorOmbrelLayer::_initComplete() {
    observe(model(), QuorOmbrelModel::notice_changed, [this](int tab) { updateRedNotice(tab); });
    updateRedNotice();
    setPage(1);
}

void ActivityQuorOmbrelLayer::_onDestroy() {
    // A spin in progress stops where it is; the prize is the player's all the same.
    for (const auto& page : _pages) {
        if (page) page->destroy();
    }
}

Node& ActivityQuorOmbrelLayer::container(int id) const { return getChild(kContainers[id - 1]); }

Button& ActivityQuorOmbrelLayer::tabButton(int id) const { return getChild<Button>(kTabButtons[id - 1]); }

void ActivityQuorOmbrelLayer::setPage(int id) {
    for (int other = 1; other <= kPages; ++other) {
        container(other).setVisible(other == id);
        // The tab shown is the one that cannot be pressed.
        tabButton(other).setEnabled(other != id);
    }
    setText("titleLabel", Util::getLan(kTitles[id - 1]));
    if (id == 3 && _pages[2]) static_cast<ActivityQuorOmbrelPage3&>(*_pages[2]).requestBoard();
}

void ActivityQuorOmbrelLayer::updateRedNotice(std::optional<int> tab) {
    for (int id = 1; id <= kPages; ++id) {
        if (tab && *tab != id) continue;
        if (const Handle<>& dot = _redNotice[id - 1]) dot->setVisible(pageHasNotice(id));
    }
}

const ActivityQuorOmbrelPage2& ActivityQuorOmbrelLayer::spinPage() const {
    return static_cast<const ActivityQuorOmbrelPage2&>(*_pages[1]);
}

void ActivityQuorOmbrelLayerEnter() {
    if (findScreen<ActivityQuorOmbrelLayer>()) return;
    auto& centre = use<ActivityCenterData>();
    // The day's end dropped the list while the icon still shows: the fresh list lays the icons out again.
    if (!centre.getActivityDataByType(ActivityType::TYPE_QUOROMBREL)) return centre.requestInit();
    openScreen<ActivityQuorOmbrelLayer>();
}

bool ActivityQuorOmbrelLayerExit() {
    if (ActivityQuorOmbrelLayer* popup = findScreen<ActivityQuorOmbrelLayer>()) popup->close();
    return true;
}

void onSwitchPage(int id) {
    if (ActivityQuorOmbrelLayer* popup = findScreen<ActivityQuorOmbrelLayer>()) popup->setPage(id);
}

}  // namespace velmora
