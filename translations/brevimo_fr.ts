<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AlarmCommands</name>
    <message>
        <source>Impossible to save alarms!</source>
        <translation>Impossible d&apos;enregistrer les alarmes !</translation>
    </message>
    <message>
        <source>An alarm titled %1 exists already: titles are unique, choose another one.</source>
        <translation>Une alarme intitulée %1 existe déjà : les titres sont uniques, choisissez-en un autre.</translation>
    </message>
    <message>
        <source>%1 has passed: a one-time alarm would not ring. Choose a later time, or add it switched off with --off.</source>
        <translation>%1 est passé : une alarme unique ne sonnerait pas. Choisissez une heure plus tardive, ou ajoutez-la désactivée avec --off.</translation>
    </message>
    <message>
        <source>Added alarm %1 Set at: %2.</source>
        <translation>Alarme %1 ajoutée, prévue le %2.</translation>
    </message>
    <message>
        <source>No alarm is titled %1.</source>
        <translation>Aucune alarme ne s&apos;intitule %1.</translation>
    </message>
    <message>
        <source>Deleted alarm %1 Set at: %2.</source>
        <translation>Alarme %1 supprimée, prévue le %2.</translation>
    </message>
    <message>
        <source>Alarm %1 is switched on already.</source>
        <translation>L&apos;alarme %1 est déjà activée.</translation>
    </message>
    <message>
        <source>Alarm %1 is switched off already.</source>
        <translation>L&apos;alarme %1 est déjà désactivée.</translation>
    </message>
    <message>
        <source>Alarm %1 switched on, next at: %2.</source>
        <translation>Alarme %1 activée, prochaine le %2.</translation>
    </message>
    <message>
        <source>Alarm %1 switched off, next at: %2.</source>
        <translation>Alarme %1 désactivée, prochaine le %2.</translation>
    </message>
    <message>
        <source>%1 does not exist; nothing imported.</source>
        <translation>%1 n&apos;existe pas ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>%1 is not a file; nothing imported.</source>
        <translation>%1 n&apos;est pas un fichier ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB; nothing imported.</source>
        <translation>%1 dépasse %2 Mo ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2; nothing imported.</source>
        <translation>%1 ne peut pas être lu : %2 ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>%1: %2; nothing imported.</source>
        <translation>%1 : %2 ; rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>%1:%2: skipped: %3</source>
        <translation>%1:%2 : ignoré : %3</translation>
    </message>
    <message>
        <source>%1:%2: note: %3</source>
        <translation>%1:%2 : remarque : %3</translation>
    </message>
    <message>
        <source>Imported 1 alarm from %1.</source>
        <translation>1 alarme importée de %1.</translation>
    </message>
    <message>
        <source>Imported %1 alarms from %2.</source>
        <translation>%1 alarmes importées de %2.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Exported 1 alarm to %1.</source>
        <translation>1 alarme exportée vers %1.</translation>
    </message>
    <message>
        <source>Exported %1 alarms to %2.</source>
        <translation>%1 alarmes exportées vers %2.</translation>
    </message>
    <message>
        <source>No alarms.</source>
        <translation>Aucune alarme.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>une fois</translation>
    </message>
    <message>
        <source>every hour</source>
        <translation>chaque heure</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>chaque jour</translation>
    </message>
    <message>
        <source>every week</source>
        <translation>chaque semaine</translation>
    </message>
    <message>
        <source>every month</source>
        <translation>chaque mois</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>chaque année</translation>
    </message>
    <message>
        <source>every custom</source>
        <translation>personnalisée</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Prochaine</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>The alarms file &quot;%1&quot; cannot be read: %2</source>
        <translation>Le fichier d&apos;alarmes « %1 » ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The alarms file &quot;%1&quot; cannot be read whole (%2). Nothing was changed: start the manager, which keeps a copy of it before saving.</source>
        <translation>Le fichier d&apos;alarmes « %1 » ne peut pas être lu en entier (%2). Rien n&apos;a été modifié : démarrez le gestionnaire, qui en garde une copie avant d&apos;enregistrer.</translation>
    </message>
