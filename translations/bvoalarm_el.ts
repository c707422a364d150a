<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>Snooze</name>
    <message>
        <source>Snooze 1 minute</source>
        <translation type="vanished">Αναβολή για 1 λεπτό</translation>
    </message>
    <message>
        <source>Snooze %1 minutes</source>
        <translation type="vanished">Αναβολή για %1 λεπτά</translation>
    </message>
    <message>
        <source>Right-click to snooze</source>
        <translation type="vanished">Δεξί κλικ για αναβολή</translation>
    </message>
</context>
<context>
    <name>SnoozeMenu</name>
    <message>
        <source>Stop</source>
        <translation type="vanished">Διακοπή</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="vanished">Κλείσιμο</translation>
    </message>
</context>
<context>
    <name>TalarmForm</name>
    <message>
        <source>Click to stop</source>
        <translation type="vanished">Κάντε κλικ για διακοπή</translation>
    </message>
    <message>
        <source>   Error occured!<byte value="xd"/>BVOAlarm will close</source>
        <translation type="vanished">   Παρουσιάστηκε σφάλμα!<byte value="xd"/>Το BVOAlarm θα κλείσει</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation type="vanished">Κάντε κλικ για κλείσιμο</translation>
    </message>
</context>
</TS>
