/*
 * Plays draws on the recruit screen against the local server and checks what they cost, what the
 * screen reads and where the gifts stand. A test first shapes the player through open, which also
 * enters the screen; then it taps an offer, often through draw or drawAndClose, which measure the
 * diamonds spent. Where the outcome must be known beforehand, a faked reply or refusal is set up
 * before the tap. Several tests end by comparing the game's state with the server's.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/colors.h"
#include "core/routes/guide.h"
#include "core/screen_switch.h"
#include "core/system_timer.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "data/player_data.h"
#include "data/ware_house_data.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "host/layout/layout.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "rules/api/recruit.h"
#include "rules/error_codes.h"
#include "rules/heroes.h"
#include "rules/lists.h"
#include "server/game/heroes.h"
#include "server/player.h"
#include "support/figures.h"

namespace velmora {
namespace {

Amount diamonds() { return use<PlayerData>().getCash(); }

Amount cards() { return use<WareHouseData>().getUserPropCount(kRecruitCardId); }

// The game is built signed out, so that open can change the player before play begins. As a member
// of the fixture it is made anew for each test, and nothing carries over between them.
class Recruitment : public testing::Test {
protected:
    // Without an edit the account goes on as it stands, which lets a test return to this screen
    // after a relaunch or a change of screen.
    void open(const std::function<void(server::Player&)>& edit = {}) {
        game.beginFrom(edit);
        game.tap("main_radarButton");
    }

    /// Waits for the last gift, and answers with the diamonds that the draw took.
    Amount draw(std::string_view button) {
        // The answer is a net figure: diamonds that came in between the two readings would lower
        // it. A draw paid with cards, or a free one, answers 0.
        const Amount before = diamonds();
        game.tap(button);
        game.untilShown("mRaffleSureBtn", 70);
        return before - diamonds();
    }

    // Goes back to the offers, from where the next main button can be tapped. Use draw instead
    // when the test needs the results to stay open, as the again buttons stand there.
    Amount drawAndClose(std::string_view button) {
        const Amount price = draw(button);
        game.tap("mRaffleSureBtn");
        return price;
    }

    // Wraps the draw in the envelope of a successful answer (ret 0) and must be called before the
    // tap that sends the request. The server does not make this draw itself, so tests that use it
    // do not compare the game with the server afterwards.
    void fakeDraw(const DrawReply& reply) {
        fakeReply("user/box", {HttpResponse::kOk, R"({"ret":0,"data":)" + encode(reply).dump() + "}"});
    }

    std::size_t giftsOnShow() const {
        return std::ranges::count(game.node("mRALGifts").children(), "mGift", &Node::name);
    }

    // The places are in the order of the children and relative to mRALGifts, so at(5) is the sixth
    // gift.
    std::vector<Point> giftPlaces() const {
        std::vector<Point> places;
        for (const auto& gift : game.node("mRALGifts").children()) {
            if (gift->name() == "mGift") places.push_back(gift->position());
        }
        return places;
    }

    Driver game{DriverOptions{.signInLater = true}};
};

TEST_F(Recruitment, TheOffersAndTheirButtonsReadAsWritten) {
    struct Shown {
        std::string_view outlet;
        std::string text;
    };
    // Outlets may be labels or buttons. The text is checked on both, the title's colour and size
    // just where the cast finds a button.
    const auto expectShown = [&](std::initializer_list<Shown> rows) {
        for (const auto& [outlet, text] : rows) {
            EXPECT_EQ(game.textOf(outlet), text) << outlet;
            if (Button* button = dynamic_cast<Button*>(&game.node(outlet))) {
                EXPECT_EQ(button->titleLabel().color(), COLOR_BUTTON_NORMAL) << outlet;
                EXPECT_EQ(button->titleLabel().style().size, 26) << outlet;
            }
        }
    };
    open();
    expectShown({
        {"mCast11Str", Util::getLan("RAF_BUY_MID_MED")},
        {"mCast12Str", Util::getLan("RAF_DESC_1")},
        {"mCast21Str", Util::getLan("RAF_BUY_HIG_MED")},
        {"mCast22Str", Util::getLan("RAF_DESC_3")},
        {"mCast31Str", Util::getLan("RAF_BUY_HIG_MED") + "x10"},
        {"mCast32Str", Util::getLan("RAF_DESC_5")},
        {"mRALRightNoticeLabel", Util::getLan("RAF_DESC_5")},
        {"mRaffleLeftBtn", Util::getLan("shop_exchange")},
        {"mRaffleMiddleBtn", Util::getLan("RAL_BUY_ONE")},
        {"mRaffleRightBtn", Util::getLan("RAL_BUY_TEN")},
    });
    // The again and confirm buttons belong to the results, so a draw has to be made before they
    // can be read. It is a card draw, since the button for ten more cards is missing after a
    // diamond draw.
    draw("mRaffleLeftBtn");
    expectShown({
        {"mRaffleAgainBtn", Util::getLan("RAL_BUY_AGAIN")},
        {"mRaffleSureBtn", Util::getLan("BUTTON_OK")},
        {"mRafflePropAgainBtn", Util::getLan("RAL_PROP_BUY_TEN")},
    });
    const std::vector<Node*> gifts = game.findAll("mGift");
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(gifts.empty());
    for (Node* gift : gifts) {
        EXPECT_EQ(gift->named("mCount").color(), COLOR_BUTTON_NORMAL);
        EXPECT_EQ(gift->named("mGiftName").color(), COLOR_BUTTON_NORMAL);
    }
}

// The purse is filled to the exact sum of the draws to come, so that it is empty at the end and
// the last tap must be refused.
TEST_F(Recruitment, DiamondDrawsChargeWhatTheScreenSays) {
    // The account's own half-price draws come after the free one; then the full price, and ten at once.
    Amount halfPriceDraws = 0;
    // The number of half-price draws is read from the account while it is being edited, and sets
    // both the purse and the length of the loop. With 3 of them the purse is 3 * 150 + 300 + 2700
    // = 3450.
    open([&](server::Player& player) {
        halfPriceDraws = player.halfPriceDraws;
        player.cash = halfPriceDraws * DIAM_CNT_ONCE / 2 + DIAM_CNT_ONCE + DIAM_CNT_TEN;
    });
    // The loop relaunches on its second pass, so with fewer than two half-price draws that step
    // would be skipped unnoticed.
    ASSERT_GT(halfPriceDraws, 1);
    EXPECT_EQ(game.textOf("mRALMiddleNoticeLabel"), Util::getLan("COM_FREE"));
    EXPECT_EQ(game.textOf("mRaffleMiddleBtn"), Util::getLan("RAL_BUY_ONE"));
    EXPECT_FALSE(game.find("mRALMiddleDiscountLabel"));
    EXPECT_EQ(drawAndClose("mRaffleMiddleBtn"), 0);

    for (Amount left = halfPriceDraws; left > 0; --left) {
        // One half-price draw has been used by now; after a new sign-in the screen must still
        // count the rest rather than start over.
        if (left == halfPriceDraws - 1) {
            game.relaunch();
            game.signIn();
            open();
        }
        EXPECT_EQ(game.textOf("mRaffleMiddleBtn"), Util::getLan("DISCOUNT_BUY_TIMES", left));
        EXPECT_TRUE(game.find("mRALMiddleDiscountLabel") && game.find("redNotice2"));
        const std::string price = game.textOf("mRALDiamondCountLabel");
        EXPECT_EQ(price, "150");
        // The last half-price draw keeps its results open, because the full-price draw after it is
        // made with their again button. The price is taken from the label, so label and charge are
        // held to each other.
        EXPECT_EQ(left > 1 ? drawAndClose("mRaffleMiddleBtn") : draw("mRaffleMiddleBtn"), std::stoi(price));
    }
    // The again button already names the price of the next draw, which is no longer halved.
    EXPECT_EQ(game.textOf("mRALSingleAgainLabel"), "300");
    EXPECT_FALSE(game.find("mRafflePropAgainBtn"));
    EXPECT_EQ(drawAndClose("mRaffleAgainBtn"), 300);
    EXPECT_EQ(game.textOf("mRaffleMiddleBtn"), Util::getLan("RAL_BUY_ONE"));
    EXPECT_EQ(game.textOf("mRALDiamondCountLabel"), "300");
    EXPECT_FALSE(game.find("mRALMiddleDiscountLabel") || game.find("redNotice2"));

    EXPECT_EQ(game.textOf("mRALTenPriceLabel"), "2700");
    EXPECT_EQ(draw("mRaffleRightBtn"), 2700);
    EXPECT_EQ(giftsOnShow(), 10u);
    // The sixth gift starts the second row: it has the x of the first gift and a lower y, 224
    // against the 396.8 of the upper row.
    EXPECT_EQ(giftPlaces().at(5), (Point{153.6f, 224}));
    EXPECT_FALSE(game.canTap("mRaffleExitBtn"));
    const std::size_t sent = game.requests("user/box").size();
    // After a draw of ten the again button asks for ten more, and nothing is left of the purse.
    game.tap("mRaffleAgainBtn");
    EXPECT_EQ(game.requests("user/box").size(), sent) << "without diamonds nothing is sent";
    EXPECT_TRUE(game.shows(Util::getLan("Desc_TitleDiamondNeed")));
    game.expectSameAsServer();
    EXPECT_EQ(game.savedPlayer().halfPriceDraws, 0);
}

TEST_F(Recruitment, AHalfPriceDrawAsksForHalfTheDiamonds) {
    // One diamond short and exactly enough: with a single draw at 300 these are 149 and 150.
    for (const Amount cash : {DIAM_CNT_ONCE / 2 - 1, DIAM_CNT_ONCE / 2}) {
        open([&](server::Player& player) {
            player.cash = cash;
            // Puts the free draw a minute off; if it were ready, the middle button would cost
            // nothing and the purse would not matter.
            player.next_box = game.clock().now() + 60;
        });
        // Counted anew on each pass, since the game and its list of requests live through both.
        const std::size_t sent = game.requests("user/box").size();
        game.tap("mRaffleMiddleBtn");
        game.settle();
        const bool affordable = cash == DIAM_CNT_ONCE / 2;
        EXPECT_EQ(game.requests("user/box").size() - sent, affordable ? 1u : 0u) << cash;
        EXPECT_EQ(game.shows(Util::getLan("Desc_TitleDiamondNeed")), !affordable) << cash;
    }
    // The last pass is the one that could pay, so its results come up and its 150 diamonds are
    // gone.
    game.untilShown("mRaffleSureBtn");
    EXPECT_EQ(diamonds(), 0);
}

TEST_F(Recruitment, TheBoxShakesWhereItRestsAndItsGiftIsFramedAsLaidOut) {
    open([](server::Player& player) { findBy(player.prop, &PropRecord::prop_id, kRecruitCardId)->amount = 15; });
    game.tap("mRaffleLeftBtn");
    game.untilShown("mRALShakeBoxImg");
    // The box has to be measured before the gift appears: by then it has moved up from y 240 to
    // 512 and shrunk to 0.6.
    expectFigures(game, {{"mRALShakeBoxImg", 480, 240, 0, 0, 0, kMiddle, 1}});
    game.untilShown("mGiftName");
    // The icon sits at 56.5, half of the gift's 113. Its scale is 113 / 80 - 0.08 = 1.3325, so a
    // picture 80 wide shows about 106.6 wide and leaves a narrow rim.
    expectFigures(game, {
                            {"mRALShakeBoxImg", 480, 512, 0, 0, 0, kMiddle, 0.6F},
                            {"mGift", 480, 320, 113, 113, 0, kMiddle, 1},
                            {"mIcon", 56.5F, 56.5F, 80, 80, 0, kMiddle, 113.F / 80 - 0.08F},
                            {"mCount", 96.276F, 17.967F, 0, 0, 22, kMiddle, 1},
                            {"mGiftName", 56.5F, -10, 0, 0, 17, kMiddle, 1},
                        });
}

TEST_F(Recruitment, ARareHerosFrameIsShiftedFromItsLayoutOntoTheMiddleOfItsGift) {
    constexpr Id kRareHero = 1001;
    // The frame under test is for rare heroes, so a change in the hero tables fails here rather
    // than in the wait for the frame.
    ASSERT_TRUE(isRare(gameData().requireHero(kRareHero)));
    open();
    // The hero goes into the reply twice: as the record of the hero gained, and in display, the
    // list of gifts that the screen reveals.
    DrawReply reply{.hero = {makeHero(gameData().requireHero(kRareHero))}};
    reply.display = {{HERO_GIFT_RAL, kRareHero}};
    fakeDraw(reply);
    game.tap("mRaffleRightBtn");
    game.untilShown("mRareFrame");
    // A second copy of the layout gives the place it was drawn with. The shift of -10 and -6
    // brings the frame to 56.5, 56.5, so that place is about 66.5, 62.5.
    const Point loaded = loadLayout("ccb/kuang_jp.ccbi").root()->position();
    const Point shown = game.node("mRareFrame").position();
    EXPECT_NEAR(shown.x - loaded.x, -10, 1);
    EXPECT_NEAR(shown.y - loaded.y, -6, 1);
    expectFigures(game, {{"mRareFrame", 56.5F, 56.5F, 113, 113, 0, kMiddle, 1}});
}

// The fifteen cards run down as 15, 14, 4, 3, 0: one, ten, one again, and then the three that
// remain.
TEST_F(Recruitment, CardDrawsSpendTheCardsThatAreThere) {
    open([](server::Player& player) { findBy(player.prop, &PropRecord::prop_id, kRecruitCardId)->amount = 15; });
    draw("mRaffleLeftBtn");
    // A single gift stands in the middle of the screen, not in the first place of a row.
    EXPECT_THAT(giftPlaces(), testing::ElementsAre(Point{480, 320}));
    EXPECT_EQ(game.textOf("mRaffLayerExchangeLabel"), Util::getLan("RAFFE_REMAIN_COUNT", 14));
    draw("mRafflePropAgainBtn");
    EXPECT_EQ(cards(), 4);
    draw("mRaffleAgainBtn");
    EXPECT_EQ(cards(), 3) << "the again button repeats the main button's draw";
    // Ten are asked for with three cards left: three gifts come, and they fill the upper row from
    // its left, 163.2 apart.
    draw("mRafflePropAgainBtn");
    EXPECT_THAT(giftPlaces(), testing::ElementsAre(Point{153.6f, 396.8f}, Point{316.8f, 396.8f}, Point{480, 396.8f}));

    // No card is left, so the game answers with a notice, and the red mark that goes with the
    // cards is gone.
    game.tap("mRaffleAgainBtn");
    EXPECT_TRUE(game.shows(Util::getLan("NO_DRAW_LOTTERY_PROP")));
    EXPECT_FALSE(game.find("redNotice1"));
    game.tap("mRaffleExitBtn");
    EXPECT_TRUE(game.canTap("main_radarButton"));
    game.expectSameAsServer();
}

// The wait of 3700 seconds is 1 hour, 1 minute and 40 seconds. Opening the screen uses up some of
// the 40, but must not reach the next minute, as the expected text is fixed to 01:01.
TEST_F(Recruitment, TheFreeDrawsCountdownTicksOnceASecondInHoursMinutesAndSeconds) {
    open([this](server::Player& player) { player.next_box = game.clock().now() + 3700; });
    std::vector<std::string> shown{game.textOf("mRALMiddleNoticeLabel")};
    std::vector<int> frames{0};
    // 210 frames are three and a half seconds, enough for three changes of the label wherever in a
    // second the watch begins.
    for (int frame = 1; frame <= 60 * 3 + 30; ++frame) {
        game.step();
        if (game.textOf("mRALMiddleNoticeLabel") == shown.back()) continue;
        shown.push_back(game.textOf("mRALMiddleNoticeLabel"));
        frames.push_back(frame);
    }
    ASSERT_GE(shown.size(), 4U);
    // Characters 6 and 7 of "01:01:37" are the seconds. They are taken from the first change,
    // because the time spent on opening is not known; the later texts count down from there.
    const int first = std::stoi(shown[1].substr(6, 2));
    for (std::size_t tick = 1; tick < shown.size(); ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(shown[tick],
                  fmt::format("01:01:{:02}", first - static_cast<int>(tick) + 1) + Util::getLan("RAF_DESC_4"));
        // The first entry is the start of the watch and not a tick, so the gap after it may be
        // shorter than a second.
        if (tick > 1) {
            EXPECT_EQ(frames[tick] - frames[tick - 1], 60) << "a second apart";
        }
    }
}

TEST_F(Recruitment, ADrawThatTurnsFreeOnItsWayIsStillPaid) {
    open([this](server::Player& player) { player.next_box = game.clock().now() + 60; });
    fakeDraw({.display = {{PROP_GIFT_RAL, kRefineStoneId, 1}}, .cash = 300, .time = 0});
    // Leaves two seconds until the draw turns free. With the network delay of 4 that moment passes
    // while the request is still out.
    game.advanceClock(static_cast<double>(use<FreeDraw>().DIAM_FREE_CT_RAL() - 2));
    game.setNetworkDelay(4);
    EXPECT_EQ(draw("mRaffleMiddleBtn"), 300);
}

TEST_F(Recruitment, AHeroIsNewOnceAndThenTurnsIntoCards) {
    constexpr Id kHero = 1024;
    open();
    const std::size_t heroes = use<HeroData>().getHeros().size();
    DrawReply reply{.hero = {makeHero(gameData().requireHero(kHero))}};
    // Thirteen entries: the hero, one of a kind that cannot be shown, a hero id that cannot be
    // shown, the first hero again, and nine stones added by resize. Without the two in the middle,
    // 11 gifts are left.
    reply.display = {{HERO_GIFT_RAL, kHero}, {7, 1, 1}, {HERO_GIFT_RAL, 99}, {HERO_GIFT_RAL, kHero}};
    reply.display.resize(13, {PROP_GIFT_RAL, kRefineStoneId, 1});
    fakeDraw(reply);

    game.tap("mRaffleRightBtn");
    game.untilShown("mNew");
    game.wait(1);
    // This tap moves on from the hero's first presentation to the second, which has no badge for
    // new and tells of cards instead.
    game.tapAt({480, 320});
    EXPECT_FALSE(game.find("mNew"));
    EXPECT_TRUE(game.find("mExploreNewHeroCntStr1"));
    game.untilShown("mRaffleSureBtn");
    // The hero came up twice but joins the list once.
    EXPECT_EQ(use<HeroData>().getHeros().size(), heroes + 1);
    EXPECT_EQ(giftsOnShow(), 11u) << "entries that cannot be shown are passed over";

    draw("mRaffleAgainBtn");
    EXPECT_EQ(giftsOnShow(), 10u) << "none is left over from the draw before";
}

TEST_F(Recruitment, TheGuidesFirstDrawPresentsItsHeroEvenForAnItem) {
    open();
    // Set once the screen is open and before the tap. The faked reply holds just an item, so the
    // hero presented can come from this step of the guide alone.
    use<GuideRoutes>().setCurGuideIndexGL(GUIDE_SECOND_5);
    fakeDraw({.display = {{PROP_GIFT_RAL, kRefineStoneId, 1}}});
    game.tap("mRaffleLeftBtn");
    game.untilShown("mENHHeroName");
    EXPECT_EQ(game.textOf("mENHHeroName"), Util::getLan(gameData().requireHero(server::kCardRecruitHero).name));
}

TEST_F(Recruitment, NoHeroIsLostWhenTheScreenGoesBeforeTheReveal) {
    open([](server::Player& player) {
        // Diamonds for one draw of ten on each of the two passes. The list of heroes is cut to six
        // so that a draw has new heroes to bring.
        player.cash = 2 * DIAM_CNT_TEN;
        player.hero.resize(6);
    });
    // Without a delay the answer can be back before the screen goes, 0.3 seconds after the tap;
    // with a delay of 3 it is still on its way.
    for (const double delay : {0.0, 3.0}) {
        const std::size_t heroes = use<HeroData>().getHeros().size();
        game.setNetworkDelay(delay);
        // A tap that waits for the game to settle would let the reveal run, and the screen must go
        // before that.
        game.quickTap(game.node("mRaffleRightBtn").worldBox().centre());
        game.wait(0.3);
        switchToScreen({});
        game.wait(5);
        EXPECT_GT(use<HeroData>().getHeros().size(), heroes);
        game.expectSameAsServer();
        open();
    }
}

TEST_F(Recruitment, ARefusedDrawChangesNothing) {
    open();
    fakeRefusal("user/box", static_cast<int>(ErrorCode::serverFault));
    game.tap("mRaffleMiddleBtn");
    EXPECT_FALSE(game.find("mRALGiftLayer"));
    // The free draw must not be used up by a request that the server turned down.
    EXPECT_TRUE(use<FreeDraw>().isReady());
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
