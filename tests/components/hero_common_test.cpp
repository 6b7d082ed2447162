/*
 * Builds by hand a widget with the tagged parts that the hero detail looks for, fills it with two
 * heroes in turn and then with none, and checks the texts, icons and the skill tip shown while a
 * button is held.
 */
#include "components/hero_common.h"

#include <gtest/gtest.h>

#include "core/layers.h"
#include "core/util.h"
#include "data/hero_data.h"
#include "drive/driver.h"
#include "host/ui.h"
#include "rules/heroes.h"

namespace velmora {
namespace {

// Returns the child, so that calls nest: the name label has tag 1 inside a holder of tag 33.
template <class T = Node, class... Args>
T& addTagged(Node& parent, int tag, Args... args) {
    return parent.addChild(makeNode<T>(args...), 0, tag);
}

TEST(HeroCommon, FillsThePartsThatAWidgetHasAndFollowsTheHero) {
    Driver game(Start::bare);
    Node& widget = uiLayer().add();
    widget.setPosition(400, 300);
    const Label& name = addTagged<Label>(addTagged(widget, 33), 1);
    const Sprite& head = addTagged<Sprite>(addTagged(widget, 34), 1);
    Node& attributes = addTagged(widget, 35);
    const Label& health = addTagged<Label>(attributes, 1);
    const Label& attack = addTagged<Label>(attributes, 2);
    Node& skills = addTagged(attributes, 20);
    Node& first = addTagged(skills, 1);
    const Label& firstLevel = addTagged<Label>(first, 3);
    Button& button = addTagged<Button>(first, 4);
    button.setSize({60, 60});
    const Sprite& secondIcon = addTagged<Sprite>(addTagged(skills, 2), 2);

    // The same widget is filled twice, so anything left from the first hero would show. The number
    // picks the table row as well as the quality.
    for (const int quality : {2, 3}) {
        const HeroConfig& row = gameData().hero[quality];
        const HeroPtr hero = use<HeroData>().addHero(makeHero(row));
        use<HeroData>().updateHero({.quality = quality, .skill_level = {{7, 1, 1}}}, hero);
        HeroCommon::fillDetail(widget, hero, true);

        EXPECT_EQ(name.text(), Util::getLan(row.name));
        EXPECT_EQ(health.text(), "Health: " + numberText(heroAttributes(gameData(), *hero).HP));
        EXPECT_EQ(attack.text(),
                  "Attack: " + numberText(heroAttributes(gameData(), *hero).ATK) + Util::getLan(row.desc))
            << "the hero's words stand straight behind the figure";
        EXPECT_EQ(firstLevel.text(), "7");
        // The second skill is still grey at quality 2 and in colour at 3.
        EXPECT_EQ(secondIcon.isGrey(), quality == 2);
        game.press(button.toWorld({30, 30}));
        game.untilText(Util::getLan(gameData().requireSkill(row.skill_id[0]).name));
        game.release();
    }

    HeroCommon::fillDetail(widget, nullptr);
    // Without a hero the name is emptied and the head hidden, but the health text stays.
    EXPECT_TRUE(name.text().empty() && !head.isVisible() && !health.text().empty());
}

}  // namespace
}  // namespace velmora
