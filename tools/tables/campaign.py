"""The city and stage tables: normal, elite and hidden stages, limited stages, daily runs and the score battle."""

from design import (CHESTS, DIAMONDS, GOLD, KEYS, RECRUIT_CARD, SPARK_OF_DAWN, STRENGTHEN_STONE, TONICS, between,
                    goods, rewards)
from items import NEVER_RECRUITED, book_id, card_id, equipment_id, fragment_id, material_id

NORMAL, ELITE, DAILY, LIMITED, SCORE = 1, 2, 3, 4, 5
ONE_TIME, LANDMARK, ELITE_CARD, HIDDEN = 1, 2, 3, 4
FIRST_CITY = 1001
TUTORIAL_STAGE = 100101
SCORE_STAGE = 900002
USUAL_LANDMARKS = [3, 6, 9, 12, 15]
STAGE_ENERGY = 6
GROUP_KILL = 5
BOOKS_FROM_LEVEL = 30
LEVEL_BY_LEVEL_FROM = 28
DAILY_LEVELS = (13, 28, 45)
DAILY_SECONDS = 90
# The first stages hand out the starting hero's six items, in time for the hint to advance after the sixth.
FIRST_SALVAGE = {2: ["weapon"], 3: ["vitality"], 4: ["plating"], 5: ["charm"], 6: ["edge", "footwork"]}
# The stage that the guide leads to is won without a single skill.
GUIDE_STAGE, GUIDE_STRENGTH = 100102, 0.6
# From the second city on, the boss meets the squad along the road, and escapes, before it makes its stand at its end:
# those fights ask for a better squad than the stages around them. Early on a squad grows fast, so the boss is stronger
# there; later it asks less, but the long roads of the late cities meet it at every quarter, so that a squad that has
# stopped growing still loses a fight now and then. By the city's first level, the strength of the boss's landmarks, by
# their place on the road: a landmark's number from 0, -1 the last, or a share of the road (0.5 halfway).
BOSS_LANDMARKS = [(16, {0: 2.4, 1: 2.6, 2: 2.5, 3: 2.6, -1: 2.6}), (23, {0: 2.1, 1: 2.2, 2: 2.1, 3: 2.2, -1: 2.2}),
                  (28, {0: 1.8, 1: 1.9, 2: 1.85, 3: 1.9, -1: 1.9}), (33, {0: 1.55, 1: 1.6, 2: 1.55, 3: 1.6, -1: 1.6}),
                  (48, {0: 1.4, 1: 1.45, 2: 1.4, 3: 1.45, -1: 1.45}),
                  (99, {0.125: 1.22, 0.25: 1.3, 0.375: 1.22, 0.5: 1.3, 0.625: 1.22, 0.75: 1.3, 0.875: 1.22, -1: 1.3})]
# Halfway along a road of the middle game a boss has dug in: a squad that has kept pace loses its first try there, and
# wins a sitting or two later. By stage, the strength of its landmark, in place of that of its band.
DUG_IN = {101212: 1.5}


def _drop(item, rate, count=1):
    return {"prop_id": item, "num": count, "rate": rate}


def _band(level):
    """0, 1 or 2 for the early, middle and late game."""
    return (level >= 23) + (level >= 48)


