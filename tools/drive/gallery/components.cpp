/*
 * Shows popups, icons, widgets and notes outside any game screen, each on a cleared layer over a
 * backdrop. The popup pages go through lists of openers and take one picture for each, while the
 * widget page fills a single canvas by fixed coordinates and pictures it whole. Every page starts
 * bare, so the user data, energy and owned props that are shown are set here by hand. The layer is
 * cleared between pictures, and node references taken before a clearing must not be used after it.
 */
#include <array>

#include "components/alert.h"
#include "components/boards.h"
#include "components/check_box.h"
#include "components/common_cell.h"
#include "components/energy_display.h"
#include "components/fighting_effect.h"
#include "components/icon_decorations.h"
#include "components/icons.h"
#include "components/level_up_popup.h"
#include "components/page_scroll_view.h"
#include "components/page_viewer.h"
#include "components/progress_effect.h"
#include "components/shortage_popups.h"
#include "components/system_popups.h"
#include "components/tile_list.h"
#include "components/tip.h"
#include "components/tips_bubble.h"
#include "core/dialogs.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/marquee.h"
#include "core/tab_bar.h"
#include "core/toast.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/game_clock.h"
#include "data/prop_info.h"
#include "drive/gallery.h"
#include "host/ui.h"
#include "rules/constants.h"

