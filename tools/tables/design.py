"""What every part of the generator shares: the hand-written sources, and the texts and icons made on the way."""

import json
from pathlib import Path

MAX_LEVEL = 80
GOLD = 200000
DIAMONDS = 200001
RECRUIT_CARD = 200009
STRENGTHEN_STONE = 220004
SPARK_OF_DAWN = 221001
TONICS = (229001, 229002, 229003)
CHESTS = (260005, 260006, 260007)
KEYS = (260008, 260009, 260010)

# In the order of their codes, which count from 1.
ATTRIBUTES = "HP ATK ARM RES CS TN HR DR CD SBL ER DA DAN PKS PKR HA".split()


def attribute_code(name):
    return ATTRIBUTES.index(name) + 1


def rewards(pairs):
    return [{"prop_id": item, "num": count} for item, count in pairs]


def goods(pairs):
    return [{"goods_id": item, "goods_unit": count} for item, count in pairs]


def between(low, high, share):
    return low + (high - low) * share


class Design:
    """Reads the sources, and collects the texts and icons that the rows name."""

    def __init__(self, folder):
        self._folder = Path(folder)
        self.texts = {}
        self.icons = {}
        self.heroes = self.read("heroes")
        self.monsters = self.read("monsters")
        self.gear = self.read("gear")
        self._curves = self.read("curves")

    def read(self, name):
        return json.loads(self.read_text(f"{name}.json"))

    def read_text(self, file):
        return (self._folder / file).read_text(encoding="utf-8")

    def curve(self, name, level):
        """The curve's value at a level: straight lines join its points, and it is flat beyond them."""
        points = [(int(x), y) for x, y in self._curves[name].items()]
        level = max(points[0][0], min(level, points[-1][0]))
        (x0, y0), (x1, y1) = next(pair for pair in zip(points, points[1:]) if level <= pair[1][0])
        return round(between(y0, y1, (level - x0) / (x1 - x0)))

    def text(self, key, words):
        """Registers a text and gives its key."""
        if self.texts.setdefault(key, words) != words:
            raise ValueError(f"two different texts have the key {key}")
        return key

    def icon(self, frame, plate, emoji=None, picture=None, badge=None):
        """Registers an icon (an emoji or another frame, on a plate of quality 1 to 5) and gives its frame name."""
        self.icons[frame] = {"plate": plate, "emoji": emoji, "picture": picture, "badge": badge}
        return frame

    def skill_icon(self, frame, symbol, colour):
        """Registers a skill's badge: a symbol of art/skills.xml on a plate of a colour of the palette."""
        self.icons[frame] = {"symbol": symbol, "colour": colour}
        return frame

    def hero(self, name):
        return {hero["name"]: hero for hero in self.heroes}[name]

    def monster(self, name):
        return {monster["name"]: monster for monster in self.monsters}[name]
