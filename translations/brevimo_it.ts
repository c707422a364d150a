<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AlarmCommands</name>
    <message>
        <source>Impossible to save alarms!</source>
        <translation>Impossibile salvare le sveglie!</translation>
    </message>
    <message>
        <source>An alarm titled %1 exists already: titles are unique, choose another one.</source>
        <translation>Esiste già una sveglia intitolata %1: i titoli sono unici, scegline un altro.</translation>
    </message>
    <message>
        <source>%1 has passed: a one-time alarm would not ring. Choose a later time, or add it switched off with --off.</source>
        <translation>%1 è già passato: una sveglia singola non suonerebbe. Scegli un&apos;ora successiva, o aggiungila disattivata con --off.</translation>
    </message>
    <message>
        <source>Added alarm %1 Set at: %2.</source>
        <translation>Aggiunta la sveglia %1 fissata per il %2.</translation>
    </message>
    <message>
        <source>No alarm is titled %1.</source>
        <translation>Nessuna sveglia si intitola %1.</translation>
    </message>
    <message>
        <source>Deleted alarm %1 Set at: %2.</source>
        <translation>Eliminata la sveglia %1 fissata per il %2.</translation>
    </message>
    <message>
        <source>Alarm %1 is switched on already.</source>
        <translation>La sveglia %1 è già attiva.</translation>
    </message>
    <message>
        <source>Alarm %1 is switched off already.</source>
        <translation>La sveglia %1 è già disattivata.</translation>
    </message>
    <message>
        <source>Alarm %1 switched on, next at: %2.</source>
        <translation>Sveglia %1 attivata, prossima il %2.</translation>
    </message>
    <message>
        <source>Alarm %1 switched off, next at: %2.</source>
        <translation>Sveglia %1 disattivata, prossima il %2.</translation>
    </message>
    <message>
        <source>%1 does not exist; nothing imported.</source>
        <translation>%1 non esiste; nulla è stato importato.</translation>
    </message>
    <message>
        <source>%1 is not a file; nothing imported.</source>
        <translation>%1 non è un file; nulla è stato importato.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB; nothing imported.</source>
        <translation>%1 supera %2 MB; nulla è stato importato.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2; nothing imported.</source>
        <translation>%1 non può essere letto: %2; nulla è stato importato.</translation>
    </message>
    <message>
        <source>%1: %2; nothing imported.</source>
        <translation>%1: %2; nulla è stato importato.</translation>
    </message>
    <message>
        <source>%1:%2: skipped: %3</source>
        <translation>%1:%2: saltato: %3</translation>
    </message>
    <message>
        <source>%1:%2: note: %3</source>
        <translation>%1:%2: nota: %3</translation>
    </message>
    <message>
        <source>Imported 1 alarm from %1.</source>
        <translation>Importata 1 sveglia da %1.</translation>
    </message>
    <message>
        <source>Imported %1 alarms from %2.</source>
        <translation>Importate %1 sveglie da %2.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 non è stato scritto: %2</translation>
    </message>
    <message>
        <source>Exported 1 alarm to %1.</source>
        <translation>Esportata 1 sveglia in %1.</translation>
    </message>
    <message>
        <source>Exported %1 alarms to %2.</source>
        <translation>Esportate %1 sveglie in %2.</translation>
    </message>
    <message>
        <source>No alarms.</source>
        <translation>Nessuna sveglia.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>una volta</translation>
    </message>
    <message>
        <source>every hour</source>
        <translation>ogni ora</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>ogni giorno</translation>
    </message>
    <message>
        <source>every week</source>
        <translation>ogni settimana</translation>
    </message>
    <message>
        <source>every month</source>
        <translation>ogni mese</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>ogni anno</translation>
    </message>
    <message>
        <source>every custom</source>
        <translation>personalizzata</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Prossima</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Ripetizione</translation>
    </message>
    <message>
        <source>The alarms file &quot;%1&quot; cannot be read: %2</source>
        <translation>Il file delle sveglie «%1» non può essere letto: %2</translation>
    </message>
    <message>
        <source>The alarms file &quot;%1&quot; cannot be read whole (%2). Nothing was changed: start the manager, which keeps a copy of it before saving.</source>
        <translation>Il file delle sveglie «%1» non può essere letto per intero (%2). Nulla è stato cambiato: avvia il gestore, che ne conserva una copia prima di salvare.</translation>
    </message>
