// Every translation source is complete: each message has a translation, none
// is left unfinished, vanished or obsolete, and each keeps the source's
// placeholders. The compiled catalogues are inside the programs.
#include <QDir>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace
{

// One <message> element of a .ts file, with the name of the context it was found in.
struct Message {
    QString context;
    QString source;
    // One text for an ordinary message, several for one with plural forms, and none when the
    // element has no <translation>.
    QStringList translations;
    // The type attribute of <translation>, empty for a finished message.
    QString type;
};

// Reads the characters of the current element, taking <byte value="xd"/> as
// the character it stands for; the reader ends on the element's end.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    // Copied, because the name given by the reader is a view that the next readNext() makes
    // invalid.
    const QString name = xml.name().toString();
    while (!xml.atEnd()) {
        // Read token by token because readElementText() by default treats a child element such as
        // <byte> as an error.
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value("value").mid(1).toUInt(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == name)
            break;
    }
    return text;
}

// Walks the file once, in order. A file that cannot be opened gives an empty list, while broken
// XML gives the messages read up to that point; in both cases *error is set. On success *error is
// not touched, so callers pass in an empty string.
QList<Message> readTs(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Both are containers, so reading simply goes on into their children. Falling through to
        // the last branch would skip everything inside them.
        if (xml.name() == QLatin1String("TS") || xml.name() == QLatin1String("context"))
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name comes before the messages of its context and holds for them until the next
            // name is read.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            // Ends at </message>. This works only if each branch leaves the reader on the end of
            // the child it handled.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    m.source = elementText(xml);
                } else if (xml.name() == QLatin1String("translation")) {
                    m.type = xml.attributes().value("type").toString();
                    QString text;
                    bool numerus = false;
                    // A translation holds either plain text or <numerusform> children, and which
                    // of them is known only while reading, so elementText() is not enough here.
                    while (!xml.atEnd()) {
                        xml.readNext();
                        if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                            numerus = true;
                            m.translations << elementText(xml);
                        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
                            // The value is "x" and a hexadecimal number: "xd" loses its first
                            // letter, and "d" in base 16 is 13, a carriage return.
                            text += QChar(xml.attributes().value("value").mid(1).toUInt(nullptr, 16));
                        } else if (xml.isCharacters()) {
                            text += xml.text();
                        } else if (xml.isEndElement() && xml.name() == QLatin1String("translation")) {
                            break;
                        }
                    }
                    // With plural forms, text has gathered just the white space between them and
                    // is dropped. An empty <translation> still adds one empty text, which
                    // complete() then reports.
                    if (!numerus)
                        m.translations << text;
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << m;
        } else {
            xml.skipCurrentElement();
        }
    }
    // A parse error also makes atEnd() true, so the loop above ends and the error is picked up
    // here.
    if (xml.hasError())
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return messages;
}

// The placeholders %1 .. %99 in order of number, each once however often it appears.
QList<int> placeholders(const QString &text)
{
    // One or two digits, as QString::arg() reads them: "%100" counts as place 10 followed by a 0.
    // A plural's %n has no digit and is not found.
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2})"));
    QList<int> found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        if (!found.contains(m.captured(1).toInt()))
            found << m.captured(1).toInt();
    // Sorted so that a translation may use the places in another order: "%2 of %1" and "%1: %2"
    // both give 1, 2.
    std::sort(found.begin(), found.end());
    return found;
}

// Bare file names in alphabetical order, so callers put the folder in front. A folder that is
// missing gives an empty list.
QStringList tsFiles()
{
    return QDir(QStringLiteral(TRANSLATIONS_DIR))
        .entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyLanguageHasItsFiles_data();
    void everyLanguageHasItsFiles();
    void complete_data();
    void complete();
    void noEnglishLeft_data();
    void noEnglishLeft();
    void placeholdersRead();
    void wordsAsANativeReaderWants_data();
    void wordsAsANativeReaderWants();
};

