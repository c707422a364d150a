/*
 * Measures the alarms file at several depths: splitting a document into records, building alarms
 * from it, and saving and loading through a folder. makeAlarms supplies the alarms for all of
 * them, and savedDocument turns them into the bytes that the in-memory benches read. The two
 * record readers run through one template over the same bytes, so their rates compare directly.
 * Folders and input are made before the timing loops and stay out of the figures.
 */
#include "domain/calendar.h"
#include "store/alarmsfile.h"
#include "store/xmlrecords.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace
{
AlarmList makeAlarms(int n)
{
    AlarmList alarms;
    alarms.reserve(n);
    const Moment start = EncodeMoment(2026, 1, 1, 7, 30);
    // The fields vary with i: alarm 9 is on, with effect 1 and frequency index 2. The & and < in
    // the title cannot stand bare in XML text, so writing and reading both have escapes to deal
    // with.
    for (int i = 0; i < n; ++i)
        alarms << TAlarm({.title = QStringLiteral("Alarm %1 & <friends>").arg(i),
                          .soundString = QStringLiteral("Panther"),
                          .dateStart = AddMinutes(start, i),
                          .active = i % 2,
                          .sound = 6,
                          .effect = i % 4,
                          .nextDateTime = AddMinutes(start, i + 60),
                          .frequencyComboBoxIndex = i % 7,
                          .alarmDuration = 120,
                          .fadingDuration = 1000,
                          .comment = QStringLiteral("Take the \"blue\" pills"),
                          .customFrequency = TCustomFrequency{0, 1, 0, 2, 0, 0, 0},
                          .dayNumber = 1});
    return alarms;
}

void save(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    const AlarmList alarms = makeAlarms(int(state.range(0)));
    // No commit follows, so the figure is that of the save alone.
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveAlarmsFile(appDir, alarms).ok);
}

void load(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    SaveAlarmsFile(appDir, makeAlarms(int(state.range(0))));
    // Even the last of 10,000 alarms starts on 8 January 2026, so at this now every start is
    // months past.
    const Moment now = EncodeMoment(2026, 12, 15);
    for (auto _ : state) {
        // A new list each round, so that none begins with the alarms of the round before.
        AlarmList alarms;
        benchmark::DoNotOptimize(LoadAlarmsFile(appDir, alarms, now).ok);
    }
}

void saveAndLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    const AlarmList alarms = makeAlarms(int(state.range(0)));
    const Moment now = EncodeMoment(2026, 12, 15);
    for (auto _ : state) {
        SaveAlarmsFile(appDir, alarms);
        AlarmList read;
        benchmark::DoNotOptimize(LoadAlarmsFile(appDir, read, now).ok);
    }
}
// The records of a saved document, as the manager reads them.
QByteArray savedDocument(int n)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    SaveAlarmsFile(appDir, makeAlarms(n));
    // A save leaves its document under the temporary name until it is committed, and nothing
    // commits it here.
    QFile file(appDir + kAlarmsTempFileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The loop the files were read with before, for comparison. Kept out of line
// so an instruction count can single it out.
[[gnu::noinline]] qsizetype qtRecords(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&buffer);
    qsizetype count = 0;
    // Three levels are walked: the root, its records, and each record's fields.
    // readNextStartElement returns false at the parent's end tag, which ends the loop of that
    // level.
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            QStringList values;
            while (xml.readNextStartElement()) {
                QString text;
                // Gathers the text up to the field's own end tag, nested elements included: for
                // <a>x<b>y</b>z</a> depth goes 1, 2, 1, 0 and text becomes xyz. atEnd is also true
                // after a parse error, so a broken document ends the loop too.
                for (int depth = 1; depth > 0 && !xml.atEnd();) {
                    switch (xml.readNext()) {
                    case QXmlStreamReader::StartElement:
                        ++depth;
                        break;
                    case QXmlStreamReader::EndElement:
                        --depth;
                        break;
                    case QXmlStreamReader::Characters:
                        text += xml.text();
                        break;
                    default:
                        break;
                    }
                }
                values << text;
            }
            count += values.size();
        }
    }
    // The loops above stop at the root's end tag; this reads on, so that the whole document is
    // parsed.
    while (!xml.atEnd())
        xml.readNext();
    return count;
}

// Has the signature of qtRecords and counts the same thing, values over all records, so that
// readRecords can take either.
[[gnu::noinline]] qsizetype records(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    qsizetype count = 0;
    ForEachRecord(buffer, [&count](qsizetype, const QStringList &values) { count += values.size(); });
    return count;
}

// The reader alone, without building alarms: bytes per second of the file.
template <qsizetype (*Read)(const QByteArray &)> void readRecords(benchmark::State &state)
{
    const QByteArray data = savedDocument(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Read(data));
    // Gives the rate in bytes of the document, whichever reader ran.
    state.SetBytesProcessed(state.iterations() * data.size());
}

void qtReader(benchmark::State &state)
{
    readRecords<qtRecords>(state);
}

void expatReader(benchmark::State &state)
{
    readRecords<records>(state);
}

// The whole document: records read and alarms built.
void readDocument(benchmark::State &state)
{
    const QByteArray data = savedDocument(int(state.range(0)));
    const Moment now = EncodeMoment(2026, 12, 15);
    for (auto _ : state) {
        AlarmList alarms;
        benchmark::DoNotOptimize(ReadAlarmsDocument(data, now, alarms, nullptr, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
} // namespace

BENCHMARK(qtReader)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(expatReader)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(readDocument)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAndLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
