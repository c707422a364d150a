#!/usr/bin/env python3
"""Reads an exported .ics file with python3-icalendar, a parser that owes
nothing to ours, and prints what it found for each event as JSON, with the
first occurrences of its rule as dateutil (which icalendar uses) expands them."""
import itertools
import json
import sys

import icalendar
from dateutil import rrule


def main():
    with open(sys.argv[1], "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        rule = {}
        occurrences = []
        if "RRULE" in event:
            for key, values in event["RRULE"].items():
                rule[key] = values if key in ("BYDAY", "BYMONTHDAY") else values[0]
            expanded = rrule.rrulestr(event["RRULE"].to_ical().decode(), dtstart=start)
            occurrences = [d.isoformat() for d in itertools.islice(expanded, 6)]
        alarms = []
        for alarm in event.walk("VALARM"):
            alarms.append({
                "action": str(alarm["ACTION"]),
                "trigger": alarm.decoded("TRIGGER").total_seconds(),
            })
        events.append({
            "uid": str(event["UID"]),
            "summary": str(event.get("SUMMARY", "")),
            "start": start.isoformat(),
            "floating": start.tzinfo is None,
            "rule": rule,
            "occurrences": occurrences,
            "brevimoRepeat": "X-BREVIMO-REPEAT" in event,
            "alarms": alarms,
            "sound": str(event.get("X-BREVIMO-SOUND", "")),
        })
    json.dump(events, sys.stdout)


if __name__ == "__main__":
    main()
