/*
 * Adds stars, borders, levels, counts and notes to hero heads and item icons. Measures are written
 * for a reference icon and multiplied by the ratio of the parent's width to it, so one function
 * serves icons of different sizes. The parent therefore needs its final size before it is
 * decorated; a later resize does not move what was added. Some functions replace the child with
 * their tag, others only add, so repeated calls on one parent differ in effect.
 */
#include "components/icon_decorations.h"

#include <algorithm>

#include "core/node_util.h"
#include "host/scene/sprite.h"

namespace velmora {
namespace {

/// The measures below are for a head of this width, and are scaled to the parent's.
constexpr float kHeadSide = 133;
constexpr float kUsualIconSide = 80;
constexpr float kBorderScale = 1.1f;
constexpr std::string_view kSecondTier = "star_icon_level2.png";

// A parent with no area is taken as 80 by 80, which keeps the scale above zero: 80 / 133 is about
// 0.6.
Size boxOf(const Node& parent) {
    return Rect::of(parent.size()).empty() ? Size{kUsualIconSide, kUsualIconSide} : parent.size();
}
float unitOf(const Node& parent) { return boxOf(parent).width / kHeadSide; }
// A parent 80 wide gives about 18; one 133 wide would give 30 and is held at 23, and one 40 wide
// would give 9 and is raised to 14.
float fontSizeOn(const Node& parent) { return std::clamp(30 * unitOf(parent), 14.0f, 23.0f); }

// The old child is removed before the new one is added, since both carry the same tag and the
// removal could otherwise hit the new one.
template <class T>
T& replaceByTag(Node& parent, const Ref<T>& child, int tag, int zOrder = 0) {
    parent.removeChildByTag(tag);
    return parent.addChild(child, zOrder, tag);
}

/// How many steps item `i` of `count`, from 1, lies from their middle.
float fromMiddle(int i, int count) { return static_cast<float>(2 * i - 1 - count) / 2; }

/// Stars drawn at this side, and scaled on a battle head.
constexpr float kStarSide = 30;

Ref<Node> makeStarRow(const Node& parent, std::string_view frame, int star, int maxStar, float scale, float starScale,
                      float y) {
    star = std::max(star, 1);
    const int count = std::min(star, maxStar);
    auto row = makeNode(Size{130, 30});
    row->setAnchor(kCentreAnchor);
    row->setPosition(boxOf(parent).width / 2, 20 * unitOf(parent));
    row->setScale(scale * unitOf(parent));
    for (int i = 1; i <= count; ++i) {
        // Stars beyond the maximum upgrade those from the left instead of lengthening the row.
        // With 7 stars of 5, the row has five images: the first two are second tier and the other
        // three use `frame`.
        Sprite& image = row->add<Sprite>(i <= star - maxStar ? kSecondTier : frame, Size{kStarSide, kStarSide});
        image.setScale(starScale);
        // 65 is the middle of the 130 wide row. Five stars stand at 17, 41, 65, 89 and 113; at a
        // pitch of 24 they overlap a little.
        image.setPosition(65 + fromMiddle(i, count) * 24, y);
    }
    return row;
}

}  // namespace

Node& AddMedalForHeroIcon(Node& parent, int star, int tag, int maxStar, float scale) {
    return replaceByTag(parent, makeStarRow(parent, "star_icon.png", star, maxStar, scale, 1, 15), tag);
}

Node& AddMedalForBattleHeroIcon(Node& parent, int star, int tag, int maxStar, float scale) {
    return parent.addChild(makeStarRow(parent, "star_icon1.png", star, maxStar, scale, 0.8f, 34), 0, tag);
}

Node& AddHeroStarLayer(Node& parent, int star, int tag, int maxStar) {
    star = std::max(star, 1);
    // This also takes away a border, level or count added earlier, so the star column has to come
    // before them.
    parent.removeAllChildren();
    Node& column = parent.addChild(makeNode(Size{40, 200}), 0, tag);
    column.setAnchor({1, 0.5f});
    for (int i = 1; i <= maxStar; ++i) {
        // With 7 stars of 5, slots 1 and 2 are second tier and tagged 6 and 7, while slots 3 to 5
        // keep tags 3 to 5. Tags 1 and 2 are then absent, and an unlit slot gets no tag.
        const bool secondTier = i + maxStar <= star;
        Sprite& slot = column.add<Sprite>(secondTier  ? kSecondTier
                                          : i <= star ? "star_icon.png"
                                                      : "star_empty_back.png");
        if (i <= star) slot.setTag(secondTier ? i + maxStar : i);
        slot.setScale(1.15f);
        // Slot 1 is at the top: five slots stand at heights 180, 140, 100, 60 and 20.
        slot.setPosition(20, 100 - fromMiddle(i, maxStar) * 40);
    }
    return column;
}

Node& AddQualityForSprite(Node& parent, int grade, int tag) {
    const Size box = boxOf(parent);
    const Size border{box.width * kBorderScale, box.height * kBorderScale};
    Sprite& frame = replaceByTag(parent, makeNode<Sprite>(GetQualityByGrade(grade), border), tag);
    frame.setPosition(box.centre());
    return frame;
}

Node& AddLevelForSprite(IconType type, Node& parent, int level, int tag) {
    const Size box = boxOf(parent);
    const float fontSize = fontSizeOn(parent);
    if (type != IconType::heroHead) {
        Label& label = parent.addChild(makeLabel("LV:" + std::to_string(level), fontSize, COLOR_WHITE), 0, tag);
        label.setAnchor({0, 1});
        label.setPosition(box.width * 0.1f, box.height * 0.9f);
        return label;
    }
    // At the top left, clear of the marks that the squad screens stamp across a head's middle.
    const float badgeSize = fontSize - 2;
    // On a head 133 wide the font size is 23, which makes the text 21 and the badge about 40 by
    // 27.
    Sprite& badge = parent.addChild(makeNode<Sprite>("lv_back.png", Size{badgeSize * 1.9f, badgeSize * 1.3f}), 0, tag);
    badge.setAnchor({0, 1});
    badge.setPosition(0, box.height);
    badge.addChild(makeLabel(std::to_string(level), badgeSize), 0, kLevelBadgeLabelTag).centreInParent();
    return badge;
}

Label& AddCountLabelForProp(Node& parent, const TextValue& text, int tag, int zOrder) {
    // Measured on an item icon of this side.
    constexpr float kItemSide = 113;
    const float unit = boxOf(parent).width / kItemSide;
    Label& label = replaceByTag(parent, makeLabel(text.text, fontSizeOn(parent)), tag, zOrder);
    // The text ends at 100 of 113 and may be 94 wide, so the longest one begins 6 from the left
    // edge.
    label.setMaxWidth(94 * unit);
    label.setAnchor({1, 0});
    label.setPosition(100 * unit, 5 * unit);
    return label;
}

Label& AddDeathLabelForHeroIcon(Node& parent, int tag) {
    Label& label = parent.addChild(makeLabel(Util::getLan("Desc_HeroHeadDeath"), 26, {255, 80, 80}), 0, tag);
    label.setMaxWidth(boxOf(parent).width);
    label.setPosition(boxOf(parent).centre());
    label.setRotation(-13);
    return label;
}

void AddStarForMedal(Node& parent, int position) {
    // Measured on an item icon of this side: a row centred a little left of its middle, near its top.
    constexpr float kItemSide = 113;
    constexpr float kStarPitch = 27;
    // Positions run in threes: 1, 2 and 3 give as many stars, and 4 starts again at one. Position
    // 0 gives three.
    const int count = (position + 2) % 3 + 1;
    const float unit = boxOf(parent).width / kItemSide;
    for (int i = 1; i <= count; ++i) {
        Sprite& star = parent.add<Sprite>("checkpoint_star01.png", Size{kStarPitch * unit, kStarPitch * unit});
        // Two stars stand at 41.5 and 68.5, three at 28, 55 and 82, before scaling.
        star.setPosition(Point{55 + fromMiddle(i, count) * kStarPitch, 90} * unit);
    }
}

void ExpAddLabel(const Node& parent, const std::string& text, Node& showNode) {
    using namespace act;
    Label& label = showNode.addChild(makeLabel(text, 23, COLOR_GREEN));
    // The label lives in another node than the icon it belongs to, so the point half a height
    // above the icon goes through world coordinates. It is computed once; the label does not
    // follow an icon that moves.
    label.setPosition(showNode.toLocal(parent.toWorld({parent.size().width / 2, parent.size().height * 1.5f})));
    label.run(sequence({delay(0.3f), spawn({fadeOut(0.5f), moveBy(0.5f, {0, 40})}), removeSelf()}));
}

}  // namespace velmora
