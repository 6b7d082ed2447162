"""The rewards of the timed activities: one giftconf row for each day or tier, keyed by its `value`."""

from design import rewards

# The activity type of each kind of row in activities.json.
TIERED = {"level_rush": 2, "stage_rush": 3, "spending": 5, "recharge_feedback": 6, "recharge_total": 28}
MONTH_LOGIN = 1


def activity_gifts(design):
    source = design.read("activities")
    rows = [{"type": MONTH_LOGIN, "value": day, "prop": rewards(gifts)}
            for day, gifts in enumerate(source["month_login"], 1)]
    for kind, activity in TIERED.items():
        rows += [{"type": activity, "value": int(key), "prop": rewards(gifts)}
                 for key, gifts in sorted(source[kind].items(), key=lambda tier: int(tier[0]))]
    return rows
