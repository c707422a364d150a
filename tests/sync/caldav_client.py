#!/usr/bin/env python3
"""Another calendar client, the way a phone's would be: python3-caldav.

caldav_client.py URL USER PASSWORD create|read|change
"""
import sys

import caldav
import icalendar

MEETING = """BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar//EN
BEGIN:VEVENT
UID:meeting-1@phone
DTSTAMP:20291201T100000Z
DTSTART:20300107T100000
DTEND:20300107T110000
SUMMARY:Team meeting
LOCATION:Room 4
X-PHONE-COLOUR:teal
BEGIN:VALARM
ACTION:DISPLAY
DESCRIPTION:Team meeting
TRIGGER:-PT15M
END:VALARM
END:VEVENT
END:VCALENDAR
"""

BANK = """BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar//EN
BEGIN:VEVENT
UID:bank-1@phone
DTSTAMP:20291201T100000Z
DTSTART:20300108T090000
SUMMARY:Call the bank
END:VEVENT
END:VCALENDAR
"""

COURSE = """BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Phone//Calendar//EN
BEGIN:VEVENT
UID:course-1@phone
DTSTAMP:20291201T100000Z
DTSTART:20300109T180000
RRULE:FREQ=WEEKLY;COUNT=3
SUMMARY:Course
END:VEVENT
END:VCALENDAR
"""


def event_of(obj):
    cal = icalendar.Calendar.from_ical(obj.data)
    return next(c for c in cal.walk() if c.name == "VEVENT")


def main():
    url, user, password, command = sys.argv[1:5]
    client = caldav.DAVClient(url=url, username=user, password=password)
    calendar = client.calendar(url=url)
    if command == "create":
        for text in (MEETING, BANK, COURSE):
            calendar.save_event(text)
    elif command == "read":
        for obj in calendar.events():
            ev = event_of(obj)
            uid = str(ev.get("UID"))
            summary = str(ev.get("SUMMARY"))
            if uid == "meeting-1@phone":
                alarm = next((c for c in ev.walk() if c.name == "VALARM"), None)
                trigger = alarm.decoded("TRIGGER") if alarm else None
                print(f"meeting: {summary} | {ev.get('LOCATION')} | {ev.get('X-PHONE-COLOUR')} | "
                      f"{ev.decoded('DTSTART'):%Y-%m-%d %H:%M} | {trigger}")
            elif uid == "course-1@phone":
                print(f"course: {summary} | {ev.get('RRULE').to_ical().decode()}")
            elif uid.endswith("@phone"):
                print(f"phone: {summary}")
            else:
                rule = ev.get("RRULE")
                print(f"brevimo: {summary} | {rule.to_ical().decode() if rule else ''}")
    elif command == "change":
        bank = calendar.event_by_uid("bank-1@phone")
        bank.data = bank.data.replace("SUMMARY:Call the bank", "SUMMARY:Call the bank tomorrow")
        bank.save()
        calendar.event_by_uid("meeting-1@phone").delete()
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
