/*
 * Checks the core's small helpers for texts, lists, durations, qualities, caching and node layout
 * against worked values. Tests whose helpers read language texts, the clock, the user or nodes
 * create a Driver first; the text and list tests do without one. The node tests build a small tree
 * and apply one helper after another, so a later check can depend on the scale or position that an
 * earlier call left behind.
 */
#include "core/util.h"

#include <gmock/gmock.h>

#include "core/colors.h"
#include "core/layers.h"
#include "core/module_enabled.h"
#include "core/node_util.h"
#include "core/scaling.h"
#include "core/server_time.h"
#include "core/share_object.h"
#include "core/table_util.h"
#include "core/time_format.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "drive/driver.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(Texts, AreFilledSplitCutAndParsed) {
    EXPECT_EQ(Util::substitute("{1}{1} {2} {3}", {7, "50%"}), "77 50% {3}");
    // Values go in one after another over the whole text, so a placeholder brought in by the first
    // is filled by the second.
    EXPECT_EQ(Util::substitute("{1}", {"{2}", 5.5}), "5.5");
    // Each character of the second argument separates, and empty pieces are dropped.
    EXPECT_THAT(Util::split(".a,,b,", ".,"), ElementsAre("a", "b"));
    EXPECT_EQ(Util::encodeURI("a b_c"), "a+b%5Fc");
    EXPECT_EQ(Util::decodeURI("a+b%5fc%G"), "a+b_c%G");

    // Characters are counted, not bytes: the three Chinese ones take three bytes each, so the text
    // has 11 bytes but 5 characters.
    EXPECT_EQ(GetUTF8LogicStrLen("重试中ab"), 5);
    EXPECT_EQ(GetUTF8FrontStr("重试中ab", 4), "重试中a");
    EXPECT_EQ(GetUTF8FrontStr("a\xE9", 9), "a\xE9");

    EXPECT_THAT(positionStringToTable("120,-30"), FieldsAre(120, -30));
    // A single number serves for both coordinates, while a comma with nothing behind it gives 0
    // for the second.
    EXPECT_THAT(positionStringToTable("15"), FieldsAre(15, 15));
    EXPECT_THAT(positionStringToTable("015,"), FieldsAre(15, 0));
    EXPECT_THAT(attrStringToAttrTable("3|250"), FieldsAre(0, 0, 250));
    EXPECT_THAT(attrStringToAttrTable(""), FieldsAre(0, 0, 0));
    EXPECT_EQ(numToString(1e10 + 5), "0000000005");
}

TEST(Lists, RemoveByPositionWithinTheirBounds) {
    std::vector list{1, 2, 3, 2, 5};
    // Position 7 is past the end, so nothing is removed.
    TableUtil::remove(list, 7, -1);
    removeFromTable(list, 2);
    // 5 is already in the list and is not added again.
    insertToTable(list, 5);
    EXPECT_THAT(list, ElementsAre(1, 3, 2, 5));
    // Positions count from 1, and -1 removes everything from there to the end.
    TableUtil::remove(list, 2, -1);
    EXPECT_THAT(list, ElementsAre(1));

    struct Entry {
        int id;
        std::string name;
    };
    std::vector<Entry> entries{{1, "a"}, {2, "b"}, {3, "b"}};
    // The result is the place of the removed entry, counted from 1, which leaves 0 to mean that
    // nothing matched.
    EXPECT_EQ(TableUtil::removeVal(entries, "b", &Entry::name), 2) << "the first match";
    EXPECT_EQ(TableUtil::removeVal(entries, "z", &Entry::name), 0);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].id, 3);
}

