#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "centre_rows.h"
#include "drive/driver.h"
#include "host/scene/label.h"
#include "rules/constants.h"

namespace velmora {
namespace {

using Type = ActivityType;

// The rows of a page, from the top,'s list stand one row's height apart, and are as wide as the page gives them.
void expectRowsOf(std::vector<Node*> rows, Size row) {
    ASSERT_GE(rows.size(), 2U);
    std::ranges::sort(rows, [](Node* a, Node* b) { return a->worldBox().centre().y > b->worldBox().centre().y; });
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rows[i - 1]->worldBox().centre().y - rows[i]->worldBox().centre().y, row.height, 1);
        EXPECT_NEAR(rows[i]->size().width, row.width, 1);
        EXPECT_NEAR(rows[i]->size().height, row.height, 1);
    }
}

std::vector<Node*> named(const Driver& game, const char* pattern, int first, int last) {
    std::vector<Node*> rows;
    for (int n = first; n <= last; ++n) {
        if (Node* row = game.find(fmt::format(fmt::runtime(pattern), n))) rows.push_back(row);
    }
    return rows;
}

TEST(ActivityFigures, TheDailyAndTheFundsRowsAndTheRecruitersBarStandAsTheirPagesGive) {
    for (const Size window : {Size{960, 640}, Size{1136, 640}}) {
        SCOPED_TRACE(window.width);
        Driver game({.size = window});
        game.tap("mActivityButton");
        game.wait(1);

        selectCentreRow(game, Type::TYPE_SIGN_IN);
        game.wait(1);
        const std::vector<Node*> days = named(game, "mSignInDay{}", 1, 4);
        expectRowsOf(days, {550, 165});
        for (Node* day : days) EXPECT_FLOAT_EQ(day->childByTag(3)->childByTag(1)->scale(), 0.7F);

        selectCentreRow(game, Type::TYPE_GROWTH_PLAN);
        game.wait(1);
        std::vector<Node*> levels;
        for (int level = 1; level <= 100 && levels.size() < 3; ++level) {
            if (Node* row = game.find(fmt::format("mFundLevel{}", level))) levels.push_back(row);
        }
        expectRowsOf(levels, {550, 165});

        selectCentreRow(game, Type::TYPE_CALL_HERO);
        EXPECT_FLOAT_EQ(game.node("mCallHeroProgress").scaleX(), 0.56F);
        const Rect caption = game.node("timeLabel2").worldBox();
        const Rect time = game.node("timeLabel3").worldBox();
        EXPECT_NEAR(time.x - (caption.x + caption.width), 5, 1) << "the time stands 5 right of its caption";
        game.tap("descBtn");
        EXPECT_EQ(game.node("alertText").as<Label>().style().size, 16) << "the rules read at 16";
    }
}

}  // namespace
}  // namespace velmora