void TestTranslations::everyLanguageHasItsFiles_data()
{
    // The language code as it stands in the file names: "fr" leads to brevimo_fr.ts and
    // bvoalarm_fr.ts.
    QTest::addColumn<QString>("code");
    QTest::newRow("French") << "fr";
    QTest::newRow("Greek") << "el";
    QTest::newRow("Italian") << "it";
}

void TestTranslations::everyLanguageHasItsFiles()
{
    QFETCH(QString, code);
    for (const QString &catalogue : {QStringLiteral("brevimo"), QStringLiteral("bvoalarm")}) {
        QVERIFY2(tsFiles().contains(catalogue + '_' + code + ".ts"), qPrintable(catalogue + '_' + code));
        // The build compiled it into the manager's resources.
        if (catalogue == QLatin1String("brevimo")) {
            QTranslator translator;
            // A path that begins with :/ is looked up in the resources linked into this test, so a
            // catalogue left out of them fails even when its source file exists.
            QVERIFY2(translator.load(":/i18n/brevimo_" + code), qPrintable(code));
            QVERIFY(!translator.isEmpty());
        }
    }
    QTranslator qt;
    QVERIFY2(qt.load(":/i18n/qtbase_" + code), qPrintable("qtbase_" + code));
    // translate() gives an empty text for a message it does not know. One button label stands as a
    // sample for Qt's own texts.
    QVERIFY(!qt.translate("QPlatformTheme", "Cancel").isEmpty());
}

void TestTranslations::complete_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : tsFiles())
        QTest::newRow(qPrintable(file)) << file;
    // A wrong or empty folder would otherwise produce no rows, and nothing would be checked.
    QVERIFY(tsFiles().size() >= 7);
}

