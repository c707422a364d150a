<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AlarmsFile</name>
    <message>
        <source>Saves file not found</source>
        <translation type="vanished">File delle sveglie non trovato</translation>
    </message>
    <message>
        <source>Impossible to save alarms!</source>
        <translation type="vanished">Impossibile salvare le sveglie!</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not %3</source>
        <translation type="vanished">%1: «%2» non è %3</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation type="vanished">un numero intero</translation>
    </message>
    <message>
        <source>a 32-bit whole number</source>
        <translation type="vanished">un numero intero a 32 bit</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation type="vanished">vero o falso</translation>
    </message>
    <message>
        <source>a date and time (d-m-yy hh:nn:ss)</source>
        <translation type="vanished">una data e un&apos;ora (g-m-aa hh:mm:ss)</translation>
    </message>
    <message>
        <source>° Sound of Alarm &quot;%1&quot; changed to Panther: impossible to read</source>
        <translation type="vanished">° Suono della sveglia «%1» sostituito con Pantera: illeggibile</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation type="vanished">Riga %1, colonna %2: %3</translation>
    </message>
    <message>
        <source>%1 values instead of %2</source>
        <translation type="vanished">%1 valori invece di %2</translation>
    </message>
    <message>
        <source>Alarm %1 (&quot;%2&quot;): %3</source>
        <translation type="vanished">Sveglia %1 («%2»): %3</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation type="vanished">° File delle sveglie illeggibile conservato come %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable alarms file: %1</source>
        <translation type="vanished">° Impossibile conservare una copia del file delle sveglie illeggibile: %1</translation>
    </message>
    <message>
        <source>° Alarms will not be saved until a copy of the unreadable file is kept</source>
        <translation type="vanished">° Le sveglie non verranno salvate finché non sarà conservata una copia del file illeggibile</translation>
    </message>
    <message>
        <source>No copy of the unreadable alarms file could be kept (%1): alarms will not be saved until one can be</source>
        <translation type="vanished">Non è stato possibile conservare una copia del file delle sveglie illeggibile (%1): le sveglie non verranno salvate finché non sarà possibile</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Donate</source>
        <translation type="vanished">Dona</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The folder &quot;%1&quot; has a line break or control character in its name; the desktop cannot start a program from it</source>
        <translation type="vanished">Il nome della cartella «%1» contiene un a capo o un carattere di controllo; il desktop non può avviare un programma da lì</translation>
    </message>
    <message>
        <source>Unable to create the folder &quot;%1&quot;</source>
        <translation type="vanished">Impossibile creare la cartella «%1»</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write &quot;%2&quot;</source>
        <translation type="vanished">%1<byte value="xd"/>Impossibile scrivere «%2»</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to remove &quot;%2&quot;</source>
        <translation type="vanished">%1<byte value="xd"/>Impossibile rimuovere «%2»</translation>
    </message>
