/*
 * Sends overlong texts through the prompter and checks that what comes out is bounded in lines and
 * line length, while ordinary messages come out unchanged. With testing switched on, shown texts
 * are collected for takeShown and a question returns an answer queued beforehand. The last test
 * leaves testing off, so a real modal box opens and a timer has to read and close it. Both routes
 * end in the same bounds check.
 */
#include "widgets/prompter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace
{

QString longTitleError()
{
    return QStringLiteral("Argument list too long\rImpossible to start the alarm window \"") +
           QString(200000, QLatin1Char('x')) + QStringLiteral("!\"");
}

// Every line of a text and their number stay within what a box can show.
void verifyBounded(const QString &shown)
{
    // Both characters count as breaks, because the texts go in with \r and the real box shows \n.
    const QStringList lines = shown.split(QRegularExpression(QStringLiteral("[\r\n]")));
    // A failed check returns from this helper alone; the calling test runs on with the failure
    // recorded.
    QVERIFY2(lines.size() <= Prompter::kShownLines, qPrintable(QString::number(lines.size())));
    for (const QString &line : lines)
        QVERIFY2(line.size() <= Prompter::kShownLineLength, qPrintable(line.left(80)));
    // No surrogate pair was cut in two.
    QCOMPARE(QString::fromUtf8(shown.toUtf8()), shown);
}

} // namespace

class TestPrompter : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row too, even a failed one, so testing mode does not leak into the test
    // that needs a real box.
    void cleanup() { Prompter::setTesting(false); }

    void outsideTextIsBounded_data()
    {
        QTest::addColumn<QString>("text");
        // A part of the text the box must still show; empty for none.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Giving both a start and an end demands that the cut falls inside the long line, not at
        // its tail.
        QTest::newRow("200,000-character title")
            << longTitleError() << "Argument list too long\rImpossible to start the alarm window \"xxx"
            << "xxx!\"";
        QTest::newRow("path with a long folder name")
            << QStringLiteral("\"/home/") + QString(5000, QLatin1Char('d')) +
                   QStringLiteral("/tea.wav\" is not a file.")
            << "\"/home/ddd"
            << "ddd/tea.wav\" is not a file.";
        // An empty end matches everything, so here the start and the bounds are what is checked.
        QTest::newRow("server reply of 100,000 lines")
            << QStringLiteral("Unable to read the reply:\r") + QStringLiteral("line\n").repeated(100000)
            << "Unable to read the reply:\rline\nline"
            << "";
        // Each emoji takes two UTF-16 units, 6000 in one line, so a cut at an odd unit would leave
        // half a pair.
        QTest::newRow("emoji at every place of the cut") << QString::fromUtf8("😀").repeated(3000) << ""
                                                         << "";
    }
    void outsideTextIsBounded()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Prompter::setTesting(true);
        Prompter::message(nullptr, text);
        // The answer has to be waiting before the question is put, since question returns at once
        // with it.
        Prompter::queueAnswer(QMessageBox::Yes);
        QCOMPARE(Prompter::question(nullptr, text), QMessageBox::Yes);
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown.size(), 2);
        for (const QString &s : shown) {
            verifyBounded(s);
            QVERIFY2(s.startsWith(start), qPrintable(s.left(100)));
            QVERIFY2(s.endsWith(end), qPrintable(s.right(100)));
        }
    }

    void productTextIsShownWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("question") << "Really close BVO?";
        QTest::newRow("error and its consequence") << "No space left on device\rImpossible to save alarms!";
        QTest::newRow("several lines")
            << "Browser not found\rPlease, launch it manually\rand type in https://x";
    }
    void productTextIsShownWhole()
    {
        QFETCH(QString, text);
        Prompter::setTesting(true);
        Prompter::message(nullptr, text);
        QCOMPARE(Prompter::takeShown(), QStringList{text});
    }

    // The real box gets the bounded text too.
    void realBoxIsBounded()
    {
        QString boxText;
        bool seen = false;
        QTimer poll;
        // message blocks in the box's own event loop, so this timer, firing inside that loop, is
        // what reads the text and lets the call return.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            boxText = box->text();
            box->done(QMessageBox::Ok);
        });
        poll.start(20);
        Prompter::message(nullptr, longTitleError());
        poll.stop();
        // Without this, a box that did not open would leave boxText empty, and an empty text
        // passes the bounds check.
        QVERIFY(seen);
        verifyBounded(boxText);
        QVERIFY(boxText.startsWith(QStringLiteral("Argument list too long\nImpossible to start")));
    }
};

QTEST_MAIN(TestPrompter)
#include "test_prompter.moc"