namespace velmora {
namespace {

// The name becomes the end of a picture's name, while title and text are what the popups display.
struct Sample {
    std::string name;
    std::string title;
    std::string text;
};

// The samples strain the layout in different ways: a few words, a title and text long enough to
// wrap, and characters that are not Latin. The tips use them by index as well, so their order
// matters there.
const Sample kSamples[] = {
    {"short", "Sweep", "Sweep this stage?"},
    {"long", "A very long title for so small a question as this",
     "The boxes that you leave unopened on this level are lost for good once your squad has gone down the stairs, and "
     "your fallen heroes stay fallen until the dungeon is reset. Do you really want to go on?"},
    {"chinese", "扫荡", "免费次数已经用完，是否花费钻石继续扫荡这个关卡？"},
};

void nothing() {}

// The layer is emptied before the backdrop is added, which leaves the backdrop beneath everything
// a caller adds afterwards.
void clearToBackdrop() {
    ClearUILayer();
    Sprite& backdrop = uiLayer().add<Sprite>("backdrop.png", winSize());
    backdrop.setFit(Fit::cover);
    backdrop.centreInParent();
}

// Hands back a plain reference to a node that the layer now holds, so callers can go on decorating
// it without keeping the Ref.
template <class T>
T& put(const Ref<T>& node, float x, float y) {
    node->setPosition(x, y);
    return uiLayer().addChild(node);
}

// Clears first and opens second, so no popup is left over from the picture before. The wait lets
// an opening animation run; callers whose content needs longer, or fades sooner, pass their own
// time.
void pictureOf(Gallery& game, const std::string& name, const std::function<void()>& open, double seconds = 0.4) {
    clearToBackdrop();
    open();
    game.wait(seconds);
    game.picture(name);
}

void showTextPopups(Gallery& game) {
    for (const Sample& s : kSamples) {
        // The openers capture the current sample by reference, so the table is built anew for each
        // sample and used up within the same round. Nine openers and three samples make 27
        // pictures.
        const std::pair<std::string, std::function<void()>> popups[] = {
            {"standard", [&] { createPopupExt7(s.title, CreateMultiLabelLayer({s.text}), {}, nothing); }},
            {"dialog", [&] { createPopupWithDiamon(s.title, s.text, 20, nothing); }},
            {"alert",
             [&] {
                 Alert::show(s.title, s.text, {.buttons = {"BUTTON_CANCEL", "Later", "BUTTON_OK"}});
             }},
            {"stepper", [&] { createPopupExt1({.title = s.title, .content = s.text, .maxCnt = 9, .stepCnt = 5}); }},
            {"exchange",
             [&] {
                 createPopupExt2({s.title, s.text, {}, {}, CASH_PROP_ID, 12, 50});
             }},
            {"cost",
             [&] {
                 createPopupExt3({s.title, s.text, "", {}, {}, CASH_PROP_ID, 2400});
             }},
            {"cost2",
             [&] {
                 createPopupExt6({s.title, s.text, s.text, {}, {}, GOLD_PROP_ID, 30000});
             }},
            {"notice", [&] { createPopupExt4(s.title, s.text, "Gifts left today: 9"); }},
            {"sale",
             [&] {
                 createPopupExt5({kRefineStoneId, s.title, 4, 3, s.text, 12, CURRENCY_TYPE_C, 120});
             }},
        };
        // Joins the kind and the sample, as in "cost-short" or "sale-chinese". Each pair must be
        // unique, or two pictures would share a name.
        for (const auto& [name, open] : popups) pictureOf(game, name + "-" + s.name, open);
    }
}

Ref<Node> makeRewardGrid(Size size) {
    std::vector<Id> ids;
    // Takes every prop in the tables, so a newly added one turns up in the grid without a change
    // here.
    for (const PropConfig& item : gameData().prop) ids.push_back(item.id);
    auto holder = makeNode(size);
    // The amount is the cube of the index: 0, 1, 8, 27, and 1000000 at index 100. Neighbouring
    // icons therefore show counts of quite different widths. With a 32-bit int the cube fits up to
    // index 1290.
    const auto createCell = [](Id id, int index) { return makeRewardIcon(id, index * index * index); };
    SuperTileList<Id>::create(*holder, {.itemWidth = 96, .itemHeight = 100, .autoAdjustGap = true}, {createCell})
        .setData(ids);
    return holder;
}

void showOtherPopups(Gallery& game) {
    // There is no signed-in player on a bare start, so these values are filled in before the first
    // popup opens.
    userData().uid = 1000012345;
    userData().level = 10;
    userData().energy = 64;
    pictureOf(game, "first-charge", [] { DiamondNeedPopup(); });
    pictureOf(game, "gold", GoldNeedPopup);
    pictureOf(game, "level-up", [] { UserLevelUpPopup(1); });
    pictureOf(game, "name", createPopupExt8);
    pictureOf(game, "big-board", [] { CreateBigPopup("Rewards", makeRewardGrid(kBigPopupContentSize)); });
    // The gift popup holds the first-purchase gift alone, and "home-first-purchase" shows it so.
    pictureOf(
        game, "difficulty",
        [] {
            CreateMultiHardLevelPopup({13, 25, 40, 60}, [](int) {});
        },
        1.3);
}

void addDecoratedIcons() {
    // Places sit 105 apart: place 0 is at x 70 and place 4 at x 490. The place is also the index
    // into the hero table, so the table needs at least that many heroes.
    const auto head = [](int place) -> Sprite& {
        return put(createSmallHeroHeadIconByID(gameData().hero.at(place).id), 70 + 105 * static_cast<float>(place),
                   570);
    };
    // Spreads the decorations over their ranges: qualities 0, 4 and 8, medals 1, 4 and 7, and
    // levels 8, 44 and 80.
    for (int i = 0; i < 3; ++i) {
        Sprite& icon = head(i);
        AddQualityForSprite(icon, 4 * i);
        AddMedalForHeroIcon(icon, 1 + 3 * i);
        AddLevelForSprite(IconType::heroHead, icon, 8 + 36 * i);
    }
    AddMedalForBattleHeroIcon(head(3), 3);
    AddDeathLabelForHeroIcon(head(4));
    Sprite& item = put(createMaterialIconByID(kRefineStoneId), 595, 570);
    AddLevelForSprite(IconType::item, item, 12);
    AddCountLabelForProp(item, 1234567);
    put(loadMedalImageByNameMML(gameData().hero.front().name, 2), 700, 570);
    AddHeroStarLayer(put(makeNode(), 940, 500), 7, kNoTag, 6);

    // One owned prop, with an amount of 42, feeds both kinds of item cell, so any difference
    // between the two comes from the cells.
    const PropInfo owned{1, kRefineStoneId, gameData().findProp(kRefineStoneId),
                         std::make_shared<PropRecord>(PropRecord{.amount = 42})};
    uiLayer().addChild(PropUICreator::createPropItem({20, 390}, owned));
    uiLayer().addChild(PropUICreator::createIntensifyPropItem({150, 390}, owned));
    Node& cell = put(create_common_layer(), 290, 400);
    set_Common_layer_rim_layer_visible(cell, true);
    // Turns on the content, the right badge and the left medal together, to show how they share
    // one cell.
    for (const auto part : {COMMON_LAYER_CONTENT_IMG, COMMON_LAYER_RIGHT_BADGE, COMMON_LAYER_LEFT_MEDAL}) {
        get_common_layer_part(cell, part).setVisible(true);
    }
}

void showWidgets(Gallery& game) {
    clearToBackdrop();
    addDecoratedIcons();

    std::vector<Button*> tabs;
    for (const char* title : {"WAREHOUSE_PROP", "BUTTON_EQUIPMENT", "BUTTON_MATERIAL"}) {
        // The position is worked out before the button joins the list, so the size is still the
        // number of earlier tabs: x is 95, then 250, then 405.
        tabs.push_back(&put(makeThemed<Button>("button", "tab"), 95 + 155 * static_cast<float>(tabs.size()), 345));
        tabs.back()->setTitle(Util::getLan(title));
    }
    // The tab bar, check box, progress effect, carousel and page viewer are all locals of this
    // function, so they stay alive until the picture at its end.
    const TabBar tabBar(tabs, {});
    put(makeRewardGrid({460, 280}), 20, 30);

    Sprite& box = put(makeNode<Sprite>("check_off.png"), 540, 450);
    const DBCheckBox checkBox(box, put(makeNode<Sprite>("check_on.png"), 540, 450), {.selected = true});
    put(makeNode<Sprite>("bar_back.png"), 700, 450);
    ProgressEffect progress({put(makeNode<ProgressBar>("bar_green.png"), 700, 450), put(makeNode<Label>(), 700, 450)});
    // Fills the bar to 350 of 900, or about 39 per cent, so that both the filled part and the
    // empty part can be seen.
    progress.setProgress(350, 900);

    use<GameClock>().SetUserEnergy(57, 100, 0);  // A hundred seconds into the period.
    Node& energy = put(makeNode(), 560, 380);
    energy.add<Label>().setTag(1);
    Node& countdown = energy.add();
    countdown.setPosition(50, -12);
    CreateEnergyTime(countdown);

    auto& strip = put(makeNode<ScrollView>(Size{400, 100}, ScrollView::Direction::horizontal), 520, 230);
    std::vector<Node*> cells;
    // Six heads at steps of 85 start at x 0 to 425, while the strip is 400 wide, so the last one
    // begins beyond its edge.
    for (int i = 0; i < 6; ++i) {
        cells.push_back(&strip.container().addChild(createSmallHeroHeadIconByID(gameData().hero.at(i).id)));
        cells.back()->setAnchor({0, 0});
        cells.back()->setX(static_cast<float>(i) * 85);
    }
    LoopPageScrollView carousel(strip, put(makeNode(strip.size()), 520, 230), {.cellWidth = 80, .displayCount = 6});
    carousel.setUIItems(cells);
    // Drags the strip 140 points to the left, so the carousel is pictured after it has been moved
    // and not in its first position.
    game.drag({900, 270}, {760, 270});

    Node& pages = put(makeNode(Size{400, 180}), 520, 30);
    // Clipping keeps pages from being drawn outside this area, which matters while one page gives
    // way to the next.
    pages.setClips(true);
    PageViewer viewer(pages,
                      {.totalPage = 2, .getPageViewCallback = [&](int) { return makeRewardGrid(pages.size()); }});
    // Both pages are visited with a pause after each, so the picture shows the viewer after a real
    // page change.
    viewer.pageAt(1);
    game.wait(0.5);
    viewer.pageAt(2);
    game.wait(0.5);
    game.picture("widgets");
}

void showTipsAndToasts(Gallery& game) {
    // The tips layer is set up before any tip is asked for.
    initTipsLayer();
    clearToBackdrop();
    Button& icon = put(makeNode<Button>("200012_prop_icon.png"), 860, 250);
    icon.setTag(kRefineStoneId);
    ShowPropTips(icon);
    // Far enough apart for the long tip and the wide one to keep clear of each other.
    constexpr std::array kTipPlaces{60.0F, 280.0F, 860.0F};
    for (int i = 0; i < 3; ++i) {
        Button& skill = put(makeNode<Button>("slot.png"), kTipPlaces.at(i), 350);
        // Only the middle tip has a fixed width and left-aligned text; the other two are centred.
        const Tip tip{.fixedWidth = i == 1, .textAlign = i == 1 ? HAlign::left : HAlign::centre};
        // The index is captured by value, because the callback outlives the round of the loop. The
        // first tip passes an empty text and so has a title alone.
        tip.regTip(skill, [i] { return TipText{kSamples[i].title, i > 0 ? kSamples[i].text : ""}; });
        // Sends the press straight to the button, without a touch on the screen, so several tips
        // can be up at the same time.
        skill.send(ButtonEvent::down);
    }
    game.picture("tips");
    // The tips are taken down before the marquee runs, so they do not show in later pictures.
    hideTips();

    use<Marquee>().AddNoticeMessage({"Mara has taken first place in the arena!", 5}, 2);
    game.wait(6.5);
    pictureOf(game, "toasts", [] {
        CommonNote("Energy +10");
        CommonNote("Not enough energy", NoteType::unique);
        FightingEffect::create(1205, {.yOffset = -180});
    });
    pictureOf(
        game, "notes",
        [] {
            CommonHuobiNote("main_interface_money.png", 24000, true);
            CommonMiddleLabelNote("The second wave is coming");
        },
        0.7);
}

const GalleryPage textPopups("popups-text", Start::bare, showTextPopups);
const GalleryPage otherPopups("popups", Start::bare, showOtherPopups);
const GalleryPage widgets("components", Start::bare, showWidgets);
const GalleryPage tipsAndToasts("components-notes", Start::bare, showTipsAndToasts);

}  // namespace
}  // namespace velmora
