"""The rewards of the timed activities: one giftconf row for each day or tier, keyed by its `value`."""

from design import DIAMONDS, rewards

# The activity type of each kind of row in activities.json.
TIERED = {"level_rush": 2, "stage_rush": 3, "spending": 5, "recharge_feedback": 6, "recharge_total": 28,
          "turntable_rank": 25, "timed_recruit": 7, "equip_strengthen": 17, "strengthen_rank": 18, "summon_rank": 20,
          "summon_boxes": 21}
MONTH_LOGIN = 1
GROWTH_FUND = 4
OPEN_CHEST = 12
DAILY_RECHARGE = 14
WEEKLY_LOGIN = 15
# The turntable's recharge tiers are named by their place in the table, so they keep the order of the rosters.
TURNTABLE_PAY = 26
# The strengthening packs, in the order of the page: `value` is the price taken, `price` the former one.
STRENGTHEN_PACKS = 19


def _days(activity, source):
    return [{"type": activity, "value": day, "prop": rewards(gifts)} for day, gifts in enumerate(source, 1)]


def activity_gifts(design):
    source = design.read("activities")
    rows = _days(MONTH_LOGIN, source["month_login"]) + _days(DAILY_RECHARGE, source["daily_recharge"])
    for kind, activity in TIERED.items():
        rows += [{"type": activity, "value": int(key), "prop": rewards(gifts)}
                 for key, gifts in sorted(source[kind].items(), key=lambda tier: int(tier[0]))]
    # The fund pays each level's diamonds as its only reward.
    rows += [{"type": GROWTH_FUND, "value": int(level), "prop": rewards([(DIAMONDS, diamonds)])}
             for level, diamonds in sorted(source["growth_fund"].items(), key=lambda row: int(row[0]))]
    rows.append({"type": OPEN_CHEST, "value": 1, "prop": rewards(source["chest_strip"])})
    rows += [{"type": WEEKLY_LOGIN, "value": day, "price": gift["price"],
              "prop": [rewards(items) for items in gift["gifts"]]}
             for day, gift in enumerate(source["weekly_login"], 1)]
    rows += [{"type": TURNTABLE_PAY, "value": pay, "prop": rewards(gifts)} for pay, gifts in source["turntable_pay"]]
    rows += [{"type": STRENGTHEN_PACKS, "value": pack["price"], "price": pack["was"], "prop": rewards(pack["items"])}
             for pack in source["strengthen_packs"]]
    return rows
