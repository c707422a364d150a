<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Snooze</name>
    <message>
        <source>Snooze 1 minute</source>
        <translation>Posticipa di 1 minuto</translation>
    </message>
    <message>
        <source>Snooze %1 minutes</source>
        <translation>Posticipa di %1 minuti</translation>
    </message>
    <message>
        <source>Right-click to snooze</source>
        <translation>Clic destro per posticipare</translation>
    </message>
</context>
<context>
    <name>SnoozeMenu</name>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>TalarmForm</name>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Sveglia</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Suona</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Fermata</translation>
    </message>
    <message>
        <source>Snoozed</source>
        <translation>Posticipata</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Posticipa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Stops the sound and the effects</source>
        <translation>Ferma il suono e gli effetti</translation>
    </message>
    <message>
        <source>Rings again in %1 minutes</source>
        <translation>Suona di nuovo tra %1 minuti</translation>
    </message>
    <message>
        <source>Closes the alarm window</source>
        <translation>Chiude la finestra della sveglia</translation>
    </message>
    <message>
        <source>Click to stop</source>
        <translation>Fai clic per fermare</translation>
    </message>
    <message>
        <source>   Error occured!<byte value="xd"/>BVOAlarm will close</source>
        <translation>   Si è verificato un errore!<byte value="xd"/>BVOAlarm verrà chiuso</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation>Fai clic per chiudere</translation>
    </message>
</context>
</TS>