</context>
<context>
    <name>AlarmEditor</name>
    <message>
        <source>Edit Alarm</source>
        <translation>Détails de l&apos;alarme</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Chaque</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>No Custom</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Click to change custom frequency</source>
        <translation>Cliquer pour changer la fréquence personnalisée</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Ape</source>
        <translation>Singe</translation>
    </message>
    <message>
        <source>Bird&apos;s Chirp</source>
        <translation>Gazouillis</translation>
    </message>
    <message>
        <source>Cats Fight</source>
        <translation>Bagarre de chats</translation>
    </message>
    <message>
        <source>Elephant</source>
        <translation>Éléphant</translation>
    </message>
    <message>
        <source>Hawk</source>
        <translation>Faucon</translation>
    </message>
    <message>
        <source>Panther</source>
        <translation>Panthère</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Sonnerie</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Gong</translation>
    </message>
    <message>
        <source>Fanfare</source>
        <translation>Fanfare</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation>Trompette</translation>
    </message>
    <message>
        <source>From file...</source>
        <translation>Depuis un fichier...</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effet</translation>
    </message>
    <message>
        <source>Red alert</source>
        <translation>Alerte rouge</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Phantom</source>
        <translation>Fantôme</translation>
    </message>
    <message>
        <source>Activate </source>
        <translation>Activer </translation>
    </message>
    <message>
        <source>With Sound and Effect values unset,
default ones will be used !</source>
        <translation>Sans son ni effet choisis,