def _waves(design, kinds, count, size, boss=None):
    """Every other undead is of the commonest kind; the others take turns."""
    common, *others = [design.monster(kind)["id"] for kind in kinds]
    others = others or [common]
    waves = [[others[(wave + place // 2) % len(others)] if place % 2 else common for place in range(size + wave)]
             for wave in range(count)]
    if boss:
        waves[-1] = waves[-1][: size // 2] + [design.monster(boss)["id"]]
    return waves


def _star_text(stage):
    if stage["size"] == ONE_TIME:
        return "Defeat every undead."
    rules = ["Lose no hero"]
    if survivors := stage["star_survivors"]:
        rules.append(f"save {survivors} survivors")
    if group_kill := stage["star_group_kill"]:
        rules.append(f"defeat {group_kill} undead at once")
    return " and ".join(filter(None, [", ".join(rules[:-1]), rules[-1]])) + "."


def _stage(design, stage_id, scene, kind, size, title, level, waves, drops, effort=1, strength=1.0, **fields):
    """A stage row. `effort` multiplies its energy and its pay, `strength` the power of its undead."""
    kinds = list(dict.fromkeys(monster for wave in waves for monster in wave))
    bosses = [monster["id"] for monster in design.monsters if monster["role"] == "boss" and monster["id"] in kinds]
    exp = design.curve("stage_exp", level) * effort
    row = {
        "id": stage_id, "scene_id": scene, "pve_type": kind, "size": size, "backdrop": scene,
        "name": design.text(f"stage_{stage_id}", title), "level": round(level), "level_limit": 1,
        "energy": STAGE_ENERGY * effort, "user_exp": exp, "hero_exp": exp * 3 // 2,
        "gold": design.curve("stage_gold", level) * effort,
        "waves": waves, "monster_power": round(design.curve("undead_power", level) * strength),
        "monster_id": (bosses + [kind for kind in kinds if kind not in bosses])[:5],
        "monster_group_num": [len(wave) for wave in waves], "boss_id": bosses[0] if bosses else 0, "hero_id": 0,
        "drop": drops, "first_drop": [], "prop_view": [drop["prop_id"] for drop in drops][:5],
        "survivor_num": 0, "survivor_gold": design.curve("stage_gold", level) // 10,
        "star_survivors": 0, "star_group_kill": 0, "time_limit": 0,
        "start_dialogue_id": 0, "end_dialogue_id": 0, **fields,
    }
    if "star_desc" not in row:
        row["star_desc"] = design.text(f"stage_{stage_id}_stars", _star_text(row))
    return row


def _salvage(design, level, turn, rate):
    """Two kinds of advance material for this level and one of the tier below, in turn from stage to stage."""
    families = list(design.gear["materials"])
    tier = max(index for index, grade in enumerate(design.gear["tiers"]) if grade["level"] <= level)
    picks = [(2 * turn, tier), (2 * turn + 1, tier), (2 * turn + 3 + turn // 3, max(0, tier - 1))]
    return [_drop(material_id(design, families[family % len(families)], tier), rate) for family, tier in picks]


def _landmark_drops(design, level, turn):
    drops = _salvage(design, level, turn, 70)
    if level >= BOOKS_FROM_LEVEL and turn % 2:
        drops.append(_drop(book_id(1 + _band(level), (round(level) + turn) % len(design.gear["books"]) + 1), 60))
    elif level >= 10:
        drops.append(_drop(equipment_id(1 + _band(level), (round(level) + turn) % 4 + 1), 25))
    extras = [_drop(TONICS[min(1, _band(level))], 50), _drop(CHESTS[0], 20), _drop(STRENGTHEN_STONE, 60, 2),
              _drop(KEYS[0], 20)]
    return drops + [extras[turn % len(extras)]]


def _normal_stage(design, city, number):
    if city["id"] * 100 + number == TUTORIAL_STAGE:
        return _tutorial(design, city)
    landmarks = city.get("landmarks", USUAL_LANDMARKS)
    turn = next(index for index, landmark in enumerate(landmarks) if number <= landmark)
    place, steps_away = city["places"][turn], landmarks[turn] - number
    share = (number - 1) / (landmarks[-1] - 1)
    level, horde = between(*city["levels"], share), round(between(*city["horde"], share))
    kinds, waves = city["undead"], 4 if _band(level) else 3
    if city["id"] == FIRST_CITY:
        kinds = kinds[: 1 + (number + 1) // 4]
    where = (design, city["id"] * 100 + number, city["id"], NORMAL)
    if steps_away:
        title = f"{'Near' if steps_away == 1 else 'Road to'} {place}"
        return _stage(*where, ONE_TIME, title, level, _waves(design, kinds, waves, horde - 1),
                      _salvage(design, level, number, 80), survivor_num=1)
    strength = _landmark_strength(city, where[1], turn, len(landmarks))
    boss = city["boss"] if number == landmarks[-1] or strength > 1 else None
    rescue = turn % 2 == 0
    return _stage(*where, LANDMARK, place, level, _waves(design, kinds, waves, horde, boss),
                  _landmark_drops(design, level, turn), survivor_num=3 if rescue else 1,
                  strength=strength,
                  star_survivors=2 if rescue else 0, star_group_kill=0 if rescue or boss else GROUP_KILL)


def _landmark_strength(city, stage_id, turn, landmarks):
    if stage_id == GUIDE_STAGE:
        return GUIDE_STRENGTH
    if city["id"] == FIRST_CITY:
        return 1
    if stage_id in DUG_IN:
        return DUG_IN[stage_id]
    strengths = next(strengths for below, strengths in BOSS_LANDMARKS if city["levels"][0] < below)
    places = {landmarks - 1 if place == -1 else place if isinstance(place, int) else round(place * landmarks) - 1:
              strength for place, strength in strengths.items()}
    return places.get(turn, 1)


def _normal_stages(design, city):
    stages = [_normal_stage(design, city, number + 1) for number in range(city.get("landmarks", USUAL_LANDMARKS)[-1])]
    # Past the first city the road opens as the player rises, a few stages a level, so that a squad that clears a
    # city at a stretch still finds a new stage with each level and not only with the next city.
    for stage in stages:
        stage["level_limit"] = stage["level"] if city["levels"][0] >= LEVEL_BY_LEVEL_FROM else city["levels"][0]
    if city["id"] == FIRST_CITY:
        for number, families in FIRST_SALVAGE.items():
            stage, sure = stages[number - 1], [material_id(design, family, 0) for family in families]
            stage["first_drop"] = rewards((item, 1) for item in sure)
            stage["prop_view"] = list(dict.fromkeys(sure + stage["prop_view"]))[:5]
    return stages


def _tutorial(design, city):
    waves = _waves(design, city["undead"][:2], 3, 10, city["boss"])
    return _stage(design, TUTORIAL_STAGE, city["id"], NORMAL, ONE_TIME, "The Last Gig", 1, waves, [],
                  effort=0, boss_id=0)


def _road_end(design):
    """The level at which the last city opens: no elite stage asks for more, so that a player who reaches the end of
    the road finds every stage of the map open."""
    return max(city["levels"][0] for city in design.read("cities"))


def _elite_stages(design, city):
    """The city's landmarks again, by night: fewer and stronger undead, who guard hero cards."""
    top, last, road_end = city["levels"][1], len(city["places"]) - 1, _road_end(design)
    stages = []
    for turn, (place, name) in enumerate(zip(city["places"], city["cards"])):
        level, hero = min(between(top, top + 4, turn / last), road_end), design.hero(name)
        drops = [_drop(card_id(hero), 70), _drop(fragment_id(3 + _band(level), (city["id"] + turn) % 4 + 1), 60, 2),
                 *_salvage(design, level, turn + 1, 90)[:2], _drop((CHESTS, KEYS)[turn % 2][1], 15)]
        if level >= BOOKS_FROM_LEVEL:
            drops.append(_drop(book_id(1 + _band(level), (city["id"] + turn) % len(design.gear["books"]) + 1), 25))
        waves = _waves(design, city["undead"][1:], 3 + _band(level) // 2, city["horde"][1] // 2,
                       city["boss"] if turn == last else None)
        stages.append(_stage(design, city["id"] * 100 + 51 + turn, city["id"], ELITE, ELITE_CARD, f"{place} by Night",
                             level, waves, drops, effort=2, strength=1.2, hero_id=hero["id"],
                             first_drop=rewards([(card_id(hero), 2)])))
    hermit = design.hero(NEVER_RECRUITED[city["id"] % 2])
    drops = [_drop(card_id(hermit), 100, 2), _drop(SPARK_OF_DAWN, 50), _drop(CHESTS[2], 10), _drop(KEYS[2], 10)]
    waves = _waves(design, city["undead"][1:], 3, city["horde"][1] // 2 + 1, city["boss"])
    return stages + [_stage(design, stages[-1]["id"] + 1, city["id"], ELITE, HIDDEN, city["hideout"],
                            min(top + 6, road_end), waves, drops, effort=2, strength=1.1, hero_id=hermit["id"],
                            level_limit=min(top + 2, road_end))]


def _limited_stage(design, city):
    level = city["levels"][1]
    drops = [_drop(card_id(design.hero(city["cards"][-1])), 100, 3), _drop(TONICS[_band(level)], 100, 2),
             *[{**drop, "num": 2} for drop in _salvage(design, level, city["id"], 100)]]
    waves = _waves(design, city["undead"], 3, city["horde"][1], city["boss"])
    return _stage(design, 300000 + city["id"] - 1000, city["id"], LIMITED, ONE_TIME, f"{city['title']} Airdrop", level,
                  waves, drops, energy=0)


def _daily_stages(design, cities):
    for run in design.read("daily"):
        city = next(city for city in cities if city["id"] == run["city"])
        for grade, (level, pays) in enumerate(zip(DAILY_LEVELS, run["pays"]), 1):
            yield _stage(design, run["scene"] * 100 + grade, run["scene"], DAILY, ONE_TIME, run["title"], level,
                         _waves(design, city["undead"], 3 + (grade > 1), 6 + 2 * grade),
                         [_drop(item, 100, n) for item, n in pays],
                         level_limit=level, backdrop=city["id"], time_limit=DAILY_SECONDS,
                         description=design.text(f"{run['name']}_desc", run["desc"]),
                         star_desc=design.text(run["name"], f"Defeat every undead within {DAILY_SECONDS} seconds."))


def _score_stage(design, city):
    waves = _waves(design, city["undead"], 4, 10, city["boss"])
    return _stage(design, SCORE_STAGE, SCORE_STAGE, SCORE, ONE_TIME, "The Endless Horde", 12, waves, [], effort=0,
                  backdrop=city["id"])


def stage_table(design, dialogue_ids):
    cities = design.read("cities")
    stages = [stage for city in cities for part in (_normal_stages, _elite_stages) for stage in part(design, city)]
    stages += [_limited_stage(design, city) for city in cities]
    stages += [*_daily_stages(design, cities), _score_stage(design, cities[1])]
    for stage in stages[1:]:  # The guide itself plays the dialogues of the tutorial.
        for field, dialogue in (("start_dialogue_id", stage["id"] * 10 + 1), ("end_dialogue_id", stage["id"] * 10 + 2)):
            if dialogue in dialogue_ids:
                stage[field] = dialogue
    return stages


def repeatable(stages):
    return [stage for stage in stages if stage["size"] != ONE_TIME]


def _box_stars(stages, city, kind):
    total = 3 * sum(stage["scene_id"] == city["id"] and stage["pve_type"] == kind for stage in repeatable(stages))
    return [total // 3, total * 2 // 3, total]


# The map's heights count from 320 below its top; its stages keep their places on the 450-high map over the city bar.
MAP_RISE = -54


def _path(steps, heights, count):
    return [f"{steps if index else 130},{heights[index % len(heights)] + MAP_RISE}" for index in range(count)]


def _city_row(design, city, stages):
    number, band = city["id"] - 1000, _band(city["levels"][0])
    return {
        "id": city["id"], "pid": city["id"] - 1 if city["id"] != FIRST_CITY else 0, "level": city["levels"][0],
        "name": design.text(city["title"], city["title"]),  # Some texts take a city's name as it stands.
        "city_icon": design.icon(f"{city['id']}_city_icon.png", 3, emoji=city["icon"]),
        "position": _path(150, [60, 170, 90, 10, 130, 190, 70], city.get("landmarks", USUAL_LANDMARKS)[-1]),
        "elite_position": _path(190, [50, 170, 30, 150], len(city["places"])),
        "special_position": [f"{130 + 190 * len(city['places'])},{110 + MAP_RISE}"],
        "box_star": _box_stars(stages, city, NORMAL), "elite_box_star": _box_stars(stages, city, ELITE),
        "box_item": [goods([(GOLD, 3000 * number), (TONICS[band], 3)]),
                     goods([(DIAMONDS, 80), (RECRUIT_CARD, 2)]),
                     goods([(DIAMONDS, 200), (CHESTS[1], 1), (KEYS[1], 1)])],
        "elite_box_item": [goods([(GOLD, 6000 * number), (STRENGTHEN_STONE, 10 * number)]),
                           goods([(DIAMONDS, 120), (RECRUIT_CARD, 3)]),
                           goods([(DIAMONDS, 300), (CHESTS[2], 1), (KEYS[2], 1)])],
    }


def city_table(design, stages):
    return [_city_row(design, city, stages) for city in design.read("cities")]