void TestTranslations::complete()
{
    QFETCH(QString, file);
    QString error;
    const QList<Message> messages = readTs(QDir(QStringLiteral(TRANSLATIONS_DIR)).filePath(file), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    // Faults are gathered and shown together, so one run lists everything wrong in the file
    // instead of stopping at the first.
    QStringList faults;
    for (const Message &m : messages) {
        const QString where = m.context + " \"" + m.source + "\": ";
        // Whatever the type says, its presence means the message is not in its finished state.
        if (!m.type.isEmpty())
            faults << where + m.type;
        // Plural forms are checked one by one, so each of them has to carry all the places of the
        // source.
        for (const QString &t : m.translations) {
            if (t.trimmed().isEmpty())
                faults << where + "empty";
            else if (placeholders(t) != placeholders(m.source))
                faults << where + "placeholders differ in \"" + t + '"';
        }
        // Without this, a message that has no <translation> would pass, as the loop above has
        // nothing to look at.
        if (m.translations.isEmpty())
            faults << where + "no translation";
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestTranslations::noEnglishLeft_data()
{
    // The same rows, one for each source file.
    complete_data();
}

void TestTranslations::noEnglishLeft()
{
    // Words the languages share with English, and texts that are no words.
    static const QStringList same{"A -> Z",     "Z -> A",   "Gong",    "Wave (*.wav *.WAV)",
                                  "%1 min",     "HH",       "MM",      "SS",
                                  "Date",       "Version",  "Fanfare", "Info",
                                  "Min",        "Sec",      "Timer",   " NO",
                                  "OK",         "Alt+Left", "Alt+Up",  "Alt+Right",
                                  "%1 GB",      "%1 KB",    "%1 MB",   "%1 TB",
                                  "%1 minutes", "Minutes",  "Note",    "&Password:",
                                  "no"};
    QFETCH(QString, file);
    QString error;
    const QList<Message> messages = readTs(QDir(QStringLiteral(TRANSLATIONS_DIR)).filePath(file), &error);
    QVERIFY2(error.isEmpty() && !messages.isEmpty(), qPrintable(error));
    // A translation equal to its source counts as left in English unless the list above allows it.
    // The comparison is exact, case and spaces included, and an allowed text is allowed in every
    // language and context.
    QStringList left;
    for (const Message &m : messages)
        for (const QString &t : m.translations)
            if (t == m.source && !same.contains(m.source))
                left << m.context + " \"" + m.source + '"';
    QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
}

void TestTranslations::placeholdersRead()
{
    QCOMPARE(placeholders("° %1: Alarm \"%2\" rang %3 late"), (QList<int>{1, 2, 3}));
    // Found as 3, 1 and 1 again; the repeat is dropped and the rest sorted.
    QCOMPARE(placeholders("%3 then %1, %1 again"), (QList<int>{1, 3}));
    QCOMPARE(placeholders("100% sure"), QList<int>{});
    // Which number is used matters, not only how many places there are.
    QVERIFY(placeholders("%1 sec") != placeholders("%2 sec"));
}

void TestTranslations::wordsAsANativeReaderWants_data()
{
    QTest::addColumn<QString>("file");
    // The rule is a key that the test compares letter by letter. A row spelled differently from
    // its branch would check nothing beyond reading the file, so change both together.
    QTest::addColumn<QString>("rule");

    QTest::newRow("French: settings are Paramètres everywhere") << "brevimo_fr.ts"
                                                                << "no réglage";
    QTest::newRow("French: a space before the colon") << "brevimo_fr.ts"
                                                      << "space before colon";
    QTest::newRow("French: seconds are s") << "brevimo_fr.ts"
                                           << "Sec is s";
    QTest::newRow("French: the editor's heading says no change") << "brevimo_fr.ts"
                                                                 << "neutral heading";
    QTest::newRow("Italian: the editor's heading says no change") << "brevimo_it.ts"
                                                                  << "neutral heading";
    QTest::newRow("Italian: Time is not Hour") << "brevimo_it.ts"
                                               << "Time is not Hour";
}

void TestTranslations::wordsAsANativeReaderWants()
{
    QFETCH(QString, file);
    QFETCH(QString, rule);
    QString error;
    const QList<Message> messages = readTs(QDir(QStringLiteral(TRANSLATIONS_DIR)).filePath(file), &error);
    QVERIFY2(error.isEmpty() && !messages.isEmpty(), qPrintable(error));
    // Keyed by source text alone: when several contexts share a text, the last one in the file is
    // kept. Of plural forms the first is taken.
    QMap<QString, QString> bySource;
    for (const Message &m : messages)
        if (!m.translations.isEmpty())
            bySource.insert(m.source, m.translations.first());
    // Edit in the sense of changing something: wrong while an alarm is being added.
    static const QStringList changing{"modifi", "cambi"};
    QStringList faults;
    for (const Message &m : messages) {
        // The colon pattern has two halves. The first finds a colon that directly follows a
        // character other than a space or digit and has a space after it: "Heure: 5" is a fault,
        // "Heure : 5" is not. The second finds a colon directly before a placeholder unless a
        // digit comes first, so "Alarme:%1" is a fault and "%1:%2" passes as a time.
        for (const QString &t : m.translations) {
            if (rule == "no réglage" && t.contains("réglage", Qt::CaseInsensitive))
                faults << t;
            // French sets a space on both sides of a colon that follows a word.
            if (rule == "space before colon" && t.contains(QRegularExpression("[^\\s\\d]:\\s|(?<!\\d):%")))
                faults << t;
        }
    }
    // A source text missing from the file gives an empty value, which fails the comparison too.
    if (rule == "Sec is s")
        QCOMPARE(bySource.value("Sec"), QStringLiteral("s"));
    // The words are stems, looked for anywhere and in either case: "modifi" catches both
    // "Modifier" and "Modifica".
    if (rule == "neutral heading")
        for (const QString &word : changing)
            if (bySource.value("Edit Alarm").contains(word, Qt::CaseInsensitive))
                faults << bySource.value("Edit Alarm");
    // Italian "ora" can stand for both, so the two labels must not end up with the same word.
    if (rule == "Time is not Hour")
        QVERIFY(bySource.value("Time") != bySource.value("Hour"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
