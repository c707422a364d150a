/*
 * Checks how a command line is cut into words and how double quotes inside a value survive such a
 * line. The splitting rows and the marker rows each test one side alone; the round trip joins
 * them: values are escaped, set between plain double quotes in one line, split, and restored. Each
 * data function fills the columns that its test fetches by name, and Qt Test runs the test once
 * for each row.
 */
#include "commandline.h"
#include "quotemarker.h"

#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void managerLineRoundTrip_data();
    void managerLineRoundTrip();
    void quoteMarker_data();
    void quoteMarker();
};

void TestCommandLine::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("empty line") << "" << QStringList{};
    QTest::newRow("only separators") << " \b\n  " << QStringList{};
    QTest::newRow("plain words") << "10 Test 0" << QStringList{"10", "Test", "0"};
    QTest::newRow("runs of blanks") << "  10    Test   0  " << QStringList{"10", "Test", "0"};
    QTest::newRow("backspace separates") << "a\bb" << QStringList{"a", "b"};
    QTest::newRow("line feed separates") << "a\nb\n\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("tab and carriage return do not separate") << "a\tb c\rd" << QStringList{"a\tb", "c\rd"};
    QTest::newRow("double-quoted title with blanks")
        << "60 \"Pay the rent\" ape 1" << QStringList{"60", "Pay the rent", "ape", "1"};
    QTest::newRow("single-quoted word") << "'one two' three" << QStringList{"one two", "three"};
    QTest::newRow("separators inside quotes kept") << "\"a\nb\bc  d\"" << QStringList{"a\nb\bc  d"};
    QTest::newRow("single quote inside double quotes") << "\"it's here\" x" << QStringList{"it's here", "x"};
    QTest::newRow("double quote inside single quotes") << "'say \"hi\"' x" << QStringList{"say \"hi\"", "x"};
    // An empty pair of quotes leaves no word at all, so a line whose last value is empty comes
    // back one word short: three words here, not four.
    QTest::newRow("empty double-quoted note dropped") << "10 Test 0 \"\"" << QStringList{"10", "Test", "0"};
    QTest::newRow("empty single-quoted word dropped") << "a '' b" << QStringList{"a", "b"};
    // Quotes come off only when the same mark opens and closes the whole word. Here they sit in
    // the middle, so they still shield the blank but stay in the text.
    QTest::newRow("quoted stretch inside a word keeps its quotes")
        << "ab\"c d\"ef g" << QStringList{"ab\"c d\"ef", "g"};
    QTest::newRow("word starting with a quote but ending elsewhere keeps quotes")
        << "\"a b\"c d" << QStringList{"\"a b\"c", "d"};
    QTest::newRow("different quotes at both ends kept") << "\"a'b\"'c' d" << QStringList{"\"a'b\"'c'", "d"};
    QTest::newRow("unclosed quote runs to the end")
        << "x \"open note here" << QStringList{"x", "\"open note here"};
    // The open quote takes in the trailing blank too, so the second word is two characters long.
    QTest::newRow("lone quote kept") << "x \" " << QStringList{"x", "\" "};
    QTest::newRow("quotes glue words together") << "\"a\"\"b\"" << QStringList{"a\"\"b"};
    QTest::newRow("blank-only quoted word survives") << "\" \"" << QStringList{" "};
}

void TestCommandLine::split()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(SplitCommandLine(line), words);
}

// What the manager builds (without the program path) must come back as the eight
// values it meant, whatever the title and note hold.
void TestCommandLine::managerLineRoundTrip_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");

    QTest::newRow("plain") << "Tea"
                           << "Kettle on";
    QTest::newRow("quotes of both kinds") << "Say \"cheese\""
                                          << "it's \"done\"";
    QTest::newRow("markup stays text") << "<b>x</b> & y"
                                       << "<i>note</i>";
    QTest::newRow("runs of blanks inside") << "  spaced   out  "
                                           << "a\nb";
    QTest::newRow("only a quote") << "\""
                                  << "'";
}

void TestCommandLine::managerLineRoundTrip()
{
    QFETCH(QString, title);
    QFETCH(QString, note);
    // Both values are escaped first because a raw double quote would end its quoted stretch early.
    // The two-argument arg() fills both places in one pass, so a %2 inside the title would not be
    // taken for the note's place.
    const QString line =
        QStringLiteral("65 \"%1\" ape 1 3 1000 -1 \"%2\"").arg(EscapeQuotes(title), EscapeQuotes(note));
    const QStringList words = SplitCommandLine(line);
    // Checked before the words are used, as at(7) needs eight of them. No row has an empty title
    // or note, since that word would be dropped and leave seven.
    QCOMPARE(words.size(), 8);
    QCOMPARE(RestoreQuotes(words.at(1)), title);
    QCOMPARE(RestoreQuotes(words.at(7)), note);
    QCOMPARE(words.at(5), QStringLiteral("1000"));
}

void TestCommandLine::quoteMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("no quote") << "abc"
                              << "abc";
    QTest::newRow("one quote") << "a\"b"
                               << "a<<<<#34<<<<b";
    QTest::newRow("adjacent quotes") << "\"\""
                                     << "<<<<#34<<<<<<<<#34<<<<";
    QTest::newRow("single quote untouched") << "it's"
                                            << "it's";
}

void TestCommandLine::quoteMarker()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    // Both directions are compared with the row's literal text, so a marker changed alike in both
    // functions fails here, although the round trip would still pass.
    QCOMPARE(EscapeQuotes(text), escaped);
    QCOMPARE(RestoreQuotes(escaped), text);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
