<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>Snooze</name>
    <message>
        <source>Snooze 1 minute</source>
        <translation>Αναβολή για 1 λεπτό</translation>
    </message>
    <message>
        <source>Snooze %1 minutes</source>
        <translation>Αναβολή για %1 λεπτά</translation>
    </message>
    <message>
        <source>Right-click to snooze</source>
        <translation>Δεξί κλικ για αναβολή</translation>
    </message>
</context>
<context>
    <name>SnoozeMenu</name>
    <message>
        <source>Stop</source>
        <translation>Διακοπή</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
</context>
<context>
    <name>TalarmForm</name>
    <message>
        <source>Click to stop</source>
        <translation>Κάντε κλικ για διακοπή</translation>
    </message>
    <message>
        <source>   Error occured!<byte value="xd"/>BVOAlarm will close</source>
        <translation>   Παρουσιάστηκε σφάλμα!<byte value="xd"/>Το BVOAlarm θα κλείσει</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation>Κάντε κλικ για κλείσιμο</translation>
    </message>
</context>
</TS>
