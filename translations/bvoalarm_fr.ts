<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Snooze</name>
    <message>
        <source>Snooze 1 minute</source>
        <translation>Répéter dans 1 minute</translation>
    </message>
    <message>
        <source>Snooze %1 minutes</source>
        <translation>Répéter dans %1 minutes</translation>
    </message>
    <message>
        <source>Right-click to snooze</source>
        <translation>Clic droit pour répéter plus tard</translation>
    </message>
</context>
<context>
    <name>SnoozeMenu</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TalarmForm</name>
    <message>
        <source>Click to stop</source>
        <translation>Cliquer pour arrêter</translation>
    </message>
    <message>
        <source>   Error occured!<byte value="xd"/>BVOAlarm will close</source>
        <translation>   Une erreur est survenue !<byte value="xd"/>BVOAlarm va se fermer</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation>Cliquer pour fermer</translation>
    </message>
</context>
</TS>
