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
        <source>Note</source>
        <translation>Σημείωση</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Ξυπνητήρι</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Χτυπάει</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Σταματημένο</translation>
    </message>
    <message>
        <source>Snoozed</source>
        <translation>Σε αναβολή</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Διακοπή</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Αναβολή</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
    </message>
    <message>
        <source>Stops the sound and the effects</source>
        <translation>Σταματά τον ήχο και τα εφέ</translation>
    </message>
    <message>
        <source>Rings again in %1 minutes</source>
        <translation>Χτυπά ξανά σε %1 λεπτά</translation>
    </message>
    <message>
        <source>Closes the alarm window</source>
        <translation>Κλείνει το παράθυρο του ξυπνητηριού</translation>
    </message>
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
