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
