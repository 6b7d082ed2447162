#pragma once

#include <gtest/gtest.h>

#include "core/layers.h"
#include "drive/battles.h"
#include "drive/fake_replies.h"
#include "host/notifications.h"
#include "host/ui.h"
#include "link/requests.h"
#include "rules/api/session.h"

namespace velmora {

/// Speaks in the engine's place.
template <class... Message>
void post(const Message&... message) {
    use<NotificationCenter>().post(message...);
}

inline void tapBeside(Driver& game) { game.tapAt({20, 300}); }

inline void dismissPopup(Driver& game) {
    game.untilShown("doneButton");
    game.settle();
    game.tap("doneButton");
}

/// How many requests went to that interface so far.
inline std::size_t sent(const Driver& game, std::string_view path) { return game.requests(path).size(); }

inline std::string sentField(const Driver& game, std::string_view path, const std::string& field) {
    return game.requests(path).back().request.form->at(field);
}

/// Takes the line for that long, as the periodic poll does: without the busy layer.
inline void holdLine(Driver& game, double seconds) {
    game.setNetworkDelay(seconds);
    ASSERT_TRUE(sendRequestToServerPost(NotificationRequest{}));
    use<Scheduler>().after(wholeRun(), seconds, [&game] { game.setNetworkDelay(0); });
}

inline void expectBattleGone(const Driver& game) {
    EXPECT_EQ(use<Scheduler>().timeScale(), 1);
    EXPECT_FALSE(use<Director>().isPaused());
    EXPECT_TRUE(sceneLayer(BATTLE_LAYER_TAG).children().empty());
    EXPECT_TRUE(sceneLayer(EFFECT_LAYER_TAG).children().empty());
    EXPECT_FALSE(game.find("mBattlePauseBtn"));
}

}  // namespace velmora
