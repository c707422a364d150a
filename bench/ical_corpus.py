#!/usr/bin/env python3
"""Imports every calendar file of a folder tree with the real `brevimo import`,
each into a fresh folder of its own, in several time zones, and holds every
imported alarm against an independent expansion of its event.

    /usr/bin/python3 bench/ical_corpus.py <build folder> <corpus folder> [--zones Z1,Z2] [--count 20]

A file is imported fully (every event came in), partly (some events were
skipped, each with its reason) or refused (nothing imported, with the reason);
a file without events is counted apart. The alarms' ring moments come from the
store and the domain (bench_alarm_moments); the other side is Debian's
python3-icalendar and python3-recurring-ical-events, expanding the event from
now on and moving each occurrence by its earliest reminder, in the same zone.
An alarm is wrong when its title or any of its first --count ring moments over
the next two years differs from that expansion. An alarm imported with the note
that its event is an hour earlier or later in some weeks (a repeating event
from a zone whose summer time starts or ends on other days than here) is
counted as noted, and held to the same expansion, except that a ring may be
exactly one hour off where the event's zone is then another distance from the
local clock than at the event's start. Prints one table, the skip and
refusal reasons by count, and every wrong alarm with the file it came from.
"""

import argparse
import collections
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

try:
    import icalendar
    import recurring_ical_events
except ImportError:
    sys.exit("needs Debian's python3-icalendar and python3-recurring-ical-events (tools/deps.sh); "
             "run it with /usr/bin/python3")

UNTITLED = "Untitled event"
HORIZON = datetime.timedelta(days=731)


def physical_lines(data):
    """The file's lines as the import counts them: CRLF, LF or a lone CR end one."""
    return re.split(r"\r\n|\n|\r", data.decode("utf-8", "replace"))


def event_spans(data):
    """(first, last) line numbers of each VEVENT directly inside a VCALENDAR, in file order."""
    spans, stack, start = [], [], 0
    for number, line in enumerate(physical_lines(data), 1):
        upper = line.strip().upper()
        if upper.startswith("BEGIN:"):
            name = upper[6:]
            if name == "VEVENT" and stack == ["VCALENDAR"]:
                start = number
            stack.append(name)
        elif upper.startswith("END:") and stack:
            name = stack.pop()
            if name == "VEVENT" and stack == ["VCALENDAR"]:
                spans.append((start, number))
    return spans


