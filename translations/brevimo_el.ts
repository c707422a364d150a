<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>AlarmCommands</name>
    <message>
        <source>Impossible to save alarms!</source>
        <translation>Αδύνατη η αποθήκευση των ξυπνητηριών!</translation>
    </message>
    <message>
        <source>An alarm titled %1 exists already: titles are unique, choose another one.</source>
        <translation>Υπάρχει ήδη ξυπνητήρι με τίτλο %1: οι τίτλοι είναι μοναδικοί, επιλέξτε άλλον.</translation>
    </message>
    <message>
        <source>%1 has passed: a one-time alarm would not ring. Choose a later time, or add it switched off with --off.</source>
        <translation>Η στιγμή %1 έχει περάσει: ένα ξυπνητήρι μίας φοράς δεν θα χτυπήσει. Επιλέξτε μεταγενέστερη ώρα ή προσθέστε το ανενεργό με --off.</translation>
    </message>
    <message>
        <source>Added alarm %1 Set at: %2.</source>
        <translation>Προστέθηκε το ξυπνητήρι %1 για %2.</translation>
    </message>
    <message>
        <source>No alarm is titled %1.</source>
        <translation>Κανένα ξυπνητήρι δεν έχει τίτλο %1.</translation>
    </message>
    <message>
        <source>Deleted alarm %1 Set at: %2.</source>
        <translation>Διαγράφηκε το ξυπνητήρι %1 για %2.</translation>
    </message>
    <message>
        <source>Alarm %1 is switched on already.</source>
        <translation>Το ξυπνητήρι %1 είναι ήδη ενεργό.</translation>
    </message>
    <message>
        <source>Alarm %1 is switched off already.</source>
        <translation>Το ξυπνητήρι %1 είναι ήδη ανενεργό.</translation>
    </message>
    <message>
        <source>Alarm %1 switched on, next at: %2.</source>
        <translation>Το ξυπνητήρι %1 ενεργοποιήθηκε, επόμενο στις %2.</translation>
    </message>
    <message>
        <source>Alarm %1 switched off, next at: %2.</source>
        <translation>Το ξυπνητήρι %1 απενεργοποιήθηκε, επόμενο στις %2.</translation>
    </message>
    <message>
        <source>%1 does not exist; nothing imported.</source>
        <translation>Το %1 δεν υπάρχει· δεν εισήχθη τίποτα.</translation>
    </message>
    <message>
        <source>%1 is not a file; nothing imported.</source>
        <translation>Το %1 δεν είναι αρχείο· δεν εισήχθη τίποτα.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB; nothing imported.</source>
        <translation>Το %1 ξεπερνά τα %2 MB· δεν εισήχθη τίποτα.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2; nothing imported.</source>
        <translation>Το %1 δεν διαβάζεται: %2· δεν εισήχθη τίποτα.</translation>
    </message>
    <message>
        <source>%1: %2; nothing imported.</source>
        <translation>%1: %2· δεν εισήχθη τίποτα.</translation>
    </message>
    <message>
        <source>%1:%2: skipped: %3</source>
        <translation>%1:%2: παραλείφθηκε: %3</translation>
    </message>
    <message>
        <source>%1:%2: note: %3</source>
        <translation>%1:%2: σημείωση: %3</translation>
    </message>
    <message>
        <source>Imported 1 alarm from %1.</source>
        <translation>Εισήχθη 1 ξυπνητήρι από το %1.</translation>
    </message>
    <message>
        <source>Imported %1 alarms from %2.</source>
        <translation>Εισήχθησαν %1 ξυπνητήρια από το %2.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>Το %1 δεν γράφτηκε: %2</translation>
    </message>
    <message>
        <source>Exported 1 alarm to %1.</source>
        <translation>Εξήχθη 1 ξυπνητήρι στο %1.</translation>
    </message>
    <message>
        <source>Exported %1 alarms to %2.</source>
        <translation>Εξήχθησαν %1 ξυπνητήρια στο %2.</translation>
    </message>
    <message>
        <source>No alarms.</source>
        <translation>Κανένα ξυπνητήρι.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>μία φορά</translation>
    </message>
    <message>
        <source>every hour</source>
        <translation>κάθε ώρα</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>κάθε μέρα</translation>
    </message>
    <message>
        <source>every week</source>
        <translation>κάθε εβδομάδα</translation>
    </message>
    <message>
        <source>every month</source>
        <translation>κάθε μήνα</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>κάθε χρόνο</translation>
    </message>
    <message>
        <source>every custom</source>
        <translation>προσαρμοσμένη</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Επόμενο</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ναι</translation>
    </message>
    <message>
        <source>no</source>
        <translation>όχι</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Επανάληψη</translation>
    </message>
    <message>
        <source>The alarms file &quot;%1&quot; cannot be read: %2</source>
        <translation>Το αρχείο ξυπνητηριών «%1» δεν διαβάζεται: %2</translation>
    </message>
    <message>
        <source>The alarms file &quot;%1&quot; cannot be read whole (%2). Nothing was changed: start the manager, which keeps a copy of it before saving.</source>
        <translation>Το αρχείο ξυπνητηριών «%1» δεν διαβάζεται ολόκληρο (%2). Τίποτα δεν άλλαξε: ξεκινήστε τον διαχειριστή, που κρατά αντίγραφό του πριν την αποθήκευση.</translation>
    </message>