TEST(Lists, DifferencesOfAttributesTakeTheSharedKeysOrAll) {
    using Attributes = std::map<std::string, double>;
    const Attributes before{{"hp", 10}, {"atk", 2}}, after{{"atk", 5}, {"def", 7}};
    // sub takes after minus before for the keys in both, 5 - 2 for atk; sub1 counts a missing key
    // as 0, so hp gives 0 - 10.
    EXPECT_EQ(Util::sub(before, after), (Attributes{{"atk", 3}}));
    EXPECT_EQ(Util::sub1(before, after), (Attributes{{"hp", -10}, {"atk", 3}, {"def", 7}}));

    struct Row {
        Id id;
        int value;
    };
    const std::vector<Row> rows{{2, 20}, {5, 50}, {9, 90}};
    EXPECT_EQ(searchBinById(rows, 5)->value, 50);
    for (const Id missing : {1, 6, 10}) EXPECT_EQ(searchBinById(rows, missing), nullptr) << missing;
}

TEST(AttributeTexts, NameTheFirstNonZeroAttributeWithTheStylesJoint) {
    Driver game(Start::bare);
    const std::string hp = Util::getLan("DESC_HP"), def = Util::getLan("DESC_DEF");
    // Style 1 joins name and number with a colon, 2 with a plus and 3 with nothing. With both hp
    // and attack set, only hp is named.
    const struct {
        SingleAttr attr;
        int style;
        std::string text;
    } cases[] = {{{.hp = 120}, 1, hp + ": 120"},
                 {{.defence = 8}, 2, def + "+8"},
                 {{.defence = 8}, 3, def + "8"},
                 {{.hp = 5, .attack = 9}, 2, hp + "+5"},
                 {{}, 1, ""}};
    for (const auto& c : cases) EXPECT_EQ(analysisEquipAttrWithLevel(c.attr, c.style), c.text) << c.text;
}

TEST(Durations, ReadAsPlayersExpect) {
    Driver game(Start::bare);
    using namespace TimeFormatUtil;
    // 90061 is 86400 + 3600 + 60 + 1. Zero units are left out in front but written further on, so
    // 3600 has no days yet keeps 00m 00s.
    EXPECT_EQ(formatDHMS(90061), "01d 01h 01m 01s");
    EXPECT_EQ(formatDHMS(3600), "01h 00m 00s");
    EXPECT_EQ(formatDHMS(0), "0");
    EXPECT_EQ(formatHMS(61), "01:01");
    EXPECT_EQ(formatHMS(360000), "100:00:00");
    EXPECT_EQ(formatSecNum2Str(3599), "00:59:59");
    EXPECT_EQ(GetLeftTimeFormat(3725), "62:05");
    // Ages round up to the next whole unit, so 61 seconds are 2 minutes and 3601 are 2 hours; 0
    // still reads as one minute.
    const std::pair<std::int64_t, std::string> ages[] = {{0, "1 min ago"},   {59, "1 min ago"},  {60, "1 min ago"},
                                                         {61, "2 min ago"},  {3600, "1 h ago"},  {3601, "2 h ago"},
                                                         {86400, "1 d ago"}, {86401, "2 d ago"}, {-1, ""}};
    for (const auto& [seconds, text] : ages) EXPECT_EQ(formatAgo(seconds), text) << seconds;
    EXPECT_EQ(formatC(game.clock().now() + 13 * 3600), "2027/01/06   01:00:00");

    use<ServerTime>().init(1000);
    game.advanceClock(10);
    EXPECT_EQ(countDownTimeFormat(1010 + 3 * 3600 + 5), "3h 0m 5s");
    EXPECT_EQ(countDownTimeFormat(1010), "0s, the event is over") << "behind \"Time left\"";
}