</context>
<context>
    <name>KeptCopy</name>
    <message>
        <source>%1 names of copies are already taken</source>
        <translation type="vanished">%1 nomi di copia sono già in uso</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>%1 sec</source>
        <translation type="vanished">%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="vanished">%1 min</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; rang %3 late</source>
        <translation type="vanished">° %1: la sveglia «%2» ha suonato con %3 di ritardo</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; missed at %2</source>
        <translation type="vanished">° Sveglia «%1» persa il %2</translation>
    </message>
    <message>
        <source>° %1: File named &quot;%2&quot; not found.</source>
        <translation type="vanished">° %1: file «%2» non trovato.</translation>
    </message>
    <message>
        <source>Played Panther instead.</source>
        <translation type="vanished">Suonata Pantera al suo posto.</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation type="vanished">° Sveglia «%1» aggiornata!</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>&quot;%1&quot; is not a valid %2 value</source>
        <translation type="vanished">«%1» non è un valore %2 valido</translation>
    </message>
    <message>
        <source>The settings file holds no element</source>
        <translation type="vanished">Il file delle impostazioni non contiene alcun elemento</translation>
    </message>
    <message>
        <source>The settings file holds %1 values where %2 are needed</source>
        <translation type="vanished">Il file delle impostazioni contiene %1 valori, ne servono %2</translation>
    </message>
    <message>
        <source>integer</source>
        <translation type="vanished">intero</translation>
    </message>
    <message>
        <source>%1 is out of range (%2 to %3)</source>
        <translation type="vanished">%1 è fuori intervallo (da %2 a %3)</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation type="vanished">booleano</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation type="vanished">° Impossibile aprire il file delle impostazioni</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;: %2</source>
        <translation type="vanished">Impossibile aprire il file «%1»: %2</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation type="vanished">° Impostazioni caricate</translation>
    </message>
    <message>
        <source>No copy of the unreadable settings file could be kept (%1): settings will not be saved until one can be</source>
        <translation type="vanished">Non è stato possibile conservare una copia del file delle impostazioni illeggibile (%1): le impostazioni non verranno salvate finché non sarà possibile</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write the settings file</source>
        <translation type="vanished">%1<byte value="xd"/>Impossibile scrivere il file delle impostazioni</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No runtime folder</source>
        <translation type="vanished">Nessuna cartella di esecuzione</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; cannot be used: %2</source>
        <translation type="vanished">La cartella di esecuzione «%1» non è utilizzabile: %2</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is not a folder</source>
        <translation type="vanished">La cartella di esecuzione «%1» non è una cartella</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; belongs to another user</source>
        <translation type="vanished">La cartella di esecuzione «%1» appartiene a un altro utente</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is open to other users</source>
        <translation type="vanished">La cartella di esecuzione «%1» è accessibile ad altri utenti</translation>
    </message>
    <message>
        <source>No permission to create the lock file &quot;%1&quot;</source>
        <translation type="vanished">Permesso negato per creare il file di blocco «%1»</translation>
    </message>
    <message>
        <source>Unable to create the lock file &quot;%1&quot;</source>
        <translation type="vanished">Impossibile creare il file di blocco «%1»</translation>
    </message>
    <message>
        <source>Brevimo is already running for this user (%1).</source>
        <translation type="vanished">Brevimo è già in esecuzione per questo utente (%1).</translation>
    </message>
    <message>
        <source>Brevimo is already running for the folder &quot;%1&quot;.</source>
        <translation type="vanished">Brevimo è già in esecuzione per la cartella «%1».</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unexpected error.</source>
        <translation type="vanished">Errore imprevisto.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>My Alarms</source>
        <translation type="vanished">Le mie sveglie</translation>
    </message>
    <message>
        <source>Right-Click to perform options</source>
        <translation type="vanished">Clic destro per le opzioni</translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="vanished">Titolo</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="vanished">Attiva</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation type="vanished">Data e ora</translation>
    </message>
    <message>
        <source> &amp;Add</source>
        <translation type="vanished"> &amp;Aggiungi</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="vanished">&amp;Rimuovi</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation type="vanished">&amp;Modifica</translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="vanished">Registro</translation>
    </message>
    <message>
        <source>Edit Alarm</source>
        <translation type="vanished">Modifica sveglia</translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="vanished">Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="vanished">Ora</translation>
    </message>
    <message>
        <source>Length</source>
        <translation type="vanished">Durata</translation>
    </message>
    <message>
        <source>Min</source>
        <translation type="vanished">Min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation type="vanished">Sec</translation>
    </message>
    <message>
        <source>Every</source>
        <translation type="vanished">Ogni</translation>
    </message>
    <message>
        <source>Once</source>
        <translation type="vanished">Una volta</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="vanished">Ora</translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="vanished">Giorno</translation>
    </message>
    <message>
        <source>Week</source>
        <translation type="vanished">Settimana</translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="vanished">Mese</translation>
    </message>
    <message>
        <source>Year</source>
        <translation type="vanished">Anno</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation type="vanished">Personalizzata...</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="vanished">Lun</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="vanished">Lunedì</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation type="vanished">Mar</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="vanished">Martedì</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="vanished">Mer</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="vanished">Mercoledì</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation type="vanished">Gio</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="vanished">Giovedì</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="vanished">Ven</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="vanished">Venerdì</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="vanished">Sab</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="vanished">Sabato</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="vanished">Dom</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="vanished">Domenica</translation>
    </message>
    <message>
        <source>No Custom</source>
        <translation type="vanished">Nessuna</translation>
    </message>
    <message>
        <source>Click to change custom frequency</source>
        <translation type="vanished">Fai clic per cambiare la frequenza personalizzata</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="vanished">Suono</translation>
    </message>
    <message>
        <source>None</source>
        <translation type="vanished">Nessuno</translation>
    </message>
    <message>
        <source>Ape</source>
        <translation type="vanished">Scimmia</translation>
    </message>
    <message>
        <source>Bird&apos;s Chirp</source>
        <translation type="vanished">Cinguettio</translation>
    </message>
    <message>
        <source>Cats Fight</source>
        <translation type="vanished">Lite tra gatti</translation>
    </message>
    <message>
        <source>Elephant</source>
        <translation type="vanished">Elefante</translation>
    </message>
    <message>
        <source>Hawk</source>
        <translation type="vanished">Falco</translation>
    </message>
    <message>
        <source>Panther</source>
        <translation type="vanished">Pantera</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation type="vanished">Cicalino</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation type="vanished">Timer</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation type="vanished">Gong</translation>
    </message>
    <message>
        <source>Fanfare</source>
        <translation type="vanished">Fanfara</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation type="vanished">Tromba</translation>
    </message>
    <message>
        <source>From file...</source>
        <translation type="vanished">Da file...</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation type="vanished">Effetto</translation>
    </message>
    <message>
        <source>Red alert</source>
        <translation type="vanished">Allarme rosso</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="vanished">Dissolvenza</translation>
    </message>
    <message>
        <source>Phantom</source>
        <translation type="vanished">Fantasma</translation>
    </message>
    <message>
        <source>Activate </source>
        <translation type="vanished">Attiva </translation>
    </message>
    <message>
        <source>With Sound and Effect values unset,
