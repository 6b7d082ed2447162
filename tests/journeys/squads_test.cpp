/*
 * Plays the squad screen from the home screen's button: sending heroes in, wearing equipment and
 * books, reaching the forge, and looking at another player's squad. Most tests call open(), which
 * leaves the player only the items that the test gives, and then tap outlets by name. What the
 * screen shows is compared with the client's data, and after changes also with a fighting value
 * reckoned from the server's saved player. The page on show follows the position last chosen, so
 * the order of taps decides whose slots a check reads.
 */
#include "core/routes/squads.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/tile_list.h"
#include "core/colors.h"
#include "core/routes/forge.h"
#include "core/screen_switch.h"
#include "core/util.h"
#include "data/book_data.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "drive/driver.h"
#include "host/net/network.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "host/scene/sprite.h"
#include "host/ui.h"
#include "journeys/squad_pieces.h"
#include "link/requests.h"
#include "rules/api/arena.h"
#include "rules/api/rank.h"
#include "server/game/squads.h"
#include "server/local_server.h"

namespace velmora {
namespace {

using server::Player;
using testing::ElementsAre;

// Fits the same slot as kPlainWeapon but ranks above it even at a lower strengthen level. Likewise
// kFineBook is of one kind with kPlainBook, so a hero cannot wear both.
constexpr Id kFineWeapon = 250109;
constexpr Id kPlainBook = 270101;
constexpr Id kFineBook = 270301;
constexpr Id kBookOfAnotherKind = 270102;

// Adds one item straight to the player's record. A pos of 0 leaves it unworn, any other puts it on
// that position. The returned id is the owned one, unique to this piece, which cellOf() and the
// pickers go by.
Id give(Player& player, Id propId, int strengthen = 0, int pos = 0) {
    player.prop.push_back(std::make_shared<PropRecord>(
        PropRecord{.id = ++player.lastOwnedId, .prop_id = propId, .amount = 1, .strengthen = strengthen, .obj = pos}));
    return player.lastOwnedId;
}

std::string cellOf(Id ownedId) { return "owned" + std::to_string(ownedId); }

// The position must hold a campaign hero, since value() has nothing to return for an empty one.
Id heroOn(int pos) { return SquadData::getHeroByGridId(pos, SquadData::TYPE_PVE).value().hero.id; }

class Squads : public testing::Test {
protected:
    /// As a player who owns no item but those that the edit gives.
    void open(const std::function<void(Player&)>& edit = {}) {
        // Clearing comes before the edit, or it would take away what the edit gives. It also
        // undresses every position, because an item itself records where it is worn.
        game.editPlayer([&](Player& player) {
            player.prop.clear();
            if (edit) edit(player);
        });
        game.tap("mMainFabricate");
    }

    /// Each tap may start a page's slide.
    void taps(std::initializer_list<std::string> outlets) {
        // Each outlet is looked up only when its turn comes, so a later name may belong to a page
        // or dialog that an earlier tap opens.
        for (const std::string& outlet : outlets) {
            game.tap(outlet);
            game.wait(0.2);
        }
    }

    // Every card repeats the same outlet names, so the search starts from the card and not from
    // the whole scene.
    Node& onCard(int pos, std::string_view outlet) {
        return game.node("mPosition" + std::to_string(pos)).named(outlet);
    }
    Node& inSlot(int slot, std::string_view outlet) { return game.node("mSlot" + std::to_string(slot)).named(outlet); }
    // The slot belongs to the position whose page is on show: after a tap on another heroItem the
    // same number reads another hero's piece.
    std::string levelIn(int slot) { return inSlot(slot, "mLevel").as<Label>().text(); }

    /// Against the server's own reckoning.
    void expectTrueFightValue() {
        // Reckoned from the saved player by the shared rules, so the label is not checked against
        // the client's own sum.
        const double value = squadFightValue(gameData(), dressed(), kCampaignSquad);
        EXPECT_EQ(game.textOf("mFightingVal"), Util::getLan("SQUAD_ALL_FIGHTING_VAL", value));
        game.expectSameAsServer();
    }

