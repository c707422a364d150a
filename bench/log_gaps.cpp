// The log under a flood of long entries: <count> entries of <length>
// characters (default 1,000 of 5,000, the longest title an alarm may have,
// every tenth of many lines) arrive one per turn of the event loop, while a
// 10 ms timer records its gaps. The log view beside the plain text box it
// replaced, on the offscreen platform ("view" as the third argument: the log
// view alone, for entries the text box takes minutes over). Prints the worst
// gap and the total time, and the time <count> short entries take arriving
// in one turn.
#include "widgets/logview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace
{
struct Figures {
    qint64 worstGapMs = 0;
    qint64 totalMs = 0;
};

Figures Measure(QWidget *log, const std::function<void(const QString &)> &append, int count, int length)
{
    log->resize(320, 140);
    log->show();
    QCoreApplication::processEvents();
    QElapsedTimer sinceTick;
    Figures figures;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { figures.worstGapMs = std::max(figures.worstGapMs, sinceTick.restart()); });
    int sent = 0;
    QTimer feeder;
    QElapsedTimer total;
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        QString entry =
            QStringLiteral("° 1-1-40 10:00:00: Added alarm \"%1\"").arg(QString(length, QLatin1Char('w')));
        if (sent % 10 == 0)
            entry += QStringLiteral("\nsecond line\nthird line");
        append(entry);
        if (++sent == count) {
            feeder.stop();
            figures.totalMs = total.elapsed();
            // The last lines are shown before the count ends.
            QTimer::singleShot(200, qApp, &QCoreApplication::quit);
        }
    });
    sinceTick.start();
    total.start();
    ticker.start(10);
    feeder.start(0);
    QCoreApplication::exec();
    return figures;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.value(1, QStringLiteral("1000")).toInt();
    const int length = args.value(2, QStringLiteral("5000")).toInt();
    const bool viewOnly = args.value(3) == QLatin1String("view");

    LogView view;
    const Figures now = Measure(
        &view, [&view](const QString &entry) { view.appendLine(entry); }, count, length);
    Figures before;
    QPlainTextEdit box;
    if (!viewOnly) {
        box.setReadOnly(true);
        box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        before = Measure(
            &box, [&box](const QString &entry) { box.appendPlainText(entry); }, count, length);
    }

    // All at once, as a job that logs a line per alarm does in one turn.
    const auto burst = [count](QWidget *log, const std::function<void(const QString &)> &append) {
        log->resize(320, 140);
        log->show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            append(QStringLiteral("° 1-1-40 10:00:00: Added alarm \"Event %1\"").arg(i));
        QCoreApplication::processEvents();
        return timer.elapsed();
    };
    LogView burstView;
    const qint64 viewBurstMs = burst(&burstView, [&burstView](const QString &e) { burstView.appendLine(e); });
    qint64 boxBurstMs = 0;
    QPlainTextEdit burstBox;
    if (!viewOnly)
        boxBurstMs = burst(&burstBox, [&burstBox](const QString &e) { burstBox.appendPlainText(e); });

    QTextStream out(stdout);
    out << count << " entries of " << length << " characters\n";
    out << "                 worst gap   total\n";
    out << "log view         " << now.worstGapMs << " ms     " << now.totalMs << " ms\n";
    if (!viewOnly)
        out << "plain text box   " << before.worstGapMs << " ms     " << before.totalMs << " ms\n";
    out << "short entries, all in one turn: log view " << viewBurstMs << " ms";
    if (!viewOnly)
        out << ", plain text box " << boxBurstMs << " ms";
    out << "\n";
    return 0;
}
