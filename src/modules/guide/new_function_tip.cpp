/*
 * Holds a table of the functions that open at certain levels and shows a popup for one of them.
 * NewFunctionTipEnter looks the level up and passes the row to the popup, which fills its icon and
 * texts from it. The popup's button closes it and then calls the row's `enter`, which goes to the
 * matching screen. The level doubles as the key for the two rows that need a different layout.
 */
#include "modules/guide/new_function_tip.h"

#include <algorithm>
#include <array>

#include "core/routes/activities.h"
#include "core/routes/arena.h"
#include "core/routes/campaign.h"
#include "core/routes/forge.h"
#include "core/routes/home.h"
#include "core/routes/plunder.h"
#include "core/routes/squads.h"
#include "core/screen.h"

namespace velmora {
namespace {

constexpr int kGrowthFundLevel = 15;
constexpr int kPlunderLevel = 30;
constexpr float kPlunderIconScale = 0.5f;
constexpr int kGrowthFundDiamonds = 5288;

// `enter` is a plain function pointer, so a row can hold a function or a lambda without captures
// and the table can be built at compile time.
struct NewFunction {
    int level;
    std::string_view iconImg;
    /// With "_desc1" to "_desc5" it gives the keys of the description.
    std::string_view titleText;
    void (*enter)();
};

/// From whatever is on show, to a screen that leads back home.
void openFromHere(const ScreenRecord& screen) { use<DialogManager>().popupUI({leaveCurrentScreen}, screen); }

// The tab is a template argument because `enter` takes no parameters: openSquads<1> and
// openSquads<2> are two separate functions that fit the table.
template <int Tab>
void openSquads() {
    openFromHere(use<SquadRoutes>().SquadsLayer.getPopupParam({.selectIndex = Tab}));
}

template <int Tab>
void openForge() {
    openFromHere(use<ForgeRoutes>().IntensifyLayer.getPopupParam({.selectIndex = Tab}));
}

// The activity centre is opened after the home screen has been entered, so the order of these
// calls decides what lies beneath it.
void openGrowthFund() {
    leaveCurrentScreen();
    use<HomeRoutes>().MainLayer.enter();
    use<ActivityRoutes>().ActivityCenterLayerEnter(ActivityType::TYPE_GROWTH_PLAN);
}

// The size comes from NewFunctionLevel, so a row too many does not compile, while a missing one
// would leave an empty row with level 0 and a null `enter`.
constexpr std::array<NewFunction, NewFunctionLevel.size()> NewFunctionParam{{
    {9, "main_interface_formation1.png", "Position_open", openSquads<1>},
    {10, "jingji1.png", "PVP_open", [] { openFromHere(use<ArenaRoutes>().PvpLayer.getPopupParam()); }},
    {12, "250109_prop_icon.png", "Equip_open", openSquads<2>},
    {13, "chengshitansuo1.png", "Explorer_open", [] { use<CampaignRoutes>().openDailyPass(); }},
    {14, "main_interface_fabricate1.png", "Strengthen_open", openForge<1>},
    {kGrowthFundLevel, "4_activity_icon.png", "GrownUp_open", openGrowthFund},
    {25, "main_interface_fabricate1.png", "Succinct_open", openForge<3>},
    {kPlunderLevel, "Prison00.png", "Plunder_open",
     [] { openFromHere(use<PlunderRoutes>().PlunderLayer.getPopupParam()); }},
}};

class NewFunctionTip : public DrevokUIBase {
public:
    explicit NewFunctionTip(const NewFunction& function)
        : DrevokUIBase("NewFunctionTip", {.ccbiPath = "ccb/NewFunctionTip.ccbi",
                                          .presentation = Presentation::panel,
                                          .closeBeside = "newFuncSwaLayer",
                                          .priority = ALERT_PRIORITY - 5,
                                          .parent = CommonPopupLayer()}),
          _function(function) {}

private:
    void _addListeners() override {
        addListener("GotoFunction", [this] {
            destroy();
            _function.enter();
        });
    }

    void _initUI() override {
        auto& icon = getChild<Sprite>("iconSprite");
        icon.setFrame(_function.iconImg);
        // The plunder's building is a picture of the base, drawn twice as large as an icon.
        if (_function.level == kPlunderLevel) {
            // A width of 40 becomes 40 / 0.5 = 80, which the scale of 0.5 then shows as 40.
            icon.setSize({icon.size().width / kPlunderIconScale, icon.size().height / kPlunderIconScale});
            icon.setScale(kPlunderIconScale);
        }
        const std::string title(_function.titleText);
        setLang("titleLabel", title);
        setLang("descLabel", title + "_desc1");
        // The digit is added to both names: with "PVP_open", descLabel3 gets the text of
        // "PVP_open_desc3".
        for (const std::string line : {"2", "3", "4", "5"}) setLang("descLabel" + line, title + "_desc" + line);

        // The fund shows its own line with the number of diamonds in place of the second
        // description line. Both are filled for every row, and visibility alone decides between
        // them.
        const bool isFund = _function.level == kGrowthFundLevel;
        getChild("descLabel2").setVisible(!isFund);
        getChild("growdescLine").setVisible(isFund);
        setText("growdescLabel2", kGrowthFundDiamonds);
    }

    // Refers to a row of the constant table, which outlives any popup.
    const NewFunction& _function;
};

}  // namespace

void NewFunctionTipEnter(int level) {
    // A level without a row, such as 11, finds nothing and opens no popup.
    const auto function = std::ranges::find(NewFunctionParam, level, &NewFunction::level);
    if (function != NewFunctionParam.end()) createScreen<NewFunctionTip>(*function);
}

}  // namespace velmora
