#include "core/layout_parts.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "base/error.h"
#include "core/node_util.h"
#include "drive/driver.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// A row as the layouts wrap it: an untagged node, then a panel tagged 1 that holds another node tagged 2, before a
// direct child tagged 2.
struct Row {
    Driver game{Start::bare};
    Ref<Node> root = makeNode();
    Node& plain = root->add<Node>();
    Node& panel = root->add<Node>();
    Node& deep = panel.add<Node>();
    Label& direct = root->addChild(makeLabel("", 12));
    Sprite& icon = deep.add<Sprite>("blank.png");

    Row() {
        root->setName("mRow");
        panel.setTag(1);
        deep.setTag(2);
        direct.setTag(2);
        direct.setName("mCount");
        icon.setTag(3);
        icon.setName("mIcon");
    }
};

TEST(LayoutParts, AreReachedByNameOrByTheNearestTagAlongAPath) {
    const Row row;
    EXPECT_EQ(&layoutPart<Label>(*row.root, "mCount"), &row.direct);
    EXPECT_EQ(&layoutPart(*row.root, "mRow"), row.root.get());
    // A direct child before a deeper one that comes first in drawing order.
    EXPECT_EQ(&layoutPart(*row.root, 2), &row.direct);
    EXPECT_EQ(&layoutPart(*row.root, {1, 2}), &row.deep);
    EXPECT_EQ(&layoutPart<Sprite>(*row.root, {1, 3}), &row.icon);
    // Below a deeper node when no direct child has the tag.
    EXPECT_EQ(&layoutPart<Sprite>(*row.root, 3), &row.icon);
}

TEST(LayoutParts, MissingOrOfAnotherKindAreAnErrorOrNull) {
    const Row row;
    for (const auto& lookUp : std::vector<std::function<void()>>{
             [&] { layoutPart(*row.root, "mGone"); },
             [&] { layoutPart<Sprite>(*row.root, "mCount"); },
             [&] {
                 layoutPart(*row.root, {1, 4});
             },
             [&] {
                 layoutPart<Label>(*row.root, {1, 3});
             },
         }) {
        EXPECT_THROW(lookUp(), Error);
    }
    EXPECT_THAT([&] { layoutPart(*row.root, {1, 4}); }, ThrowsMessage<Error>(HasSubstr("1.4 below mRow")));
    EXPECT_THAT([&] { layoutPart(*row.root, "mGone"); }, ThrowsMessage<Error>(HasSubstr("mGone")));

    EXPECT_EQ(findLayoutPart(*row.root, "mGone"), nullptr);
    EXPECT_EQ(findLayoutPart<Sprite>(*row.root, "mCount"), nullptr);
    EXPECT_EQ(findLayoutPart(*row.root, {1, 4}), nullptr);
    EXPECT_EQ(findLayoutPart<Label>(*row.root, 3), nullptr);
    EXPECT_EQ(findLayoutPart<Label>(*row.root, 2), &row.direct);
    // Untagged nodes are not a tag of their own.
    EXPECT_EQ(findLayoutPart(*row.root, kNoTag), nullptr);
    // A screen's tagged children are its view's direct children alone.
    EXPECT_EQ(findLayoutPart<Label>(*row.root, 2, Below::child), &row.direct);
    EXPECT_EQ(findLayoutPart(*row.root, 3, Below::child), nullptr);
}

}  // namespace
}  // namespace velmora
