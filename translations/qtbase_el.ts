<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>QAbstractSpinBox</name>
    <message>
        <source>Step &amp;down</source>
        <translation type="vanished">Μείωσ&amp;η</translation>
    </message>
    <message>
        <source>&amp;Step up</source>
        <translation type="vanished">&amp;Αύξηση</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation type="vanished">Επιλογή ό&amp;λων</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Back</source>
        <translation type="vanished">Πίσω</translation>
    </message>
    <message>
        <source>File</source>
        <translation type="vanished">Αρχείο</translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="vanished">Άνοιγμα</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="vanished">Ά&amp;νοιγμα</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="vanished">Απο&amp;θήκευση</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation type="vanished">Ψευδώνυμο</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation type="vanished">Μονάδα δίσκου</translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="vanished">Αρχεία</translation>
    </message>
    <message>
        <source>Show </source>
        <translation type="vanished">Εμφάνιση </translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation type="vanished">Το «%1» προστατεύεται από εγγραφή.
Να διαγραφεί παρ&apos; όλα αυτά;</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation type="vanished">Σίγουρα να διαγραφεί το «%1»;</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation type="vanished">Λίστα τοποθεσιών και σελιδοδεικτών</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation type="vanished">Ό&amp;νομα αρχείου:</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation type="vanished">Alt+Left</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation type="vanished">Alt+Up</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation type="vanished">Φάκελος αρχείων</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Διαγραφή</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="vanished">Νέος φάκελος</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="vanished">Φάκελος</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation type="vanished">Γονικός φάκελος</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation type="vanished">&amp;Νέος φάκελος</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="vanished">Αφαίρεση</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation type="vanished">Ο υπολογιστής μου</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation type="vanished">Αναζήτηση σε:</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation type="vanished">Alt+Right</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation type="vanished">Δημιουργία νέου φακέλου</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation type="vanished">Αρχείο %1</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation type="vanished">Αρχεία τύπου:</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation type="vanished">Εύρεση φακέλου</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation type="vanished">Εμφάνιση &amp;κρυφών αρχείων</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="vanished">Αποθήκευση ως</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation type="vanished">%1
Δεν βρέθηκε ο φάκελος.
Ελέγξτε ότι δόθηκε το σωστό όνομα φακέλου.</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation type="vanished">Πλευρική στήλη</translation>
    </message>
    <message>
        <source>List View</source>
        <translation type="vanished">Προβολή λίστας</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation type="vanished">&amp;Επιλογή</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="vanished">&amp;Διαγραφή</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="vanished">Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="vanished">Όλα τα αρχεία (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation type="vanished">Φάκελοι</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation type="vanished">&amp;Μετονομασία</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation type="vanished">Δεν ήταν δυνατή η διαγραφή του φακέλου.</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation type="vanished">Φάκελος:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="vanished">Άγνωστο</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="vanished">Το %1 υπάρχει ήδη.
Να αντικατασταθεί;</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="vanished">Εμπρός</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation type="vanished">Μετάβαση εμπρός</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation type="vanished">Μετάβαση στον γονικό φάκελο</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation type="vanished">Πρόσφατες τοποθεσίες</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation type="vanished">Μετάβαση πίσω</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation type="vanished">Αλλαγή σε προβολή λεπτομερειών</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation type="vanished">Δημιουργία νέου φακέλου</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="vanished">Συντόμευση</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation type="vanished">Προβολή λεπτομερειών</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation type="vanished">%1
Δεν βρέθηκε το αρχείο.
Ελέγξτε ότι δόθηκε το σωστό όνομα αρχείου.</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation type="vanished">Αλλαγή σε προβολή λίστας</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Kind</source>
        <translation type="vanished">Είδος</translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="vanished">Όνομα</translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="vanished">Μέγεθος</translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="vanished">Τύπος</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="vanished">%1 GB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="vanished">%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="vanished">%1 MB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation type="vanished">%1 TB</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; can not be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuations marks.</source>
        <translation type="vanished">&lt;b&gt;Το όνομα «%1» δεν μπορεί να χρησιμοποιηθεί.&lt;/b&gt;&lt;p&gt;Δοκιμάστε άλλο όνομα, με λιγότερους χαρακτήρες ή χωρίς σημεία στίξης.</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="vanished">%1 byte</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation type="vanished">Ο υπολογιστής μου</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation type="vanished">Υπολογιστής</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation type="vanished">Μη έγκυρο όνομα αρχείου</translation>
    </message>
    <message>
        <source>%1 byte(s)</source>
        <translation type="vanished">%1 byte</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation type="vanished">Ημερομηνία τροποποίησης</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation type="vanished">Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="vanished">Αντι&amp;γραφή</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="vanished">Ακύρωση α&amp;ναίρεσης</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="vanished">&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="vanished">&amp;Επικόλληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="vanished">Επιλογή όλων</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="vanished">Βοήθεια</translation>
    </message>
    <message>
        <source>Show Details...</source>
        <translation type="vanished">Εμφάνιση λεπτομερειών...</translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translation type="vanished">Απόκρυψη λεπτομερειών...</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation type="vanished">OK</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="vanished">Ό&amp;χι</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="vanished">&amp;Ναι</translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="vanished">Βοήθεια</translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="vanished">Άνοιγμα</translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="vanished">Αποθήκευση</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="vanished">Διακοπή</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="vanished">Εφαρμογή</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="vanished">Κλείσιμο</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="vanished">Επαναφορά</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="vanished">Επανάληψη</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="vanished">Επαναφορά προεπιλογών</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="vanished">Άκυρο</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="vanished">Παράβλεψη</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="vanished">Όχι σε ό&amp;λα</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation type="vanished">Αποθήκευση όλων</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="vanished">Απόρριψη</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="vanished">Ναι σε &amp;όλα</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Cu&amp;t</source>
        <translation type="vanished">Απο&amp;κοπή</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="vanished">Αντι&amp;γραφή</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="vanished">Ακύρωση α&amp;ναίρεσης</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="vanished">&amp;Αναίρεση</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="vanished">&amp;Επικόλληση</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Διαγραφή</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="vanished">Επιλογή όλων</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation type="vanished">Αντιγραφή διεύθυνσης &amp;συνδέσμου</translation>
    </message>
</context>
</TS>