class Oracle:
    """Ring moments of one event by python-icalendar and recurring-ical-events."""

    def __init__(self, zone, now):
        self.zone = zoneinfo.ZoneInfo(zone)
        self.now = now

    def local(self, value):
        if isinstance(value, datetime.datetime):
            if value.tzinfo is None:
                return value
            return value.astimezone(self.zone).replace(tzinfo=None)
        return datetime.datetime(value.year, value.month, value.day)

    def absolute(self, value):
        """A moment on the time line: floating and all-day values are wall times here."""
        if isinstance(value, datetime.datetime) and value.tzinfo is not None:
            return value.astimezone(datetime.timezone.utc)
        return self.local(value).replace(tzinfo=self.zone).astimezone(datetime.timezone.utc)

    def moved(self, start, seconds, days=0):
        """The start moved by a reminder: its days and weeks on the wall clock of the start's
        own zone (a day across a clock change is 23 or 25 hours), its time part exactly."""
        rest = seconds - days * 86400
        if isinstance(start, datetime.datetime) and start.tzinfo is not None:
            zone = start.tzinfo
            wall = start.replace(tzinfo=None) + datetime.timedelta(days=days)
            start = zone.localize(wall) if hasattr(zone, "localize") else wall.replace(tzinfo=zone)
        else:
            start = self.local(start) + datetime.timedelta(days=days)
        return self.absolute(start) + datetime.timedelta(seconds=rest)

    def offset(self, event):
        """Seconds of the earliest reminder from the start, with its kind; 0 without one."""
        start = event["DTSTART"].dt
        best = None
        for alarm in event.subcomponents:
            if alarm.name != "VALARM" or "TRIGGER" not in alarm:
                continue
            trigger = alarm["TRIGGER"]
            value = trigger.dt
            if isinstance(value, datetime.timedelta):
                seconds = value.total_seconds()
                text = trigger.to_ical().decode() if isinstance(trigger.to_ical(), bytes) else trigger.to_ical()
                parts = re.match(r"([+-]?)P(?:(\d+)W)?(?:(\d+)D)?", text)
                days = (-1 if parts and parts.group(1) == "-" else 1) * \
                    (7 * int(parts.group(2) or 0) + int(parts.group(3) or 0)) if parts else 0
                if str(trigger.params.get("RELATED", "START")).upper() == "END":
                    end = event.get("DTEND")
                    if end is not None:
                        seconds += (self.absolute(end.dt) - self.absolute(start)).total_seconds()
                    elif event.get("DURATION") is not None:
                        seconds += event["DURATION"].dt.total_seconds()
                kind = "relative"
            else:
                seconds = (self.absolute(value) - self.absolute(start)).total_seconds()
                kind, days = "absolute", 0
            if best is None or seconds < best[0]:
                best = (seconds, kind, days)
        return best or (0.0, "relative", 0)

    def rings(self, calendar, event, count):
        seconds, kind, days = self.offset(event)
        now_utc = self.now.replace(tzinfo=self.zone).astimezone(datetime.timezone.utc)
        if kind == "absolute" or "RRULE" not in event:
            # A reminder at a fixed moment rings once, whatever the event's repetition.
            ring = self.moved(event["DTSTART"].dt, seconds, days) if kind == "relative" else \
                self.absolute(event["DTSTART"].dt) + datetime.timedelta(seconds=seconds)
            return [self.local(ring.astimezone(self.zone))] if ring > now_utc and ring <= now_utc + HORIZON \
                else []
        # The event alone with its own changed occurrences, in the file's time zones.
        mini = icalendar.Calendar()
        for part in calendar.subcomponents:
            if part.name == "VTIMEZONE":
                mini.add_component(part)
        uid = event.get("UID")
        for part in calendar.subcomponents:
            if part is event or (uid is not None and part.name == "VEVENT" and part.get("UID") == uid
                                 and "RECURRENCE-ID" in part):
                mini.add_component(part)
        reach = datetime.timedelta(seconds=abs(seconds)) + datetime.timedelta(days=2)
        occurrences = recurring_ical_events.of(mini).between(self.now - reach, self.now + HORIZON + reach)
        rings = []
        for occurrence in occurrences:
            if str(occurrence.get("STATUS", "")).upper() == "CANCELLED":
                continue
            ring = self.moved(occurrence["DTSTART"].dt, seconds, days)
            if now_utc < ring <= now_utc + HORIZON:
                rings.append(self.local(ring.astimezone(self.zone)))
        return sorted(rings)[:count]


def import_file(build, folder, path, zone, count):
    env = dict(os.environ, TZ=zone, LANG="C", LC_ALL="C", LANGUAGE="", XDG_RUNTIME_DIR=folder)
    program = os.path.join(folder, "brevimo")
    p = subprocess.run([program, "import", path], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                       capture_output=True, text=True, timeout=120)
    # Just before the alarms are read, so no ring falls between the two sides' "now".
    now = datetime.datetime.now(zoneinfo.ZoneInfo(zone)).replace(tzinfo=None, microsecond=0)
    moments = subprocess.run([os.path.join(build, "bench_alarm_moments"), folder, str(count)], env=env,
                             capture_output=True, text=True, timeout=60)
    alarms = [json.loads(line) for line in moments.stdout.splitlines() if line.strip()]
    return p, alarms, now


def reasons_of(stderr, path):
    skipped, notes = [], []
    prefix = path + ":"
    for line in stderr.splitlines():
        if not line.startswith(prefix):
            continue
        m = re.match(r"(\d+): (skipped|note): (.*)$", line[len(prefix):])
        if m:
            (skipped if m.group(2) == "skipped" else notes).append((int(m.group(1)), m.group(3)))
    return skipped, notes


OTHER_CLOCK = "earlier or later than the alarm"


def hour_off_allowed(oracle, event, got, expected):
    """Whether a noted alarm's ring `got` may differ from the calendar's `expected`: by exactly
    one hour, on a day when the event's zone is another distance from the clock here than at
    its start, and in the direction that change of distance moves the event."""
    start = event["DTSTART"].dt
    if not isinstance(start, datetime.datetime) or start.tzinfo is None:
        return False
    a = datetime.datetime.fromisoformat(got)
    b = datetime.datetime.fromisoformat(expected)

    def distance(instant):
        return (instant.astimezone(oracle.zone).utcoffset() -
                instant.astimezone(start.tzinfo).utcoffset()).total_seconds()

    at_start = distance(start.astimezone(datetime.timezone.utc))
    then = distance(oracle.absolute(b))
    return abs(then - at_start) == 3600 and (a - b).total_seconds() == at_start - then