</context>
<context>
    <name>AlarmEditor</name>
    <message>
        <source>Edit Alarm</source>
        <translation>Dettagli sveglia</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Orario</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Ogni</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Una volta</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Giorno</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Settimana</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mese</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Anno</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personalizzata...</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mer</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Gio</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sab</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
    </message>
    <message>
        <source>No Custom</source>
        <translation>Nessuna</translation>
    </message>
    <message>
        <source>Click to change custom frequency</source>
        <translation>Fai clic per cambiare la frequenza personalizzata</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Suono</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Ape</source>
        <translation>Scimmia</translation>
    </message>
    <message>
        <source>Bird&apos;s Chirp</source>
        <translation>Cinguettio</translation>
    </message>
    <message>
        <source>Cats Fight</source>
        <translation>Lite tra gatti</translation>
    </message>
    <message>
        <source>Elephant</source>
        <translation>Elefante</translation>
    </message>
    <message>
        <source>Hawk</source>
        <translation>Falco</translation>
    </message>
    <message>
        <source>Panther</source>
        <translation>Pantera</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Cicalino</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Gong</translation>
    </message>
    <message>
        <source>Fanfare</source>
        <translation>Fanfara</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation>Tromba</translation>
    </message>
    <message>
        <source>From file...</source>
        <translation>Da file...</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effetto</translation>
    </message>
    <message>
        <source>Red alert</source>
        <translation>Allarme rosso</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Dissolvenza</translation>
    </message>
    <message>
        <source>Phantom</source>
        <translation>Fantasma</translation>
    </message>
    <message>
        <source>Activate </source>
        <translation>Attiva </translation>
    </message>
    <message>
        <source>With Sound and Effect values unset,
default ones will be used !</source>
        <translation>Se suono ed effetto non sono scelti,