</context>
<context>
    <name>AlarmEditor</name>
    <message>
        <source>Edit Alarm</source>
        <translation>Επεξεργασία ξυπνητηριού</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Ημ/νία</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Διάρκ.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Λεπ.</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Δευτ.</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Κάθε</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Μία φορά</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Ώρα</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Ημέρα</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Εβδομάδα</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Μήνας</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Έτος</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Προσαρμογή...</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Δευ</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Δευτέρα</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Τρί</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Τρίτη</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Τετ</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Τετάρτη</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Πέμ</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Πέμπτη</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Παρ</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Παρασκευή</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Σάβ</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Σάββατο</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Κυρ</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Κυριακή</translation>
    </message>
    <message>
        <source>No Custom</source>
        <translation>Καμία</translation>
    </message>
    <message>
        <source>Click to change custom frequency</source>
        <translation>Κάντε κλικ για αλλαγή της προσαρμοσμένης συχνότητας</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ήχος</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Κανένας</translation>
    </message>
    <message>
        <source>Ape</source>
        <translation>Πίθηκος</translation>
    </message>
    <message>
        <source>Bird&apos;s Chirp</source>
        <translation>Κελάηδημα</translation>
    </message>
    <message>
        <source>Cats Fight</source>
        <translation>Γατοκαβγάς</translation>
    </message>
    <message>
        <source>Elephant</source>
        <translation>Ελέφαντας</translation>
    </message>
    <message>
        <source>Hawk</source>
        <translation>Γεράκι</translation>
    </message>
    <message>
        <source>Panther</source>
        <translation>Πάνθηρας</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Βομβητής</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Χρονόμετρο</translation>
    </message>
    <message>
        <source>Gong</source>
        <translation>Γκονγκ</translation>
    </message>
    <message>
        <source>Fanfare</source>
        <translation>Φανφάρα</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation>Τρομπέτα</translation>
    </message>
    <message>
        <source>From file...</source>
        <translation>Από αρχείο...</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Εφέ</translation>
    </message>
    <message>
        <source>Red alert</source>
        <translation>Συναγερμός</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Σβήσιμο</translation>
    </message>
    <message>
        <source>Phantom</source>
        <translation>Φάντασμα</translation>
    </message>
    <message>
        <source>Activate </source>
        <translation>Ενεργό </translation>
    </message>
    <message>
        <source>With Sound and Effect values unset,
default ones will be used !</source>
        <translation>Χωρίς επιλεγμένο ήχο και εφέ,