def trimmed_edges(got, expected, first, last):
    """Both lists without a ring that only one side has within an hour of either end of the
    compared span: an alarm an hour off moves its ring across the end, not a day."""
    hour = datetime.timedelta(hours=1)

    def near(moment, edge):
        return abs(datetime.datetime.fromisoformat(moment) - edge) <= hour

    if got and expected and got[0] == expected[0]:
        first = None
    for end, edge in ((0, first), (-1, last)):
        if edge is None:
            continue
        if len(got) == len(expected) + 1 and near(got[end], edge):
            got = got[1:] if end == 0 else got[:-1]
        elif len(expected) == len(got) + 1 and near(expected[end], edge):
            expected = expected[1:] if end == 0 else expected[:-1]
    return got, expected


def general(reason):
    """A reason without the event's own title, value or line, to count alike ones together."""
    reason = re.sub(r'^"(?:[^"\\]|\\.)*": ', "", reason)
    reason = re.sub(r'"[^"]*"', '"…"', reason)
    return re.sub(r"\d+", "N", reason)


def check_file(build, base_program, path, zone, count):
    folder = tempfile.mkdtemp(prefix="ical-corpus-")
    try:
        os.link(base_program, os.path.join(folder, "brevimo"))
        p, alarms, now = import_file(build, folder, path, zone, count)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    data = open(path, "rb").read()
    result = {"path": path, "wrong": [], "unchecked": 0, "skipped": [], "refusal": None, "checked": 0,
              "ringing": 0, "noted": 0}
    if p.returncode != 0:
        result["kind"] = "refused"
        result["refusal"] = p.stderr.strip().splitlines()[-1] if p.stderr.strip() else f"status {p.returncode}"
        return result
    skipped, notes = reasons_of(p.stderr, path)
    result["skipped"] = [reason for _, reason in skipped]
    spans = event_spans(data)
    if skipped:
        result["kind"] = "partly"
    elif not alarms:
        result["kind"] = "no events"
    else:
        result["kind"] = "fully"
    # The events that came in, in order; the import appends their alarms in the same order.
    came_in = [i for i, (first, last) in enumerate(spans) if not any(first <= n <= last for n, _ in skipped)]
    noted = {i for i, (first, last) in enumerate(spans)
             if any(first <= n <= last and OTHER_CLOCK in note for n, note in notes)}
    try:
        calendars = icalendar.Calendar.from_ical(data, multiple=True)
        events = [(cal, part) for cal in calendars for part in cal.subcomponents if part.name == "VEVENT"]
    except Exception as e:  # the other side cannot read the file: its alarms stay unchecked
        result["unchecked"] = len(alarms)
        result["why_unchecked"] = f"python-icalendar: {e}"[:120]
        return result
    if len(events) != len(spans) or len(came_in) != len(alarms):
        result["unchecked"] = len(alarms)
        result["why_unchecked"] = f"{len(spans)} events, {len(events)} read by python-icalendar, " \
                                  f"{len(came_in)} not skipped, {len(alarms)} alarms"
        return result
    oracle = Oracle(zone, now)
    taken = set()
    for alarm, index in zip(alarms, came_in):
        cal, event = events[index]
        summary = str(event.get("SUMMARY", "")) if event.get("SUMMARY") is not None else ""
        # A title already taken gets the next free suffix, in the order of the file.
        title, suffix = summary or UNTITLED, 2
        while title in taken:
            title, suffix = f"{summary or UNTITLED} ({suffix})", suffix + 1
        taken.add(title)
        try:
            expected = [m.strftime("%Y-%m-%dT%H:%M:%S") for m in oracle.rings(cal, event, count)]
        except Exception as e:
            result["unchecked"] += 1
            result["why_unchecked"] = f"recurring-ical-events: {e}"[:120]
            continue
        horizon = (now + HORIZON).strftime("%Y-%m-%dT%H:%M:%S")
        got = [m for m in alarm["moments"] if m <= horizon][:count]
        result["checked"] += 1
        result["ringing"] += bool(got or expected)
        result["noted"] += index in noted
        if index in noted:
            got, expected = trimmed_edges(got, expected, now, now + HORIZON)
        differs = [i for i, (a, b) in enumerate(zip(got, expected))
                   if a != b and not (index in noted and hour_off_allowed(oracle, event, a, b))]
        if alarm["title"] != title or len(got) != len(expected) or differs:
            first_difference = differs[0] if differs else min(len(got), len(expected))
            result["wrong"].append({"title": alarm["title"], "expected title": title,
                                    "rings": got[first_difference:first_difference + 3],
                                    "calendar": expected[first_difference:first_difference + 3],
                                    "at": first_difference})
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("corpus")
    parser.add_argument("--zones", default="Europe/Berlin,America/New_York,Asia/Tokyo")
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--json", help="also write every file's result here")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    files = sorted(os.path.join(d, f) for d, _, names in os.walk(args.corpus) for f in names
                   if f.lower().endswith(".ics") and not d.split(os.sep)[-1].startswith("."))
    sources = collections.Counter(os.path.relpath(f, args.corpus).split(os.sep)[0] for f in files)
    print(f"{len(files)} files: " + ", ".join(f"{s} {n}" for s, n in sorted(sources.items())))
    work = tempfile.mkdtemp(prefix="ical-corpus-program-")
    base_program = os.path.join(work, "brevimo")
    shutil.copy2(os.path.join(build, "brevimo"), base_program)
    kinds = ["fully", "partly", "refused", "no events"]
    rows, skips, refusals, wrongs, unchecked, everything = [], collections.Counter(), collections.Counter(), [], [], []
    try:
        for zone in args.zones.split(","):
            counts = collections.Counter()
            alarms_wrong = 0
            checked = ringing = noted = 0
            for path in files:
                r = check_file(build, base_program, path, zone, args.count)
                everything.append(dict(r, zone=zone))
                counts[r["kind"]] += 1
                counts["unchecked"] += r["unchecked"]
                for reason in r["skipped"]:
                    skips[(zone, general(reason))] += 1
                if r["refusal"]:
                    refusals[(zone, general(r["refusal"].split(": ", 1)[-1]))] += 1
                if r["unchecked"]:
                    unchecked.append((zone, path, r.get("why_unchecked", "")))
                for w in r["wrong"]:
                    wrongs.append((zone, path, w))
                alarms_wrong += len(r["wrong"])
                checked += r["checked"]
                ringing += r["ringing"]
                noted += r["noted"]
            rows.append((zone, [counts[k] for k in kinds], alarms_wrong, counts["unchecked"], checked, ringing,
                         noted))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print()
    print(f"{'zone':<20}" + "".join(f"{k:>11}" for k in kinds) + f"{'checked':>9}{'ringing':>9}{'noted':>7}"
          f"{'wrong':>7}{'unchecked':>11}")
    for zone, numbers, wrong, nochecked, checked, ringing, noted in rows:
        print(f"{zone:<20}" + "".join(f"{n:>11}" for n in numbers) + f"{checked:>9}{ringing:>9}{noted:>7}"
              f"{wrong:>7}{nochecked:>11}")
    print("\n(files per column; the rest count alarms: checked against the other side, of them ringing"
          "\n in the next two years on either side, noted: an hour off in some weeks, wrong, and not checked)")
    print("\nSkipped events by reason (all zones):")
    merged = collections.Counter()
    for (zone, reason), n in skips.items():
        merged[reason] += n
    for reason, n in merged.most_common():
        print(f"{n:>5}  {reason}")
    print("\nRefused files by reason (all zones):")
    merged = collections.Counter()
    for (zone, reason), n in refusals.items():
        merged[reason] += n
    for reason, n in merged.most_common():
        print(f"{n:>5}  {reason}")
    if wrongs:
        print("\nWrong alarms:")
        for zone, path, w in wrongs:
            print(f"  {zone} {os.path.relpath(path, args.corpus)}: {json.dumps(w, ensure_ascii=False)}")
    if unchecked:
        print("\nAlarms not checked (the other side could not follow the file):")
        for zone, path, why in unchecked:
            print(f"  {zone} {os.path.relpath(path, args.corpus)}: {why}")
    if args.json:
        with open(args.json, "w") as out:
            json.dump(everything, out, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
