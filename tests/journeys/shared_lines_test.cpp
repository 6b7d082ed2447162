// The lines that the shared popups and the session's screens show: each one label with its exact characters, in its
// colour and at its size.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/level_up_popup.h"
#include "components/shortage_popups.h"
#include "components/skill_point_popup.h"
#include "core/colors.h"
#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/popup_stack.h"
#include "core/routes/home.h"
#include "core/user_data.h"
#include "core/util.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/sight.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "link/busy_layer.h"
#include "link/error_popup.h"
#include "modules/settings/settings_panel.h"
#include "modules/settings/settings_popups.h"

namespace velmora {
namespace {

// What is compared for a line on show. Heights are world coordinates that grow upwards, so a lower
// line has the smaller y.
struct Shown {
    Color color;
    float size;
    float y;
};

/// The label or button title on show with exactly this text.
std::optional<Shown> shownLine(const std::string& text) {
    // The first node with the text wins. The comparison is exact, so a line split over two labels,
    // or joined with another text, is not found.
    for (Node* node : sight::shownNodes()) {
        // Colour and size come from the button's title label, but the height is the centre of the
        // whole button, which is what the order of lines is judged by.
        if (auto* button = dynamic_cast<Button*>(node); button && button->title() == text) {
            return Shown{button->titleLabel().color(), button->titleLabel().style().size,
                         button->worldBox().centre().y};
        }
        if (const auto* label = dynamic_cast<const Label*>(node); label && label->text() == text) {
            return Shown{label->color(), label->style().size, label->worldBox().centre().y};
        }
    }
    return std::nullopt;
}

// One expected line. The text must be on show; a colour or size left unset is not compared, which
// suits lines where only the wording matters.
struct Line {
    std::string text;
    std::optional<Color> color = std::nullopt;
    std::optional<float> size = std::nullopt;
};

/// With `topDown` the lines stand in the order listed, each lower than the one before.
void expectLines(const Driver& game, const std::vector<Line>& lines, bool topDown = false) {
    // Empty until the first line has been found, so that line is compared with nothing.
    std::optional<float> above;
    for (const Line& line : lines) {
        // Names the line in the message of a failure below, since the same checks run for the
        // whole list.
        SCOPED_TRACE(line.text);
        const std::optional<Shown> shown = shownLine(line.text);
        // Must be an ASSERT, because the value is dereferenced below. It ends this function at the
        // first missing line, so the lines after it go unchecked, while the calling test runs on.
        ASSERT_TRUE(shown) << "on show:\n" << game.dump();
        if (topDown && above) {
            // Strictly lower: two lines side by side at the same height fail.
            EXPECT_LT(shown->y, *above);
        }
        above = shown->y;
        if (line.color) {
            EXPECT_EQ(shown->color, *line.color);
        }
        if (line.size) {
            EXPECT_EQ(shown->size, *line.size);
        }
    }
}

// One popup with the way to open it and the lines it must show. Both are functions so that a case
// changes the player's data only when its turn comes, and its lines are worked out after the popup
// has opened.
struct Case {
    std::string popup;
    std::function<void()> open;
    std::function<std::vector<Line>()> lines;
    bool topDown = false;
};

TEST(SharedLines, EachPopupShowsItsLinesAsOneLabelEachInTheirColoursAndSizes) {
    Driver game;
    const Case cases[] = {
        {"level-up",
         [] {
             // The level and energy are those after the rise, and the popup works back from them
             // by the number of levels gained. For one level, 10 gives 9→10, and 64 less 20 gives
             // 44→64.
             userData().level = 10;
             userData().energy = 64;
             UserLevelUpPopup(1);
         },
         [] {
             return std::vector<Line>{{Util::getLan("Desc_UserLevel") + " LV.9→LV.10"},
                                      {Util::getLan("Desc_CurrentEnergy") + " 44→64"},
                                      {Util::getLan("Desc_HeroLevelMax") + " LV.9→LV.10"}};
         }},
        {"first-charge reminder",
         [] {
             // Without any payment so far, the popup for missing diamonds takes the form of the
             // first-charge reminder.
             userData().pay_cash_count = 0;
             DiamondNeedPopup();
         },
         [] {
             return std::vector<Line>{{Util::getLan("Desc_TitleDiamondNeed"), COLOR_CYAN, 26},
                                      {Util::getLan("Desc_SureGotoDiamond"), std::nullopt, 20},
                                      {Util::getLan("Desc_Gift27"), COLOR_BUTTON_NORMAL, 18},
                                      {Util::getLan("Desc_Gift4"), std::nullopt, 20},
                                      {Util::getLan("Desc_Gift6"), COLOR_BUTTON_NORMAL, 20}};
         }},
        {"first-purchase gift", [] { use<HomeRoutes>().onFirstPayClicked(); },
         [] {
             // The gift is looked up in the game's tables, so the expected name follows the data.
             // It needs at least one row in the first-purchase table, whose prop must exist.
             const PropConfig& gift = *gameData().findProp(gameData().firstbuy.front().prop_id);
             return std::vector<Line>{{Util::getLan("Desc_Gift4"), COLOR_BUTTON_NORMAL, 26},
                                      {Util::getLan(gift.name), std::nullopt, 18},
                                      {Util::getLan("Desc_Gift6"), COLOR_BUTTON_NORMAL, 26},
                                      {Util::getLan("Desc_Gift12"), COLOR_BLACK, 20}};
         }},
        {"skill-point purchase", [] { askToBuySkillPoint(2, 10, [] {}); },
         [] {
             // The 2 handed to the popup comes back in the last line. This is the one case that
             // also checks the order from top to bottom.
             return std::vector<Line>{{Util::getLan("Desc_BuyTalentPoint"), COLOR_CYAN, 32},
                                      {Util::getLan("Desc_SureBuyTalent"), std::nullopt, 32},
                                      {Util::getLan("Desc_NeedCost")},
                                      {Util::getLan("Desc_BuyTimes_u", 2), std::nullopt, 32}};
         },
         true},
        {"refusal without a text of its own", [] { showErrorPopup(4242); },
         [] {
             // 4242 has no text of its own, so the general wording is shown with the number joined
             // directly to it. Code 1000 in the next case has one, and shows that text without the
             // number.
             return std::vector<Line>{{Util::getLan("PDC_ERROR_CODE") + "4242", std::nullopt, 32}};
         }},
        {"refusal with a text of its own", [] { showErrorPopup(1000); },
         [] {
             return std::vector<Line>{{Util::getLan("Error_1000"), std::nullopt, 32}};
         }},
        {"retry",
         [] {
             // Puts the touch-swallowing layer up first, so the retry popup has to show its lines
             // while that layer is visible.
             sysTouchSwallowLayerVisible(true);
             TryAgainPopup([] {});
         },
         [] {
             return std::vector<Line>{{Util::getLan("EERSTR_NET_DCNCT_NTC"), std::nullopt, 31},
                                      {"重 试", COLOR_BUTTON_NORMAL, 26},
                                      {Util::getLan("NET_RETRY"), std::nullopt, 26}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open();
        // Gives the popup time to come in before its lines are looked for. The same wait after
        // closing keeps its lines from being on show when the next one opens.
        game.wait(0.5);
        expectLines(game, c.lines(), c.topDown);
        while (Current_popup_layer() > 0) CommonPopupBack();
        // The retry case raised this layer itself, so it is lowered here before the next popup.
        sysTouchSwallowLayerVisible(false);
        game.wait(0.5);
    }
}

TEST(SharedLines, TheRegionsShowTheirStateInTheirColourInTheListAndInWhiteOnceChosen) {
    Driver game({.start = Start::fresh, .settings = {{"skip_guide", "true"}}});
    // Ashes is full with status 1 and Dawn is new with status 0. Numbers follow the place in this
    // list, counted from 1, so Dawn is region 2.
    fakeRegions(R"([{"name":"Ashes","status":1},{"name":"Dawn","status":0}])");
    game.untilShown("mWebDone");
    game.tap("mWebDone");
    const std::string full = Util::getLan("Desc_RegionFull");
    const std::string fresh = Util::getLan("Desc_NewRegion");
    const auto number = [](int region) { return Util::getLan("Desc_RegionN_u", region); };
    // Dawn, the new region, is the one already chosen when the screen appears, so its lines are
    // white before the list is opened.
    expectLines(game, {{number(2), COLOR_WHITE}, {"Dawn", COLOR_WHITE}, {fresh, COLOR_WHITE}});
    game.tap("mRegionButton");
    game.wait(0.5);
    // In the list the colour tells the state: red for a full region, green for a new one.
    expectLines(game, {{number(1), COLOR_RED, 20},
                       {"Ashes", COLOR_RED, 20},
                       {full, COLOR_RED, 20},
                       {number(2), COLOR_GREEN, 20},
                       {fresh, COLOR_GREEN, 20}});
    EXPECT_FALSE(game.shows("Choose a region"));
    // A full region can still be chosen. Its lines then turn from red to white but keep the word
    // for full.
    game.tapText("Ashes");
    expectLines(game, {{number(1), COLOR_WHITE}, {"Ashes", COLOR_WHITE}, {full, COLOR_WHITE}});
}

TEST(SharedLines, TheSettingsShowEachSwitchAsItsLabelAndStateWordInPushOrder) {
    Driver game;
    // Opens the panel directly, without a tap on the home screen.
    ConfigLayerEnter();
    game.wait(0.5);
    const std::string on = Util::getLan("CMN_OPEN");
    const std::string off = Util::getLan("CMN_CLOSE");
    // A switch is one label, with the state word following the name without a space, so both are
    // looked for as a single text.
    const auto title = [](const char* key, const std::string& state) { return Util::getLan(key) + state; };
    // The grey of the switches that are not offered. They read as off, and the plunder one is
    // among those the settings test finds it cannot tap.
    constexpr Color kUnoffered{50, 50, 50};
    expectLines(game, {{title("CFG_L_MUSIC", on), COLOR_BUTTON_NORMAL, 18},
                       {title("CFG_L_EFFECT", on), COLOR_BUTTON_NORMAL, 18},
                       {title("CFG_L_REF_SHOP", off), kUnoffered},
                       {title("CFG_L_FRI_MSG", off), kUnoffered},
                       {title("CFG_L_PLUNDER", off), kUnoffered},
                       {Util::getLan("CFG_L_ANONCE"), COLOR_BUTTON_NORMAL, 18},
                       {Util::getLan("CFG_L_NAME"), COLOR_CYAN},
                       {"ID", COLOR_CYAN},
                       {Util::getLan("CFG_L_SETTING"), COLOR_BUTTON_NORMAL},
                       {Util::getLan("CFG_L_SYS_SETTING"), COLOR_BUTTON_NORMAL},
                       {Util::getLan("CFG_L_PUSH_SETTING"), COLOR_BUTTON_NORMAL}});

    // The six reminders read left to right, row by row, in the order in which they are reported.
    std::vector<std::pair<Point, std::string>> reminders;
    // The order of the values in the push string. Dinner is fifth here, which is why switching it
    // off is reported as "1,1,1,1,0,1".
    for (const char* outlet : {"mConfigEnergyFull", "mConfigLunch", "mConfigRefreshShop", "mConfigFriendMsg",
                               "mConfigDinner", "mConfigPlunder"}) {
        reminders.emplace_back(game.node(outlet).worldBox().centre(), outlet);
    }
    for (std::size_t i = 1; i < reminders.size(); ++i) {
        const Point before = reminders[i - 1].first;
        const Point after = reminders[i].first;
        // Centres within 1 of each other count as one row, where the next must stand further
        // right; otherwise it must be more than 1 lower. After (100, 300), both (200, 300.5) and
        // (50, 260) pass, but (50, 300) fails.
        EXPECT_TRUE(after.y < before.y - 1 || (std::abs(after.y - before.y) <= 1 && after.x > before.x))
            << reminders[i].second << " stands before " << reminders[i - 1].second;
    }

    // The gift-code popup opens over the panel, which is left open, and its note must be one label
    // too.
    onConfigExchangeClick();
    game.wait(0.5);
    expectLines(game, {{Util::getLan("CFG_NOTE_5"), std::nullopt, 32}});
}

}  // namespace
}  // namespace velmora
