#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/error.h"
#include "core/routes/session.h"
#include "core/util.h"
#include "data/player_data.h"
#include "drive/driver.h"
#include "host/scene/button.h"
#include "host/scene/label.h"
#include "rules/api/recruit.h"
#include "server/player.h"

namespace velmora {
namespace {

using Type = ActivityType;

std::string lan(std::string_view key) { return Util::getLan(key); }

class DrawActivities : public testing::Test {
protected:
    explicit DrawActivities(Start start = Start::veteran) : game(start) {}

    void openCentre() {
        game.tap("mActivityButton");
        game.wait(1);
    }
    void select(int type) {
        game.tap(rowIcon(type));
        game.wait(1.5);
    }
    Node& rowIcon(int type) const {
        const std::string frame = fmt::format("{}_activity_icon.png", type);
        for (Node* icon : game.findAll("mIcon")) {
            if (icon->as<Button>().frameName() == frame) return *icon;
        }
        throw Error("the centre lists no " + frame);
    }
    bool rowDot(int type) const { return rowIcon(type).parent()->named("mDot").isVisible(); }
    /// The recruit discount's page, whose labels are found by their tags.
    std::string discountLabel(int tag) const {
        return game.node("contentLayer").children().at(0)->childByTag<Label>(tag)->text();
    }
    Node& discountButton(int tag) const { return *game.node("contentLayer").children().at(0)->childByTag(tag); }

    /// A single diamond draw on the recruitment screen; answers with the diamonds it took.
    Amount drawOne() {
        const Amount before = use<PlayerData>().getCash();
        game.tap("mRaffleMiddleBtn");
        game.untilShown("mRaffleSureBtn", 70);
        game.tap("mRaffleSureBtn");
        return before - use<PlayerData>().getCash();
    }

    /// Taps a button that leaves the centre for the recruitment screen, which opens 800 ms later; a tap on the home
    /// screen meanwhile does nothing.
    void leaveCentreBy(Node& button) {
        const Point centre = game.node("mActivityButton").worldBox().centre();
        game.quickTap(button.worldBox().centre());
        game.wait(0.3);
        EXPECT_FALSE(game.find("mActivityCenterLayer")) << "the centre closes at once";
        game.quickTap(centre);
        game.wait(0.3);
        EXPECT_FALSE(game.find("mActivityCenterLayer"));
        EXPECT_FALSE(game.find("mRaffleMiddleBtn"));
        game.wait(0.5);
        EXPECT_TRUE(game.find("mRaffleMiddleBtn")) << "recruitment opens 800 ms later";
    }

    mutable Driver game;
};

class NewAccount : public DrawActivities {
protected:
    NewAccount() : DrawActivities(Start::newcomer) {}
};

constexpr int kTimesLabel = 10, kTimeLabel = 7, kRecruitButton = 9;

TEST_F(NewAccount, HalfPriceDrawsLeadToRecruitmentAndRunOutThere) {
    game.settle();
    game.editPlayer([](server::Player& player) { player.cash = 2000; });
    openCentre();
    select(Type::TYPE_RECRUIT_DISCOUNT);
    EXPECT_EQ(discountLabel(kTimesLabel), Util::getLan("RECRUIT_DISCOUNT_TIMES", 3));
    EXPECT_NE(discountLabel(kTimeLabel), lan("ACTIVITY_FINISHED"));
    EXPECT_TRUE(rowDot(Type::TYPE_RECRUIT_DISCOUNT));

    leaveCentreBy(discountButton(kRecruitButton));
    // The free draw comes first and keeps the half-price ones.
    EXPECT_EQ(drawOne(), 0);
    for (int left = 3; left > 0; --left) {
        EXPECT_EQ(game.textOf("mRaffleMiddleBtn"), Util::getLan("DISCOUNT_BUY_TIMES", left));
        EXPECT_EQ(drawOne(), DIAM_CNT_ONCE / 2);
    }
    EXPECT_EQ(game.textOf("mRALDiamondCountLabel"), std::to_string(DIAM_CNT_ONCE));
    game.tap("mRaffleExitBtn");
    game.settle();

    openCentre();
    select(Type::TYPE_RECRUIT_DISCOUNT);
    EXPECT_EQ(discountLabel(kTimesLabel), lan("RECRUIT_DISCOUNT_TIMES_ZERO"));
    EXPECT_FALSE(rowDot(Type::TYPE_RECRUIT_DISCOUNT));
    game.tap("mBtnClose");
    game.expectSameAsServer();
}

}  // namespace
}  // namespace velmora