verranno usati quelli predefiniti!</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Prova</translation>
    </message>
    <message>
        <source> &amp;SAVE</source>
        <translation> &amp;SALVA</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnulla</translation>
    </message>
    <message>
        <source>Set a title</source>
        <translation>Inserisci un titolo</translation>
    </message>
    <message>
        <source>Title duplicated.<byte value="xd"/>Choose another one.</source>
        <translation>Titolo già usato.<byte value="xd"/>Scegline un altro.</translation>
    </message>
    <message>
        <source>This alarm&apos;s time has passed: it will not ring. Save it anyway?</source>
        <translation>L&apos;ora di questa sveglia è passata: non suonerà. Salvarla comunque?</translation>
    </message>
    <message>
        <source>Choose one between Sound and Effect</source>
        <translation>Scegli un suono o un effetto</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>Choose a sound file</source>
        <translation>Scegli un file audio</translation>
    </message>
    <message>
        <source>Wave (*.wav *.WAV)</source>
        <translation>Wave (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.<byte value="xd"/>Sorry: file seems to not exist.</source>
        <translation>«%1» non è un file.<byte value="xd"/>Spiacenti: il file sembra non esistere.</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ore</translation>
    </message>
    <message>
        <source>Two digits, 00 to 23</source>
        <translation>Due cifre, da 00 a 23</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuti</translation>
    </message>
    <message>
        <source>Two digits, 00 to 59</source>
        <translation>Due cifre, da 00 a 59</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondi</translation>
    </message>
    <message>
        <source>Length in minutes</source>
        <translation>Durata in minuti</translation>
    </message>
    <message>
        <source>Length in seconds</source>
        <translation>Durata in secondi</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Ripetizione</translation>
    </message>
    <message>
        <source>Pressed: the alarm rings on this day</source>
        <translation>Premuto: la sveglia suona in questo giorno</translation>
    </message>
    <message>
        <source>Fading time in milliseconds</source>
        <translation>Durata della dissolvenza in millisecondi</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>AlarmListModel</name>
    <message>
        <source>YES</source>
        <translation>SÌ</translation>
    </message>
    <message>
        <source> NO</source>
        <translation> NO</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Data e ora</translation>
    </message>
</context>
<context>
    <name>AlarmsFile</name>
    <message>
        <source>Saves file not found</source>
        <translation>File delle sveglie non trovato</translation>
    </message>
    <message>
        <source>Impossible to save alarms!</source>
        <translation>Impossibile salvare le sveglie!</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not %3</source>
        <translation>%1: «%2» non è %3</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>un numero intero</translation>
    </message>
    <message>
        <source>a 32-bit whole number</source>
        <translation>un numero intero a 32 bit</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>vero o falso</translation>
    </message>
    <message>
        <source>a date and time (d-m-yy hh:nn:ss)</source>
        <translation>una data e un&apos;ora (g-m-aa hh:mm:ss)</translation>
    </message>
    <message>
        <source>° Sound of Alarm &quot;%1&quot; changed to Panther: impossible to read</source>
        <translation>° Suono della sveglia «%1» sostituito con Pantera: illeggibile</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>Riga %1, colonna %2: %3</translation>
    </message>
    <message>
        <source>%1 values instead of %2</source>
        <translation>%1 valori invece di %2</translation>
    </message>
    <message>
        <source>Alarm %1 (&quot;%2&quot;): %3</source>
        <translation>Sveglia %1 («%2»): %3</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation>° File delle sveglie illeggibile conservato come %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable alarms file: %1</source>
        <translation>° Impossibile conservare una copia del file delle sveglie illeggibile: %1</translation>
    </message>
    <message>
        <source>° Alarms will not be saved until a copy of the unreadable file is kept</source>
        <translation>° Le sveglie non verranno salvate finché non sarà conservata una copia del file illeggibile</translation>
    </message>
    <message>
        <source>No copy of the unreadable alarms file could be kept (%1): alarms will not be saved until one can be</source>
        <translation>Non è stato possibile conservare una copia del file delle sveglie illeggibile (%1): le sveglie non verranno salvate finché non sarà possibile</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1…&quot;: title or note cut to %2 characters</source>
        <translation>° Sveglia «%1…»: titolo o nota tagliati a %2 caratteri</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot;: its id is used twice, given a new one</source>
        <translation>° Sveglia &quot;%1&quot;: il suo identificativo è usato due volte, ne riceve uno nuovo</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot;: its id is not valid, given a new one</source>
        <translation>° Sveglia &quot;%1&quot;: il suo identificativo non è valido, ne riceve uno nuovo</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Donate</source>
        <translation>Dona</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The folder &quot;%1&quot; has a line break or control character in its name; the desktop cannot start a program from it</source>
        <translation>Il nome della cartella «%1» contiene un a capo o un carattere di controllo; il desktop non può avviare un programma da lì</translation>
    </message>
    <message>
        <source>Unable to create the folder &quot;%1&quot;</source>
        <translation>Impossibile creare la cartella «%1»</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write &quot;%2&quot;</source>
        <translation>%1<byte value="xd"/>Impossibile scrivere «%2»</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to remove &quot;%2&quot;</source>
        <translation>%1<byte value="xd"/>Impossibile rimuovere «%2»</translation>
    </message>
</context>
<context>
    <name>CalendarPasswordBox</name>
    <message>
        <source>Calendar sync</source>
        <translation>Sincronizzazione del calendario</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop (%1), so Brevimo cannot keep the password of %2.
Type it for this run: it is kept in memory only, never written, and asked for again at the next start.</source>
        <translation>Nessun portachiavi risponde su questo desktop (%1), quindi Brevimo non può conservare la password di %2.
Digitala per questa sessione: resta solo in memoria, non viene mai scritta e sarà chiesta di nuovo al prossimo avvio.</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>nessuno trovato</translation>
    </message>
    <message>
        <source>no secret store answers, and the password was not typed</source>
        <translation>nessun portachiavi risponde e la password non è stata digitata</translation>
    </message>
</context>
<context>
    <name>CalendarSyncRunner</name>
    <message>
        <source>it holds none for this account</source>
        <translation>non ne conserva nessuna per questo account</translation>
    </message>
    <message>
        <source>° Calendar sync is off for this run: the password could not be read from the desktop&apos;s secret store (%1). Set it in Calendar sync….</source>
        <translation>° La sincronizzazione del calendario è spenta per questa sessione: non è stato possibile leggere la password dal portachiavi del desktop (%1). Impostala in Sincronizzazione del calendario….</translation>
    </message>
    <message>
        <source>Calendar sync is not set up.</source>
        <translation>La sincronizzazione del calendario non è configurata.</translation>
    </message>
    <message>
        <source>Synced: %1 written and %2 deleted on the calendar, %3 changed here.</source>
        <translation>Sincronizzato: %1 scritte e %2 eliminate nel calendario, %3 cambiate qui.</translation>
    </message>
    <message>
        <source>Calendar sync failed: %1.</source>
        <translation>Sincronizzazione del calendario non riuscita: %1.</translation>
    </message>
    <message>
        <source>Calendar sync stopped before it ended: its settings changed.</source>
        <translation>La sincronizzazione del calendario si è fermata prima della fine: le sue impostazioni sono cambiate.</translation>
    </message>
    <message>
        <source>Calendar sync is off for this folder: set it up in Settings, Calendar sync….</source>
        <translation>La sincronizzazione del calendario è spenta per questa cartella: impostala in Impostazioni, Sincronizzazione del calendario….</translation>
    </message>
    <message>
        <source>Calendar sync waits for its password.</source>
        <translation>La sincronizzazione del calendario attende la sua password.</translation>
    </message>
    <message>
        <source>the server refused the password of %1 (set the right one in Settings, Calendar sync…)</source>
        <translation>il server ha rifiutato la password di %1 (imposta quella giusta in Impostazioni, Sincronizzazione del calendario…)</translation>
    </message>
    <message>
        <source>° The server refused the password typed for %1; it is asked for again.</source>
        <translation>° Il server ha rifiutato la password digitata per %1; viene chiesta di nuovo.</translation>
    </message>
    <message>
        <source>° Calendar sync is off for this run: the server refused the password typed for %1 again. Choose Sync now in Calendar sync… to type it once more.</source>
        <translation>° La sincronizzazione del calendario è spenta per questa sessione: il server ha rifiutato di nuovo la password digitata per %1. Scegli Sincronizza ora in Sincronizzazione del calendario… per digitarla ancora una volta.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 su %2</translation>
    </message>
    <message>
        <source>Calendar sync is already off.</source>
        <translation>La sincronizzazione del calendario è già spenta.</translation>
    </message>
    <message>
        <source>Calendar sync is off. The calendar %1 keeps its events.</source>
        <translation>La sincronizzazione del calendario è spenta. Il calendario %1 conserva i suoi eventi.</translation>
    </message>
    <message>
        <source>This folder&apos;s alarms now sync with %1.</source>
        <translation>Le sveglie di questa cartella ora si sincronizzano con %1.</translation>
    </message>
</context>
<context>
    <name>KeptCopy</name>
    <message>
        <source>%1 names of copies are already taken</source>
        <translation>%1 nomi di copia sono già in uso</translation>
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
        <translation>° %1: la sveglia «%2» ha suonato con %3 di ritardo</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; missed at %2</source>
        <translation>° Sveglia «%1» persa il %2</translation>
    </message>
    <message>
        <source>° %1: File named &quot;%2&quot; not found.</source>
        <translation>° %1: file «%2» non trovato.</translation>
    </message>
    <message>
        <source>Played Panther instead.</source>
        <translation>Suonata Pantera al suo posto.</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation>° Sveglia «%1» aggiornata!</translation>
    </message>
</context>
<context>
    <name>LogView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copia</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>The folder &quot;%1&quot; has a name that is not UTF-8 text, so Brevimo cannot name its files there. Rename the folder (for example with convmv) and start Brevimo again.</source>
        <translation>La cartella «%1» ha un nome che non è testo UTF-8, quindi Brevimo non può nominarvi i suoi file. Rinomina la cartella (ad esempio con convmv) e riavvia Brevimo.</translation>
    </message>
    <message>
        <source>Brevimo cannot find the folder it lies in, where it keeps its files.</source>
        <translation>Brevimo non trova la cartella in cui si trova, dove tiene i suoi file.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>&quot;%1&quot; is not a valid %2 value</source>
        <translation>«%1» non è un valore %2 valido</translation>
    </message>
    <message>
        <source>The settings file holds no element</source>
        <translation>Il file delle impostazioni non contiene alcun elemento</translation>
    </message>
    <message>
        <source>The settings file holds %1 values where %2 are needed</source>
        <translation>Il file delle impostazioni contiene %1 valori, ne servono %2</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>intero</translation>
    </message>
    <message>
        <source>%1 is out of range (%2 to %3)</source>
        <translation>%1 è fuori intervallo (da %2 a %3)</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>booleano</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation>° Impossibile aprire il file delle impostazioni</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;: %2</source>
        <translation>Impossibile aprire il file «%1»: %2</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation>° Impostazioni caricate</translation>
    </message>
    <message>
        <source>No copy of the unreadable settings file could be kept (%1): settings will not be saved until one can be</source>
        <translation>Non è stato possibile conservare una copia del file delle impostazioni illeggibile (%1): le impostazioni non verranno salvate finché non sarà possibile</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write the settings file</source>
        <translation>%1<byte value="xd"/>Impossibile scrivere il file delle impostazioni</translation>
    </message>
    <message>
        <source>A calendar sync value is longer than %1 characters</source>
        <translation>Un valore della sincronizzazione del calendario supera i %1 caratteri</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No runtime folder</source>
        <translation>Nessuna cartella di esecuzione</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; cannot be used: %2</source>
        <translation>La cartella di esecuzione «%1» non è utilizzabile: %2</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is not a folder</source>
        <translation>La cartella di esecuzione «%1» non è una cartella</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; belongs to another user</source>
        <translation>La cartella di esecuzione «%1» appartiene a un altro utente</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is open to other users</source>
        <translation>La cartella di esecuzione «%1» è accessibile ad altri utenti</translation>
    </message>
    <message>
        <source>No permission to create the lock file &quot;%1&quot;</source>
        <translation>Permesso negato per creare il file di blocco «%1»</translation>
    </message>
    <message>
        <source>Unable to create the lock file &quot;%1&quot;</source>
        <translation>Impossibile creare il file di blocco «%1»</translation>
    </message>
    <message>
        <source>Brevimo is already running for this user (%1).</source>
        <translation>Brevimo è già in esecuzione per questo utente (%1).</translation>
    </message>
    <message>
        <source>Brevimo is already running for the folder &quot;%1&quot;.</source>
        <translation>Brevimo è già in esecuzione per la cartella «%1».</translation>
    </message>
    <message>
        <source>One Brevimo manager runs per user: end it to start this one.</source>
        <translation>Un solo gestore Brevimo per utente: chiudilo per avviare questo.</translation>
    </message>
</context>
<context>
    <name>Sync::Scheduler</name>
    <message>
        <source>° Calendar sync failed: %1. Trying again, less and less often</source>
        <translation>° Sincronizzazione del calendario non riuscita: %1. Nuovo tentativo, sempre meno spesso</translation>
    </message>
    <message>
        <source>° Calendar sync works again</source>
        <translation>° La sincronizzazione del calendario funziona di nuovo</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Errore imprevisto.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>My Alarms</source>
        <translation>Le mie sveglie</translation>
    </message>
    <message>
        <source>Right-Click to perform options</source>
        <translation>Clic destro per le opzioni</translation>
    </message>
    <message>
        <source> &amp;Add</source>
        <translation> &amp;Aggiungi</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Rimuovi</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source> S&amp;ettings</source>
        <translation> &amp;Impostazioni</translation>
    </message>
    <message>
        <source> A&amp;bout</source>
        <translation> In&amp;formazioni</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordina</translation>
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
        <translation>Data di inizio: crescente</translation>
    </message>
    <message>
        <source>Date Start: Last</source>
        <translation>Data di inizio: decrescente</translation>
    </message>
    <message>
        <source>Date Stop: First</source>
        <translation>Data di fine: crescente</translation>
    </message>
    <message>
        <source>Date Stop: Last</source>
        <translation>Data di fine: decrescente</translation>
    </message>
    <message>
        <source>Activated: YES</source>
        <translation>Attive: SÌ</translation>
    </message>
    <message>
        <source>Activated:  NO</source>
        <translation>Attive: NO</translation>
    </message>
    <message>
        <source>No Way</source>
        <translation>Nessun ordine</translation>
    </message>
    <message>
        <source>De/Activate</source>
        <translation>Attiva/Disattiva</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Selezionata</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>Attiva tutte</translation>
    </message>
    <message>
        <source>Deactivate All</source>
        <translation>Disattiva tutte</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>° Alarms ordered by &quot;%1&quot;.</source>
        <translation>° Sveglie ordinate per «%1».</translation>
    </message>
    <message>
        <source>No Date</source>
        <translation>Nessuna data</translation>
    </message>
    <message>
        <source><byte value="xd"/>Days  on: %1</source>
        <translation><byte value="xd"/>Giorni: %1</translation>
    </message>
    <message>
        <source>Alarm is: %1<byte value="xd"/>Ends at: %2<byte value="xd"/>Next  is: %3</source>
        <translation>Sveglia: %1<byte value="xd"/>Fine: %2<byte value="xd"/>Prossima: %3</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation>° Sveglia «%1» aggiornata!</translation>
    </message>
    <message>
        <source>° %1: Deleted alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1: eliminata la sveglia «%2» fissata per il %3.</translation>
    </message>
    <message>
        <source>° %1: Added alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1: aggiunta la sveglia «%2» fissata per il %3.</translation>
    </message>
    <message>
        <source>° %1: Modified alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1: modificata la sveglia «%2» fissata per il %3.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot;.</source>
        <translation><byte value="xd"/>Impossibile avviare la finestra della sveglia «%1».</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; could not ring: %3</source>
        <translation>° %1: la sveglia «%2» non ha potuto suonare: %3</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot; for alarm &quot;%2&quot;.</source>
        <translation><byte value="xd"/>Impossibile avviare la finestra della sveglia «%1» per la sveglia «%2».</translation>
    </message>
    <message>
        <source>° BVO Starts at %1</source>
        <translation>° BVO si avvia il %1</translation>
    </message>
    <message>
        <source>° Unable to open saves file</source>
        <translation>° Impossibile aprire il file delle sveglie</translation>
    </message>
    <message>
        <source>° Alarms loaded</source>
        <translation>° Sveglie caricate</translation>
    </message>
    <message>
        <source>° Alarms file empty</source>
        <translation>° File delle sveglie vuoto</translation>
    </message>
    <message>
        <source>° Alarms file not found</source>
        <translation>° File delle sveglie non trovato</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation>° Impossibile aprire il file delle impostazioni</translation>
    </message>
    <message>
        <source>° Unreadable settings file kept as %1</source>
        <translation>° File delle impostazioni illeggibile conservato come %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable settings file: %1</source>
        <translation>° Impossibile conservare una copia del file delle impostazioni illeggibile: %1</translation>
    </message>
    <message>
        <source>° Settings will not be saved until a copy of the unreadable file is kept</source>
        <translation>° Le impostazioni non verranno salvate finché non sarà conservata una copia del file illeggibile</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation>° Impostazioni caricate</translation>
    </message>
    <message>
        <source>Really close BVO?</source>
        <translation>Chiudere davvero BVO?</translation>
    </message>
    <message>
        <source>° BVO Ends at %1</source>
        <translation>° BVO si chiude il %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save the log!</source>
        <translation><byte value="xd"/>Impossibile salvare il registro!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save alarms!</source>
        <translation><byte value="xd"/>Impossibile salvare le sveglie!</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation>° File delle sveglie illeggibile conservato come %1</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Ring in</source>
        <translation>Suona tra</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minuti</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Sveglie</translation>
    </message>
    <message>
        <source>Columns: title, whether the alarm is on, date and time of its start</source>
        <translation>Colonne: titolo, sveglia attiva o no, data e ora di inizio</translation>
    </message>
    <message>
        <source>Program log</source>
        <translation>Registro del programma</translation>
    </message>
    <message>
        <source>Calendar sync waits until the alarms file is read.</source>
        <translation>La sincronizzazione del calendario attende che il file delle sveglie sia letto.</translation>
    </message>
    <message>
        <source>Reading the alarms…</source>
        <translation>Lettura delle sveglie…</translation>
    </message>
</context>
<context>
    <name>TUpdater</name>
    <message>
        <source>Reply too long</source>
        <translation>Risposta troppo lunga</translation>
    </message>
    <message>
        <source>No complete answer from the server within %1 seconds</source>
        <translation>Nessuna risposta completa dal server entro %1 secondi</translation>
    </message>
    <message>
        <source>Max Updaters created</source>
        <translation>Raggiunto il numero massimo di controlli degli aggiornamenti</translation>
    </message>
    <message>
        <source>Server Down. Retry later. Error : </source>
        <translation>Server non disponibile. Riprova più tardi. Errore: </translation>
    </message>
    <message>
        <source>You are Offline. Connect to internet and retry. Error : </source>
        <translation>Sei offline. Connettiti a Internet e riprova. Errore: </translation>
    </message>
    <message>
        <source>No updates found.</source>
        <translation>Nessun aggiornamento trovato.</translation>
    </message>
    <message>
        <source>Update Found. Version :%1<byte value="xd"/>Update Now ?</source>
        <translation>Aggiornamento disponibile. Versione: %1<byte value="xd"/>Aggiornare ora?</translation>
    </message>
    <message>
        <source><byte value="xd"/>Unable to start firefox</source>
        <translation><byte value="xd"/>Impossibile avviare firefox</translation>
    </message>
</context>
<context>
    <name>TaboutForm</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Brevimo is a simple, useful and fully portable</source>
        <translation>Brevimo è un creatore di sveglie e promemoria</translation>
    </message>
    <message>
        <source>alarms and reminders creator</source>
        <translation>semplice, utile e completamente portatile</translation>
    </message>
    <message>
        <source>BVO is made by:</source>
        <translation>BVO è realizzato da:</translation>
    </message>
    <message>
        <source>the Brevimo developers</source>
        <translation>gli sviluppatori di Brevimo</translation>
    </message>
    <message>
        <source>Its usage is immediate; any case for more informations</source>
        <translation>Il suo uso è immediato; per ulteriori informazioni</translation>
    </message>
    <message>
        <source>--------&gt; Visit BVO Website Page &lt;--------</source>
        <translation>--------&gt; Visita la pagina web di BVO &lt;--------</translation>
    </message>
    <message>
        <source>CREDITS:</source>
        <translation>RICONOSCIMENTI:</translation>
    </message>
    <message>
        <source>IDE/Compiler:</source>
        <translation>IDE/Compilatore:</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>Librerie:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Suoni:</translation>
    </message>
    <message>
        <source>Brevimo&apos;s own synthesiser</source>
        <translation>Il sintetizzatore di Brevimo</translation>
    </message>
    <message>
        <source>Icons:</source>
        <translation>Icone:</translation>
    </message>
    <message>
        <source>Drawn for Brevimo</source>
        <translation>Disegnate per Brevimo</translation>
    </message>
    <message>
        <source>Norvane Site</source>
        <translation>Sito Norvane</translation>
    </message>
    <message>
        <source> Check Version</source>
        <translation> Controlla versione</translation>
    </message>
</context>
<context>
    <name>TcalendarSyncForm</name>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizzazione…</translation>
    </message>
    <message>
        <source>Certificate accepted; it is kept once you save.</source>
        <translation>Certificato accettato; viene conservato al salvataggio.</translation>
    </message>
    <message>
        <source>Calendar sync</source>
        <translation>Sincronizzazione del calendario</translation>
    </message>
    <message>
        <source>Server &amp;address:</source>
        <translation>&amp;Indirizzo del server:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nome &amp;utente:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>Kept in the desktop&apos;s secret store</source>
        <translation>Conservata nel portachiavi del desktop</translation>
    </message>
    <message>
        <source>Allow plain &amp;http</source>
        <translation>Consenti &amp;http semplice</translation>
    </message>
    <message>
        <source>Warning: over plain http the password and the alarms travel unprotected; anyone on the way can read and change them. Use it only on a network you trust.</source>
        <translation>Attenzione: con http semplice la password e le sveglie viaggiano senza protezione; chiunque lungo il percorso può leggerle e modificarle. Usalo solo su una rete di cui ti fidi.</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Calendario:</translation>
    </message>
    <message>
        <source>Sync &amp;every (minutes):</source>
        <translation>Sincronizza &amp;ogni (minuti):</translation>
    </message>
    <message>
        <source>Untrusted certificate</source>
        <translation>Certificato non attendibile</translation>
    </message>
    <message>
        <source>Accept this &amp;certificate</source>
        <translation>Accetta questo &amp;certificato</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Prova la connessione</translation>
    </message>
    <message>
        <source>Sync &amp;now</source>
        <translation>Sincronizza &amp;ora</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>Turn &amp;off</source>
        <translation>&amp;Disattiva</translation>
    </message>
    <message>
        <source>New calendar &quot;%1&quot;</source>
        <translation>Nuovo calendario «%1»</translation>
    </message>
    <message>
        <source>This system does not trust the server&apos;s certificate. Its SHA-256 fingerprint is:
%1
Accept it only if it is the one the server&apos;s owner gives you.</source>
        <translation>Questo sistema non considera attendibile il certificato del server. La sua impronta SHA-256 è:
%1
Accettalo solo se è quella che ti comunica il gestore del server.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server address like https://dav.example.org/.</source>
        <translation>«%1» non è un indirizzo di server come https://dav.example.org/.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connessione…</translation>
    </message>
    <message>
        <source>No connection: %1</source>
        <translation>Nessuna connessione: %1</translation>
    </message>
    <message numerus="yes">
        <source>Connected: %n calendar(s) found.</source>
        <translation>
            <numerusform>Connesso: trovato %n calendario.</numerusform>
            <numerusform>Connesso: trovati %n calendari.</numerusform>
        </translation>
    </message>
    <message>
        <source>Test the connection first, to find where the new calendar goes.</source>
        <translation>Prova prima la connessione, per trovare dove creare il nuovo calendario.</translation>
    </message>
    <message>
        <source>Saved, but the password could not be kept in the secret store (%1).</source>
        <translation>Salvato, ma non è stato possibile conservare la password nel portachiavi (%1).</translation>
    </message>
    <message>
        <source>The calendar could not be made: %1</source>
        <translation>Non è stato possibile creare il calendario: %1</translation>
    </message>
    <message>
        <source>Saved: the alarms sync with %1.</source>
        <translation>Salvato: le sveglie si sincronizzano con %1.</translation>
    </message>
    <message>
        <source>Calendar sync is off; the calendar keeps its events.</source>
        <translation>La sincronizzazione del calendario è disattivata; il calendario conserva i suoi eventi.</translation>
    </message>
</context>
<context>
    <name>TfrequencyForm</name>
    <message>
        <source>Custom Frequency</source>
        <translation>Frequenza personalizzata</translation>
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
        <translation>Giorni</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Settimane</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Mesi</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Anni</translation>
    </message>
    <message>
        <source>Next Alarm&apos;s Date is: </source>
        <translation>Data della prossima sveglia: </translation>
    </message>
    <message>
        <source> Reset</source>
        <translation> Azzera</translation>
    </message>
    <message>
        <source>  Cancel</source>
        <translation>  Annulla</translation>
    </message>
    <message>
        <source>  Confirm</source>
        <translation>  Conferma</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ore</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuti</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondi</translation>
    </message>
</context>
<context>
    <name>TsettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Closing BVO:</source>
        <translation>Alla chiusura di BVO:</translation>
    </message>
    <message>
        <source>Save Alarms?</source>
        <translation>Salvare le sveglie?</translation>
    </message>
    <message>
        <source>Save Log?</source>
        <translation>Salvare il registro?</translation>
    </message>
    <message>
        <source>Warn Me!</source>
        <translation>Avvisami!</translation>
    </message>
    <message>
        <source>Opening BVO:</source>
        <translation>All&apos;apertura di BVO:</translation>
    </message>
    <message>
        <source>Remove old alarms?</source>
        <translation>Rimuovere le sveglie passate?</translation>
    </message>
    <message>
        <source>Hide Hints?</source>
        <translation>Nascondere i suggerimenti?</translation>
    </message>
    <message>
        <source>Ring missed alarms up to</source>
        <translation>Far suonare le sveglie perse fino a</translation>
    </message>
    <message>
        <source>An alarm whose time passed while the computer slept or Brevimo was not running still rings when it is at most this late; 0: never</source>
        <translation>Una sveglia la cui ora è passata mentre il computer era in sospensione o Brevimo non era in esecuzione suona comunque se il ritardo non supera questo limite; 0: mai</translation>
    </message>
    <message>
        <source>minutes late</source>
        <translation>minuti di ritardo</translation>
    </message>
    <message>
        <source>Start Brevimo at login</source>
        <translation>Avvia Brevimo all&apos;accesso</translation>
    </message>
    <message>
        <source>Calendar sync…</source>
        <translation>Sincronizzazione del calendario…</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>This window does not sync by itself yet: close Brevimo and run brevimo sync in a terminal.</source>
        <translation>Questa finestra non sincronizza ancora da sola: chiudi Brevimo ed esegui brevimo sync in un terminale.</translation>
    </message>
</context>
<context>
    <name>WebLinks</name>
    <message>
        <source>Browser not found<byte value="xd"/>Please, launch it manually<byte value="xd"/>and type in %1</source>
        <translation>Browser non trovato<byte value="xd"/>Avvialo manualmente<byte value="xd"/>e digita %1</translation>
    </message>
</context>
<context>
    <name>Weekdays</name>
    <message>
        <source>Monday</source>
        <translation>Lunedì</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Martedì</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercoledì</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Giovedì</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Venerdì</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Sabato</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Domenica</translation>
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
        <translation>Gio</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sab</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Ogni giorno</translation>
    </message>
</context>
</TS>
