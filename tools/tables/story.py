"""The dialogue and quest tables."""

from campaign import ELITE, NORMAL, repeatable
from design import DIAMONDS, GOLD, RECRUIT_CARD, TONICS, rewards
from items import card_id

MAIN_LINE, DAILY = 1, 2
# type: (qtype, icon)
MAIN_TYPES = {"stage": (1, "🗺️"), "elite": (2, "💀"), "level": (3, "🎖️"), "heroes": (4, "🤝"), "stars": (5, "⭐"),
              "advances": (6, "⏫")}
CARE_PACKAGE = 280001
ARMOURY_CRATE = 280002
LEVEL_GIFTS = {5: CARE_PACKAGE, 10: CARE_PACKAGE, 13: ARMOURY_CRATE, 16: ARMOURY_CRATE, 18: ARMOURY_CRATE}


def dialogue_table(design):
    for speaker in design.read("speakers"):
        design.text(speaker["name"], speaker["title"])
    rows = []
    for line in design.read_text("dialogues.txt").splitlines():
        if line[:1].isdigit():
            rows.append({"id": int(line.split()[0]), "value": []})
        elif line and not line.startswith("#"):
            speaker, words = line.split(": ", 1)
            row = rows[-1]
            key = design.text(f"dialogue_{row['id']}_{len(row['value']) + 1}", words)
            row["value"].append({"hero": speaker, "dialogue": key})
    return rows


def _quest(design, quest_id, quest_class, qtype, emoji, title, desc, value, pays, exp, extra_value=0, level=1):
    return {
        "id": quest_id, "quest_class": quest_class, "qtype": qtype, "value": value, "extra_value": extra_value,
        "level": level, "award_exp": exp, "award_prop": rewards(pays), "pre_id": 0,
        "name": design.text(f"quest_{quest_id}", title), "desc": design.text(f"quest_{quest_id}_desc", desc),
        "icon": design.icon(f"quest_{qtype}_icon.png", 3, emoji=emoji),
    }


def _chain(design, first_id, kind, links):
    """Main-line quests of one kind, each opened by claiming the one before."""
    rows = [_quest(design, first_id + index, MAIN_LINE, *MAIN_TYPES[kind], **link) for index, link in enumerate(links)]
    for earlier, later in zip(rows, rows[1:]):
        later["pre_id"] = earlier["id"]
    return rows


def _stage_goal(design, stage):
    city = next(city for city in design.read("cities") if city["id"] == stage["scene_id"])
    return f"Clear {design.texts[stage['name']]} in {city['title']}."


def _stage_links(design, stages, kind):
    for stage in repeatable(stages):
        if stage["pve_type"] == kind:
            boss = stage["boss_id"] != 0
            yield {"title": design.texts[stage["name"]], "desc": _stage_goal(design, stage), "value": stage["id"],
                   "exp": stage["user_exp"] // 3, "level": 1 if kind == NORMAL else 9,
                   "pays": [(DIAMONDS, 100 if boss else 20), (GOLD, 2 * stage["gold"])]}


def _heroes(count):
    return "a hero" if count == 1 else f"{count} heroes"


def _level_pays(design, source, level):
    pays = [(RECRUIT_CARD, 2), (LEVEL_GIFTS[level], 1) if level in LEVEL_GIFTS else (DIAMONDS, 50 + 2 * level)]
    # The cards that call in a hero, a level or more before the squad has room for one more: draws are luck.
    if name := source["recruits"].get(str(level)):
        hero = design.hero(name)
        pays.append((card_id(hero), design.read("economy")["stars"][hero["rank"] - 1]["num"]))
    return pays


def _main_line(design, source, stages):
    levels = [{"title": f"Commander, Level {level}", "desc": f"Reach level {level}.", "value": level, "exp": 0,
               "pays": _level_pays(design, source, level)}
              for level in source["levels"]]
    heroes = [{"title": "Safety in Numbers", "desc": f"Have {count} heroes.", "value": count, "exp": 5 * count,
               "pays": [(DIAMONDS, 30 * count), (TONICS[0], count)]} for count in source["heroes"]]
    stars = [{"title": "Rising Stars", "desc": f"Have {_heroes(count)} with {star} stars.", "value": count,
              "extra_value": star, "level": 10, "exp": 40 * star, "pays": [(DIAMONDS, 20 * star * count)]}
             for count, star in source["stars"]]
    advances = [{"title": "Making the Grade", "value": count, "extra_value": grade, "exp": 20 * grade,
                 "desc": f"Advance {_heroes(count)} {'once' if grade == 1 else f'{grade} times'}.",
                 "pays": [(GOLD, 1000 * grade * count), (TONICS[grade > 3], 3)]} for count, grade in source["advances"]]
    return [*_chain(design, 11001, "stage", _stage_links(design, stages, NORMAL)),
            *_chain(design, 12001, "elite", _stage_links(design, stages, ELITE)),
            *_chain(design, 14001, "level", levels), *_chain(design, 15001, "heroes", heroes),
            *_chain(design, 16001, "stars", stars), *_chain(design, 17001, "advances", advances)]


def _guided(design, quest, stages):
    """A quest whose claim makes the home screen show the way to a feature."""
    stage = next((stage for stage in stages if stage["id"] == quest["value"]), None)
    desc = quest.get("desc") or (_stage_goal(design, stage) if stage else f"Reach level {quest['value']}.")
    return _quest(design, quest["id"], MAIN_LINE, *MAIN_TYPES[quest["type"]], quest["title"], desc, quest["value"],
                  quest["pays"], exp=20, level=quest.get("level", 1))


def quest_table(design, stages):
    source = design.read("quests")
    rows = _main_line(design, source, stages) + [_guided(design, quest, stages) for quest in source["guided"]]
    for quest in source["daily"]:
        rows.append(_quest(design, 20000 + quest["qtype"], DAILY, emoji=quest.pop("icon"), **quest))
    return sorted(rows, key=lambda row: row["id"])
