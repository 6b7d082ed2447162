/*
 * Drives the guide's routes directly on a veteran's save, without playing the guide through, and
 * checks what comes of each call. A test puts the guide at a step, calls a route, lets the driver
 * settle or tap, and then reads the step, the nodes on show and the requests that the game
 * recorded. The equipment tests use the same fixture: they rewrite the server's player, hand the
 * guide a list of drops and look at the tip that this brings up.
 */
#include <gmock/gmock.h>

#include "components/prop_item.h"
#include "core/game_tables.h"
#include "core/layers.h"
#include "core/routes/guide.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "data/squad_data.h"
#include "data/ware_house_data.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/scene/color_layer.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "modules/guide/equip_tips.h"
#include "rules/api/home.h"
#include "rules/api/session.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

using testing::ElementsAre;

constexpr int kRefusal = static_cast<int>(ErrorCode::serverFault);

class GuideDevices : public testing::Test {
protected:
    static const GuideRoutes& guide() { return use<GuideRoutes>(); }
    static int step() { return guide().getCurGuideIndexGL(); }

    // Settles first, so that reports still under way are counted, and keeps the order in which
    // they were sent. A request without a "tag" field makes at() throw, which fails the test.
    std::vector<std::string> tagsSentTo(std::string_view path) {
        game.settle();
        std::vector<std::string> tags;
        for (const HttpExchange& exchange : game.requests(path)) tags.push_back(exchange.request.form->at("tag"));
        return tags;
    }

    static Node& addTarget() {
        Node& target = uiLayer().add(Size{100, 60});
        target.setPosition(400, 300);
        return target;
    }

    // Misses the node of addTarget() whatever its anchor: 100 by 60 points at (400, 300) reach no
    // higher than y 360, and this tap is at 620.
    void tapAside() { game.tapAt({480, 620}); }

    /// What the guide's layers show: a forced step darkens nothing and marks nothing but with its arrow.
    static std::vector<std::string> drawnAboveTheScreens() {
        std::vector<std::string> drawn;
        for (const Node* node : sight::shownNodes()) {
            const auto* layer = dynamic_cast<const ColorLayer*>(node);
            // A colour layer counts only if its alpha is above 0, so a clear mask that merely
            // catches taps is not listed.
            const bool draws = dynamic_cast<const Sprite*>(node) || (layer && layer->color().a > 0);
            for (const Node* n = node; draws && n; n = n->parent()) {
                if (n == &sceneLayer(LOADING_LAYER_TAG)) drawn.push_back(node->name());
            }
        }
        return drawn;
    }

    Driver game{Start::veteran};
};

TEST_F(GuideDevices, OnlyBigStepsResumeAndMovesAreReportedWhileTheServerAsks) {
    // 0 and 3000 are kept as stored. A step inside a big one, such as 1005, one that is no step at
    // the start of a big one, such as 500, and one past the end, 9000, all become 8000.
    for (const auto& [stored, resumed] : {std::pair{0, 0}, {3000, 3000}, {1005, 8000}, {500, 8000}, {9000, 8000}}) {
        guide().initGuideCurIndexGL(stored);
        EXPECT_EQ(step(), resumed) << stored;
    }
    guide().initGuideCurIndexGL(GUIDE_FIRST);
    // The argument counts moves along the guide's own sequence and is not added to the step's
    // number: 89 moves from GUIDE_FIRST end on 7006.
    guide().incCurGuideIndexGL(89);
    EXPECT_EQ(step(), 7006);

    // With the reports off, the move that follows must leave no tag in the list at the end.
    userData().dot = 0;
    guide().incCurGuideIndexGL(1);
    // A record that does not say leaves the reports on.
    userData().dot = decode<PlayerRecord>(Json::parse(R"({"uid":1})")).dot;
    guide().setCurGuideIndexGL(GUIDE_SECOND_8);
    guide().incCurGuideIndexGL(1);
    // Far more moves than are left in the sequence: it stops at 8000 and reports that step once.
    guide().incCurGuideIndexGL(100);
    EXPECT_THAT(tagsSentTo("user/dot"), ElementsAre("1008", "2000", "8000"));
}

TEST_F(GuideDevices, AHintIsRecordedOnceAndTheUntaggedOneNeverReachesTheServer) {
    // 1023 has the ten lowest bits set. The hint that is recorded adds the next one, 1024, which
    // is both the tag sent and the step from 1023 to 2047.
    game.editPlayer([](server::Player& player) { player.guide_new = 1023; });
    for (const int tag : {GetNewFuncTagByLevel(BOX_USE_1), GetNewFuncTagByLevel(SECOND_BATTLE)}) {
        EXPECT_FALSE(guide().IsNewFuncEnd(tag));
        guide().NewFuncGuideEnd(tag);
        // The repeated call must send nothing more, or the list below would hold "1024" twice.
        guide().NewFuncGuideEnd(tag);
        EXPECT_TRUE(guide().IsNewFuncEnd(tag));
    }
    EXPECT_THAT(tagsSentTo("user/guide"), ElementsAre("1024"));
    EXPECT_EQ(game.savedPlayer().guide_new, 2047);
    EXPECT_EQ(userData().guide_new, 2047);
}

