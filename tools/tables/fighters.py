"""The hero, monster and skill tables."""

from collections import Counter

from design import SPARK_OF_DAWN, attribute_code
from items import card_id, material_bonus, material_id

ON_TAP, EVERY_FOURTH_ATTACK, ALWAYS, ON_WAVE = 1, 2, 4, 3
TRIGGER_OF_SLOT = (ON_TAP, EVERY_FOURTH_ATTACK, ALWAYS, ON_WAVE)
FUNCTIONS = {"attribute": 1, "damage": 2, "heal": 3, "fury": 4, "haste": 5, "ward": 6}
TARGETS = {"enemy": 1, "area": 2, "self": 3, "enemies": 4, "weakest": 5, "allies": 6, "strongest": 7}
MAIN_STATS = ("hp", "attack", "armor", "resistance")
STEP_FIELDS = {
    "hp": "HP", "attack": "ATK", "armor": "ARM", "resistance": "RES", "crit": "CS", "tenacity": "TN", "hit": "HR",
    "dodge": "DR", "crit_hurt": "CD", "suck_blood": "SBL", "recovery_energy": "ER", "hurt_add": "DA", "hurt_sub": "DAN",
}
GROWTH_PER_LEVEL = 0.1
# An advance uses up the six items; it keeps their bonus and adds a quarter, so that it is always a gain.
ADVANCE_GAIN = 1.25
# Every hero starts with the same six needs, which the first stages supply. The guide expects the hammer first.
FIRST_STEP = ("weapon", "vitality", "plating", "charm", "edge", "footwork")
RANGED_BOSS_REACH = 380
# A skill's badge has the colour of what it does, so that a squad's skills can be told apart at a glance.
BADGE_OF_DOING = {"damage": "red", "stun": "purple", "heal": "green", "fury": "orange", "haste": "orange",
                  "ward": "orange", "attribute": "blue"}


def _skill_ids(hero):
    first = 1001 + len(TRIGGER_OF_SLOT) * (hero["id"] - 1001)
    return list(range(first, first + len(TRIGGER_OF_SLOT)))


def _active_skill(book, kind_name, effect):
    kind = book["kinds"][kind_name]
    does, percent = kind["does"], kind["percent"]
    instant = does in ("damage", "heal")
    stuns = does == "damage" and "seconds" in kind
    return kind["desc"], book["level_texts"]["stun" if stuns else does], {
        "skill_func": FUNCTIONS[does], "target": TARGETS[kind["target"]], "effect": effect,
        "radius": kind.get("radius", 0), "buff_value": kind.get("seconds", 0),
        "value": percent, "value_ADD": max(1, percent // 100) if instant else 0.5,
        "value2": percent // 20 if instant else 0, "value2_ADD": percent // 20 if instant else 0,
    }


def _passive_skill(book, attribute):
    words, step = book["passives"][attribute]
    return f"Always raises {words}.", f"Level {{1}}: +{{3}} {words}.", {
        "skill_func": FUNCTIONS["attribute"], "target": TARGETS["self"],
        "value": attribute_code(attribute), "value_ADD": 0, "value2": 5 * step, "value2_ADD": step,
    }


def _doing(book, trigger, how):
    if trigger == ALWAYS:
        return "attribute"
    kind = book["kinds"][how[0]]
    return "stun" if kind["does"] == "damage" and "seconds" in kind else kind["does"]


def _skill_row(design, skill_id, title, trigger, skill):
    desc, level_text, fields = skill
    return {
        "id": skill_id, "touch_type": trigger, "skill_power": 40, "skill_power_ADD": 20,
        "name": design.text(f"skill_{skill_id}", title),
        "desc": design.text(f"skill_{skill_id}_desc", desc),
        "desc2": design.text(f"skill_{skill_id}_level", level_text),
        "buff_value": 0, "buff_value_ADD": 0, "buff_value2": 0, "buff_value2_ADD": 0, **fields,
    }


def skill_table(design):
    book = design.read("skills")
    rows = []
    for hero in design.heroes:
        for slot, (skill_id, (title, symbol, *how)) in enumerate(zip(_skill_ids(hero), hero["skills"])):
            trigger = TRIGGER_OF_SLOT[slot]
            skill = _passive_skill(book, *how) if trigger == ALWAYS else _active_skill(book, *how)
            rows.append(_skill_row(design, skill_id, title, trigger, skill))
            design.skill_icon(f"{skill_id}_skill_icon.png", symbol, BADGE_OF_DOING[_doing(book, trigger, how)])
        rows[-1]["cost_item"] = SPARK_OF_DAWN
    for monster in design.monsters:
        if "skill" in monster:
            title, *how = monster["skill"]
            rows.append(_skill_row(design, monster["id"], title, EVERY_FOURTH_ATTACK, _active_skill(book, *how)))
    return rows


def _step_bonus(earned):
    return {field: round(earned[name] * ADVANCE_GAIN) for field, name in STEP_FIELDS.items()}


def _advance_steps(design, role):
    """The items that each quality step asks for, and the bonus that a hero has on reaching it."""
    items, bonuses, earned = [], [], Counter()
    for step, (low, high) in enumerate(design.gear["steps"]):
        needs = list(zip(role["gear"] if step else FIRST_STEP, [low] * 3 + [high] * 3))
        items.append([material_id(design, *need) for need in needs])
        bonuses.append(_step_bonus(earned))
        for need in needs:
            earned.update(material_bonus(design, *need))
    # The highest quality keeps what the last step earned, and asks for nothing more.
    items.append([])
    bonuses.append(_step_bonus(earned))
    return items, bonuses


def _way_of_fighting(fighter, role):
    return {"range": role["range"], "gap": role["gap"], "elemental": int(role.get("elemental", False)),
            "projectile": fighter.get("projectile", "")}


def _hero_row(design, hero, role):
    name = hero["name"]
    items, bonuses = _advance_steps(design, role)
    design.text(f"HERO_ADV_EMPTY_{name}", hero["boast"])
    row = {
        "id": hero["id"], "name": design.text(name, hero["title"]), "rank": hero["rank"], "display": hero["id"],
        "desc": design.text(f"{name}_desc", f"\n{role['title']}. {hero['desc']}"),  # shown straight behind the attack figure
        "material": card_id(hero), "skill_id": _skill_ids(hero), "item": items, "attr": bonuses,
        **_way_of_fighting(hero, role),
    }
    for stat in MAIN_STATS:
        row[stat] = role[stat]
        row[f"{stat}_incr"] = round(role[stat] * GROWTH_PER_LEVEL, 1)
    return row


def hero_table(design):
    roles = design.read("roles")["heroes"]
    return [_hero_row(design, hero, roles[hero["role"]]) for hero in design.heroes]


def _monster_row(design, monster, role):
    name, boss = monster["name"], monster["role"] == "boss"
    design.text(f"tip_{name}", monster["tip"])
    design.text(f"Feature_{name}", monster["feature"])
    row = {
        "id": monster["id"], "name": design.text(name, monster["title"]),
        "desc": design.text(f"{name}_desc", monster["desc"]),
        "rank_view": 5 if boss else 2, "quality_view": 6 if boss else 1, "boss": int(boss),
        "skill_id": monster["id"] if "skill" in monster else 0, "speed": role["speed"],
        **{stat: role[stat] for stat in MAIN_STATS}, **_way_of_fighting(monster, role),
    }
    if boss and "projectile" in monster:
        row.update(range=RANGED_BOSS_REACH, elemental=1)
    return row


def monster_table(design):
    roles = design.read("roles")["undead"]
    return [_monster_row(design, monster, roles[monster["role"]]) for monster in design.monsters]
