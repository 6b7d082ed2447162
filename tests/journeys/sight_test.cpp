// What the driver sees of a scene: the nodes on show, topmost first, as a player would read them.

#include <gtest/gtest.h>

#include <vector>

#include "base/error.h"
#include "drive/driver.h"
#include "drive/sight.h"
#include "host/director.h"
#include "host/scene/button.h"
#include "host/scene/label.h"

namespace velmora {
namespace {

/// The driver's lookups walk the scene rather than listing it: they see the same nodes, in the same order, as the
/// list of all that is on show, and leave out what is hidden or transparent with all below it.
TEST(Sight, LookupsSeeWhatIsOnShowTopmostFirst) {
    Driver game(Start::bare);
    Node& stage = use<Director>().stage();
    Node& group = stage.add<Node>(Size{200, 100});
    group.setName("x");
    Label& caption = group.add<Label>("caption", 20);
    caption.setName("x");
    Node& hidden = stage.add<Node>(Size{200, 100});
    hidden.setVisible(false);
    hidden.add<Label>("hidden", 20).setName("x");
    Node& clear = stage.add<Node>(Size{200, 100});
    clear.setOpacity(0);
    clear.add<Label>("clear", 20).setName("x");
    Node& last = stage.add<Node>(Size{50, 50});
    last.setName("x");
    last.add<Label>("last", 20);

    std::vector<Node*> visited;
    sight::visitShown([&visited](Node& node) {
        visited.push_back(&node);
        return false;
    });
    EXPECT_EQ(visited, sight::shownNodes());
    ASSERT_GE(visited.size(), 5U);
    EXPECT_EQ(visited.back(), &stage);

    EXPECT_EQ(game.find("x"), &last);
    const std::vector<Node*> named = game.findAll("x");
    EXPECT_EQ(named.size(), 3U);
    EXPECT_TRUE(game.shows("capt"));
    EXPECT_TRUE(game.shows("last"));
    EXPECT_FALSE(game.shows("hidden"));
    EXPECT_FALSE(game.shows("clear"));

    last.setVisible(false);
    EXPECT_EQ(game.find("x"), &caption) << "a node draws over its parent";
    EXPECT_FALSE(game.shows("last"));
    caption.setOpacity(0);
    EXPECT_EQ(game.find("x"), &group);
    group.setVisible(false);
    EXPECT_EQ(game.find("x"), nullptr);
    EXPECT_FALSE(game.shows("capt"));
}

/// A glance walks the scene once for a few outlets and then answers as the driver's own lookups: the topmost of a name,
/// and whether any of that name, not only the topmost, can be tapped.
TEST(Sight, AGlanceAnswersAsTheLookupsDoForWhatItLookedFor) {
    Driver game(Start::bare);
    Node& stage = use<Director>().stage();
    Button& reachable = stage.add<Button>();
    reachable.setSize({100, 100});
    reachable.setPosition({100, 100});
    reachable.setName("b");
    Button& disabled = stage.add<Button>();
    disabled.setSize({100, 100});
    disabled.setPosition({400, 100});
    disabled.setName("b");
    disabled.setEnabled(false);
    stage.add<Label>("over", 20).setName("x");
    Node& under = stage.add<Node>(Size{50, 50});
    under.setZOrder(-1);
    under.setName("x");

    const auto expectSameAnswers = [&game](std::string_view why) {
        const sight::Glance glance({"b", "x", "none"});
        for (const std::string_view outlet : {"b", "x", "none"}) {
            EXPECT_EQ(glance.find(outlet), game.find(outlet)) << outlet << " " << why;
            EXPECT_EQ(glance.canTap(outlet), game.canTap(outlet)) << outlet << " " << why;
        }
    };
    expectSameAnswers("at first");
    EXPECT_EQ(sight::Glance({"b"}).find("b"), &disabled);
    EXPECT_TRUE(sight::Glance({"b"}).canTap("b")) << "the topmost cannot be tapped, the other can";

    reachable.setEnabled(false);
    expectSameAnswers("with neither enabled");
    EXPECT_FALSE(sight::Glance({"b"}).canTap("b"));
    disabled.setVisible(false);
    expectSameAnswers("with the topmost hidden");
    EXPECT_EQ(sight::Glance({"b"}).find("b"), &reachable);

    EXPECT_THROW((void)sight::Glance({"b"}).find("x"), Error);
}

}  // namespace
}  // namespace velmora
