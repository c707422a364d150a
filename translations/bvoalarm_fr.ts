<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Snooze</name>
    <message>
        <source>Snooze 1 minute</source>
        <translation type="vanished">Répéter dans 1 minute</translation>
    </message>
    <message>
        <source>Snooze %1 minutes</source>
        <translation type="vanished">Répéter dans %1 minutes</translation>
    </message>
    <message>
        <source>Right-click to snooze</source>
        <translation type="vanished">Clic droit pour répéter plus tard</translation>
    </message>
</context>
<context>
    <name>SnoozeMenu</name>
    <message>
        <source>Stop</source>
        <translation type="vanished">Arrêter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="vanished">Fermer</translation>
    </message>
</context>
<context>
    <name>TalarmForm</name>
    <message>
        <source>Click to stop</source>
        <translation type="vanished">Cliquer pour arrêter</translation>
    </message>
    <message>
        <source>   Error occured!<byte value="xd"/>BVOAlarm will close</source>
        <translation type="vanished">   Une erreur est survenue !<byte value="xd"/>BVOAlarm va se fermer</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation type="vanished">Cliquer pour fermer</translation>
    </message>
</context>
</TS>
