"""The prop table: listed items, advance materials, equipment and its fragments, books and hero cards."""

from design import attribute_code, rewards

# kind: (ptype, storage_type, canbe_use)
KINDS = {
    "gold_card": (1, 1, 1), "currency": (2, 0, 0), "equipment": (3, 3, 0), "fragment": (4, 3, 0),
    "material": (5, 2, 0), "hero_card": (6, 2, 0), "token": (7, 1, 0), "exp_potion": (8, 1, 0),
    "energy_potion": (9, 1, 1), "chest": (10, 1, 1), "book": (11, 0, 0), "gift": (12, 1, 1),
}
FROM_STAGES, FROM_RECRUITING = 1, 2
NEVER_RECRUITED = ("swordswoman", "sniper")
SLOT_NAMES = ("A weapon", "Armour", "Headgear", "An accessory")
BOOK_LEVELS = 10
BOOK_PAGE_PRICES = {4: 30, 5: 50}


def material_id(design, family, tier):
    return 400001 + 100 * tier + list(design.gear["materials"]).index(family)


def material_bonus(design, family, tier):
    unit = design.gear["tiers"][tier]["unit"]
    return {name: amount * unit for name, amount in design.gear["materials"][family]["gives"].items()}


def equipment_id(quality, slot):
    return 250100 + 4 * (quality - 1) + slot


def fragment_id(quality, slot):
    return equipment_id(quality, slot) + 1000


def book_id(quality, kind):
    return 270000 + 100 * quality + kind


def card_id(hero):
    return 218000 + hero["id"]


def _row(design, item_id, kind, title, desc, source, quality, icon, **fields):
    ptype, storage, usable = KINDS[kind]
    design.icon(f"{item_id}_prop_icon.png", quality, **icon)
    return {
        "id": item_id, "ptype": ptype, "storage_type": storage, "canbe_use": usable, "quality": quality,
        "name": design.text(f"prop_{item_id}", title),
        "desc": design.text(f"prop_{item_id}_desc", desc),
        "source": design.text(f"prop_{item_id}_source", source),
        "display": item_id, "price": 0, "material": [], "equipment_value": [], "pve_pass": [], "come_from": [],
        **fields,
    }


def _listed(design):
    for item in design.read("items"):
        fields = {key: item[key] for key in ("price", "value") if key in item}
        if "loot" in item:
            fields["loot"] = [{"prop_id": id_, "num": num, "weight": weight} for id_, num, weight in item["loot"]]
        if "contents" in item:
            fields["contents"] = rewards(item["contents"])
        yield _row(design, item["id"], item["kind"], item["title"], item["desc"], item["source"], item["quality"],
                   {"emoji": item.get("icon"), "picture": item.get("picture")}, **fields)


def _materials(design):
    families = list(design.gear["materials"])
    for tier, grade in enumerate(design.gear["tiers"]):
        for family, neighbour in zip(families, families[1:] + families[:1]):
            title, emoji = design.gear["materials"][family]["items"][tier]
            parts = [(family, 2), (neighbour, 1)][:tier]
            yield _row(
                design, material_id(design, family, tier), "material", title,
                "Salvage. Give it to a hero who needs it to advance.", "Campaign stages", grade["quality"],
                {"emoji": emoji}, use_level=grade["level"], price=40 * grade["unit"],
                compose_gold=100 * tier * grade["unit"],
                material=rewards((material_id(design, part, tier - 1), count) for part, count in parts),
                equipment_value=[[attribute_code(name), amount]
                                 for name, amount in material_bonus(design, family, tier).items()])


def _equipment(design):
    for quality, grade in enumerate(design.gear["equipment"], 1):
        for slot, (title, emoji) in enumerate(grade["items"], 1):
            piece = equipment_id(quality, slot)
            shared = {"position": slot, "aptitude": grade["aptitude"]}
            yield _row(design, piece, "equipment", title, f"{SLOT_NAMES[slot - 1]} for one squad position.",
                       "Stages, chests and fragments", quality, {"emoji": emoji}, price=200 * quality**2, **shared)
            if count := grade.get("fragments"):
                yield _row(design, fragment_id(quality, slot), "fragment", f"{title} Part",
                           f"{count} of these make one {title}.", "Elite stages", quality,
                           {"emoji": emoji, "badge": "piece_mark"}, price=20 * quality,
                           equipment_value=[[piece, count]], **shared)


def _books(design):
    levels = range(1, BOOK_LEVELS + 1)
    for quality, grade in enumerate(design.gear["book_grades"], 1):
        for kind, (subject, emoji, attribute, amount) in enumerate(design.gear["books"], 1):
            yield _row(
                design, book_id(quality, kind), "book", f"{grade} {subject}",
                "Teaches whoever stands on its squad position. Feed it other books to raise it.",
                "Stages from Hollow Fair on, and the page exchange", quality, {"emoji": emoji},
                position=kind, value=BOOK_PAGE_PRICES.get(quality, 0),
                book_value=[10 * 2 ** (quality - 1) * level for level in levels],
                equipment_value=[[attribute_code(attribute), amount * quality * (level + 1) // 2] for level in levels])


def _hero_cards(design):
    for hero in design.heroes:
        recruited = hero["name"] not in NEVER_RECRUITED
        yield _row(design, card_id(hero), "hero_card", f"{hero['title']} Card",
                   f"Collect these to call in {hero['title']}, and then to add stars.",
                   "Elite stages and recruitment" if recruited else "Hidden stages", hero["rank"] + 2,
                   {"picture": f"{hero['name']}_head_s.png", "badge": "piece_mark"}, price=500,
                   come_from=[FROM_RECRUITING] if recruited else [])


def prop_table(design, repeatable_stages):
    rows = {row["id"]: row for part in (_listed, _materials, _equipment, _books, _hero_cards) for row in part(design)}
    for stage in repeatable_stages:
        for drop in stage["drop"]:
            rows[drop["prop_id"]]["pve_pass"].append(stage["id"])
    for row in rows.values():
        if row["pve_pass"]:
            row["come_from"].insert(0, FROM_STAGES)
    design.icon("301101_prop_icon.png", 1, emoji="📚")  # Stands in for a book in an empty cell.
    return [rows[item_id] for item_id in sorted(rows)]