TEST(Qualities, FallIntoTheirBands) {
    Driver game(Start::bare);
    // The suffix counts from the start of a colour's band: 5 is two above 3, where blue starts,
    // and 13 is three above 10. At 18 the colour is white again, but the count still runs from 10.
    const struct {
        int quality;
        Color color;
        std::string suffix;
        int gradeColor;
    } cases[] = {{0, COLOR_WHITE, "", 1},    {1, COLOR_GREEN, "", 1},   {2, COLOR_GREEN, "+1", 2},
                 {5, COLOR_BLUE, "+2", 3},   {6, COLOR_PURPLE, "", 3},  {13, COLOR_ORANGE, "+3", 5},
                 {18, COLOR_WHITE, "+8", 6}, {19, COLOR_WHITE, "+9", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(GetFinalHeroQualityColor(c.quality), c.color);
        EXPECT_EQ(GetFinalHeroName("COM_FREE", c.quality), "Free" + c.suffix);
        EXPECT_EQ(GetColorByGrade(c.quality), c.gradeColor);
    }
    EXPECT_EQ(GetQualityByGrade(18), "Hero_quality19.png");
    EXPECT_EQ(GetQualityByGrade(19), "Hero_quality1.png");
}

TEST(NewFunctionTags, AreTheLastPositionThatHoldsTheValue) {
    Driver game(Start::bare);
    // Two levels share 10, and the later of their positions is the answer; 0 means that no
    // position holds the value.
    use<UnlockLevels>() = {.LEVEL_ROBWAR_UNLOCK = 10, .LEVEL_ALIVE_UNLOCK = 10};
    EXPECT_EQ(GetNewFuncTagByLevel(10), 7);
    EXPECT_EQ(GetNewFuncTagByLevel(BOX_USE_1), 11);
    EXPECT_EQ(GetNewFuncTagByLevel(AUTOMATIC_BATTLE), 24);
    EXPECT_EQ(GetNewFuncTagByLevel(SECOND_BATTLE), 0);
}

TEST(FeatureSwitches, AreAllOnInThisBuild) {
    for (const bool on :
         {ModuleEnabled::EQIP_DECOMPOSE, ModuleEnabled::SUCCINCT, ModuleEnabled::BOOK, ModuleEnabled::BOOK_EXCHANGE,
          ModuleEnabled::HERO_EQUIP_QUICK_COMPOSE, ModuleEnabled::HERO_AVD_YELLOW}) {
        EXPECT_TRUE(on);
    }
}

TEST(Cache, KeepsPlayersApartAndIsClearedOnlyOnPurpose) {
    Driver game(Start::bare);
    userData().uid = 1;
    saveCache("seen", "yes");
    // Without the third argument this save leaves "yes" in place; the same call with true further
    // down does clear it.
    saveCache("seen", "");
    EXPECT_EQ(getCache("seen"), "yes");
    userData().uid = 2;
    EXPECT_EQ(getCache("seen"), "");
    userData().uid = 1;
    saveCache("seen", "", true);
    EXPECT_EQ(getCache("seen"), "");
}

TEST(NodePlacing, HonoursAnchorAndScale) {
    Driver game(Start::bare);
    const auto parent = makeNode(Size{200, 200});
    Node& left = parent->add(Size{40, 20});
    left.setAnchor(kCentreAnchor);
    left.setPosition(100, 50);
    left.setScale(2);
    // Scaled by 2, the node covers 80 x 40 around (100, 50), so its left bottom corner is at (60,
    // 30).
    EXPECT_EQ(CCNodeUtil::getLB(left), (Point{60, 30}));

    Node& right = parent->add(Size{100, 50});
    right.setAnchor(kCentreAnchor);
    LayoutUtil::hLayout(left, right, 10, true);
    EXPECT_EQ(right.position(), (Point{200, 50}));

    // The second call must change nothing: the fit comes from the unscaled width, and 200 / 100
    // gives 2 both times.
    for (int call = 0; call < 2; ++call) LayoutUtil::centerAndScaleIn(right);
    EXPECT_EQ(right.boundingBox(), (Rect{0, 50, 200, 100}));

    left.setTag(kScaleStretch);
    ScaleAdjust(*parent, 1.5f, 1);
    EXPECT_EQ(left.scaleX(), 3);
    EXPECT_EQ(right.scaleX(), 2);
    EXPECT_FLOAT_EQ(getRotationAngleFromTwoPoint({0, 0}, {-5, 0}), 180);
    // y grows upwards, and a point up and to the right gives -45, so positive angles turn
    // clockwise.
    EXPECT_FLOAT_EQ(getRotationAngleFromTwoPoint({0, 0}, {1, 1}), -45);
}

TEST(NodePlacing, RowsAndColumnsCentreInTheParent) {
    Driver game(Start::bare);
    const auto parent = makeNode(Size{200, 100});
    Node& first = parent->add(Size{40, 20});
    Node& hidden = parent->add(Size{500, 20});
    Node& second = parent->add(Size{30, 10});
    hidden.setVisible(false);
    second.setAnchor(kCentreAnchor);
    second.setScale(2);
    second.setY(7);
    // The hidden child takes no room in the row, and only x is set, so second keeps its y of 7.
    LayoutUtil::childrenHLayout(*parent, 10, 5);
    // 40 + 10 + 60 wide, centred in 200 and moved 5 to the right.
    EXPECT_EQ(first.boundingBox().x, 50);
    EXPECT_EQ(second.boundingBox().x, 100);
    EXPECT_EQ(second.position().y, 7);

    first.setPosition(13, 0);
    LayoutUtil::centerVInParent(first);
    EXPECT_EQ(first.boundingBox(), (Rect{13, 40, 40, 20}));
    // The points of a box, its anchor and scale allowed for.
    Node& box = parent->add(Size{40, 20});
    box.setAnchor(kCentreAnchor);
    box.setPosition(100, 50);
    box.setScale(2);
    EXPECT_EQ(CCNodeUtil::getLT(box), (Point{60, 70}));
    EXPECT_EQ(CCNodeUtil::getTM(box), (Point{100, 70}));
    EXPECT_EQ(CCNodeUtil::getBM(box), (Point{100, 30}));
    EXPECT_EQ(CCNodeUtil::getLM(box), (Point{60, 50}));
    EXPECT_EQ(CCNodeUtil::getRM(box), (Point{140, 50}));

    // Qualities count from 1.
    const Color byQuality[] = {COLOR_WHITE, COLOR_GREEN, COLOR_BLUE, COLOR_PURPLE, COLOR_ORANGE};
    for (int quality = 1; quality <= 5; ++quality) {
        setColorForQuality(box, quality);
        EXPECT_EQ(box.color(), byQuality[quality - 1]) << quality;
    }
}

TEST(NodePlacing, ChildrenAddedInCodeAreCorrectedForTheirStretchedParent) {
    Driver game(Start::bare);
    const auto parent = makeNode(Size{100, 100});
    Node& plain = parent->add(Size{10, 10});
    Node& byHeight = parent->add(Size{10, 10});
    byHeight.setTag(kScaleByHeight);
    byHeight.setScale(1, 2);
    // The parent's stretch is undone in the child: plain gets 1 / 1.2 in height, while the node
    // tagged by height takes its y scale of 2 for x as well.
    ScalePreAdjustAll(*parent, 1, 1.2f);
    EXPECT_FLOAT_EQ(plain.scaleY(), 1 / 1.2f);
    EXPECT_EQ(plain.scaleX(), 1);
    EXPECT_EQ(byHeight.scaleX(), 2);
    ScalePreAdjustAll(*parent, 2, 1);
    EXPECT_EQ(plain.scaleX(), 0.5f) << "on a wide window the x scale gives way";

    // A clock shown at half its size by a parent scaled twice is raised to the smallest readable scale.
    const auto view = makeNode(Size{100, 100});
    view->setScale(2);
    Node& clock = view->add(Size{10, 10});
    clock.setTag(1);
    AdapterManager::adapterLeftSkin(*view);
    EXPECT_FLOAT_EQ(clock.scaleX(), 0.6f * COMMON_SCALE);
    EXPECT_FLOAT_EQ(clock.scaleY(), 0.6f * COMMON_SCALE);
    const auto bare = makeNode(Size{10, 10});
    // A node without tagged children must be accepted too.
    AdapterManager::adapterLeftSkin(*bare);
}

}  // namespace
}  // namespace velmora