default ones will be used !</source>
        <translation type="vanished">Se suono ed effetto non sono scelti,
verranno usati quelli predefiniti!</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation type="vanished">&amp;Prova</translation>
    </message>
    <message>
        <source> &amp;SAVE</source>
        <translation type="vanished"> &amp;SALVA</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="vanished">A&amp;nnulla</translation>
    </message>
    <message>
        <source> S&amp;ettings</source>
        <translation type="vanished"> &amp;Impostazioni</translation>
    </message>
    <message>
        <source> A&amp;bout</source>
        <translation type="vanished"> In&amp;formazioni</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="vanished">Ordina</translation>
    </message>
    <message>
        <source>A -&gt; Z</source>
        <translation type="vanished">A -&gt; Z</translation>
    </message>
    <message>
        <source>Z -&gt; A</source>
        <translation type="vanished">Z -&gt; A</translation>
    </message>
    <message>
        <source>Date Start: First</source>
        <translation type="vanished">Data di inizio: crescente</translation>
    </message>
    <message>
        <source>Date Start: Last</source>
        <translation type="vanished">Data di inizio: decrescente</translation>
    </message>
    <message>
        <source>Date Stop: First</source>
        <translation type="vanished">Data di fine: crescente</translation>
    </message>
    <message>
        <source>Date Stop: Last</source>
        <translation type="vanished">Data di fine: decrescente</translation>
    </message>
    <message>
        <source>Activated: YES</source>
        <translation type="vanished">Attive: SÌ</translation>
    </message>
    <message>
        <source>Activated:  NO</source>
        <translation type="vanished">Attive: NO</translation>
    </message>
    <message>
        <source>No Way</source>
        <translation type="vanished">Nessun ordine</translation>
    </message>
    <message>
        <source>De/Activate</source>
        <translation type="vanished">Attiva/Disattiva</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="vanished">Selezionata</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation type="vanished">Attiva tutte</translation>
    </message>
    <message>
        <source>Deactivate All</source>
        <translation type="vanished">Disattiva tutte</translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="vanished">Info</translation>
    </message>
    <message>
        <source>YES</source>
        <translation type="vanished">SÌ</translation>
    </message>
    <message>
        <source> NO</source>
        <translation type="vanished"> NO</translation>
    </message>
    <message>
        <source>° Alarms ordered by &quot;%1&quot;.</source>
        <translation type="vanished">° Sveglie ordinate per «%1».</translation>
    </message>
    <message>
        <source>No Date</source>
        <translation type="vanished">Nessuna data</translation>
    </message>
    <message>
        <source><byte value="xd"/>Days  on: %1</source>
        <translation type="vanished"><byte value="xd"/>Giorni: %1</translation>
    </message>
    <message>
        <source>Alarm is: %1<byte value="xd"/>Ends at: %2<byte value="xd"/>Next  is: %3</source>
        <translation type="vanished">Sveglia: %1<byte value="xd"/>Fine: %2<byte value="xd"/>Prossima: %3</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation type="vanished">° Sveglia «%1» aggiornata!</translation>
    </message>
    <message>
        <source>° %1: Deleted alarm &quot;%2&quot; Set at: %3.</source>
        <translation type="vanished">° %1: eliminata la sveglia «%2» fissata per il %3.</translation>
    </message>
    <message>
        <source>Title duplicated.<byte value="xd"/>Choose another one.</source>
        <translation type="vanished">Titolo già usato.<byte value="xd"/>Scegline un altro.</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="vanished">Nota:</translation>
    </message>
    <message>
        <source>° %1: Added alarm &quot;%2&quot; Set at: %3.</source>
        <translation type="vanished">° %1: aggiunta la sveglia «%2» fissata per il %3.</translation>
    </message>
    <message>
        <source>Set a title</source>
        <translation type="vanished">Inserisci un titolo</translation>
    </message>
    <message>
        <source>° %1: Modified alarm &quot;%2&quot; Set at: %3.</source>
        <translation type="vanished">° %1: modificata la sveglia «%2» fissata per il %3.</translation>
    </message>
    <message>
        <source>This alarm&apos;s time has passed: it will not ring. Save it anyway?</source>
        <translation type="vanished">L&apos;ora di questa sveglia è passata: non suonerà. Salvarla comunque?</translation>
    </message>
    <message>
        <source>Choose one between Sound and Effect</source>
        <translation type="vanished">Scegli un suono o un effetto</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot;.</source>
        <translation type="vanished"><byte value="xd"/>Impossibile avviare la finestra della sveglia «%1».</translation>
    </message>
    <message>
        <source>Choose a sound file</source>
        <translation type="vanished">Scegli un file audio</translation>
    </message>
    <message>
        <source>Wave (*.wav *.WAV)</source>
        <translation type="vanished">Wave (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.<byte value="xd"/>Sorry: file seems to not exist.</source>
        <translation type="vanished">«%1» non è un file.<byte value="xd"/>Spiacenti: il file sembra non esistere.</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; could not ring: %3</source>
        <translation type="vanished">° %1: la sveglia «%2» non ha potuto suonare: %3</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot; for alarm &quot;%2&quot;.</source>
        <translation type="vanished"><byte value="xd"/>Impossibile avviare la finestra della sveglia «%1» per la sveglia «%2».</translation>
    </message>
    <message>
        <source>° BVO Starts at %1</source>
        <translation type="vanished">° BVO si avvia il %1</translation>
    </message>
    <message>
        <source>° Unable to open saves file</source>
        <translation type="vanished">° Impossibile aprire il file delle sveglie</translation>
    </message>
    <message>
        <source>° Alarms loaded</source>
        <translation type="vanished">° Sveglie caricate</translation>
    </message>
    <message>
        <source>° Alarms file empty</source>
        <translation type="vanished">° File delle sveglie vuoto</translation>
    </message>
    <message>
        <source>° Alarms file not found</source>
        <translation type="vanished">° File delle sveglie non trovato</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation type="vanished">° Impossibile aprire il file delle impostazioni</translation>
    </message>
    <message>
        <source>° Unreadable settings file kept as %1</source>
        <translation type="vanished">° File delle impostazioni illeggibile conservato come %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable settings file: %1</source>
        <translation type="vanished">° Impossibile conservare una copia del file delle impostazioni illeggibile: %1</translation>
    </message>
    <message>
        <source>° Settings will not be saved until a copy of the unreadable file is kept</source>
        <translation type="vanished">° Le impostazioni non verranno salvate finché non sarà conservata una copia del file illeggibile</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation type="vanished">° Impostazioni caricate</translation>
    </message>
    <message>
        <source>Really close BVO?</source>
        <translation type="vanished">Chiudere davvero BVO?</translation>
    </message>
    <message>
        <source>° BVO Ends at %1</source>
        <translation type="vanished">° BVO si chiude il %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save the log!</source>
        <translation type="vanished"><byte value="xd"/>Impossibile salvare il registro!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save alarms!</source>
        <translation type="vanished"><byte value="xd"/>Impossibile salvare le sveglie!</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation type="vanished">° File delle sveglie illeggibile conservato come %1</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="vanished">Ripristina</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="vanished">Nascondi</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="vanished">Esci</translation>
    </message>
</context>
<context>
    <name>TUpdater</name>
    <message>
        <source>Reply too long</source>
        <translation type="vanished">Risposta troppo lunga</translation>
    </message>
    <message>
        <source>No complete answer from the server within %1 seconds</source>
        <translation type="vanished">Nessuna risposta completa dal server entro %1 secondi</translation>
    </message>
    <message>
        <source>Max Updaters created</source>
        <translation type="vanished">Raggiunto il numero massimo di controlli degli aggiornamenti</translation>
    </message>
    <message>
        <source>Server Down. Retry later. Error : </source>
        <translation type="vanished">Server non disponibile. Riprova più tardi. Errore: </translation>
    </message>
    <message>
        <source>You are Offline. Connect to internet and retry. Error : </source>
        <translation type="vanished">Sei offline. Connettiti a Internet e riprova. Errore: </translation>
    </message>
    <message>
        <source>No updates found.</source>
        <translation type="vanished">Nessun aggiornamento trovato.</translation>
    </message>
    <message>
        <source>Update Found. Version :%1<byte value="xd"/>Update Now ?</source>
        <translation type="vanished">Aggiornamento disponibile. Versione: %1<byte value="xd"/>Aggiornare ora?</translation>
    </message>
    <message>
        <source><byte value="xd"/>Unable to start firefox</source>
        <translation type="vanished"><byte value="xd"/>Impossibile avviare firefox</translation>
    </message>
</context>
<context>
    <name>TaboutForm</name>
    <message>
        <source>About</source>
        <translation type="vanished">Informazioni</translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="vanished">Versione</translation>
    </message>
    <message>
        <source>Brevimo is a simple, useful and fully portable</source>
        <translation type="vanished">Brevimo è un creatore di sveglie e promemoria</translation>
    </message>
    <message>
        <source>alarms and reminders creator</source>
        <translation type="vanished">semplice, utile e completamente portatile</translation>
    </message>
    <message>
        <source>BVO is made by:</source>
        <translation type="vanished">BVO è realizzato da:</translation>
    </message>
    <message>
        <source>the Brevimo developers</source>
        <translation type="vanished">gli sviluppatori di Brevimo</translation>
    </message>
    <message>
        <source>Its usage is immediate; any case for more informations</source>
        <translation type="vanished">Il suo uso è immediato; per ulteriori informazioni</translation>
    </message>
    <message>
        <source>--------&gt; Visit BVO Website Page &lt;--------</source>
        <translation type="vanished">--------&gt; Visita la pagina web di BVO &lt;--------</translation>
    </message>
    <message>
        <source>CREDITS:</source>
        <translation type="vanished">RICONOSCIMENTI:</translation>
    </message>
    <message>
        <source>IDE/Compiler:</source>
        <translation type="vanished">IDE/Compilatore:</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation type="vanished">Librerie:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation type="vanished">Suoni:</translation>
    </message>
    <message>
        <source>Brevimo&apos;s own synthesiser</source>
        <translation type="vanished">Il sintetizzatore di Brevimo</translation>
    </message>
    <message>
        <source>Icons:</source>
        <translation type="vanished">Icone:</translation>
    </message>
    <message>
        <source>Drawn for Brevimo</source>
        <translation type="vanished">Disegnate per Brevimo</translation>
    </message>
    <message>
        <source>Norvane Site</source>
        <translation type="vanished">Sito Norvane</translation>
    </message>
    <message>
        <source> Check Version</source>
        <translation type="vanished"> Controlla versione</translation>
    </message>
</context>
<context>
    <name>TfrequencyForm</name>
    <message>
        <source>Custom Frequency</source>
        <translation type="vanished">Frequenza personalizzata</translation>
    </message>
    <message>
        <source>HH</source>
        <translation type="vanished">HH</translation>
    </message>
    <message>
        <source>MM</source>
        <translation type="vanished">MM</translation>
    </message>
    <message>
        <source>SS</source>
        <translation type="vanished">SS</translation>
    </message>
    <message>
        <source>Days</source>
        <translation type="vanished">Giorni</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation type="vanished">Settimane</translation>
    </message>
    <message>
        <source>Months</source>
        <translation type="vanished">Mesi</translation>
    </message>
    <message>
        <source>Years</source>
        <translation type="vanished">Anni</translation>
    </message>
    <message>
        <source>Next Alarm&apos;s Date is: </source>
        <translation type="vanished">Data della prossima sveglia: </translation>
    </message>
    <message>
        <source> Reset</source>
        <translation type="vanished"> Azzera</translation>
    </message>
    <message>
        <source>  Cancel</source>
        <translation type="vanished">  Annulla</translation>
    </message>
    <message>
        <source>  Confirm</source>
        <translation type="vanished">  Conferma</translation>
    </message>
</context>
<context>
    <name>TsettingsForm</name>
    <message>
        <source>Settings</source>
        <translation type="vanished">Impostazioni</translation>
    </message>
    <message>
        <source>Closing BVO:</source>
        <translation type="vanished">Alla chiusura di BVO:</translation>
    </message>
    <message>
        <source>Save Alarms?</source>
        <translation type="vanished">Salvare le sveglie?</translation>
    </message>
    <message>
        <source>Save Log?</source>
        <translation type="vanished">Salvare il registro?</translation>
    </message>
    <message>
        <source>Warn Me!</source>
        <translation type="vanished">Avvisami!</translation>
    </message>
    <message>
        <source>Opening BVO:</source>
        <translation type="vanished">All&apos;apertura di BVO:</translation>
    </message>
    <message>
        <source>Remove old alarms?</source>
        <translation type="vanished">Rimuovere le sveglie passate?</translation>
    </message>
    <message>
        <source>Hide Hints?</source>
        <translation type="vanished">Nascondere i suggerimenti?</translation>
    </message>
    <message>
        <source>Ring missed alarms up to</source>
        <translation type="vanished">Far suonare le sveglie perse fino a</translation>
    </message>
    <message>
        <source>An alarm whose time passed while the computer slept or Brevimo was not running still rings when it is at most this late; 0: never</source>
        <translation type="vanished">Una sveglia la cui ora è passata mentre il computer era in sospensione o Brevimo non era in esecuzione suona comunque se il ritardo non supera questo limite; 0: mai</translation>
    </message>
    <message>
        <source>minutes late</source>
        <translation type="vanished">minuti di ritardo</translation>
    </message>
    <message>
        <source>Start Brevimo at login</source>
        <translation type="vanished">Avvia Brevimo all&apos;accesso</translation>
    </message>
</context>
<context>
    <name>WebLinks</name>
    <message>
        <source>Browser not found<byte value="xd"/>Please, launch it manually<byte value="xd"/>and type in %1</source>
        <translation type="vanished">Browser non trovato<byte value="xd"/>Avvialo manualmente<byte value="xd"/>e digita %1</translation>
    </message>
</context>
<context>
    <name>Weekdays</name>
    <message>
        <source>Monday</source>
        <translation type="vanished">Lunedì</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="vanished">Martedì</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="vanished">Mercoledì</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="vanished">Giovedì</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="vanished">Venerdì</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="vanished">Sabato</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="vanished">Domenica</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation type="vanished">Lun</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation type="vanished">Mar</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation type="vanished">Mer</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation type="vanished">Gio</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation type="vanished">Ven</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation type="vanished">Sab</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="vanished">Dom</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation type="vanished">Ogni giorno</translation>
    </message>
</context>
</TS>
