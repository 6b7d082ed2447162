"""The tables of levels, prices, VIP allowances, the mall and the broadcasts."""

from design import MAX_LEVEL, goods

LEVELS = range(1, MAX_LEVEL + 1)
SKILL_SLOT_PRICES = (1, 1.5, 2, 3)
PURCHASES_A_DAY = 60
BEYOND_LAST_VIP = 999


def _exp(design, curve, level):
    return design.curve(curve, level) if level < MAX_LEVEL else 0


def _purchase_prices(count):
    step = (count + 1) // 2
    return {"count": count, "energy": min(50 * step, 400), "gold": min(10 * step, 100),
            "talent_point": min(10 * step, 50), "herocard": min(20 * count, 200), "hidden": min(50 * count, 400),
            "activity": min(50 * count, 400), "shop_arena": min(20 * step, 200), "shop_survival": min(20 * step, 200)}


def _vip_table(cash_needed):
    rows = [{"vip": vip, "cash": cash, "fast_battle_num": 10 * (vip + 1), "gold_buy_num": 3 + 4 * vip,
             "energy_buy_num": 2 + vip, "act_buy_num": vip // 2, "hide_buy_num": 1 + vip // 2}
            for vip, cash in enumerate(cash_needed)]
    # The row that the welfare week lends to players without a VIP level: VIP 1's limits, out of reach of any total.
    return rows + [{**rows[1], "vip": BEYOND_LAST_VIP, "cash": 99999999}]


def _vip_rules(design, rows):
    """What each VIP level allows, line by line: a text key (1), a number in green (2), or a stressed key (3)."""
    def line(key, words, value, tail=True):
        segments = [{"t": 1, "s": design.text(key, words)}, {"t": 2, "s": str(value)}]
        return segments + ([{"t": 1, "s": design.text("VIP_RULE_TIMES", " times a day")}] if tail else [])

    def rules(row):
        lines = [line("VIP_RULE_SWEEPS", "Sweep for free up to ", row["fast_battle_num"]),
                 line("VIP_RULE_GOLD", "Use the gold hand up to ", row["gold_buy_num"]),
                 line("VIP_RULE_ENERGY", "Buy energy up to ", row["energy_buy_num"])]
        lines.append(line("VIP_RULE_ELITE", "Buy more tries at each elite stage up to ", row["hide_buy_num"]))
        lines.append([{"t": 3, "s": design.text("VIP_RULE_GIFT", "Unlocks this level's VIP gift pack")}])
        return lines

    return [rules(row) for row in rows if 0 < row["vip"] < BEYOND_LAST_VIP]


def _star_row(design, rank, star):
    return {"rank": rank, "name": design.text(f"hero_rank_{rank}", star["title"]),
            **{key: star[key] for key in ("num", "gold", "value", "back")}}


def _mall_row(design, position, offer):
    """A single item is named after the item; a pack has a name, a description and an icon of its own. Goods are
    numbered by their place, unless they have a number of their own (the chests and keys, which the chest popup
    asks for by number); the mall lists them in the order of their numbers."""
    number = offer.get("id", position)
    row = {"id": number, "display": number, "market_type": offer["tab"], "price": offer["price"],
           "level_limit": offer.get("level", 1), "viplevel_limit": offer.get("vip", 0),
           "daybuy_num": offer.get("daily", 0), "total_num": offer.get("total", 0)}
    if "items" not in offer:
        item = offer["item"]
        return {**row, "goods_id": goods([(item, offer["count"])]), "goods_name": f"prop_{item}",
                "goods_info": f"prop_{item}_desc", "goods_icon": f"{item}_prop_icon"}
    icon = design.icon(f"mall_goods_{number}.png", offer["quality"], emoji=offer["icon"])
    return {**row, "goods_id": goods(offer["items"]),
            "goods_name": design.text(f"mall_goods_{number}", offer["name"]),
            "goods_info": design.text(f"mall_goods_{number}_desc", offer["desc"]),
            "goods_icon": icon.removesuffix(".png")}


def economy_tables(design):
    source = design.read("economy")
    return {
        "userexp": [{"level": level, "exp": _exp(design, "player_exp", level)} for level in LEVELS],
        "exp": [{"level": level, "exp": _exp(design, "hero_exp", level),
                 "skill_cost": [round(design.curve("skill_gold", level) * price) for price in SKILL_SLOT_PRICES]}
                for level in LEVELS],
        "equiplevelup": [{"level": level, "gold": design.curve("strengthen_gold", level),
                          "stone": design.curve("strengthen_stones", level),
                          "success_rate": design.curve("strengthen_chance", level)} for level in LEVELS],
        "consume": [_purchase_prices(count + 1) for count in range(PURCHASES_A_DAY)],
        "vip": _vip_table(source["vip_cash"]),
        "vipfunction": _vip_rules(design, _vip_table(source["vip_cash"])),
        "herorank": [_star_row(design, rank, star) for rank, star in enumerate(source["stars"], 1)],
        "shopnew": [_mall_row(design, number, offer) for number, offer in enumerate(source["mall"], 1)],
        "vipgift": [{"level": level, "price": gift["price"],
                     "prop": [{"prop_id": item, "amount": count} for item, count in gift["items"]]}
                    for level, gift in enumerate(source["vip_gifts"], 1)],
        "broadcast": [{"broadcast_type": kind, "min": 1, "max": MAX_LEVEL, "priority": 2, "color": colour,
                       "content": design.text(f"broadcast_{kind}", words)}
                      for kind, (colour, words) in source["broadcasts"].items()],
    }
