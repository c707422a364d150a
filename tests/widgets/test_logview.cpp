#include "widgets/logview.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

// The log as the user sees it: one screen line per entry, the whole entry
// kept for the log file and for copying.
class TestLogView : public QObject
{
    Q_OBJECT

private slots:
    void oneScreenLinePerEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("tip");
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("short") << QStringLiteral("° Alarms loaded") << QStringLiteral("° Alarms loaded")
                               << false;
        QTest::newRow("many lines") << QStringLiteral("° first\nsecond\nthird") << "° first" + ellipsis
                                    << true;
        QTest::newRow("huge") << QString(1024 * 1024, QLatin1Char('x'))
                              << QString(400, QLatin1Char('x')) + ellipsis << true;
        // A cut never splits a character made of two UTF-16 units.
        QTest::newRow("pair at the cut") << QString(399, QLatin1Char('x')) + QString::fromUtf8("😀😀")
                                         << QString(399, QLatin1Char('x')) + ellipsis << true;
    }
    void oneScreenLinePerEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QFETCH(bool, tip);
        LogView view;
        view.resize(320, 140);
        view.show();
        view.appendLine(QStringLiteral("° BVO Starts"));
        view.appendLine(entry);
        view.appendLine(QStringLiteral("° after"));
        const QModelIndex index = view.model()->index(1, 0);
        QCOMPARE(index.data().toString(), shown);
        QCOMPARE(!index.data(Qt::ToolTipRole).toString().isEmpty(), tip);
        QVERIFY(index.data(Qt::ToolTipRole).toString().size() <= 2001);
        // The entry takes one line on screen, as high as a short one.
        QCOMPARE(view.visualRect(index).height(), view.visualRect(view.model()->index(0, 0)).height());
        QVERIFY(view.visualRect(index).height() < 2 * QFontMetrics(view.font()).height() + 8);
        // The log file gets every line whole.
        QStringList expected{QStringLiteral("° BVO Starts")};
        expected += entry.split(QLatin1Char('\n'));
        expected << QStringLiteral("° after");
        QCOMPARE(view.lines(), expected);
        // Copying the chosen entry takes all of it.
        view.setCurrentIndex(index);
        QTest::keySequence(&view, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), entry);
    }

    // Titles and notes are the user's or another program's words: a hint never
    // reads them as markup (a picture, a link, a hidden line).
    void tipShowsMarkupAsWritten()
    {
        LogView view;
        view.resize(320, 140);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString entry =
            QStringLiteral("° Alarm \"<b>bold</b> <img src='/etc/hostname'>\"\nsecond line");
        view.appendLine(entry);
        const QRect row = view.visualRect(view.model()->index(0, 0));
        QHelpEvent help(QEvent::ToolTip, row.center(), view.viewport()->mapToGlobal(row.center()));
        QApplication::sendEvent(view.viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), entry);
        QToolTip::hideText();
    }

    void followsTheNewestLine()
    {
        LogView view;
        view.resize(320, 140);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (int i = 0; i < 200; ++i)
            view.appendLine(QStringLiteral("° line %1").arg(i));
        QTRY_VERIFY(view.visualRect(view.model()->index(199, 0)).intersects(view.viewport()->rect()));
    }
};

QTEST_MAIN(TestLogView)
#include "test_logview.moc"
