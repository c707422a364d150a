/*
 * Checks which texts are read as a boolean and which as a 32-bit or 64-bit integer. Booleans are
 * read widely: true and false in mixed case, and decimal numbers with a fraction or an exponent,
 * where zero means false. Integers are read strictly: an optional sign and digits that fit the
 * type, with blanks allowed around them. Text that does not qualify gives an empty optional, so
 * zero and false stay distinct from "not readable".
 */
#include "numbertext.h"

#include <QtTest>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void booleans_data();
    void booleans();
    void integers_data();
    void integers();
};

void TestNumberText::booleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: not a boolean

    QTest::newRow("written true") << "-1" << 1;
    QTest::newRow("written false") << "0" << 0;
    QTest::newRow("any other whole number") << "42" << 1;
    QTest::newRow("long zero") << "-000" << 0;
    QTest::newRow("fraction") << "2.5" << 1;
    QTest::newRow("zero with a fraction") << "0.0" << 0;
    QTest::newRow("exponent") << "1e3" << 1;
    QTest::newRow("zero with an exponent") << "0e5" << 0;
    QTest::newRow("negative exponent") << "1E-3" << 1;
    QTest::newRow("fraction alone") << ".5" << 1;
    QTest::newRow("point at the end") << "3." << 1;
    QTest::newRow("plus sign") << "+0.000" << 0;
    // As a double, 1e-99999 would become 0 and read as false. The expected true therefore needs an
    // answer that does not rest on such a conversion.
    QTest::newRow("tiny beyond any double") << "1e-99999" << 1;
    QTest::newRow("huge beyond any double") << "9e99999" << 1;
    QTest::newRow("more digits than 64 bits") << "99999999999999999999999" << 1;
    QTest::newRow("blanks around") << " \t1 " << 1;
    QTest::newRow("TRUE") << "TRUE" << 1;
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("fAlSe") << "fAlSe" << 0;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("sign alone") << "-" << -1;
    QTest::newRow("point alone") << "." << -1;
    QTest::newRow("exponent without digits") << "1e" << -1;
    QTest::newRow("exponent alone") << "e5" << -1;
    QTest::newRow("infinity") << "inf" << -1;
    QTest::newRow("not a number") << "nan" << -1;
    QTest::newRow("hexadecimal") << "0x1" << -1;
    QTest::newRow("two numbers") << "1 2" << -1;
    QTest::newRow("comma as decimal point") << "2,5" << -1;
    // U+0661 is a digit to Unicode, and QChar::isDigit() accepts it; this row guards against a
    // digit test that wide.
    QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0661)) << -1;
}

void TestNumberText::booleans()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const std::optional<bool> b = NumberText::readBoolean(text);
    // One column carries three outcomes: -1 expects no value, 0 false and 1 true. The value is
    // looked at only when there is one.
    QCOMPARE(b.has_value(), expected >= 0);
    if (b)
        QCOMPARE(*b, expected == 1);
}

void TestNumberText::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("is64");
    QTest::addColumn<qint64>("value64");
    QTest::addColumn<bool>("is32");

    QTest::newRow("zero") << "0" << true << 0LL << true;
    QTest::newRow("negative") << "-5" << true << -5LL << true;
    QTest::newRow("plus sign") << "+7" << true << 7LL << true;
    QTest::newRow("blanks around") << " 12 " << true << 12LL << true;
    QTest::newRow("leading zeros") << "007" << true << 7LL << true;
    QTest::newRow("largest 32-bit") << "2147483647" << true << 2147483647LL << true;
    QTest::newRow("smallest 32-bit") << "-2147483648" << true << -2147483648LL << true;
    // One past the largest 32-bit value: the 64-bit reading holds it, while the 32-bit one must
    // refuse it rather than wrap around to -2147483648.
    QTest::newRow("beyond 32 bits") << "2147483648" << true << 2147483648LL << false;
    QTest::newRow("largest 64-bit") << "9223372036854775807" << true << std::numeric_limits<qint64>::max()
                                    << false;
    QTest::newRow("smallest 64-bit") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min()
                                     << false;
    // The 0 in value64 is only a filler in the rows from here on: with is64 false, no value is
    // compared.
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << 0LL << false;
    QTest::newRow("far beyond 64 bits") << "-99999999999999999999" << false << 0LL << false;
    // 1.0 is whole in value, yet its form rules it out as an integer, while the boolean reader
    // takes texts such as 0.0 and 1e3.
    QTest::newRow("fraction") << "1.0" << false << 0LL << false;
    QTest::newRow("exponent") << "1e3" << false << 0LL << false;
    QTest::newRow("hexadecimal") << "0x1" << false << 0LL << false;
    QTest::newRow("empty") << "" << false << 0LL << false;
    QTest::newRow("sign alone") << "-" << false << 0LL << false;
    QTest::newRow("two signs") << "--1" << false << 0LL << false;
    QTest::newRow("blank inside") << "1 2" << false << 0LL << false;
    QTest::newRow("word") << "ten" << false << 0LL << false;
}

void TestNumberText::integers()
{
    QFETCH(QString, text);
    QFETCH(bool, is64);
    QFETCH(qint64, value64);
    QFETCH(bool, is32);
    const std::optional<qint64> v64 = NumberText::readInt64(text);
    QCOMPARE(v64.has_value(), is64);
    if (v64)
        QCOMPARE(*v64, value64);
    const std::optional<qint32> v32 = NumberText::readInt32(text);
    QCOMPARE(v32.has_value(), is32);
    // Each row that fits 32 bits also fits 64, so value64 serves as the expected value here too.
    // The result is widened because QCOMPARE wants both sides of one type.
    if (v32)
        QCOMPARE(qint64(*v32), value64);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
