#!/usr/bin/env python3
"""Reads an exported .ics file with python3-icalendar, a parser that owes
nothing to ours, and prints what it found for each event as JSON."""
import json
import sys

import icalendar


def main():
    with open(sys.argv[1], "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        rule = {}
        if "RRULE" in event:
            for key, values in event["RRULE"].items():
                rule[key] = values if key == "BYDAY" else values[0]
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
            "alarms": alarms,
            "sound": str(event.get("X-BREVIMO-SOUND", "")),
        })
    json.dump(events, sys.stdout)


if __name__ == "__main__":
    main()
