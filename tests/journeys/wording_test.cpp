// How our texts read where the game joins them to a value or to one another, and whether a message says what to do.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/content.h"
#include "base/files.h"
#include "core/util.h"
#include "drive/battles.h"
#include "drive/driver.h"
#include "drive/fake_replies.h"
#include "drive/sight.h"
#include "host/scene/label.h"
#include "modules/activities/activity_call_hero_rank_list.h"
#include "modules/battle/battle_context.h"
#include "server/player.h"

namespace velmora {
namespace {

std::string lan(std::string_view key) { return Util::getLan(key); }

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\t'; }

/// Whether two blanks stand together between the words of the text; a line may start or end with blanks.
bool runsBlanksTogether(std::string_view text) {
    for (std::size_t at = 1; at + 2 < text.size(); ++at) {
        if (text[at] == ' ' && text[at + 1] == ' ' && !isBlank(text[at - 1])) {
            std::size_t next = at + 2;
            while (next < text.size() && text[next] == ' ') ++next;
            if (next < text.size() && text[next] != '\n') return true;
        }
    }
    return false;
}

/// Whether a word runs straight into a number, as in "Points1466".
bool gluesWordToNumber(std::string_view text) {
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(text[at])) &&
            std::isalpha(static_cast<unsigned char>(text[at - 1])))
            return true;
    }
    return false;
}

TEST(Wording, NoTextOfOursRunsTwoBlanksTogether) {
    for (const auto& path : Content().list("texts", ".json")) {
        const Json texts = readJsonFile(path);
        for (const auto& [key, text] : texts.members()) {
            EXPECT_FALSE(runsBlanksTogether(*text.asText())) << key << ": \"" << *text.asText() << '"';
        }
    }
}

/// The total as the arena screen loaded it before the fight, and beside it what the win brought.
TEST(Wording, TheArenaVictoryShowsTheTotalBeforeItAndWhatItBrought) {
    Driver game;
    startArenaFight(game);
    game.tap("mBattleAutoFightBtn");
    game.untilShown("mCombatPvpSettleLayer", 120);
    const Amount gained = *use<PvpBattleContext>().PvpCombatData.score;
    ASSERT_GT(gained, 0);
    const Amount before = game.savedPlayer().arena.score - gained;
    EXPECT_EQ(game.textOf("mBattlePvpWinNum"), fmt::format("{}     {}( +{} )", lan("BATTLE_SOCRE"), before, gained));
}

TEST(Wording, TheArenasPointsStandApartFromTheirNumbers) {
    Driver game;
    openArena(game);
    chooseOpponent(game, 1);
    int lines = 0;
    for (const Node* node : sight::shownNodes()) {
        const std::string text = dynamic_cast<const Label*>(node) ? game.textOf(*node) : "";
        if (text.find("Points") == std::string::npos) continue;
        ++lines;
        EXPECT_FALSE(gluesWordToNumber(text)) << '"' << text << '"';
    }
    EXPECT_GE(lines, 5) << "three rivals and two squads";
}

/// Lines that a player reads on their screen, each opened from the home screen.
struct Line {
    const char* what;
    Start start;
    std::function<void(Driver&)> open;
    const char* outlet;
    std::function<std::string()> expected;
};

TEST(Wording, LinesReadAsOneSentenceAndSayWhatToDo) {
    const auto tapAndWait = [](std::vector<const char*> outlets) {
        return [outlets](Driver& game) {
            for (const char* outlet : outlets) {
                game.tap(outlet);
                game.wait(2);
            }
        };
    };
    const std::vector<Line> lines{
        {"the title of the friend requests", Start::veteran, tapAndWait({"mMainFriend", "mFriendLayerAuditBtn"}),
         "mFALTitleStr", [] { return std::string("Friendship Requests"); }},
        {"a stage that a level-1 player cannot enter yet", Start::newcomer,
         tapAndWait({"main_helicopterButton", "locked100104"}), nullptr,
         [] { return std::string("This stage opens once you have won the one before it"); }},
        {"and what else it asks", Start::newcomer, tapAndWait({"main_helicopterButton", "locked100104"}), nullptr,
         [] { return std::string("and your level is at least LV:1"); }},
        {"a purchase in the free edition", Start::veteran,
         [](Driver& game) {
             game.tap("mChargeButton");
             game.untilText("680 Diamonds", 3);
             game.tapText("Exchange");
             game.wait(0.3);  // The note is gone in two seconds.
         },
         nullptr,
         [] {
             return std::string(
                 "The free edition has no payment service, so nothing can be bought here.\nTo buy diamonds, start the "
                 "game");
         }},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        Driver game(line.start);
        line.open(game);
        if (line.outlet) {
            EXPECT_EQ(game.textOf(line.outlet), line.expected());
        } else {
            EXPECT_TRUE(game.shows(line.expected())) << game.dump();
        }
    }
}

TEST(Wording, TheAirdropsRuleReadsAsOneSentence) {
    Driver game;
    game.editPlayer([&game](server::Player& player) {
        player.limit_pve = {{.id = 300006, .n = 1}};
        player.limitedStageEnds[300006] = game.clock().now() + 20000;
    });
    game.tap("main_helicopterButton");
    game.wait(2);
    game.tap("mLimitBattleBtn");
    game.settle();
    const auto& parts = game.node("mLimitDrevokInfo1").parent()->children();
    ASSERT_EQ(parts.size(), 4u);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto& before = dynamic_cast<const Label&>(*parts[i - 1]);
        const auto& after = dynamic_cast<const Label&>(*parts[i]);
        // A label's box holds its outline around the letters; its own blanks part the words.
        const float ink =
            after.worldBox().x + after.style().outline - before.worldBox().right() + before.style().outline;
        EXPECT_LE(ink, 0.5) << '"' << before.text() << "\" and \"" << after.text() << '"';
    }
}

/// Own points show beside an own place; a reply without a place leaves both lines as they opened.
TEST(Wording, TheSummonersOwnLinesFollowTheirPlace) {
    const struct {
        const char* reply;
        const char* value;
        const char* rank;
    } cases[] = {
        {R"({"ret":0,"data":{"list":[],"rank":{"value":30,"rank":7}}})", "30", "7"},
        {R"({"ret":0,"data":{"list":[],"rank":{"value":30}}})", "000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Driver game;
        fakeReply("rank/recruitrank", {HttpResponse::kOk, c.reply});
        ActivityCallHeroRankListEntry({});
        game.wait(1.5);
        EXPECT_EQ(game.textOf("MyValueLabel"), lan("BATTLE_SOCRE") + ": " + c.value);
        EXPECT_EQ(game.textOf("MyRankLabel"), lan("PVP_MY_PLACE") + ": " + (c.rank ? c.rank : lan("Desc_NotInList")));
    }
}

}  // namespace
}  // namespace velmora