θα χρησιμοποιηθούν τα προεπιλεγμένα!</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>Δο&amp;κιμή</translation>
    </message>
    <message>
        <source> &amp;SAVE</source>
        <translation> ΑΠΟ&amp;ΘΗΚΕΥΣΗ</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Άκ&amp;υρο</translation>
    </message>
    <message>
        <source>Set a title</source>
        <translation>Δώστε έναν τίτλο</translation>
    </message>
    <message>
        <source>Title duplicated.<byte value="xd"/>Choose another one.</source>
        <translation>Ο τίτλος υπάρχει ήδη.<byte value="xd"/>Διαλέξτε άλλον.</translation>
    </message>
    <message>
        <source>This alarm&apos;s time has passed: it will not ring. Save it anyway?</source>
        <translation>Η ώρα αυτού του ξυπνητηριού έχει περάσει: δεν θα χτυπήσει. Να αποθηκευτεί παρ&apos; όλα αυτά;</translation>
    </message>
    <message>
        <source>Choose one between Sound and Effect</source>
        <translation>Διαλέξτε ήχο ή εφέ</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Σημείωση:</translation>
    </message>
    <message>
        <source>Choose a sound file</source>
        <translation>Επιλογή αρχείου ήχου</translation>
    </message>
    <message>
        <source>Wave (*.wav *.WAV)</source>
        <translation>Wave (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.<byte value="xd"/>Sorry: file seems to not exist.</source>
        <translation>Το «%1» δεν είναι αρχείο.<byte value="xd"/>Λυπούμαστε: το αρχείο φαίνεται να μην υπάρχει.</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ώρες</translation>
    </message>
    <message>
        <source>Two digits, 00 to 23</source>
        <translation>Δύο ψηφία, από 00 έως 23</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Λεπτά</translation>
    </message>
    <message>
        <source>Two digits, 00 to 59</source>
        <translation>Δύο ψηφία, από 00 έως 59</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Δευτερόλεπτα</translation>
    </message>
    <message>
        <source>Length in minutes</source>
        <translation>Διάρκεια σε λεπτά</translation>
    </message>
    <message>
        <source>Length in seconds</source>
        <translation>Διάρκεια σε δευτερόλεπτα</translation>
    </message>
    <message>
        <source>Repetition</source>
        <translation>Επανάληψη</translation>
    </message>
    <message>
        <source>Pressed: the alarm rings on this day</source>
        <translation>Πατημένο: το ξυπνητήρι χτυπά αυτή την ημέρα</translation>
    </message>
    <message>
        <source>Fading time in milliseconds</source>
        <translation>Διάρκεια σβησίματος σε χιλιοστά του δευτερολέπτου</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Σημείωση</translation>
    </message>
</context>
<context>
    <name>AlarmListModel</name>
    <message>
        <source>YES</source>
        <translation>ΝΑΙ</translation>
    </message>
    <message>
        <source> NO</source>
        <translation> ΟΧΙ</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Date &amp; Time</source>
        <translation>Ημερομηνία και ώρα</translation>
    </message>
</context>
<context>
    <name>AlarmsFile</name>
    <message>
        <source>Saves file not found</source>
        <translation>Δεν βρέθηκε το αρχείο των ξυπνητηριών</translation>
    </message>
    <message>
        <source>Impossible to save alarms!</source>
        <translation>Αδύνατη η αποθήκευση των ξυπνητηριών!</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not %3</source>
        <translation>%1: το «%2» δεν είναι %3</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>ακέραιος αριθμός</translation>
    </message>
    <message>
        <source>a 32-bit whole number</source>
        <translation>ακέραιος αριθμός 32 bit</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>αληθές ή ψευδές</translation>
    </message>
    <message>
        <source>a date and time (d-m-yy hh:nn:ss)</source>
        <translation>ημερομηνία και ώρα (η-μ-εε ωω:λλ:δδ)</translation>
    </message>
    <message>
        <source>° Sound of Alarm &quot;%1&quot; changed to Panther: impossible to read</source>
        <translation>° Ο ήχος του ξυπνητηριού «%1» άλλαξε σε Πάνθηρα: δεν ήταν δυνατή η ανάγνωσή του</translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation>Γραμμή %1, στήλη %2: %3</translation>
    </message>
    <message>
        <source>%1 values instead of %2</source>
        <translation>%1 τιμές αντί για %2</translation>
    </message>
    <message>
        <source>Alarm %1 (&quot;%2&quot;): %3</source>
        <translation>Ξυπνητήρι %1 («%2»): %3</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation>° Το μη αναγνώσιμο αρχείο ξυπνητηριών φυλάχτηκε ως %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable alarms file: %1</source>
        <translation>° Αδύνατη η φύλαξη αντιγράφου του μη αναγνώσιμου αρχείου ξυπνητηριών: %1</translation>
    </message>
    <message>
        <source>° Alarms will not be saved until a copy of the unreadable file is kept</source>
        <translation>° Τα ξυπνητήρια δεν θα αποθηκεύονται μέχρι να φυλαχτεί αντίγραφο του μη αναγνώσιμου αρχείου</translation>
    </message>
    <message>
        <source>No copy of the unreadable alarms file could be kept (%1): alarms will not be saved until one can be</source>
        <translation>Δεν ήταν δυνατή η φύλαξη αντιγράφου του μη αναγνώσιμου αρχείου ξυπνητηριών (%1): τα ξυπνητήρια δεν θα αποθηκεύονται μέχρι να γίνει δυνατή</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1…&quot;: title or note cut to %2 characters</source>
        <translation>° Ξυπνητήρι «%1…»: ο τίτλος ή η σημείωση κόπηκε στους %2 χαρακτήρες</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot;: its id is used twice, given a new one</source>
        <translation>° Ξυπνητήρι «%1»: το αναγνωριστικό του υπάρχει δύο φορές, δόθηκε νέο</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot;: its id is not valid, given a new one</source>
        <translation>° Ξυπνητήρι «%1»: το αναγνωριστικό του δεν είναι έγκυρο, δόθηκε νέο</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Donate</source>
        <translation>Δωρεά</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>The folder &quot;%1&quot; has a line break or control character in its name; the desktop cannot start a program from it</source>
        <translation>Το όνομα του φακέλου «%1» περιέχει αλλαγή γραμμής ή χαρακτήρα ελέγχου· η επιφάνεια εργασίας δεν μπορεί να εκκινήσει πρόγραμμα από αυτόν</translation>
    </message>
    <message>
        <source>Unable to create the folder &quot;%1&quot;</source>
        <translation>Αδύνατη η δημιουργία του φακέλου «%1»</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write &quot;%2&quot;</source>
        <translation>%1<byte value="xd"/>Αδύνατη η εγγραφή του «%2»</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to remove &quot;%2&quot;</source>
        <translation>%1<byte value="xd"/>Αδύνατη η διαγραφή του «%2»</translation>
    </message>
</context>
<context>
    <name>CalendarPasswordBox</name>
    <message>
        <source>Calendar sync</source>
        <translation>Συγχρονισμός ημερολογίου</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop (%1), so Brevimo cannot keep the password of %2.
Type it for this run: it is kept in memory only, never written, and asked for again at the next start.</source>
        <translation>Καμία μυστική αποθήκη δεν απαντά σε αυτή την επιφάνεια εργασίας (%1), οπότε το Brevimo δεν μπορεί να κρατήσει τον κωδικό του λογαριασμού %2.
Πληκτρολογήστε τον για αυτή την εκτέλεση: μένει μόνο στη μνήμη, δεν γράφεται πουθενά και θα ζητηθεί ξανά στην επόμενη εκκίνηση.</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>δεν βρέθηκε καμία</translation>
    </message>
    <message>
        <source>no secret store answers, and the password was not typed</source>
        <translation>καμία μυστική αποθήκη δεν απαντά και ο κωδικός δεν πληκτρολογήθηκε</translation>
    </message>
</context>
<context>
    <name>CalendarSyncRunner</name>
    <message>
        <source>it holds none for this account</source>
        <translation>δεν κρατά κανέναν για αυτόν τον λογαριασμό</translation>
    </message>
    <message>
        <source>° Calendar sync is off for this run: the password could not be read from the desktop&apos;s secret store (%1). Set it in Calendar sync….</source>
        <translation>° Ο συγχρονισμός ημερολογίου είναι ανενεργός σε αυτή την εκτέλεση: ο κωδικός δεν διαβάστηκε από τη φύλαξη μυστικών της επιφάνειας εργασίας (%1). Ορίστε τον στο Συγχρονισμός ημερολογίου….</translation>
    </message>
    <message>
        <source>Calendar sync is not set up.</source>
        <translation>Ο συγχρονισμός ημερολογίου δεν έχει ρυθμιστεί.</translation>
    </message>
    <message>
        <source>Synced: %1 written and %2 deleted on the calendar, %3 changed here.</source>
        <translation>Συγχρονίστηκε: %1 γράφτηκαν και %2 διαγράφηκαν στο ημερολόγιο, %3 άλλαξαν εδώ.</translation>
    </message>
    <message>
        <source>Calendar sync failed: %1.</source>
        <translation>Ο συγχρονισμός ημερολογίου απέτυχε: %1.</translation>
    </message>
    <message>
        <source>Calendar sync stopped before it ended: its settings changed.</source>
        <translation>Ο συγχρονισμός ημερολογίου σταμάτησε πριν τελειώσει: οι ρυθμίσεις του άλλαξαν.</translation>
    </message>
    <message>
        <source>Calendar sync is off for this folder: set it up in Settings, Calendar sync….</source>
        <translation>Ο συγχρονισμός ημερολογίου είναι ανενεργός για αυτόν τον φάκελο: ορίστε τον στις Ρυθμίσεις, Συγχρονισμός ημερολογίου….</translation>
    </message>
    <message>
        <source>Calendar sync waits for its password.</source>
        <translation>Ο συγχρονισμός ημερολογίου περιμένει τον κωδικό του.</translation>
    </message>
    <message>
        <source>the server refused the password of %1 (set the right one in Settings, Calendar sync…)</source>
        <translation>ο διακομιστής αρνήθηκε τον κωδικό του %1 (ορίστε τον σωστό στις Ρυθμίσεις, Συγχρονισμός ημερολογίου…)</translation>
    </message>
    <message>
        <source>° The server refused the password typed for %1; it is asked for again.</source>
        <translation>° Ο διακομιστής αρνήθηκε τον κωδικό που πληκτρολογήθηκε για το %1· ζητείται ξανά.</translation>
    </message>
    <message>
        <source>° Calendar sync is off for this run: the server refused the password typed for %1 again. Choose Sync now in Calendar sync… to type it once more.</source>
        <translation>° Ο συγχρονισμός ημερολογίου είναι ανενεργός σε αυτή την εκτέλεση: ο διακομιστής αρνήθηκε ξανά τον κωδικό που πληκτρολογήθηκε για το %1. Επιλέξτε Συγχρονισμός τώρα στο Συγχρονισμός ημερολογίου… για να τον πληκτρολογήσετε άλλη μία φορά.</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 στο %2</translation>
    </message>
    <message>
        <source>Calendar sync is already off.</source>
        <translation>Ο συγχρονισμός ημερολογίου είναι ήδη ανενεργός.</translation>
    </message>
    <message>
        <source>Calendar sync is off. The calendar %1 keeps its events.</source>
        <translation>Ο συγχρονισμός ημερολογίου είναι ανενεργός. Το ημερολόγιο %1 κρατά τα γεγονότα του.</translation>
    </message>
    <message>
        <source>This folder&apos;s alarms now sync with %1.</source>
        <translation>Τα ξυπνητήρια αυτού του φακέλου συγχρονίζονται πλέον με το %1.</translation>
    </message>
</context>
<context>
    <name>KeptCopy</name>
    <message>
        <source>%1 names of copies are already taken</source>
        <translation>%1 ονόματα αντιγράφων είναι ήδη πιασμένα</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>%1 sec</source>
        <translation>%1 δευτ.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 λεπ.</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; rang %3 late</source>
        <translation>° %1: Το ξυπνητήρι «%2» χτύπησε με καθυστέρηση %3</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; missed at %2</source>
        <translation>° Το ξυπνητήρι «%1» χάθηκε στις %2</translation>
    </message>
    <message>
        <source>° %1: File named &quot;%2&quot; not found.</source>
        <translation>° %1: Δεν βρέθηκε το αρχείο «%2».</translation>
    </message>
    <message>
        <source>Played Panther instead.</source>
        <translation>Παίχτηκε ο Πάνθηρας στη θέση του.</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation>° Το ξυπνητήρι «%1» ενημερώθηκε!</translation>
    </message>
</context>
<context>
    <name>LogView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Αντιγραφή</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>The folder &quot;%1&quot; has a name that is not UTF-8 text, so Brevimo cannot name its files there. Rename the folder (for example with convmv) and start Brevimo again.</source>
        <translation>Ο φάκελος «%1» έχει όνομα που δεν είναι κείμενο UTF-8, οπότε το Brevimo δεν μπορεί να ονομάσει εκεί τα αρχεία του. Μετονομάστε τον φάκελο (για παράδειγμα με το convmv) και ξεκινήστε ξανά το Brevimo.</translation>
    </message>
    <message>
        <source>Brevimo cannot find the folder it lies in, where it keeps its files.</source>
        <translation>Το Brevimo δεν βρίσκει τον φάκελο όπου βρίσκεται, όπου κρατά τα αρχεία του.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>&quot;%1&quot; is not a valid %2 value</source>
        <translation>Το «%1» δεν είναι έγκυρη %2 τιμή</translation>
    </message>
    <message>
        <source>The settings file holds no element</source>
        <translation>Το αρχείο ρυθμίσεων δεν περιέχει κανένα στοιχείο</translation>
    </message>
    <message>
        <source>The settings file holds %1 values where %2 are needed</source>
        <translation>Το αρχείο ρυθμίσεων περιέχει %1 τιμές ενώ χρειάζονται %2</translation>
    </message>
    <message>
        <source>integer</source>
        <translation>ακέραιη</translation>
    </message>
    <message>
        <source>%1 is out of range (%2 to %3)</source>
        <translation>Το %1 είναι εκτός ορίων (%2 έως %3)</translation>
    </message>
    <message>
        <source>boolean</source>
        <translation>λογική</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation>° Αδύνατο το άνοιγμα του αρχείου ρυθμίσεων</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;: %2</source>
        <translation>Αδύνατο το άνοιγμα του αρχείου «%1»: %2</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation>° Οι ρυθμίσεις φορτώθηκαν</translation>
    </message>
    <message>
        <source>No copy of the unreadable settings file could be kept (%1): settings will not be saved until one can be</source>
        <translation>Δεν ήταν δυνατή η φύλαξη αντιγράφου του μη αναγνώσιμου αρχείου ρυθμίσεων (%1): οι ρυθμίσεις δεν θα αποθηκεύονται μέχρι να γίνει δυνατή</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Unable to write the settings file</source>
        <translation>%1<byte value="xd"/>Αδύνατη η εγγραφή του αρχείου ρυθμίσεων</translation>
    </message>
    <message>
        <source>A calendar sync value is longer than %1 characters</source>
        <translation>Μια τιμή του συγχρονισμού ημερολογίου ξεπερνά τους %1 χαρακτήρες</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No runtime folder</source>
        <translation>Δεν υπάρχει φάκελος εκτέλεσης</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; cannot be used: %2</source>
        <translation>Ο φάκελος εκτέλεσης «%1» δεν μπορεί να χρησιμοποιηθεί: %2</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is not a folder</source>
        <translation>Ο φάκελος εκτέλεσης «%1» δεν είναι φάκελος</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; belongs to another user</source>
        <translation>Ο φάκελος εκτέλεσης «%1» ανήκει σε άλλον χρήστη</translation>
    </message>
    <message>
        <source>The runtime folder &quot;%1&quot; is open to other users</source>
        <translation>Ο φάκελος εκτέλεσης «%1» είναι προσβάσιμος σε άλλους χρήστες</translation>
    </message>
    <message>
        <source>No permission to create the lock file &quot;%1&quot;</source>
        <translation>Δεν υπάρχει άδεια δημιουργίας του αρχείου κλειδώματος «%1»</translation>
    </message>
    <message>
        <source>Unable to create the lock file &quot;%1&quot;</source>
        <translation>Αδύνατη η δημιουργία του αρχείου κλειδώματος «%1»</translation>
    </message>
    <message>
        <source>Brevimo is already running for this user (%1).</source>
        <translation>Το Brevimo εκτελείται ήδη για αυτόν τον χρήστη (%1).</translation>
    </message>
    <message>
        <source>Brevimo is already running for the folder &quot;%1&quot;.</source>
        <translation>Το Brevimo εκτελείται ήδη για τον φάκελο «%1».</translation>
    </message>
    <message>
        <source>One Brevimo manager runs per user: end it to start this one.</source>
        <translation>Ένας διαχειριστής Brevimo ανά χρήστη: κλείστε τον για να ξεκινήσει αυτός.</translation>
    </message>
</context>
<context>
    <name>Sync::Scheduler</name>
    <message>
        <source>° Calendar sync failed: %1. Trying again, less and less often</source>
        <translation>° Ο συγχρονισμός ημερολογίου απέτυχε: %1. Νέα προσπάθεια, όλο και πιο αραιά</translation>
    </message>
    <message>
        <source>° Calendar sync works again</source>
        <translation>° Ο συγχρονισμός ημερολογίου λειτουργεί ξανά</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Απρόσμενο σφάλμα.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>My Alarms</source>
        <translation>Τα ξυπνητήριά μου</translation>
    </message>
    <message>
        <source>Right-Click to perform options</source>
        <translation>Δεξί κλικ για επιλογές</translation>
    </message>
    <message>
        <source> &amp;Add</source>
        <translation> &amp;Προσθήκη</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Διαγραφή</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Αλλαγή</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Ημερολόγιο</translation>
    </message>
    <message>
        <source> S&amp;ettings</source>
        <translation> &amp;Ρυθμίσεις</translation>
    </message>
    <message>
        <source> A&amp;bout</source>
        <translation> Π&amp;ληροφορίες</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ταξινόμηση</translation>
    </message>
    <message>
        <source>A -&gt; Z</source>
        <translation>Α -&gt; Ω</translation>
    </message>
    <message>
        <source>Z -&gt; A</source>
        <translation>Ω -&gt; Α</translation>
    </message>
    <message>
        <source>Date Start: First</source>
        <translation>Έναρξη: αύξουσα</translation>
    </message>
    <message>
        <source>Date Start: Last</source>
        <translation>Έναρξη: φθίνουσα</translation>
    </message>
    <message>
        <source>Date Stop: First</source>
        <translation>Λήξη: αύξουσα</translation>
    </message>
    <message>
        <source>Date Stop: Last</source>
        <translation>Λήξη: φθίνουσα</translation>
    </message>
    <message>
        <source>Activated: YES</source>
        <translation>Ενεργά: ΝΑΙ</translation>
    </message>
    <message>
        <source>Activated:  NO</source>
        <translation>Ενεργά: ΟΧΙ</translation>
    </message>
    <message>
        <source>No Way</source>
        <translation>Χωρίς ταξινόμηση</translation>
    </message>
    <message>
        <source>De/Activate</source>
        <translation>Ενεργοποίηση/Απενεργοποίηση</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Επιλεγμένο</translation>
    </message>
    <message>
        <source>Activate All</source>
        <translation>Ενεργοποίηση όλων</translation>
    </message>
    <message>
        <source>Deactivate All</source>
        <translation>Απενεργοποίηση όλων</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>° Alarms ordered by &quot;%1&quot;.</source>
        <translation>° Ταξινόμηση ξυπνητηριών κατά «%1».</translation>
    </message>
    <message>
        <source>No Date</source>
        <translation>Χωρίς ημερομηνία</translation>
    </message>
    <message>
        <source><byte value="xd"/>Days  on: %1</source>
        <translation><byte value="xd"/>Ημέρες: %1</translation>
    </message>
    <message>
        <source>Alarm is: %1<byte value="xd"/>Ends at: %2<byte value="xd"/>Next  is: %3</source>
        <translation>Ξυπνητήρι: %1<byte value="xd"/>Λήξη: %2<byte value="xd"/>Επόμενο: %3</translation>
    </message>
    <message>
        <source>° Alarm &quot;%1&quot; Updated!</source>
        <translation>° Το ξυπνητήρι «%1» ενημερώθηκε!</translation>
    </message>
    <message>
        <source>° %1: Deleted alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1: Διαγράφηκε το ξυπνητήρι «%2» για %3.</translation>
    </message>
    <message>
        <source>° %1: Added alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1: Προστέθηκε το ξυπνητήρι «%2» για %3.</translation>
    </message>
    <message>
        <source>° %1: Modified alarm &quot;%2&quot; Set at: %3.</source>
        <translation>° %1: Άλλαξε το ξυπνητήρι «%2» για %3.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot;.</source>
        <translation><byte value="xd"/>Αδύνατη η εκκίνηση του παραθύρου ξυπνητηριού «%1».</translation>
    </message>
    <message>
        <source>° %1: Alarm &quot;%2&quot; could not ring: %3</source>
        <translation>° %1: Το ξυπνητήρι «%2» δεν μπόρεσε να χτυπήσει: %3</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to start the alarm window &quot;%1&quot; for alarm &quot;%2&quot;.</source>
        <translation><byte value="xd"/>Αδύνατη η εκκίνηση του παραθύρου ξυπνητηριού «%1» για το ξυπνητήρι «%2».</translation>
    </message>
    <message>
        <source>° BVO Starts at %1</source>
        <translation>° Το BVO ξεκινά στις %1</translation>
    </message>
    <message>
        <source>° Unable to open saves file</source>
        <translation>° Αδύνατο το άνοιγμα του αρχείου ξυπνητηριών</translation>
    </message>
    <message>
        <source>° Alarms loaded</source>
        <translation>° Τα ξυπνητήρια φορτώθηκαν</translation>
    </message>
    <message>
        <source>° Alarms file empty</source>
        <translation>° Το αρχείο ξυπνητηριών είναι κενό</translation>
    </message>
    <message>
        <source>° Alarms file not found</source>
        <translation>° Δεν βρέθηκε το αρχείο ξυπνητηριών</translation>
    </message>
    <message>
        <source>° Unable to open settings file</source>
        <translation>° Αδύνατο το άνοιγμα του αρχείου ρυθμίσεων</translation>
    </message>
    <message>
        <source>° Unreadable settings file kept as %1</source>
        <translation>° Το μη αναγνώσιμο αρχείο ρυθμίσεων φυλάχτηκε ως %1</translation>
    </message>
    <message>
        <source>° Unable to keep a copy of the unreadable settings file: %1</source>
        <translation>° Αδύνατη η φύλαξη αντιγράφου του μη αναγνώσιμου αρχείου ρυθμίσεων: %1</translation>
    </message>
    <message>
        <source>° Settings will not be saved until a copy of the unreadable file is kept</source>
        <translation>° Οι ρυθμίσεις δεν θα αποθηκεύονται μέχρι να φυλαχτεί αντίγραφο του μη αναγνώσιμου αρχείου</translation>
    </message>
    <message>
        <source>° Settings loaded</source>
        <translation>° Οι ρυθμίσεις φορτώθηκαν</translation>
    </message>
    <message>
        <source>Really close BVO?</source>
        <translation>Σίγουρα να κλείσει το BVO;</translation>
    </message>
    <message>
        <source>° BVO Ends at %1</source>
        <translation>° Το BVO τερματίζει στις %1</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save the log!</source>
        <translation><byte value="xd"/>Αδύνατη η αποθήκευση του ημερολογίου!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Impossible to save alarms!</source>
        <translation><byte value="xd"/>Αδύνατη η αποθήκευση των ξυπνητηριών!</translation>
    </message>
    <message>
        <source>° Unreadable alarms file kept as %1</source>
        <translation>° Το μη αναγνώσιμο αρχείο ξυπνητηριών φυλάχτηκε ως %1</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Επαναφορά</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Απόκρυψη</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Έξοδος</translation>
    </message>
    <message>
        <source>Ring in</source>
        <translation>Να χτυπήσει σε</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 λεπτά</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>Ξυπνητήρια</translation>
    </message>
    <message>
        <source>Columns: title, whether the alarm is on, date and time of its start</source>
        <translation>Στήλες: τίτλος, αν είναι ενεργό, ημερομηνία και ώρα έναρξης</translation>
    </message>
    <message>
        <source>Program log</source>
        <translation>Αρχείο καταγραφής προγράμματος</translation>
    </message>
    <message>
        <source>Calendar sync waits until the alarms file is read.</source>
        <translation>Ο συγχρονισμός ημερολογίου περιμένει να διαβαστεί το αρχείο ξυπνητηριών.</translation>
    </message>
    <message>
        <source>Reading the alarms…</source>
        <translation>Ανάγνωση των ξυπνητηριών…</translation>
    </message>
</context>
<context>
    <name>TUpdater</name>
    <message>
        <source>Reply too long</source>
        <translation>Πολύ μεγάλη απάντηση</translation>
    </message>
    <message>
        <source>No complete answer from the server within %1 seconds</source>
        <translation>Καμία πλήρης απάντηση από τον διακομιστή μέσα σε %1 δευτερόλεπτα</translation>
    </message>
    <message>
        <source>Max Updaters created</source>
        <translation>Έχει φτάσει ο μέγιστος αριθμός ελέγχων ενημέρωσης</translation>
    </message>
    <message>
        <source>Server Down. Retry later. Error : </source>
        <translation>Ο διακομιστής δεν αποκρίνεται. Δοκιμάστε αργότερα. Σφάλμα: </translation>
    </message>
    <message>
        <source>You are Offline. Connect to internet and retry. Error : </source>
        <translation>Είστε εκτός σύνδεσης. Συνδεθείτε στο διαδίκτυο και δοκιμάστε ξανά. Σφάλμα: </translation>
    </message>
    <message>
        <source>No updates found.</source>
        <translation>Δεν βρέθηκαν ενημερώσεις.</translation>
    </message>
    <message>
        <source>Update Found. Version :%1<byte value="xd"/>Update Now ?</source>
        <translation>Βρέθηκε ενημέρωση. Έκδοση: %1<byte value="xd"/>Ενημέρωση τώρα;</translation>
    </message>
    <message>
        <source><byte value="xd"/>Unable to start firefox</source>
        <translation><byte value="xd"/>Αδύνατη η εκκίνηση του firefox</translation>
    </message>
</context>
<context>
    <name>TaboutForm</name>
    <message>
        <source>About</source>
        <translation>Πληροφορίες</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Έκδοση</translation>
    </message>
    <message>
        <source>Brevimo is a simple, useful and fully portable</source>
        <translation>Το Brevimo είναι ένα απλό, χρήσιμο και πλήρως φορητό</translation>
    </message>
    <message>
        <source>alarms and reminders creator</source>
        <translation>εργαλείο για ξυπνητήρια και υπενθυμίσεις</translation>
    </message>
    <message>
        <source>BVO is made by:</source>
        <translation>Το BVO δημιουργήθηκε από:</translation>
    </message>
    <message>
        <source>the Brevimo developers</source>
        <translation>τους προγραμματιστές του Brevimo</translation>
    </message>
    <message>
        <source>Its usage is immediate; any case for more informations</source>
        <translation>Η χρήση του είναι άμεση· για περισσότερες πληροφορίες</translation>
    </message>
    <message>
        <source>--------&gt; Visit BVO Website Page &lt;--------</source>
        <translation>--------&gt; Επισκεφθείτε τη σελίδα του BVO &lt;--------</translation>
    </message>
    <message>
        <source>CREDITS:</source>
        <translation>ΕΥΧΑΡΙΣΤΙΕΣ:</translation>
    </message>
    <message>
        <source>IDE/Compiler:</source>
        <translation>IDE/Μεταγλωττιστής:</translation>
    </message>
    <message>
        <source>Libraries:</source>
        <translation>Βιβλιοθήκες:</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Ήχοι:</translation>
    </message>
    <message>
        <source>Brevimo&apos;s own synthesiser</source>
        <translation>Το συνθεσάιζερ του Brevimo</translation>
    </message>
    <message>
        <source>Icons:</source>
        <translation>Εικονίδια:</translation>
    </message>
    <message>
        <source>Drawn for Brevimo</source>
        <translation>Σχεδιασμένα για το Brevimo</translation>
    </message>
    <message>
        <source>Norvane Site</source>
        <translation>Ιστότοπος Norvane</translation>
    </message>
    <message>
        <source> Check Version</source>
        <translation> Έλεγχος έκδοσης</translation>
    </message>
</context>
<context>
    <name>TcalendarSyncForm</name>
    <message>
        <source>Syncing…</source>
        <translation>Συγχρονισμός…</translation>
    </message>
    <message>
        <source>Certificate accepted; it is kept once you save.</source>
        <translation>Το πιστοποιητικό έγινε αποδεκτό· κρατιέται μόλις αποθηκεύσετε.</translation>
    </message>
    <message>
        <source>Calendar sync</source>
        <translation>Συγχρονισμός ημερολογίου</translation>
    </message>
    <message>
        <source>Server &amp;address:</source>
        <translation>&amp;Διεύθυνση διακομιστή:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Όνομα &amp;χρήστη:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Κωδικός:</translation>
    </message>
    <message>
        <source>Kept in the desktop&apos;s secret store</source>
        <translation>Φυλάσσεται στη μυστική αποθήκη της επιφάνειας εργασίας</translation>
    </message>
    <message>
        <source>Allow plain &amp;http</source>
        <translation>Να επιτρέπεται απλό &amp;http</translation>
    </message>
    <message>
        <source>Warning: over plain http the password and the alarms travel unprotected; anyone on the way can read and change them. Use it only on a network you trust.</source>
        <translation>Προσοχή: με απλό http ο κωδικός και τα ξυπνητήρια ταξιδεύουν απροστάτευτα· όποιος βρίσκεται στη διαδρομή μπορεί να τα διαβάσει και να τα αλλάξει. Χρησιμοποιήστε το μόνο σε δίκτυο που εμπιστεύεστε.</translation>
    </message>
    <message>
        <source>&amp;Calendar:</source>
        <translation>&amp;Ημερολόγιο:</translation>
    </message>
    <message>
        <source>Sync &amp;every (minutes):</source>
        <translation>Συγχρονισμός &amp;κάθε (λεπτά):</translation>
    </message>
    <message>
        <source>Untrusted certificate</source>
        <translation>Μη έμπιστο πιστοποιητικό</translation>
    </message>
    <message>
        <source>Accept this &amp;certificate</source>
        <translation>Αποδοχή αυτού του &amp;πιστοποιητικού</translation>
    </message>
    <message>
        <source>&amp;Test connection</source>
        <translation>&amp;Δοκιμή σύνδεσης</translation>
    </message>
    <message>
        <source>Sync &amp;now</source>
        <translation>Συγχρονισμός &amp;τώρα</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Αποθήκευση</translation>
    </message>
    <message>
        <source>Turn &amp;off</source>
        <translation>&amp;Απενεργοποίηση</translation>
    </message>
    <message>
        <source>New calendar &quot;%1&quot;</source>
        <translation>Νέο ημερολόγιο «%1»</translation>
    </message>
    <message>
        <source>This system does not trust the server&apos;s certificate. Its SHA-256 fingerprint is:
%1
Accept it only if it is the one the server&apos;s owner gives you.</source>
        <translation>Αυτό το σύστημα δεν εμπιστεύεται το πιστοποιητικό του διακομιστή. Το αποτύπωμά του SHA-256 είναι:
%1
Αποδεχτείτε το μόνο αν είναι αυτό που σας δίνει ο υπεύθυνος του διακομιστή.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server address like https://dav.example.org/.</source>
        <translation>Το «%1» δεν είναι διεύθυνση διακομιστή όπως https://dav.example.org/.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Σύνδεση…</translation>
    </message>
    <message>
        <source>No connection: %1</source>
        <translation>Καμία σύνδεση: %1</translation>
    </message>
    <message numerus="yes">
        <source>Connected: %n calendar(s) found.</source>
        <translation>
            <numerusform>Συνδέθηκε: βρέθηκε %n ημερολόγιο.</numerusform>
            <numerusform>Συνδέθηκε: βρέθηκαν %n ημερολόγια.</numerusform>
        </translation>
    </message>
    <message>
        <source>Test the connection first, to find where the new calendar goes.</source>
        <translation>Δοκιμάστε πρώτα τη σύνδεση, για να βρεθεί πού θα μπει το νέο ημερολόγιο.</translation>
    </message>
    <message>
        <source>Saved, but the password could not be kept in the secret store (%1).</source>
        <translation>Αποθηκεύτηκε, αλλά ο κωδικός δεν μπόρεσε να φυλαχτεί στη μυστική αποθήκη (%1).</translation>
    </message>
    <message>
        <source>The calendar could not be made: %1</source>
        <translation>Το ημερολόγιο δεν μπόρεσε να δημιουργηθεί: %1</translation>
    </message>
    <message>
        <source>Saved: the alarms sync with %1.</source>
        <translation>Αποθηκεύτηκε: τα ξυπνητήρια συγχρονίζονται με το %1.</translation>
    </message>
    <message>
        <source>Calendar sync is off; the calendar keeps its events.</source>
        <translation>Ο συγχρονισμός ημερολογίου είναι ανενεργός· το ημερολόγιο κρατά τα γεγονότα του.</translation>
    </message>
</context>
<context>
    <name>TfrequencyForm</name>
    <message>
        <source>Custom Frequency</source>
        <translation>Προσαρμοσμένη συχνότητα</translation>
    </message>
    <message>
        <source>HH</source>
        <translation>ΩΩ</translation>
    </message>
    <message>
        <source>MM</source>
        <translation>ΛΛ</translation>
    </message>
    <message>
        <source>SS</source>
        <translation>ΔΔ</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Ημέρες</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Εβδομάδες</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Μήνες</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Έτη</translation>
    </message>
    <message>
        <source>Next Alarm&apos;s Date is: </source>
        <translation>Επόμενο ξυπνητήρι: </translation>
    </message>
    <message>
        <source> Reset</source>
        <translation> Μηδενισμός</translation>
    </message>
    <message>
        <source>  Cancel</source>
        <translation>  Άκυρο</translation>
    </message>
    <message>
        <source>  Confirm</source>
        <translation>  Επιβεβαίωση</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Ώρες</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Λεπτά</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Δευτερόλεπτα</translation>
    </message>
</context>
<context>
    <name>TsettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Ρυθμίσεις</translation>
    </message>
    <message>
        <source>Closing BVO:</source>
        <translation>Στο κλείσιμο του BVO:</translation>
    </message>
    <message>
        <source>Save Alarms?</source>
        <translation>Αποθήκευση ξυπνητηριών;</translation>
    </message>
    <message>
        <source>Save Log?</source>
        <translation>Αποθήκευση ημερολογίου;</translation>
    </message>
    <message>
        <source>Warn Me!</source>
        <translation>Προειδοποίησέ με!</translation>
    </message>
    <message>
        <source>Opening BVO:</source>
        <translation>Στο άνοιγμα του BVO:</translation>
    </message>
    <message>
        <source>Remove old alarms?</source>
        <translation>Διαγραφή παλιών ξυπνητηριών;</translation>
    </message>
    <message>
        <source>Hide Hints?</source>
        <translation>Απόκρυψη συμβουλών;</translation>
    </message>
    <message>
        <source>Ring missed alarms up to</source>
        <translation>Χτύπημα χαμένων ξυπνητηριών έως</translation>
    </message>
    <message>
        <source>An alarm whose time passed while the computer slept or Brevimo was not running still rings when it is at most this late; 0: never</source>
        <translation>Ένα ξυπνητήρι που η ώρα του πέρασε ενώ ο υπολογιστής ήταν σε αναστολή ή το Brevimo δεν εκτελούνταν χτυπά ακόμα, αν η καθυστέρηση δεν ξεπερνά αυτό το όριο· 0: ποτέ</translation>
    </message>
    <message>
        <source>minutes late</source>
        <translation>λεπτά καθυστέρησης</translation>
    </message>
    <message>
        <source>Start Brevimo at login</source>
        <translation>Εκκίνηση του Brevimo κατά τη σύνδεση</translation>
    </message>
    <message>
        <source>Calendar sync…</source>
        <translation>Συγχρονισμός ημερολογίου…</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Γλώσσα</translation>
    </message>
    <message>
        <source>This window does not sync by itself yet: close Brevimo and run brevimo sync in a terminal.</source>
        <translation>Αυτό το παράθυρο δεν συγχρονίζει ακόμη μόνο του: κλείστε το Brevimo και εκτελέστε brevimo sync σε τερματικό.</translation>
    </message>
</context>
<context>
    <name>WebLinks</name>
    <message>
        <source>Browser not found<byte value="xd"/>Please, launch it manually<byte value="xd"/>and type in %1</source>
        <translation>Δεν βρέθηκε πρόγραμμα περιήγησης<byte value="xd"/>Ανοίξτε το μόνοι σας<byte value="xd"/>και πληκτρολογήστε %1</translation>
    </message>
</context>
<context>
    <name>Weekdays</name>
    <message>
        <source>Monday</source>
        <translation>Δευτέρα</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Τρίτη</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Τετάρτη</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Πέμπτη</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Παρασκευή</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Σάββατο</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Κυριακή</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Δευ</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Τρί</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Τετ</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Πέμ</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Παρ</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Σάβ</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Κυρ</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Κάθε μέρα</translation>
    </message>
</context>
</TS>