    Player dressed() {
        Player player = game.savedPlayer();
        // The saved positions are replaced by dressed ones, since what is worn is recorded on the
        // items and the fighting value has to count it.
        player.position = server::dressedPositions(player);
        return player;
    }

    Driver game{DriverOptions{.signInLater = true}};
};

/// What a player sees of a card, and so what its pictures are made for: every part on show, with its frame or text and
/// its size on the screen.
void describeShown(const Node& node, std::vector<std::string>& shown) {
    // A hidden node is left out with all below it, so hidden parts may differ between the two
    // screens compared.
    if (!node.isVisible()) return;
    std::string part = std::string(node.name());
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) part += " " + std::string(sprite->frameName());
    if (const auto* button = dynamic_cast<const Button*>(&node)) part += " " + std::string(button->frameName());
    if (const auto* label = dynamic_cast<const Label*>(&node)) part += " " + label->text();
    const Rect box = node.worldBox();
    // Sizes are rounded to whole units, so a tiny difference in scaling does not count as another
    // picture.
    shown.push_back(part + " " + std::to_string(std::lround(box.width)) + "x" +
                    std::to_string(std::lround(box.height)));
    // Parents come before their children and siblings keep their order, so comparing two lists
    // also compares the order of the nodes.
    for (const Ref<Node>& child : node.children()) describeShown(*child, shown);
}

std::vector<std::string> cardsAsShown(Node& screen) {
    std::vector<std::string> shown;
    for (const SquadGrid& grid : SquadData::GRID_CFG) {
        describeShown(screen.named("mPosition" + std::to_string(grid.id)), shown);
    }
    describeShown(screen.named("mFightingVal"), shown);
    return shown;
}

/// The home screen readies the squad screen as it opens on its positions: the same heroes, locks and buttons, each as
/// large as on the screen, so that the pictures painted ahead are the ones that its first frame draws.
TEST_F(Squads, TheScreenThatTheHomeScreenReadiesIsTheOneThatOpens) {
    game.signIn();
    const std::vector<Ref<Node> (*)()> builders = use<SquadRoutes>().shownFirst().nodes;
    ASSERT_EQ(builders.size(), 1U);
    // The built node is a temporary that is gone after this line. The list holds only strings, so
    // nothing refers to it afterwards.
    const std::vector<std::string> ahead = cardsAsShown(*builders.front()());

    game.tap("mMainFabricate");
    game.wait(1);
    const std::vector<std::string> shown = cardsAsShown(game.node("mListLayer"));
    // Keeps the comparison from passing on two lists that are equal because they are nearly empty.
    EXPECT_GT(shown.size(), 60U);
    EXPECT_EQ(ahead, shown);
}

TEST_F(Squads, HeroesAreSentInAndChangePlaces) {
    // At level 11 position 4 is open but empty, position 5 waits for level 18 and the equipment
    // tab for level 12, so one player shows all three cases.
    open([](Player& player) {
        player.level = 11;
        for (const int pos : {4, 5, 6}) player.position[pos - 1]->hero.clear();
    });
    EXPECT_TRUE(game.find("mSquadRed"));
    EXPECT_EQ(onCard(5, "mLockLevel").as<Label>().text(), Util::getLan("SQUAD_OPENED_LIMIT", 18));
    EXPECT_FALSE(onCard(5, "mChangeBtn").isShown() || onCard(4, "mDetailBtn").isShown());
    game.tap("mBtnEquip");
    EXPECT_TRUE(game.shows(Util::getLan("SQUAD_OPENED_LIMIT", 12)));

    game.tap(onCard(4, "mCallBtn"));
    // Done without a free hero picked brings only a notice and leaves the chooser open, so the
    // next taps can go on in it.
    game.tap("mChangeHeroDone");
    EXPECT_TRUE(game.shows(Util::getLan("HERO_HAS_STATIONED")));
    const Id newcomer = use<HeroData>().getUnStationedHeros(SquadData::TYPE_PVE).front()->hero_id;
    taps({"hero" + std::to_string(newcomer), "mChangeHeroDone"});
    EXPECT_EQ(heroOn(4), newcomer);
    EXPECT_FALSE(game.find("mSquadRed"));
    expectTrueFightValue();

    // Taken before the exchange, as the expected order and places are told in terms of who stood
    // where.
    const std::array before{heroOn(1), heroOn(2), heroOn(3)};
    game.tap(onCard(2, "mChangeBtn"));
    std::vector<Id> order;
    for (const HeroPtr& hero : game.node("mChangeHeroScrollArea").children()[0]->as<TileList<HeroPtr>>().getDatas()) {
        order.push_back(hero->hero_id);
    }
    // The hero being replaced leads, then come those of positions 4, 3 and 1, so the rest does not
    // follow the position numbers.
    EXPECT_THAT(std::span(order).first(4), ElementsAre(before[1], newcomer, before[2], before[0]));
    EXPECT_FALSE(game.canTap("mChangeHeroDone"));
    // The reply takes 2 seconds and the wait below is 3, so the exchange is checked after a slow
    // answer has come in.
    game.setNetworkDelay(2);
    taps({"hero" + std::to_string(before[0]), "mChangeHeroDone"});
    game.wait(3);
    EXPECT_THAT((std::array{heroOn(1), heroOn(2)}), ElementsAre(before[1], before[0]));
    expectTrueFightValue();
}

TEST_F(Squads, APositionsFiguresEachReadAsOneLineOfNameAndValue) {
    open();
    EXPECT_EQ(game.textOf("mBackLbl"), Util::getLan("BUTTON_BACK"));
    EXPECT_GE(game.node("mBackLbl").worldBox().x, game.node("mBackBtn").worldBox().right());
    const HeroAttrRecord attrs = SquadData::getAttri(1, SquadData::TYPE_PVE);
    // The code numbers both the outlet and the text key: 2 stands for mValue2, ATTR_NAME_2 and
    // Attr::ATK.
    for (const auto& [code, attr] : {std::pair{1, Attr::HP}, {2, Attr::ATK}, {3, Attr::ARM}, {4, Attr::RES}}) {
        EXPECT_EQ(game.textOf(onCard(1, "mValue" + std::to_string(code))),
                  Util::getLan("ATTR_NAME_" + std::to_string(code)) + ": " + numberText(attrs[attr]));
    }
}

// Uses a driver of its own because open() would clear the items, and slot 1 has to hold a worn
// piece on both tabs for a wearer to be named.
TEST(SquadPickers, NameTheirPieceWithItsWearerBesideItAndStrengthenAsTheForgeDoes) {
    Driver game;
    game.tap("mMainFabricate");
    for (const char* tab : {"mBtnEquip", "mBtnBook"}) {
        game.tap(tab);
        game.tap("mSlot1");
        game.settle();
        EXPECT_EQ(game.textOf("mStrenBtn"), Util::getLan("BUTTON_INTENSIFY")) << tab;
        const Rect name = game.node("lblEquipName").worldBox();
        const Rect wearer = game.node("lblEquipBy").worldBox();
        EXPECT_FALSE(game.textOf("lblEquipBy").empty()) << tab;
        // The wearer follows the name at a gap of 10 however long the name is: one that ends at
        // 300 puts the wearer at 310.
        EXPECT_NEAR(wearer.x, name.right() + 10, 0.5) << tab;
        EXPECT_NEAR(wearer.y + wearer.height / 2, name.y + name.height / 2, 0.5) << tab;
        game.tap("mCloseBtn");
        game.settle();
    }
}

TEST_F(Squads, LockedAndEmptyCellsWearTheirPlainFrames) {
    // Level 12 opens the equipment tab and position 4, which is emptied here, while 5 and 6 stay
    // locked.
    open([](Player& player) {
        player.level = 12;
        player.position[3]->hero.clear();
    });
    game.tap("mBtnEquip");
    game.settle();
    struct Cell {
        int pos;
        bool locked;
    };
    for (const auto& [pos, locked] : {Cell{4, false}, Cell{5, true}, Cell{6, true}}) {
        Node& cell = game.node("heroItem" + std::to_string(pos));
        EXPECT_TRUE(cell.named("mPlainFrame").isShown()) << pos;
        EXPECT_EQ(cell.named<Sprite>("mPlainFrame").frameName(), "Hero_quality1.png") << pos;
        EXPECT_EQ(cell.named("mLock").isShown(), locked) << pos;
        EXPECT_EQ(cell.named<Sprite>("mLock").frameName(), "sharing_lock.png") << pos;
    }
    // With no items owned, slot 1 is empty, and slot 5 is one that cannot be opened yet. Both wear
    // the plain frame.
    for (const int slot : {1, 5}) {
        EXPECT_EQ(inSlot(slot, "mFrame").as<Sprite>().frameName(), "Equip_quality1.png") << "slot " << slot;
    }
}

TEST_F(Squads, TheChoosersCaptionsAndMarksReadAsWritten) {
    open();
    game.tap(onCard(1, "mChangeBtn"));
    struct Caption {
        std::string_view outlet;
        std::string_view key;
        Color color;
    };
    for (const auto& [outlet, key, color] : {Caption{"mChangeHeroLayerTitle", "TITLE_ChangeHero", COLOR_BUTTON_NORMAL},
                                             Caption{"mChangeHeroDescPlease", "DESC_ChangeHero_Please", COLOR_WHITE},
                                             Caption{"mChangeHeroTitleBack", "BUTTON_BACK", COLOR_BUTTON_NORMAL}}) {
        EXPECT_EQ(game.textOf(outlet), Util::getLan(key)) << outlet;
        EXPECT_EQ(game.node(outlet).color(), color) << outlet;
    }
    EXPECT_EQ(game.node("mChangeHeroDone").as<Button>().title(), Util::getLan("BUTTON_DONE"));
    // The replaced hero is the first cell; the others of the squad follow it.
    const std::vector<Node*> marks = game.findAll("mStationedLabel");
    // Stops the test here if there are fewer than two marks, since the lines below index the first
    // two.
    ASSERT_GE(marks.size(), 2u);
    EXPECT_EQ(game.textOf(*marks[0]), Util::getLan("IN_REPLACE"));
    EXPECT_EQ(marks[0]->color(), COLOR_YELLOW);
    EXPECT_EQ(game.textOf(*marks[1]), Util::getLan("IN_TROOPS"));
    EXPECT_EQ(marks[1]->color(), (Color{255, 80, 80}));
    for (Node* mark : marks) EXPECT_EQ(mark->as<Label>().style().size, 26);
}

TEST_F(Squads, TheChooserServesOtherCallersByTheirOwnRule) {
    game.signIn();
    const Id allowed = heroOn(2);
    std::optional<Id> chosen;
    const ChangeHeroParam param{
        .squadType = SquadData::TYPE_PVP,
        .callback = [&](const HeroRecord& hero, auto) { chosen = hero.hero_id; },
        .selectEnabledCallback = [=](const HeroRecord& hero) { return hero.hero_id == allowed; }};
    // Empties the client's arena squad only. The campaign heroes stay in place, so heroOn() still
    // works below while no hero counts as stationed for this caller.
    for (const SquadPtr& position : SquadData::getUserSquads()) {
        std::erase_if(position->hero, [](const SquadHeroRef& hero) { return hero.type == SquadData::TYPE_PVP; });
    }
    use<DialogManager>().popupUI({}, use<SquadRoutes>().ChangeHeroLayer_V2.getPopupParam(param));
    game.tap("hero" + std::to_string(heroOn(1)));
    EXPECT_FALSE(game.find("mStationed"));
    // The caller's rule refuses this hero, so Done stays out of reach until the allowed one is
    // picked.
    EXPECT_FALSE(game.canTap("mChangeHeroDone"));
    taps({"hero" + std::to_string(allowed), "mChangeHeroDone"});
    EXPECT_EQ(chosen, allowed);
}

TEST_F(Squads, EquipmentIsWornMovedAndTakenOffAndCompletesASuit) {
    Id weapon = 0;
    open([&](Player& player) {
        give(player, kPlainWeapon, 50);
        weapon = give(player, kFineWeapon, 35);
        // Slots 2, 3 and 4 get levels 38, 39 and 40. With the weapon at 35 the lowest of the four
        // is 35, which completes the +30 suit and leaves +40 as the next.
        for (const int slot : {2, 3, 4}) give(player, kPlainWeapon + slot - 1, 36 + slot);
    });
    taps({"mBtnEquip", "mSlot5"});
    EXPECT_TRUE(game.shows(Util::getLan("Worldmap_PopupTitle_NotOpen")));
    EXPECT_TRUE(inSlot(1, "mMark").isShown());
    // With no suit complete the button shows the first step, +20. It does so again once the weapon
    // has left position 1.
    EXPECT_EQ(game.textOf("mSuitBtn"), "+20");

    taps({"mQuickEquipBtn"});
    EXPECT_EQ(levelIn(1), "+35") << "aptitude counts before the strengthen level";
    EXPECT_EQ(game.textOf("mSuitBtn"), "+30");
    EXPECT_EQ(game.textOf("mFightNum"), numberText(std::floor(SquadData::getGridFightingVal(1, SquadData::TYPE_PVE))));
    taps({"mSuitBtn"});
    EXPECT_EQ(game.textOf("mSuitStrengNextName"), Util::getLan("Suit_Next") + " +40");
    const auto& bonusName = game.node("mBonus1").named<Label>("mName");
    const auto& bonusValue = game.node("mBonus1").named<Label>("mValue");
    EXPECT_EQ(bonusName.text(), Util::getLan("ATTR_NAME_1") + ":");
    EXPECT_EQ(bonusValue.text(), "400");
    EXPECT_EQ(bonusValue.position().x, bonusName.size().width + 2) << "the value stands right after its name";
    game.tapAt({20, 20});

    taps({"heroItem2", "mSlot1"});
    EXPECT_EQ(game.textOf("mEquipBtn"), Util::getLan("BUTTON_EQUIP"));
    const Node& attributes = game.node("mAttriScrollLayer");
    const auto& name = game.node("mName").as<Label>();
    // The label's grandparent is the cell that the list lays out, four to a line, hence the
    // quarter of the width.
    const Node& cell = *name.parent()->parent();
    EXPECT_EQ(name.text(), Util::getLan("ATTR_NAME_2") + ":");
    EXPECT_EQ(name.color(), COLOR_GREEN);
    EXPECT_EQ(game.node("mValue").position().x, name.size().width + 2) << "the value stands right after its name";
    EXPECT_EQ(cell.size(), (Size{attributes.size().width / 4, 20}));
    EXPECT_THAT(game.textOf("lblEquipBy"), testing::HasSubstr(Util::getLan(gameData().requireHero(heroOn(1)).name)));
    // The weapon is worn by position 1, so equipping it on position 2 moves it: slot 1 reads +35
    // here and is empty back on position 1.
    taps({cellOf(weapon), "mEquipBtn"});
    EXPECT_EQ(levelIn(1), "+35");
    taps({"heroItem1"});
    EXPECT_EQ(levelIn(1), "");
    EXPECT_EQ(game.textOf("mSuitBtn"), "+20");
    // This slot's piece is worn by the position on show, so the same button now takes it off.
    taps({"mSlot2"});
    EXPECT_EQ(game.textOf("mEquipBtn"), Util::getLan("BUTTON_TAKEOFF_1"));
    taps({"mEquipBtn"});
    EXPECT_EQ(levelIn(2), "");

    taps({"mBtnSquads"});
    expectTrueFightValue();
}

TEST_F(Squads, GainsShowHalfASecondApartOnTheEquipmentTabAndEndWithIt) {
    const auto gain = [](double change) {
        use<SquadData>().send(SquadData::equip_success, SquadData::FightChange{change});
    };
    open();
    // Visits the equipment tab first and then leaves it, so the gain sent next arrives while that
    // page exists but is not on show.
    taps({"mBtnEquip", "mBtnBook"});
    gain(7001);
    game.wait(0.2);
    EXPECT_FALSE(game.shows("+7001"));

    taps({"mBtnEquip"});
    // The loss takes no turn in the queue. If it did, 7003 would appear a second after 7002 and
    // not half a second, and the check at 0.6 seconds would fail.
    for (const double change : {7002, -50, 7003, 7004}) gain(change);
    game.wait(0.4);
    EXPECT_TRUE(game.shows("+7002"));
    EXPECT_FALSE(game.shows("+7003"));
    game.wait(0.2);
    EXPECT_TRUE(game.shows("+7003"));

    use<DialogManager>().returnPre();
    // 7004 was due at about 1 second. By now some 1.6 have passed, so its absence shows that
    // leaving the screen dropped it.
    game.wait(1);
    EXPECT_FALSE(game.shows("+7004"));
}

TEST_F(Squads, BooksGoOneOfAKindAndShowOnThePositionsTab) {
    std::array<Id, 3> books{};
    open([&](Player& player) {
        player.level = 34;
        // Values in braces are evaluated from left to right, so the owned ids rise in the order of
        // the array. Level 34 is one short of what the third slot asks.
        books = {give(player, kPlainBook), give(player, kFineBook, 3), give(player, kBookOfAnotherKind)};
    });
    // Joins the four values on the first card into one text. It can only be read on the positions
    // tab, so each use comes after a return to it.
    const auto figures = [this] {
        std::string text;
        for (const char* value : {"mValue1", "mValue2", "mValue3", "mValue4"})
            text += onCard(1, value).as<Label>().text();
        return text;
    };
    const std::string bare = figures();
    taps({"mBtnBook"});
    EXPECT_EQ(inSlot(3, "mLimit").as<Label>().text(), Util::getLan("BOOK_EQUIP_LEVEL", 35));
    EXPECT_FALSE(game.canTap("mSlot3"));

    // The second book is of the first one's kind and is refused with a warning. The picker stays
    // open, and the next taps choose another book in it.
    taps({"mSlot1", cellOf(books[0]), "mEquipBtn", "mSlot2", cellOf(books[1]), "mEquipBtn"});
    EXPECT_TRUE(game.shows(Util::getLan("BOOK_EQUIP_WARNING")));
    taps({cellOf(books[2]), "mEquipBtn", "mSlot1", cellOf(books[1]), "mEquipBtn"});
    // The fine book has taken the plain one's place in slot 1. A book given with a strengthen of 0
    // reads lv1.
    EXPECT_THAT((std::array{levelIn(1), levelIn(2)}), ElementsAre("lv3", "lv1"));
    EXPECT_FALSE(game.node("heroItem1").named("mRedDot").isShown());
    EXPECT_TRUE(game.node("heroItem2").named("mRedDot").isShown());

    taps({"mBtnSquads"});
    EXPECT_NE(figures(), bare);
    expectTrueFightValue();
    // Takes both books off again. The figures must return exactly to the text noted before any was
    // worn.
    taps({"mBtnBook", "mSlot1", "mEquipBtn", "mSlot2", "mEquipBtn", "mBtnSquads"});
    EXPECT_EQ(figures(), bare);
    expectTrueFightValue();
}

TEST_F(Squads, AnEmptyPositionLeadsToTheFirstTabAndTheForgeLeadsBack) {
    open([](Player& player) {
        player.position[3]->hero.clear();
        give(player, kPlainWeapon, 7, 3);
    });
    // Position 3 is chosen first, so that the empty position 4 has a choice to leave untouched:
    // back on the tab, 3 is still selected.
    taps({"mBtnEquip", "heroItem3", "heroItem4"});
    EXPECT_TRUE(game.find("mFightingVal"));
    taps({"mBtnEquip"});
    EXPECT_TRUE(game.node("heroItem3").named("mSelection").isShown());

    // Stands in for the forge: it checks that the piece handed over is the one worn on position 3,
    // then goes straight back. It has to be set before the button is tapped.
    use<ForgeRoutes>().IntensifyLayer = {doNothing, [](const IntensifyParam& param) {
                                             EXPECT_EQ(param.propId, SquadData::getSquadEquip(3, 1)->id);
                                             use<DialogManager>().returnPre();
                                         }};
    taps({"mSlot1", "mStrenBtn"});
    game.wait(0.5);
    EXPECT_EQ(levelIn(1), "+7");

    // Opening the screen directly on an empty position's equipment ends on the first tab too, as a
    // tap on its cell does.
    switchToScreen(use<SquadRoutes>().SquadsLayer.getPopupParam({.selectIndex = kEquipmentTab, .heroSelectIndex = 4}));
    game.settle();
    EXPECT_EQ(game.textOf("mQuadsTitle"), Util::getLan("BUTTON_SQUADS"));
    EXPECT_TRUE(game.find("mFightingVal"));
}

TEST_F(Squads, StrengtheningOpensTheForgeOnThePieceAndLeadsBackToItsPosition) {
    open([&](Player& player) {
        // One level below what the forge asks, so the first try brings only the notice.
        player.level = 13;
        give(player, kPlainWeapon, 5, 1);
        give(player, kFineWeapon, 7, 2);
    });
    taps({"mBtnEquip", "heroItem2", "mSlot1", "mStrenBtn"});
    EXPECT_TRUE(game.shows(Util::getLan("SQUAD_OPENED_LIMIT", 14)));
    EXPECT_TRUE(game.canTap("mStrenBtn")) << "the picker stays open";
    taps({"mCloseBtn"});

    // Edits the player without open(), which would clear the two worn weapons that the forge has
    // to list.
    game.editPlayer([](Player& player) { player.level = 14; });
    game.tap("mMainFabricate");
    taps({"mBtnEquip", "heroItem2", "mSlot1", "mStrenBtn"});
    game.settle();
    EXPECT_EQ(game.textOf("mTitle"), Util::getLan("Desc_EquipStrengthen"));
    EXPECT_EQ(game.textOf("mStrenLevel"), "+7") << "the piece heads the list, before the one on position 1";
    game.tap("mBackBtn");
    game.settle();
    EXPECT_EQ(game.textOf("mQuadsTitle"), Util::getLan("BUTTON_EQUIP"));
    EXPECT_TRUE(game.node("heroItem2").named("mSelection").isShown());
    game.expectSameAsServer();
}

TEST_F(Squads, AnotherPlayersSquadIsShownInTheOrderOfItsList) {
    game.signIn();
    const auto hero = [](Id id) { return std::make_shared<HeroRecord>(HeroRecord{.hero_id = id, .level = 9}); };
    // The cells are numbered by place in this list and not by pos: heroItem1 is position 2,
    // heroItem2 position 3 and heroItem3 the empty position 4.
    use<SquadRoutes>().OtherSquadsHeroShowLayerEntry({{.pos = 2,
                                                       .hero = hero(1007),
                                                       .equip = {{.prop_id = kPlainWeapon}},
                                                       .book = {{.prop_id = kFineBook, .location = 1}}},
                                                      {.pos = 3, .hero = hero(1009)},
                                                      {.pos = 4}},
                                                     "Night Owl");
    game.wait(1);
    EXPECT_EQ(game.textOf("playerName"), "Night Owl");
    EXPECT_EQ(levelIn(1), "+0");
    game.press(game.node("mSlot1").worldBox().centre());
    // One step is enough for the held slot to name its piece, and the name is checked before the
    // release.
    game.step();
    EXPECT_TRUE(game.shows(propName(kPlainWeapon)));
    game.release();

    taps({"mToggleBtn"});
    // A book whose location is 1 stands in cell 3 of the page, so cell 1 reads empty.
    EXPECT_THAT((std::array{levelIn(1), levelIn(3)}), ElementsAre("", "lv1"));
    // The list has no fifth entry, so the second tap changes nothing and the page still shows
    // heroItem2's hero.
    taps({"heroItem2", "heroItem5"});
    EXPECT_EQ(game.textOf("mHeroName"), Util::getLan("archer"));
    EXPECT_EQ(game.textOf("mToggleBtn"), Util::getLan("BUTTON_BOOK"));
    taps({"heroItem3"});
    EXPECT_TRUE(game.find("mNoHero"));
    EXPECT_FALSE(game.canTap("mToggleBtn"));

    // The tap lands beside the panel, which closes it and leaves the home screen's buttons within
    // reach.
    game.tapAt({20, 320});
    EXPECT_FALSE(game.find("playerName"));
    EXPECT_TRUE(game.canTap("mMainFabricate"));
}

/// As a row of the leaderboards opens it.
TEST_F(Squads, AnotherPlayersSquadIsShownAsTheServerSendsIt) {
    game.signIn();
    std::optional<RankEntry> other;
    sendRequestToServerPost(PowerRankRequest{}, [&](const auto& board) {
        const auto& rows = board.data.list;
        // Takes a copy of the first row that is not the player's own, so it outlasts the reply.
        // The board must hold at least one other player.
        other = *std::ranges::find_if(rows, [this](const RankEntry& row) { return row.uid != game.uid(); });
    });
    game.settle();
    ASSERT_TRUE(other);
    sendRequestToServerPost(ArenaTeamRequest{other->uid}, [name = other->name](const auto& reply) {
        if (reply.ok()) use<SquadRoutes>().OtherSquadsHeroShowLayerEntry(reply.data, name);
    });
    game.untilShown("playerName");
    EXPECT_EQ(game.textOf("playerName"), other->name);

    // The expected team comes from the server's record of that player's arena squad, not from the
    // reply that filled the panel.
    const std::vector<TeamPosition> team = server::teamOf(game.server().readPlayer(other->uid), kArenaSquad);
    ASSERT_FALSE(team.empty());
    for (int index = 1; index <= std::ssize(team); ++index) {
        const TeamPosition& position = team[index - 1];
        taps({"heroItem" + std::to_string(index)});
        EXPECT_EQ(game.textOf("mHeroName"), Util::getLan(gameData().requireHero(position.hero->hero_id).name));
        EXPECT_EQ(game.node("heroItem" + std::to_string(index)).named<Label>("mLevel").text(),
                  "lv" + std::to_string(position.hero->level));
        for (const PropRecord& piece : position.equip) {
            // A piece's slot is looked up in the tables by its prop id, since the piece itself
            // does not say it here.
            EXPECT_EQ(levelIn(gameData().requireProp(piece.prop_id).position), "+" + std::to_string(piece.strengthen));
        }
    }
    taps({"heroItem1", "mToggleBtn"});
    int booksShown = 0;
    // Counts the cells that show a book level, so the check holds wherever the books stand on the
    // page.
    for (int cell = 1; cell <= 6; ++cell) booksShown += levelIn(cell).starts_with("lv");
    EXPECT_EQ(booksShown, std::ssize(team[0].book));
    // Cells past the end of the team show the plus sign: with a team of four on six positions,
    // these are heroItem5 and heroItem6.
    for (int index = std::ssize(team) + 1; index <= std::ssize(SquadData::GRID_CFG); ++index) {
        EXPECT_TRUE(game.node("heroItem" + std::to_string(index)).named("mAdd").isShown());
    }
    // Moving between heroes and over to the books works from the one reply and asks the server for
    // nothing more.
    EXPECT_EQ(game.requests("arena/team").size(), 1u);
    game.tapAt({20, 320});
    EXPECT_FALSE(game.find("playerName"));
}

}  // namespace
}  // namespace velmora
