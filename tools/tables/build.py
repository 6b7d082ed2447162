#!/usr/bin/env python3
"""Makes the design tables, and the texts and icons that they name, from the rosters and curves."""

import argparse
import json
from pathlib import Path

from activities import activity_gifts
from campaign import city_table, repeatable, stage_table
from design import Design
from economy import economy_tables
from fighters import hero_table, monster_table, skill_table
from items import prop_table
from story import dialogue_table, quest_table


def make_tables(design):
    dialogues = dialogue_table(design)
    stages = stage_table(design, {row["id"] for row in dialogues})
    fixed = design.read("fixed")
    return {
        **fixed, **economy_tables(design), "giftconf": fixed["giftconf"] + activity_gifts(design),
        "hero": hero_table(design), "monster": monster_table(design), "skill": skill_table(design),
        "prop": prop_table(design, repeatable(stages)), "pvescene": city_table(design, stages),
        "pvepass": sorted(stages, key=lambda row: row["id"]), "quest": quest_table(design, stages),
        "dialogue": dialogues,
    }


def icon_frame(name, plate=None, emoji=None, picture=None, badge=None, symbol=None, colour=None):
    if symbol:
        return f'  <frame name="{name}" like="skill" symbol="{symbol}" color="{{{colour}}}"/>'

    colour = f"{{quality{plate}-25}}"
    base = f'<layer like="{picture}"/>' if picture else f'<layer like="item" emoji="{emoji}" color="{colour}"/>'
    mark = f'<layer like="{badge}" box="2,2,30,30" shadow="2"/>' if badge else ""
    return f'  <frame name="{name}" size="80x80">{base}{mark}</frame>'


def art_catalogue(icons):
    return "\n".join(["<art>", *(icon_frame(name, **icon) for name, icon in icons.items()), "</art>"])


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", type=Path, help="the folder of rosters and curves")
    parser.add_argument("out", type=Path, help="the folder to write into")
    args = parser.parse_args()

    design = Design(args.sources)
    tables = make_tables(design)
    write(args.out / "texts/tables.json", json.dumps(design.texts, ensure_ascii=False, indent=0))
    write(args.out / "art/items.xml", art_catalogue(design.icons))
    write(args.out / "jsonconf.txt", json.dumps(tables, separators=(",", ":")))


if __name__ == "__main__":
    main()
