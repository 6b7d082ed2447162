#pragma once

#include <gmock/gmock.h>

#include "base/content.h"
#include "base/files.h"
#include "base/log.h"
#include "host/errors.h"
#include "host/gfx/art.h"
#include "host/touch_dispatcher.h"
#include "host/ui.h"

namespace velmora {

/// A run with an empty scene. Files written to `folder` come before the game's own content.
class StageTest : public testing::Test {
protected:
    StageTest() {
        scope.provide<Log>(LogLevel::off);
        scope.provide<Content>(std::vector{folder.path(), Content().locate("settings.json").parent_path()});
        scope.provide<Art>(Content());
        scope.provide<Fonts>();
        scope.provide<Director>();
    }
    ~StageTest() override { EXPECT_THAT(use<ScriptErrors>().take(), testing::IsEmpty()); }

    static Node& scene() { return use<Director>().scene(); }
    static void frames(int count) {
        while (count-- > 0) use<Director>().tick(1.f / 60);
    }
    static void tap(Point place) {
        use<TouchDispatcher>().begin(place);
        use<TouchDispatcher>().end(place);
    }
    /// Lets go while the finger still moves.
    static void swipe(Point from, Point to, int steps = 10) {
        use<TouchDispatcher>().begin(from);
        for (int step = 1; step <= steps; ++step) {
            use<TouchDispatcher>().move(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
            frames(1);
        }
        use<TouchDispatcher>().end(to);
    }
    /// A callback that writes the word to `diary`.
    auto note(std::string word) {
        return [this, word](auto&&...) { diary += word + " "; };
    }
    std::string takeDiary() { return std::exchange(diary, {}); }

    TemporaryFolder folder;
    std::string diary;
    Scope scope;
};

}  // namespace velmora
