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
        <source>Note</source>
        <translation>Remarque</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Sonne</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêtée</translation>
    </message>
    <message>
        <source>Snoozed</source>
        <translation>Reportée</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Répéter plus tard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Stops the sound and the effects</source>
        <translation>Arrête le son et les effets</translation>
    </message>
    <message>
        <source>Rings again in %1 minutes</source>
        <translation>Sonne à nouveau dans %1 minutes</translation>
    </message>
    <message>
        <source>Closes the alarm window</source>
        <translation>Ferme la fenêtre de l&apos;alarme</translation>
    </message>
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
