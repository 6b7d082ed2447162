/*
 * Plays the guide and the hints as a signed-in player would, and checks the screen, the save and
 * the requests. followGuide carries a game to a given step and can call a test back at each moment
 * on the way; expectGuideCompleted then checks what a finished guide leaves behind. The helpers
 * before the tests measure in world coordinates which words and controls the arrow lies over. The
 * hint tests mostly edit the player before sign-in or win chosen stages, so that a certain hint
 * comes up.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

#include "base/random.h"
#include "core/routes/guide.h"
#include "core/routes/session.h"
#include "core/unlock_levels.h"
#include "core/user_data.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "drive/sight.h"
#include "host/director.h"
#include "host/native/pretend_sdk.h"
#include "host/scene/button.h"
#include "host/scene/color_layer.h"
#include "host/scene/sprite.h"
#include "link/requests.h"
#include "modules/guide/pointers.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

using testing::HasSubstr;

int currentStep() { return use<GuideRoutes>().getCurGuideIndexGL(); }

/// The shaft and the head of "jiantou.png", which points down from 76 by 96 points, y up.
constexpr std::array<Rect, 2> kArrowShape{{{24, 50, 28, 41}, {14, 14, 48, 36}}};

// A node counts as within itself. With a null ancestor the answer is false, so a pointer without a
// target excludes nothing.
bool isWithin(const Node& node, const Node* ancestor) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// Looks at the node itself first and then upwards, so a label inside a button counts as that
// button's words.
const Node* controlOf(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (dynamic_cast<const Button*>(n)) return n;
    }
    return nullptr;
}

/// Beneath a plain layer that hides it; those above come first.
bool isHidden(const Node& label, const std::vector<Node*>& aboveFirst) {
    const Rect box = sight::visibleBox(label);
    for (const Node* node : aboveFirst) {
        // The list runs from the top down, so whatever comes after the label lies beneath it and
        // cannot hide it.
        if (node == &label) return false;
        const auto* layer = dynamic_cast<const ColorLayer*>(node);
        const Rect cover = layer ? sight::visibleBox(*layer) : Rect{};
        // A layer that holds the label is its background, not a cover. Alpha times opacity must
        // reach 51000: 220 at 240 gives 52800 and hides, 255 at 199 gives 50745 and does not.
        // Holding two opposite corners means holding the whole box, so a label half covered still
        // counts as seen.
        if (layer && !isWithin(label, layer) && layer->color().a * layer->opacity() >= 200 * 255 &&
            cover.contains(box.origin()) && cover.contains({box.right(), box.top()}))
            return true;
    }
    return false;
}

/// The words of what it points at, and of every other control, stay in sight: the player reads them to know
/// what the arrow asks for.
std::vector<std::string> wordsUnderThePointer() {
    const std::vector<Node*> shown = sight::shownNodes();
    const auto pointer = std::ranges::find(shown, "mGuidePointer", &Node::name);
    // Without an arrow nothing is covered, so this can be asked at any moment of the guide.
    if (pointer == shown.end()) return {};
    const Node* target = (*pointer)->as<GuidePointer>().target();
    std::vector<std::string> covered;
    for (const Node* node : shown) {
        const auto text = sight::textOf(*node);
        if (!text || text->empty() || !(controlOf(*node) || isWithin(*node, target)) || isHidden(*node, shown))
            continue;
        const Rect box = sight::visibleBox(*node);
        // Two boxes follow the shape more closely than the whole picture would: the head spans x
        // 14 to 62, the shaft above it only 24 to 52, so words beside the shaft stay clear. The
        // transform brings in the arrow's place, scale and turn.
        for (const Rect& part : kArrowShape) {
            if ((*pointer)->transformToWorld().bounds(part).overlaps(box)) {
                covered.push_back(*text);
                break;
            }
        }
    }
    return covered;
}

/// The portraits of the hero who speaks, if a dialogue is on show, beside the dialogue's own.
std::vector<std::string> speakerShownAgain() {
    const std::vector<Node*> shown = sight::shownNodes();
    const auto portrait = std::ranges::find_if(shown, [](const Node* node) {
        return node->name() == "mTalkLeftSprite" || node->name() == "mTalkRightSprite";
    });
    if (portrait == shown.end()) return {};
    const std::string frame{(*portrait)->as<Sprite>().frameName()};
    // Cuts "x_head_l.png" down to "x". The underscore added in the comparison below keeps
    // "x2_head_m.png" from passing for the same speaker.
    const std::string speaker = frame.substr(0, frame.find("_head_l"));
    std::vector<std::string> again;
    for (const Node* node : shown) {
        const auto* sprite = dynamic_cast<const Sprite*>(node);
        const std::string other = sprite ? std::string(sprite->frameName()) : "";
        const bool portraitToo =
            other.ends_with("_head_m.png") || other.ends_with("_head_l.png") || other.ends_with("_head_new.png");
        if (sprite != *portrait && other.starts_with(speaker + "_") && portraitToo && !isHidden(*node, shown))
            again.push_back(other);
    }
    return again;
}

// Settles before it reads the save, so that the last requests have been answered. Positions 1 to 3
// must hold the heroes 1001 to 1003 in that order, and the first of them must wear a single item.
void expectGuideCompleted(Driver& game) {
    game.settle();
    EXPECT_EQ(game.savedPlayer().guide, GUIDE_END_INDEX);
    EXPECT_EQ(userData().hero.size(), 3u);
    for (const auto& [pos, heroId] : {std::pair{1, 1001}, {2, 1002}, {3, 1003}}) {
        EXPECT_EQ(SquadData::getPosByHeroId(heroId, SquadData::TYPE_PVE), pos);
    }
    EXPECT_EQ(use<HeroData>().getHeroById(1001)->items.size(), 1u);
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
    game.expectSameAsServer();
}

TEST(Guide, LeadsANewPlayerFromTheComicToTheQuests) {
    Driver game(Start::fresh);
    game.signIn();
    game.untilText("The Dusk Bell.");
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
    // followGuide fills in the name as well; nothing in this test enters it.
    EXPECT_EQ(userData().name, "Robin");
    EXPECT_EQ(game.requests("user/dot").back().request.form->at("tag"), "8000");
}

TEST(Guide, ItsPointersLeaveTheWordsOfEveryControlInSightAndNoSpeakerStandsBesideTheirOwnPortrait) {
    Driver game(Start::fresh);
    game.signIn();
    std::vector<std::string> covered;
    std::vector<std::string> twice;
    // Findings are gathered with their moment instead of failing at the first, so one run names
    // every place that has to move.
    followGuide(game, GUIDE_END_INDEX, [&](const std::string& moment) {
        for (const std::string& words : wordsUnderThePointer()) covered.push_back(moment + ": " + words);
        for (const std::string& frame : speakerShownAgain()) twice.push_back(moment + ": " + frame);
    });
    EXPECT_THAT(covered, testing::IsEmpty());
    EXPECT_THAT(twice, testing::IsEmpty());
}

/// What the home screen's arrow lies over, besides what it points at, in any frame of one swing: words anywhere,
/// and other controls, the buildings' touch areas among them.
std::vector<std::string> crossedByTheSwing(Driver& game) {
    // A set, so that what the arrow crosses in many frames is named once.
    std::set<std::string> crossed;
    for (int frame = 0; frame < 60; ++frame, game.step()) {
        const std::vector<Node*> shown = sight::shownNodes();
        const auto pointer = std::ranges::find(shown, "mGuidePointer", &Node::name);
        // Returned as a finding, since an empty list would pass for an arrow that crosses nothing.
        if (pointer == shown.end()) return {"no arrow"};
        const Node* target = (*pointer)->as<GuidePointer>().target();
        const Rect window = Rect::of(winSize());
        for (const Rect& part : kArrowShape) {
            const Rect arrow = (*pointer)->transformToWorld().bounds(part);
            if (!window.contains(arrow.origin()) || !window.contains({arrow.right(), arrow.top()}))
                crossed.insert("the window's edge");
            for (const Node* node : shown) {
                const bool control = dynamic_cast<const Button*>(node) != nullptr;
                const std::string words = sight::textOf(*node).value_or("");
                // Passes over the arrow itself, its target with all that is inside it, nodes that
                // are neither a control nor words, and what a layer hides.
                if (node == *pointer || isWithin(*node, target) || (!control && words.empty()) ||
                    isHidden(*node, shown))
                    continue;
                if (sight::visibleBox(*node).overlaps(arrow))
                    crossed.insert(control ? "control " + node->name() + " " + words : "words " + words);
            }
        }
    }
    return {crossed.begin(), crossed.end()};
}

class HomeArrows : public testing::TestWithParam<Size> {};

// The height is 640 in both sizes, so the width alone gives each instance its own name.
INSTANTIATE_TEST_SUITE_P(BothScreens, HomeArrows, testing::Values(Size{960, 640}, Size{1136, 640}),
                         [](const auto& size) { return fmt::format("w{}", size.param.width); });

TEST_P(HomeArrows, EachLiesOverNothingButWhatItPointsAtThroughItsWholeSwing) {
    Driver game({.start = Start::fresh, .size = GetParam()});
    game.signIn();
    std::vector<std::string> crossed;
    int arrows = 0;
    followGuide(game, GUIDE_END_INDEX, [&](const std::string& moment) {
        const Node* home = game.find("mMainLayer");
        Node* pointer = game.find("mGuidePointer");
        // Leaves out moments without an arrow and arrows that point into other screens than home.
        if (!home || !pointer || !isWithin(*pointer->as<GuidePointer>().target(), home)) return;
        ++arrows;
        for (const std::string& what : crossedByTheSwing(game)) crossed.push_back(moment + ": " + what);
    });
    // Without this count the test would also pass if the filter above let no arrow through.
    EXPECT_EQ(arrows, 5) << "recruit, squads twice, campaign, heroes and the main quest";
    EXPECT_THAT(crossed, testing::IsEmpty());
}

TEST(Guide, ADialoguePutsItsNameAndWordsOnTheSideOfEachNewSpeaker) {
    Driver game;
    use<GuideRoutes>().TalkLayerEnter(1001012, {}, false);  // Three speakers.
    // Each row is a portrait with the x of the name and of the words: 280 and 576 for a speaker on
    // the left, 672 and 420 on the right. The name is anchored at its middle, so its x is its
    // centre.
    for (const auto& [portrait, name, words] :
         {std::tuple{"mTalkLeftSprite", 280, 576}, {"mTalkRightSprite", 672, 420}, {"mTalkLeftSprite", 280, 576}}) {
        game.settle();
        EXPECT_TRUE(game.node(portrait).isShown());
        EXPECT_EQ(game.node("mTalkName").position().x, name);
        EXPECT_EQ(game.node("mTalkContent").position().x, words);
        EXPECT_EQ(game.node("mTalkName").anchor().x, 0.5f);
        // Brings on the next speaker; after the third it closes the dialogue, which the last check
        // relies on.
        game.tapAt({480, 320});
    }
    EXPECT_FALSE(game.find("mTalkContent"));
}

TEST(Guide, ResumesAtEveryBigStepAfterTheGameIsKilled) {
    Driver game(Start::fresh);
    game.signIn();
    // Each at the first moment that the server knows of it, with the client still in the step before.
    for (int stored = GUIDE_SECOND; stored < GUIDE_END_INDEX; stored += GUIDE_SECOND) {
        followGuideUntil(game, [&] { return game.savedPlayer().guide >= stored; });
        // Only what the server has saved outlasts the relaunch, so the step after sign-in comes
        // from there.
        game.relaunch();
        game.signIn();
        // The whole-number division drops the small step: with big steps 1000 apart, 3004 becomes
        // 3000. The guide may thus have moved on a little within the big step it resumed.
        EXPECT_EQ(currentStep() / GUIDE_SECOND * GUIDE_SECOND, stored);
    }
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
}

TEST(Guide, KeepsItsPlaceWhenEveryReplyIsLate) {
    Driver game(Start::fresh);
    game.signIn();
    game.setNetworkDelay(2);
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
}

TEST(Guide, GoesOnAfterEachOfItsRequestsIsRefusedOnce) {
    Driver game(Start::fresh);
    game.signIn();
    const auto refuse = [](const char* path) { fakeRefusal(path, static_cast<int>(ErrorCode::serverFault)); };
    // Each refusal is used up by one request. These meet the first request on each path.
    for (const auto path : {"pve/init", "pve/finish", "user/box", "user/position", "hero/binditem", "user/setname"}) {
        refuse(path);
    }
    followGuide(game, GUIDE_THREE_2);
    // Armed again only now, because the guide comes back to this path later on. The same goes for
    // the three paths refused after GUIDE_FIVE_5.
    refuse("user/box");
    followGuide(game, GUIDE_FIVE_5);
    for (const auto path : {"user/position", "pve/init", "pve/finish"}) refuse(path);
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
}

// As when a damaged reply lost what the next step would point at: a mask, and nothing on offer under it.
TEST(Guide, GoesOnFromItsBigStepWhenItHasOfferedNothingForTwentySeconds) {
    Driver game(Start::fresh);
    game.signIn();
    followGuide(game, GUIDE_FOUR_2);
    readDialogues(game);
    game.untilShown("mGuideTarget");
    // Taking the mask away drops the offer under it. The new mask then covers the screen with
    // nothing to tap, and no reply is due that would bring an offer.
    use<GuideRoutes>().GuideMaskLayerClean();
    use<GuideRoutes>().GuideMaskLayer();
    const auto offers = [&game] { return game.find("mGuideTarget") || game.find("mTalkContent"); };
    // Nothing may come in the first 18 seconds; the wait below allows 5 more, so the two together
    // enclose the twenty.
    game.wait(18);
    EXPECT_FALSE(offers());
    game.until(offers, "the guide again", 5);
    EXPECT_EQ(currentStep() / GUIDE_SECOND * GUIDE_SECOND, GUIDE_FOUR);
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
}

TEST(Guide, CannotBeLeftByAPlayerWhoTapsAtRandom) {
    Driver game(Start::fresh);
    game.signIn();
    game.setNetworkDelay(0.3);
    // Seeded from the driver's options, so the same seed taps at the same points again.
    Random finger(game.options().seed);
    // The wait below calls this over and over as its condition, so it taps while it checks: on
    // about three calls in ten, anywhere in the window. The random taps end at GUIDE_EIGHT_2, and
    // followGuide does the rest.
    const auto tapAnywhere = [&] {
        if (finger.chance(0.3)) {
            game.quickTap({static_cast<float>(finger.real(0, winSize().width)),
                           static_cast<float>(finger.real(0, winSize().height))});
        }
        return currentStep() >= GUIDE_EIGHT_2;
    };
    game.until(tapAnywhere, "the naming", 300);
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
}

TEST(Guide, PlaysTheComicToItsEndAgainForAPlayerWhoLeftDuringTheFirstBattle) {
    Driver game(Start::fresh);
    game.signIn();
    for (const std::size_t battles : {1u, 2u}) {
        // The requests add up over both rounds, so the second waits for a second "pve/init": the
        // comic has then played through once more and led to the battle again.
        game.until([&] { return game.requests("pve/init").size() == battles; }, "the first battle", 60);
        game.settle();
        EXPECT_FALSE(game.find("mCartoonTestLayer"));
        use<SessionRoutes>().logoutFromUserCenter("0");
        game.tap("BtnEnterGame");
        game.untilShown("mCartoonTestLayer");
    }
}

TEST(Guide, HidesTheFloatingButtonOfTheEditionThatHasOne) {
    Driver game({.start = Start::fresh, .settings = {{"edition", "SDK_TAVROMEN_ANDROID"}}});
    game.signIn();
    game.untilShown("mCartoonTestLayer");
    // back() reads the latest call, so the button must still be hidden while the comic shows, and
    // be shown again by the time the guide has ended.
    EXPECT_THAT(use<PretendSdk>().calls().back(), HasSubstr("hideFloat"));
    followGuide(game, GUIDE_END_INDEX);
    EXPECT_THAT(use<PretendSdk>().calls().back(), HasSubstr("showFloat"));
}

bool isDone(int hint) { return use<GuideRoutes>().IsNewFuncEnd(GetNewFuncTagByLevel(hint)); }

void leaveSettlement(Driver& game) {
    // A settlement may have several pages: some have a button to close them, others take a tap on
    // the layer itself. The loop goes on until no page is left, with a second for the next to
    // appear.
    while (game.find("mCombatSettleLayer")) {
        game.tap(game.find("doneButton") ? "doneButton" : "mCombatSettleLayer");
        game.wait(1);
    }
}

// Needs the map to be open where the stage can be seen, and returns once awaitFight has seen the
// battle begin.
void enterStage(Driver& game, Id stageId) {
    game.wait(1.5);  // The stages fly in.
    game.tap("stage" + std::to_string(stageId));
    game.tap("btnEnter");
    awaitFight(game);
}

void expectPointerBeside(const Driver& game, std::string_view outlet) {
    const Point tip = game.node("mGuidePointer").position();
    // The distance allowed grows with the control: for one 80 points wide the arrow must be less
    // than 90 points from its centre.
    EXPECT_LT((tip - game.node(outlet).worldBox().centre()).length(), game.node(outlet).size().width + 10) << outlet;
    EXPECT_THAT(wordsUnderThePointer(), testing::IsEmpty()) << outlet;
}

TEST(Hints, TheFirstStagesLeadToAChestAnAdvanceAndAutoFight) {
    Driver game(Start::fresh);
    game.signIn();
    followGuide(game, GUIDE_END_INDEX);
    game.tap("main_helicopterButton");
    for (Id stage = 100103; stage <= 100106; ++stage) {
        enterStage(game, stage);
        castSkillsUntil(game, "mCombatSettleLayer");
        leaveSettlement(game);
    }
    game.expect("getting tougher");
    readDialogues(game);
    // The hero screen has taken over, and its lesson has been read too.
    EXPECT_TRUE(isDone(HERO_ADVANCED_2));
    // The guide has bound one item already, so slots 2 to 6 are what is left to fill before the
    // hero can advance.
    for (int slot = 2; slot <= 6; ++slot) {
        game.tap("slot" + std::to_string(slot));
        game.tap("mRoleLayerOneSureBtn");
    }
    const int grade = game.savedPlayer().hero.front()->quality;
    game.tap("mRoleLayerRightButton1");
    EXPECT_EQ(game.savedPlayer().hero.front()->quality, grade + 1);

    // Starts over from the server's save, which also brings the player back to the home screen.
    game.relaunch();
    game.signIn();
    game.tap("achieveSprite");
    game.tap(game.node("quest13001").named("mTaskClaimButton"));
    game.expect("A chest, and the key");
    // The chests open after the dialogue, with a word of their own the first time only.
    game.wait(1);
    game.quickTap(winSize().centre());
    game.untilText("Each chest takes a key");
    EXPECT_TRUE(game.find("mChest260005"));
    readDialogues(game);
    EXPECT_TRUE(game.canTap("mChest260005"));
    game.tapAt({4, 4});
    game.tap("mCloseTaskButton");
    // Opens the chests a second time: they must be free to tap at once, with no dialogue over
    // them.
    game.tap("mChestIcon");
    game.wait(1);
    EXPECT_FALSE(game.find("mTalkContent"));
    EXPECT_TRUE(game.canTap("mChest260005"));

    game.relaunch();
    game.signIn();
    game.tap("main_helicopterButton");
    // The map's own dialogue was read before the relaunch and must not come back, so its end has
    // reached the save.
    EXPECT_FALSE(game.find("mTalkContent"));
    enterStage(game, 100107);
    game.untilText("Switch on auto-fight");
    readDialogues(game);
    expectPointerBeside(game, "mBattleAutoFightBtn");
    game.tap("mBattleAutoFightBtn");
    // Using the button is what ends the hint and takes the arrow away.
    EXPECT_FALSE(game.find("mGuidePointer"));
}

TEST(Hints, SkillsAndEliteStagesAreEachIntroducedOnceAfterTheirStage) {
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        for (const int hint : {SKILL_UPGRADE_1, SKILL_UPGRADE_2, ELITE_COPY}) {
            // A hint with tag n is kept in bit n - 1, so tag 3 clears the 4. The veteran's other
            // hints are left as they are.
            player.guide_new &= ~(1 << (GetNewFuncTagByLevel(hint) - 1));
        }
    }});
    const auto win = [&game](Id stageId) {
        enterStage(game, stageId);
        castSkillsUntil(game, "mCombatSettleLayer");
        leaveSettlement(game);
    };
    game.tap("main_helicopterButton");
    game.tap("city1001");
    win(100120);
    game.expect("The Butcher has fled");
    readDialogues(game);
    expectPointerBeside(game, "mBtnEcs");
    // The same stage again: the elite hint has been given and must stay away.
    win(100120);
    EXPECT_FALSE(game.find("mTalkContent"));

    win(100114);
    game.expect("train our skills");
    readDialogues(game);
    // The skill lesson has two parts: the first is read on the map, the second waits on the
    // heroes' screen.
    game.tap("mWorldMapBackBtn");
    game.tap("mMainHeroButton");
    game.expect("Open the skills tab");
    readDialogues(game);
    expectPointerBeside(game, "mTab2");
    game.tap("mTab2");
    EXPECT_FALSE(game.find("mGuidePointer"));
}

TEST(Hints, TheFirstEquipmentLeadsToTheSquadAndItsLesson) {
    Driver game({.editBeforeSignIn = [](server::Player& player) {
        // No hint is marked as given, and the only quest is the one whose reward is to bring the
        // equipment.
        player.guide_new = 0;
        player.quest = {std::make_shared<TaskRecord>(TaskRecord{.id = 13004})};
    }});
    EXPECT_TRUE(game.node("main_robButton").findNamed("mNewFunctionMark"));
    game.tap("achieveSprite");
    game.tap(game.node("quest13004").named("mTaskClaimButton"));
    game.tapAt({480, 620});
    game.expect("Equipment belongs to a position");
    readDialogues(game);
    game.tap("mBackBtn");
    EXPECT_TRUE(game.canTap("main_helicopterButton"));
    // Opens the same screen again: a dialogue over it would keep the back button from being
    // tapped.
    game.tap("mMainFabricate");
    EXPECT_TRUE(game.canTap("mBackBtn")) << "the lesson is given once";
}

TEST(Hints, ANewFunctionTipLeadsThereFromASettlementAndBackHome) {
    struct Case {
        int level;
        /// Shows on the screen that the tip leads to.
        const char* outlet;
        // The cases that name no button of their own go back by this one.
        const char* back = "mBackBtn";
    };
    for (const auto& [level, outlet, back] :
         {Case{9, "mPosition4"}, {12, "mBackBtn"}, {15, "mActivityCenterLayer", "mBtnClose"}}) {
        SCOPED_TRACE(level);
        Driver game({.editBeforeSignIn = [level = level](server::Player& player) {
            player.level = level - 1;
            // One point short of the next level, so the win below lifts the player to the level of
            // the case: for 9, from level 8.
            player.exp = gameData().findUserExp(player.level)->exp - 1;
        }});
        startStage(game, 100102);
        castSkillsUntil(game, "mCombatSettleLayer");
        game.untilShown("doneButton");
        game.settle();
        game.tap("doneButton");
        game.tap("enterBtn");
        EXPECT_TRUE(game.find(outlet));
        EXPECT_FALSE(game.find("mCombatSettleLayer"));
        EXPECT_FALSE(game.find("mWorldMapLayer")) << "the map and its stage panel are left";
        // The tip has left both the settlement and the map, so a single step back must end at
        // home.
        game.tap(back);
        EXPECT_TRUE(game.canTap("main_helicopterButton"));
        game.expectSameAsServer();
    }
}

TEST(Hints, EveryNewFunctionTipLeadsToItsScreenOrStaysHomeWhereThatIsNotOpenYet) {
    Driver game;
    for (const auto& [level, back] : {std::pair{9, "mBackBtn"},
                                      {10, "mRobWarBackBtn"},
                                      {12, "mBackBtn"},
                                      {13, "mDailyPassBackBtn"},
                                      {14, "mBackBtn"},
                                      {15, "mBtnClose"},
                                      {25, "mBackBtn"},
                                      {30, "mPlunderBackBtn"}}) {
        SCOPED_TRACE(level);
        use<GuideRoutes>().NewFunctionTip(level);
        game.settle();
        game.tap("enterBtn");
        EXPECT_FALSE(game.find("enterBtn"));
        if (level == 15) {
            EXPECT_TRUE(game.canTap("mBtnClose")) << "the activity centre is open";
        }
        // Several of these screens share "mBackBtn", so the title shows that the tip led to the
        // right one.
        if (level == 14 || level == 25) {
            EXPECT_EQ(game.textOf("mTitle"), Util::getLan(level == 14 ? "Desc_EquipStrengthen" : "TW_SUCCINCT"));
        }
        if (*back) game.tap(back);
        EXPECT_TRUE(game.canTap("main_helicopterButton"));
    }
}

TEST(Hints, OnlyThePlundersTipShowsItsIconAtHalfScale) {
    Driver game;
    for (const auto& [level, scale] : {std::pair{25, 1.F}, {30, 0.5F}}) {
        use<GuideRoutes>().NewFunctionTip(level);
        game.settle();
        Node& icon = game.node("iconSprite");
        EXPECT_FLOAT_EQ(icon.scale(), scale) << level;
        // Half the scale and the same 96 points: the picture behind the tip for level 30 is twice
        // as large as the other.
        EXPECT_NEAR(icon.worldBox().width, 96, 1) << "as large as any other icon";
        // Closes the tip with a tap in the corner, so that the next round finds only its own icon.
        game.tapAt({20, 20});
    }
}

}  // namespace
}  // namespace velmora
