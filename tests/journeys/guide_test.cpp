#include <gmock/gmock.h>

#include "base/random.h"
#include "core/routes/guide.h"
#include "core/user_data.h"
#include "data/hero_data.h"
#include "data/squad_data.h"
#include "drive/fake_replies.h"
#include "drive/guided_player.h"
#include "host/director.h"
#include "host/native/pretend_sdk.h"
#include "link/requests.h"
#include "rules/error_codes.h"
#include "server/player.h"

namespace velmora {
namespace {

using testing::HasSubstr;

int currentStep() { return use<GuideRoutes>().getCurGuideIndexGL(); }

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
    EXPECT_EQ(userData().name, "Robin");
    EXPECT_EQ(game.requests("user/dot").back().request.form->at("tag"), "8000");
}

TEST(Guide, ResumesAtEveryBigStepAfterTheGameIsKilled) {
    Driver game(Start::fresh);
    game.signIn();
    // Each at the first moment that the server knows of it, with the client still in the step before.
    for (int stored = GUIDE_SECOND; stored < GUIDE_END_INDEX; stored += GUIDE_SECOND) {
        followGuideUntil(game, [&] { return game.savedPlayer().guide >= stored; });
        game.relaunch();
        game.signIn();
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
    for (const auto path : {"pve/init", "pve/finish", "user/box", "user/position", "hero/binditem", "user/setname"}) {
        refuse(path);
    }
    followGuide(game, GUIDE_THREE_2);
    refuse("user/box");
    followGuide(game, GUIDE_FIVE_5);
    for (const auto path : {"user/position", "pve/init", "pve/finish"}) refuse(path);
    followGuide(game, GUIDE_END_INDEX);
    expectGuideCompleted(game);
}

TEST(Guide, CannotBeLeftByAPlayerWhoTapsAtRandom) {
    Driver game(Start::fresh);
    game.signIn();
    game.setNetworkDelay(0.3);
    Random finger(game.options().seed);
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

TEST(Guide, HidesTheFloatingButtonOfTheEditionThatHasOne) {
    Driver game({.start = Start::fresh, .settings = {{"edition", "SDK_TAVROMEN_ANDROID"}}});
    game.signIn();
    game.untilShown("mCartoonTestLayer");
    EXPECT_THAT(use<PretendSdk>().calls().back(), HasSubstr("hideFloat"));
    followGuide(game, GUIDE_END_INDEX);
    EXPECT_THAT(use<PretendSdk>().calls().back(), HasSubstr("showFloat"));
}

}  // namespace
}  // namespace velmora