ceux par défaut seront utilisés !</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Tester</translation>
    </message>
    <message>
        <source> &amp;SAVE</source>
        <translation> &amp;ENREGISTRER</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Set a title</source>
        <translation>Donnez un titre</translation>
    </message>
    <message>
        <source>Title duplicated.<byte value="xd"/>Choose another one.</source>
        <translation>Titre en double.<byte value="xd"/>Choisissez-en un autre.</translation>
    </message>
    <message>
        <source>This alarm&apos;s time has passed: it will not ring. Save it anyway?</source>
        <translation>L&apos;heure de cette alarme est passée : elle ne sonnera pas. L&apos;enregistrer quand même ?</translation>
    </message>
    <message>
        <source>Choose one between Sound and Effect</source>
        <translation>Choisissez un son ou un effet</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note :</translation>
    </message>
    <message>
        <source>Choose a sound file</source>
        <translation>Choisir un fichier son</translation>
    </message>
    <message>
        <source>Wave (*.wav *.WAV)</source>
        <translation>Wave (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.<byte value="xd"/>Sorry: file seems to not exist.</source>
        <translation>« %1 » n&apos;est pas un fichier.<byte value="xd"/>Désolé : le fichier semble ne pas exister.</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Two digits, 00 to 23</source>
        <translation>Deux chiffres, de 00 à 23</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Two digits, 00 to 59</source>
        <translation>Deux chiffres, de 00 à 59</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>Length in minutes</source>
        <translation>Durée en minutes</translation>
    </message>
    <message>
        <source>Length in seconds</source>
        <translation>Durée en secondes</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Pressed: the alarm rings on this day</source>
        <translation>Enfoncé : l&apos;alarme sonne ce jour-là</translation>
    </message>
    <message>
        <source>Fading time in milliseconds</source>
        <translation>Durée du fondu en millisecondes</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>AlarmListModel</name>
    <message>
        <source>YES</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source> NO</source>
        <translation> NON</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activée</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Date et heure</translation>
    </message>
</context>
<context>
    <name>AlarmsFile</name>
    <message>
        <source>Saves file not found</source>
        <translation>Fichier des alarmes introuvable</translation>
    </message>
    <message>
        <source>Impossible to save alarms!</source>
        <translation>Impossible d&apos;enregistrer les alarmes !</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not %3</source>
        <translation>%1 : « %2 » n&apos;est pas %3</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>un nombre entier</translation>
    </message>
    <message>
        <source>a 32-bit whole number</source>
        <translation>un nombre entier sur 32 bits</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>vrai ou faux</translation>
    </message>
    <message>
        <source>a date and time (d-m-yy hh:nn:ss)</source>
        <translation>une date et une heure (j-m-aa hh:mm:ss)</translation>
    </message>
    <message>
        <source>° Sound of Alarm &quot;%1&quot; changed to Panther: impossible to read</source>
        <translation>° Son de l&apos;alarme « %1 » remplacé par Panthère : illisible</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>Ligne %1, colonne %2 : %3</translation>
    </message>
    <message>
        <source>%1 values instead of %2</source>
        <translation>%1 valeurs au lieu de %2</translation>
    </message>
    <message>
        <source>Alarm %1 (&quot;%2&quot;): %3</source>
        <translation>Alarme %1 (« %2 ») : %3</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation>° Fichier des alarmes illisible conservé sous le nom %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable alarms file: %1</source>
        <translation>° Impossible de conserver une copie du fichier des alarmes illisible : %1</translation>
    </message>
    <message>
        <source>° Alarms will not be saved until a copy of the unreadable file is kept</source>
        <translation>° Les alarmes ne seront pas enregistrées tant qu&apos;une copie du fichier illisible n&apos;aura pas été conservée</translation>
    </message>
    <message>
        <source>No copy of the unreadable alarms file could be kept (%1): alarms will not be saved until one can be</source>
        <translation>Aucune copie du fichier des alarmes illisible n&apos;a pu être conservée (%1) : les alarmes ne seront pas enregistrées tant que ce ne sera pas possible</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1…&quot;: title or note cut to %2 characters</source>
        <translation>° Alarme « %1… » : titre ou note coupé à %2 caractères</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot;: its id is used twice, given a new one</source>
        <translation>° Alarme « %1 » : son identifiant est employé deux fois, elle en reçoit un nouveau</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot;: its id is not valid, given a new one</source>
        <translation>° Alarme « %1 » : son identifiant n&apos;est pas valable, elle en reçoit un nouveau</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Donate</source>
        <translation>Faire un don</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The folder &quot;%1&quot; has a line break or control character in its name; the desktop cannot start a program from it</source>
        <translation>Le nom du dossier « %1 » contient un saut de ligne ou un caractère de contrôle ; le bureau ne peut pas lancer de programme depuis ce dossier</translation>
    </message>
    <message>
        <source>Unable to create the folder &quot;%1&quot;</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write &quot;%2&quot;</source>
        <translation>%1<byte value="xd"/>Impossible d&apos;écrire « %2 »</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to remove &quot;%2&quot;</source>
        <translation>%1<byte value="xd"/>Impossible de supprimer « %2 »</translation>
    </message>
</context>
<context>
    <name>CalendarPasswordBox</name>
    <message>
        <source>Calendar sync</source>
        <translation>Synchronisation d&apos;agenda</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop (%1), so Brevimo cannot keep the password of %2.
Type it for this run: it is kept in memory only, never written, and asked for again at the next start.</source>
        <translation>Aucun trousseau ne répond sur ce bureau (%1) : Brevimo ne peut donc pas garder le mot de passe de %2.
Saisissez-le pour cette session : il reste en mémoire seulement, n&apos;est jamais écrit, et sera redemandé au prochain démarrage.</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>aucun trouvé</translation>
    </message>
    <message>
        <source>no secret store answers, and the password was not typed</source>
        <translation>aucun trousseau ne répond, et le mot de passe n&apos;a pas été saisi</translation>
    </message>
</context>
<context>
    <name>CalendarSyncRunner</name>
    <message>
        <source>it holds none for this account</source>
        <translation>il n&apos;en garde aucun pour ce compte</translation>
    </message>
    <message>
        <source>° Calendar sync is off for this run: the password could not be read from the desktop&apos;s secret store (%1). Set it in Calendar sync….</source>
        <translation>° La synchronisation d&apos;agenda est arrêtée pour cette session : le mot de passe n&apos;a pas pu être lu dans le trousseau du bureau (%1). Saisissez-le dans Synchronisation d&apos;agenda….</translation>
    </message>
    <message>
        <source>Calendar sync is not set up.</source>
        <translation>La synchronisation d&apos;agenda n&apos;est pas configurée.</translation>
    </message>
    <message>
        <source>Synced: %1 written and %2 deleted on the calendar, %3 changed here.</source>
        <translation>Synchronisé : %1 écrites et %2 supprimées dans l&apos;agenda, %3 modifiées ici.</translation>
    </message>
    <message>
        <source>Calendar sync failed: %1.</source>
        <translation>La synchronisation d&apos;agenda a échoué : %1.</translation>
    </message>
    <message>
        <source>Calendar sync stopped before it ended: its settings changed.</source>
        <translation>La synchronisation d&apos;agenda s&apos;est arrêtée avant la fin : ses paramètres ont changé.</translation>
    </message>
    <message>
        <source>Calendar sync is off for this folder: set it up in Settings, Calendar sync….</source>
        <translation>La synchronisation d&apos;agenda est arrêtée pour ce dossier : configurez-la dans Paramètres, Synchronisation d&apos;agenda….</translation>
    </message>
    <message>
        <source>Calendar sync waits for its password.</source>
        <translation>La synchronisation d&apos;agenda attend son mot de passe.</translation>
    </message>
    <message>
        <source>the server refused the password of %1 (set the right one in Settings, Calendar sync…)</source>
        <translation>le serveur a refusé le mot de passe de %1 (saisissez le bon dans Paramètres, Synchronisation d&apos;agenda…)</translation>
    </message>
    <message>
        <source>° The server refused the password typed for %1; it is asked for again.</source>
        <translation>° Le serveur a refusé le mot de passe saisi pour %1 ; il est demandé à nouveau.</translation>
    </message>
    <message>
        <source>° Calendar sync is off for this run: the server refused the password typed for %1 again. Choose Sync now in Calendar sync… to type it once more.</source>
        <translation>° La synchronisation d&apos;agenda est arrêtée pour cette session : le serveur a de nouveau refusé le mot de passe saisi pour %1. Choisissez Synchroniser maintenant dans Synchronisation d&apos;agenda… pour le saisir encore une fois.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Calendar sync is already off.</source>
        <translation>La synchronisation d&apos;agenda est déjà arrêtée.</translation>
    </message>
    <message>
        <source>Calendar sync is off. The calendar %1 keeps its events.</source>
        <translation>La synchronisation d&apos;agenda est arrêtée. L&apos;agenda %1 garde ses événements.</translation>
    </message>
    <message>
        <source>This folder&apos;s alarms now sync with %1.</source>
        <translation>Les alarmes de ce dossier se synchronisent désormais avec %1.</translation>
    </message>
</context>
<context>
    <name>KeptCopy</name>
    <message>
        <source>%1 names of copies are already taken</source>
        <translation>%1 noms de copie sont déjà pris</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; rang %3 late</source>
        <translation>° %1 : l&apos;alarme « %2 » a sonné avec %3 de retard</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; missed at %2</source>
        <translation>° Alarme « %1 » manquée le %2</translation>
    </message>
    <message>
        <source>° %1: File named &quot;%2&quot; not found.</source>
        <translation>° %1 : fichier « %2 » introuvable.</translation>
    </message>
    <message>
        <source>Played Panther instead.</source>
        <translation>Panthère jouée à la place.</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation>° Alarme « %1 » mise à jour !</translation>
    </message>
</context>
<context>
    <name>LogView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>The folder &quot;%1&quot; has a name that is not UTF-8 text, so Brevimo cannot name its files there. Rename the folder (for example with convmv) and start Brevimo again.</source>
        <translation>Le dossier « %1 » a un nom qui n&apos;est pas du texte UTF-8 : Brevimo ne peut pas y nommer ses fichiers. Renommez le dossier (par exemple avec convmv) et relancez Brevimo.</translation>
    </message>
    <message>
        <source>Brevimo cannot find the folder it lies in, where it keeps its files.</source>
        <translation>Brevimo ne trouve pas le dossier où il se trouve, où il garde ses fichiers.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>&quot;%1&quot; is not a valid %2 value</source>
        <translation>« %1 » n&apos;est pas une valeur %2 valide</translation>
    </message>
    <message>
        <source>The settings file holds no element</source>
        <translation>Le fichier des paramètres ne contient aucun élément</translation>
    </message>
    <message>
        <source>The settings file holds %1 values where %2 are needed</source>
        <translation>Le fichier des paramètres contient %1 valeurs alors qu&apos;il en faut %2</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>entière</translation>
    </message>
    <message>
        <source>%1 is out of range (%2 to %3)</source>
        <translation>%1 est hors limites (de %2 à %3)</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>booléenne</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation>° Impossible d&apos;ouvrir le fichier des paramètres</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 » : %2</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation>° Paramètres chargés</translation>
    </message>
    <message>
        <source>No copy of the unreadable settings file could be kept (%1): settings will not be saved until one can be</source>
        <translation>Aucune copie du fichier des paramètres illisible n&apos;a pu être conservée (%1) : les paramètres ne seront pas enregistrés tant que ce ne sera pas possible</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write the settings file</source>
        <translation>%1<byte value="xd"/>Impossible d&apos;écrire le fichier des paramètres</translation>
    </message>
    <message>
        <source>A calendar sync value is longer than %1 characters</source>
        <translation>Une valeur de la synchronisation d&apos;agenda dépasse %1 caractères</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No runtime folder</source>
        <translation>Aucun dossier d&apos;exécution</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; cannot be used: %2</source>
        <translation>Le dossier d&apos;exécution « %1 » est inutilisable : %2</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is not a folder</source>
        <translation>Le dossier d&apos;exécution « %1 » n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; belongs to another user</source>
        <translation>Le dossier d&apos;exécution « %1 » appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is open to other users</source>
        <translation>Le dossier d&apos;exécution « %1 » est accessible à d&apos;autres utilisateurs</translation>
    </message>
    <message>
        <source>No permission to create the lock file &quot;%1&quot;</source>
        <translation>Pas l&apos;autorisation de créer le fichier de verrou « %1 »</translation>
    </message>
    <message>
        <source>Unable to create the lock file &quot;%1&quot;</source>
        <translation>Impossible de créer le fichier de verrou « %1 »</translation>
    </message>
    <message>
        <source>Brevimo is already running for this user (%1).</source>
        <translation>Brevimo est déjà lancé pour cet utilisateur (%1).</translation>
    </message>
    <message>
        <source>Brevimo is already running for the folder &quot;%1&quot;.</source>
        <translation>Brevimo est déjà lancé pour le dossier « %1 ».</translation>
    </message>
    <message>
        <source>One Brevimo manager runs per user: end it to start this one.</source>
        <translation>Un seul gestionnaire Brevimo par utilisateur : fermez-le pour lancer celui-ci.</translation>
    </message>
</context>
<context>
    <name>Sync::Scheduler</name>
    <message>
        <source>° Calendar sync failed: %1. Trying again, less and less often</source>
        <translation>° La synchronisation d&apos;agenda a échoué : %1. Nouvel essai, de moins en moins souvent</translation>
    </message>
    <message>
        <source>° Calendar sync works again</source>
        <translation>° La synchronisation d&apos;agenda fonctionne de nouveau</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Erreur inattendue.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>My Alarms</source>
        <translation>Mes alarmes</translation>
    </message>
    <message>
        <source>Right-Click to perform options</source>
        <translation>Clic droit pour les options</translation>
    </message>
    <message>
        <source> &amp;Add</source>
        <translation> &amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modifier</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source> S&amp;ettings</source>
        <translation> &amp;Paramètres</translation>
    </message>
    <message>
        <source> A&amp;bout</source>
        <translation> À p&amp;ropos</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Trier</translation>
    </message>
    <message>
        <source>A -&gt; Z</source>
        <translation>A -&gt; Z</translation>
    </message>
    <message>
        <source>Z -&gt; A</source>
        <translation>Z -&gt; A</translation>
    </message>
    <message>
        <source>Date Start: First</source>
        <translation>Date de début : croissante</translation>
    </message>
    <message>
        <source>Date Start: Last</source>
        <translation>Date de début : décroissante</translation>
    </message>
    <message>
        <source>Date Stop: First</source>
        <translation>Date de fin : croissante</translation>
    </message>
    <message>
        <source>Date Stop: Last</source>
        <translation>Date de fin : décroissante</translation>
    </message>
    <message>
        <source>Activated: YES</source>
        <translation>Activée : OUI</translation>
    </message>
    <message>
        <source>Activated:  NO</source>
        <translation>Activée : NON</translation>
    </message>
    <message>
        <source>No Way</source>
        <translation>Aucun tri</translation>
    </message>
    <message>
        <source>De/Activate</source>
        <translation>Activer/Désactiver</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>La sélection</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>Tout activer</translation>
    </message>
    <message>
        <source>Deactivate All</source>
        <translation>Tout désactiver</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>° Alarms ordered by &quot;%1&quot;.</source>
        <translation>° Alarmes triées par « %1 ».</translation>
    </message>
    <message>
        <source>No Date</source>
        <translation>Aucune date</translation>
    </message>
    <message>
        <source><byte value="xd"/>Days  on: %1</source>
        <translation><byte value="xd"/>Jours : %1</translation>
    </message>
    <message>
        <source>Alarm is: %1<byte value="xd"/>Ends at: %2<byte value="xd"/>Next  is: %3</source>
        <translation>Alarme : %1<byte value="xd"/>Fin : %2<byte value="xd"/>Prochaine : %3</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation>° Alarme « %1 » mise à jour !</translation>
    </message>
    <message>
        <source>° %1: Deleted alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1 : alarme « %2 » supprimée, prévue le %3.</translation>
    </message>
    <message>
        <source>° %1: Added alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1 : alarme « %2 » ajoutée, prévue le %3.</translation>
    </message>
    <message>
        <source>° %1: Modified alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1 : alarme « %2 » modifiée, prévue le %3.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot;.</source>
        <translation><byte value="xd"/>Impossible de lancer la fenêtre d&apos;alarme « %1 ».</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; could not ring: %3</source>
        <translation>° %1 : l&apos;alarme « %2 » n&apos;a pas pu sonner : %3</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot; for alarm &quot;%2&quot;.</source>
        <translation><byte value="xd"/>Impossible de lancer la fenêtre d&apos;alarme « %1 » pour l&apos;alarme « %2 ».</translation>
    </message>
    <message>
        <source>° BVO Starts at %1</source>
        <translation>° BVO démarre le %1</translation>
    </message>
    <message>
        <source>° Unable to open saves file</source>
        <translation>° Impossible d&apos;ouvrir le fichier des alarmes</translation>
    </message>
    <message>
        <source>° Alarms loaded</source>
        <translation>° Alarmes chargées</translation>
    </message>
    <message>
        <source>° Alarms file empty</source>
        <translation>° Fichier des alarmes vide</translation>
    </message>
    <message>
        <source>° Alarms file not found</source>
        <translation>° Fichier des alarmes introuvable</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation>° Impossible d&apos;ouvrir le fichier des paramètres</translation>
    </message>
    <message>
        <source>° Unreadable settings file kept as %1</source>
        <translation>° Fichier des paramètres illisible conservé sous le nom %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable settings file: %1</source>
        <translation>° Impossible de conserver une copie du fichier des paramètres illisible : %1</translation>
    </message>
    <message>
        <source>° Settings will not be saved until a copy of the unreadable file is kept</source>
        <translation>° Les paramètres ne seront pas enregistrés tant qu&apos;une copie du fichier illisible n&apos;aura pas été conservée</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation>° Paramètres chargés</translation>
    </message>
    <message>
        <source>Really close BVO?</source>
        <translation>Vraiment fermer BVO ?</translation>
    </message>
    <message>
        <source>° BVO Ends at %1</source>
        <translation>° BVO s&apos;arrête le %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save the log!</source>
        <translation><byte value="xd"/>Impossible d&apos;enregistrer le journal !</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save alarms!</source>
        <translation><byte value="xd"/>Impossible d&apos;enregistrer les alarmes !</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation>° Fichier des alarmes illisible conservé sous le nom %1</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Ring in</source>
        <translation>Sonner dans</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Alarmes</translation>
    </message>
    <message>
        <source>Columns: title, whether the alarm is on, date and time of its start</source>
        <translation>Colonnes : titre, alarme activée ou non, date et heure de début</translation>
    </message>
    <message>
        <source>Program log</source>
        <translation>Journal du programme</translation>
    </message>
    <message>
        <source>Calendar sync waits until the alarms file is read.</source>
        <translation>La synchronisation d&apos;agenda attend que le fichier des alarmes soit lu.</translation>
    </message>
    <message>
        <source>Reading the alarms…</source>
        <translation>Lecture des alarmes…</translation>
    </message>
</context>
<context>
    <name>TUpdater</name>
    <message>
        <source>Reply too long</source>
        <translation>Réponse trop longue</translation>
    </message>
    <message>
        <source>No complete answer from the server within %1 seconds</source>
        <translation>Pas de réponse complète du serveur en %1 secondes</translation>
    </message>
    <message>
        <source>Max Updaters created</source>
        <translation>Nombre maximal de vérifications en cours atteint</translation>
    </message>
    <message>
        <source>Server Down. Retry later. Error : </source>
        <translation>Serveur indisponible. Réessayez plus tard. Erreur : </translation>
    </message>
    <message>
        <source>You are Offline. Connect to internet and retry. Error : </source>
        <translation>Vous êtes hors ligne. Connectez-vous à Internet et réessayez. Erreur : </translation>
    </message>
    <message>
        <source>No updates found.</source>
        <translation>Aucune mise à jour disponible.</translation>
    </message>
    <message>
        <source>Update Found. Version :%1<byte value="xd"/>Update Now ?</source>
        <translation>Mise à jour disponible. Version : %1<byte value="xd"/>Mettre à jour maintenant ?</translation>
    </message>
    <message>
        <source><byte value="xd"/>Unable to start firefox</source>
        <translation><byte value="xd"/>Impossible de lancer firefox</translation>
    </message>
</context>
<context>
    <name>TaboutForm</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Brevimo is a simple, useful and fully portable</source>
        <translation>Brevimo est un créateur d&apos;alarmes et de rappels</translation>
    </message>
    <message>
        <source>alarms and reminders creator</source>
        <translation>simple, pratique et entièrement portable</translation>
    </message>
    <message>
        <source>BVO is made by:</source>
        <translation>BVO est réalisé par :</translation>
    </message>
    <message>
        <source>the Brevimo developers</source>
        <translation>les développeurs de Brevimo</translation>
    </message>
    <message>
        <source>Its usage is immediate; any case for more informations</source>
        <translation>Son utilisation est immédiate ; pour en savoir plus</translation>
    </message>
    <message>
        <source>--------&gt; Visit BVO Website Page &lt;--------</source>
        <translation>--------&gt; Visitez la page web de BVO &lt;--------</translation>
    </message>
    <message>
        <source>CREDITS:</source>
        <translation>REMERCIEMENTS :</translation>
    </message>
    <message>
        <source>IDE/Compiler:</source>
        <translation>EDI/Compilateur :</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>Bibliothèques :</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Sons :</translation>
    </message>
    <message>
        <source>Brevimo&apos;s own synthesiser</source>
        <translation>Le synthétiseur de Brevimo</translation>
    </message>
    <message>
        <source>Icons:</source>
        <translation>Icônes :</translation>
    </message>
    <message>
        <source>Drawn for Brevimo</source>
        <translation>Dessinées pour Brevimo</translation>
    </message>
    <message>
        <source>Norvane Site</source>
        <translation>Site Norvane</translation>
    </message>
    <message>
        <source> Check Version</source>
        <translation> Vérifier la version</translation>
    </message>
</context>
<context>
    <name>TcalendarSyncForm</name>
    <message>
        <source>Syncing…</source>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>Certificate accepted; it is kept once you save.</source>
        <translation>Certificat accepté ; il est conservé à l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Calendar sync</source>
        <translation>Synchronisation d&apos;agenda</translation>
    </message>
    <message>
        <source>Server &amp;address:</source>
        <translation>&amp;Adresse du serveur :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d&apos;&amp;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>Kept in the desktop&apos;s secret store</source>
        <translation>Conservé dans le trousseau du bureau</translation>
    </message>
    <message>
        <source>Allow plain &amp;http</source>
        <translation>Autoriser le &amp;http simple</translation>
    </message>
    <message>
        <source>Warning: over plain http the password and the alarms travel unprotected; anyone on the way can read and change them. Use it only on a network you trust.</source>
        <translation>Attention : en http simple, le mot de passe et les alarmes circulent sans protection ; quiconque se trouve sur le chemin peut les lire et les modifier. À n&apos;utiliser que sur un réseau de confiance.</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Agenda :</translation>
    </message>
    <message>
        <source>Sync &amp;every (minutes):</source>
        <translation>Synchroniser &amp;toutes les (minutes) :</translation>
    </message>
    <message>
        <source>Untrusted certificate</source>
        <translation>Certificat non reconnu</translation>
    </message>
    <message>
        <source>Accept this &amp;certificate</source>
        <translation>Accepter ce &amp;certificat</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>Sync &amp;now</source>
        <translation>Synchroniser &amp;maintenant</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Turn &amp;off</source>
        <translation>&amp;Désactiver</translation>
    </message>
    <message>
        <source>New calendar &quot;%1&quot;</source>
        <translation>Nouvel agenda « %1 »</translation>
    </message>
    <message>
        <source>This system does not trust the server&apos;s certificate. Its SHA-256 fingerprint is:
%1
Accept it only if it is the one the server&apos;s owner gives you.</source>
        <translation>Ce système ne reconnaît pas le certificat du serveur. Son empreinte SHA-256 est :
%1
Ne l&apos;acceptez que si c&apos;est celle que vous donne le responsable du serveur.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server address like https://dav.example.org/.</source>
        <translation>« %1 » n&apos;est pas une adresse de serveur comme https://dav.example.org/.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>No connection: %1</source>
        <translation>Pas de connexion : %1</translation>
    </message>
    <message numerus="yes">
        <source>Connected: %n calendar(s) found.</source>
        <translation>
            <numerusform>Connecté : %n agenda trouvé.</numerusform>
            <numerusform>Connecté : %n agendas trouvés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Test the connection first, to find where the new calendar goes.</source>
        <translation>Testez d&apos;abord la connexion, pour trouver où créer le nouvel agenda.</translation>
    </message>
    <message>
        <source>Saved, but the password could not be kept in the secret store (%1).</source>
        <translation>Enregistré, mais le mot de passe n&apos;a pas pu être conservé dans le trousseau (%1).</translation>
    </message>
    <message>
        <source>The calendar could not be made: %1</source>
        <translation>L&apos;agenda n&apos;a pas pu être créé : %1</translation>
    </message>
    <message>
        <source>Saved: the alarms sync with %1.</source>
        <translation>Enregistré : les alarmes se synchronisent avec %1.</translation>
    </message>
    <message>
        <source>Calendar sync is off; the calendar keeps its events.</source>
        <translation>La synchronisation d&apos;agenda est désactivée ; l&apos;agenda garde ses événements.</translation>
    </message>
</context>
<context>
    <name>TfrequencyForm</name>
    <message>
        <source>Custom Frequency</source>
        <translation>Fréquence personnalisée</translation>
    </message>
    <message>
        <source>HH</source>
        <translation>HH</translation>
    </message>
    <message>
        <source>MM</source>
        <translation>MM</translation>
    </message>
    <message>
        <source>SS</source>
        <translation>SS</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Jours</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Semaines</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Années</translation>
    </message>
    <message>
        <source>Next Alarm&apos;s Date is: </source>
        <translation>Date de la prochaine alarme : </translation>
    </message>
    <message>
        <source> Reset</source>
        <translation> Remettre à zéro</translation>
    </message>
    <message>
        <source>  Cancel</source>
        <translation>  Annuler</translation>
    </message>
    <message>
        <source>  Confirm</source>
        <translation>  Confirmer</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
</context>
<context>
    <name>TsettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Closing BVO:</source>
        <translation>À la fermeture de BVO :</translation>
    </message>
    <message>
        <source>Save Alarms?</source>
        <translation>Enregistrer les alarmes ?</translation>
    </message>
    <message>
        <source>Save Log?</source>
        <translation>Enregistrer le journal ?</translation>
    </message>
    <message>
        <source>Warn Me!</source>
        <translation>M&apos;avertir !</translation>
    </message>
    <message>
        <source>Opening BVO:</source>
        <translation>À l&apos;ouverture de BVO :</translation>
    </message>
    <message>
        <source>Remove old alarms?</source>
        <translation>Supprimer les alarmes passées ?</translation>
    </message>
    <message>
        <source>Hide Hints?</source>
        <translation>Masquer les infobulles ?</translation>
    </message>
    <message>
        <source>Ring missed alarms up to</source>
        <translation>Faire sonner les alarmes manquées jusqu&apos;à</translation>
    </message>
    <message>
        <source>An alarm whose time passed while the computer slept or Brevimo was not running still rings when it is at most this late; 0: never</source>
        <translation>Une alarme dont l&apos;heure est passée pendant la veille de l&apos;ordinateur ou l&apos;arrêt de Brevimo sonne quand même si son retard ne dépasse pas cette durée ; 0 : jamais</translation>
    </message>
    <message>
        <source>minutes late</source>
        <translation>minutes de retard</translation>
    </message>
    <message>
        <source>Start Brevimo at login</source>
        <translation>Lancer Brevimo à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Calendar sync…</source>
        <translation>Synchronisation d&apos;agenda…</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>This window does not sync by itself yet: close Brevimo and run brevimo sync in a terminal.</source>
        <translation>Cette fenêtre ne synchronise pas encore d&apos;elle-même : fermez Brevimo et lancez brevimo sync dans un terminal.</translation>
    </message>
</context>
<context>
    <name>WebLinks</name>
    <message>
        <source>Browser not found<byte value="xd"/>Please, launch it manually<byte value="xd"/>and type in %1</source>
        <translation>Navigateur introuvable<byte value="xd"/>Veuillez le lancer vous-même<byte value="xd"/>et saisir %1</translation>
    </message>
</context>
<context>
    <name>Weekdays</name>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sam</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dim</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
</context>
</TS>