TEST_F(GuideDevices, DialoguesPlayInTurnAndChangeSidesWithTheSpeaker) {
    std::vector<int> ended;
    guide().TalkLayerEnter(
        1001012, [&] { ended.push_back(1); }, true);
    guide().TalkLayerEnter(
        2002, [&] { ended.push_back(2); }, false);
    // Nothing is played for 999: its callback runs without waiting for the two dialogues queued
    // before it, so 0 comes first in the list.
    guide().TalkLayerEnter(
        999, [&] { ended.push_back(0); }, false);
    game.settle();
    for (const auto portrait : {"mTalkLeftSprite", "mTalkRightSprite", "mTalkLeftSprite"}) {
        EXPECT_TRUE(game.find(portrait) && game.find("mTalkMask"));
        EXPECT_THAT(ended, ElementsAre(0));
        tapAside();
    }
    // The second dialogue was entered with false as its last argument and has no mask, unlike the
    // first, which was entered with true.
    game.expect("Welcome to the shelter");
    EXPECT_FALSE(game.find("mTalkMask"));
    tapAside();
    EXPECT_THAT(ended, ElementsAre(0, 1, 2));

    guide().TalkLayerEnter(
        2002, [&] { ended.push_back(3); }, true);
    // Clearing the layer drops the dialogue on show without running its callback: the list keeps
    // its three entries and 3 is not added.
    ClearUILayer();
    EXPECT_FALSE(guide().getTalkLayerVisibleFlag());
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(GuideDevices, AForcedStepWaitsBehindADialogueAndTakesOneTapAnywhere) {
    guide().setCurGuideIndexGL(GUIDE_FIRST_1);
    int taps = 0;
    guide().TalkLayerEnter(2002, {}, false);
    guide().GuideLayerEnter(
        &addTarget(), [&] { ++taps; }, PointerSide::above);
    // Offered while the first step still waits behind the dialogue, this one is dropped. Had it
    // been taken, its callback would have left 10 or 11 in taps instead of 1.
    guide().GuideLayerEnter(
        &addTarget(), [&] { taps += 10; }, PointerSide::above);
    game.settle();
    EXPECT_FALSE(game.find("mGuidePointer"));
    tapAside();
    EXPECT_TRUE(game.find("mGuidePointer"));
    EXPECT_THAT(drawnAboveTheScreens(), ElementsAre("mGuidePointer"));
    EXPECT_EQ(taps, 0);
    // The tap lands beside the target and still runs the step's callback once, then moves the
    // guide on.
    tapAside();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(step(), GUIDE_FIRST_2);
}

TEST_F(GuideDevices, AForcedRequestWaitsForThePollAndIsOfferedAgainAfterARefusal) {
    guide().setCurGuideIndexGL(GUIDE_FIRST_1);
    guide().GuideMaskLayer();
    guide().GuideLayerEnter(
        &addTarget(), [] { sendRequestToServerPost(BuyGoldRequest{}); }, PointerSide::above);
    fakeRefusal("shop/gold", kRefusal);
    game.setNetworkDelay(1);
    // With replies a second late, this request is still open when the two taps come, so the
    // purchase has to wait for it.
    sendRequestToServerPost(NotificationRequest{});
    game.quickTap({10, 10});
    game.quickTap({10, 10});
    game.until(isErrorPopupOpen, "the refusal");
    game.settle();
    game.tapText("OK");
    EXPECT_EQ(step(), GUIDE_FIRST_1);

    game.untilShown("mGuidePointer");
    tapAside();
    // One purchase that was refused and one after the new offer. The two quick taps above
    // therefore made a single request between them.
    EXPECT_EQ(game.requests("shop/gold").size(), 2u);
    EXPECT_EQ(step(), GUIDE_FIRST_2);
}

/// A veteran with heroes on positions 1 and 2, whose first slots hold pieces at level 5.
class EquipmentTips : public GuideDevices {
protected:
    // equip() works out the worn ids as kWornFirst + pos - 1, so kWornSecond has to be the next
    // number.
    static constexpr Id kWornFirst = 9001;
    static constexpr Id kWornSecond = 9002;
    static constexpr Id kDropped = 9003;

    /// The rows of the first slot, weakest first.
    static Id kind(std::size_t rank) {
        // The map sorts by aptitude, and try_emplace keeps the first row of each, so a higher rank
        // is strictly stronger. The rank must be below the number of different aptitudes, as
        // std::next does not check it.
        std::map<double, Id> kinds;
        for (const PropConfig& row : gameData().prop) {
            if (row.isEquipment() && row.position == 1) kinds.try_emplace(row.aptitude, row.id);
        }
        return std::next(kinds.begin(), rank)->second;
    }

    /// A kind of 0 leaves the slot empty.
    void equip(Id first, Id second, Id dropped) {
        game.editPlayer([&](server::Player& player) {
            // Replaces all that the player owns, so the dropped piece is the only one that no
            // position wears.
            player.prop = {std::make_shared<PropRecord>(PropRecord{kDropped, dropped, 1})};
            for (const SquadPtr& squad : player.position) {
                // Without heroes beyond position 2, just the two slots under test can be named by
                // a tip.
                if (squad->pos > 2) squad->hero.clear();
                const Id worn = squad->pos == 1 ? first : squad->pos == 2 ? second : 0;
                if (worn == 0) continue;
                PropRecord piece{kWornFirst + squad->pos - 1, worn, 1};
                piece.strengthen = 5;
                piece.obj = squad->pos;
                player.prop.push_back(std::make_shared<PropRecord>(piece));
            }
        });
        guide().setGuideEquipList({{dropped, 1}, {GOLD_PROP_ID, 100}});
        guide().GetEquipTips();
        game.settle();
    }

    static Id wornOn(int pos) { return SquadData::getSquadEquip(pos, 1)->id; }
};

TEST_F(EquipmentTips, NameAnEmptySlotFirstAndElseTheWeakestPieceThatIsBeaten) {
    struct Case {
        Id first, second, dropped;
        int pos;
    };
    // An empty slot wins even though position 1 is beaten as well; then the weaker of two beaten
    // pieces, on 2, wins; of two equal ones the first does. A piece of the same kind beats
    // nothing, and 0 stands for no tip.
    for (const Case& c : {Case{kind(0), 0, kind(1), 2},
                          {kind(1), kind(0), kind(2), 2},
                          {kind(0), kind(0), kind(1), 1},
                          {kind(1), kind(1), kind(1), 0}}) {
        equip(c.first, c.second, c.dropped);
        const auto entries = getDropEquips(use<EquipTips>().GuideEquipList);
        EXPECT_EQ(entries.empty() ? 0 : entries.front().pos, c.pos);
        EXPECT_EQ(game.find("mWearEquipBtn") != nullptr, c.pos != 0);
        // A price is shown only where a worn piece is replaced. In the first case the slot is
        // empty, so no level has to move.
        EXPECT_EQ(game.find("mcostLabel") != nullptr, c.pos != 0 && c.second != 0);
    }
}

TEST_F(EquipmentTips, StandInTheWindowsLowerRightCornerWithTheirPieceAtEightTenths) {
    equip(kind(0), 0, kind(1));
    Node& tip = *game.node("mOwerMaskLayer").parent();
    EXPECT_EQ(tip.anchor(), (Point{0, 0}));
    // The anchor is the lower left corner, so taking the scaled width from the window's puts the
    // tip's right edge on the window's edge.
    EXPECT_EQ(tip.position(), (Point{winSize().width - tip.size().width * COMMON_SCALE, 0}));
    EXPECT_FLOAT_EQ(tip.scale(), COMMON_SCALE);
    const Node& cell = *game.node("mItemLayer").children().front();
    EXPECT_EQ(cell.size(), PropItem::ITEM_SIZE);
    EXPECT_FLOAT_EQ(cell.scale(), 0.8F);
}

TEST_F(EquipmentTips, ASwapTakesTheFreePieceMovesTheLevelAndIsPaidOnce) {
    // The free piece and the one on position 2 are of the same kind, so only the ids tell whether
    // the swap took the right one.
    equip(kind(0), kind(1), kind(1));
    const Amount diamonds = userData().cash;
    // The point is read once beforehand, so the second tap needs no button to be there still.
    const Point button = game.node("mWearEquipBtn").worldBox().centre();
    game.quickTap(button);
    game.quickTap(button);
    game.wait(3);
    EXPECT_EQ(wornOn(1), kDropped);
    EXPECT_EQ(wornOn(2), kWornSecond);
    EXPECT_EQ(SquadData::getSquadEquip(1, 1)->dynamicData->strengthen, 5);
    EXPECT_EQ(userData().cash, diamonds - kTransferDiamonds);
    game.expectSameAsServer();
}

TEST_F(EquipmentTips, ARefusedSwapCostsNothing) {
    equip(kind(0), kind(1), kind(1));
    fakeRefusal("equip/load", kRefusal);
    game.tap("mWearEquipBtn");
    EXPECT_EQ(wornOn(1), kWornFirst);
    // The swap loads the piece first and exchanges the levels after that; a refused load must keep
    // the second request from being sent.
    EXPECT_TRUE(game.requests("equip/exchange").empty());
}

}  // namespace
}  // namespace velmora
