/*
 * Checks the built-in sounds as BuiltinSounds hands them out: the WAVE header field by field,
 * level and silent ends, loudness, name lookup, and that the synthesiser program still writes the
 * same bytes. The header test pins a 44-byte header, and the level and loudness tests build on it
 * by skipping 44 bytes and taking the rest as samples. Two tests share one table of names, rates
 * and sizes; the loudness and synthesiser tests walk names() instead, so the test of that list
 * also fixes what they cover.
 */
#include "builtinsounds.h"
#include "loudness.h"
#include "track.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace
{

// Reads in the file's byte order whatever the host's, and needs no alignment. There is no range
// check: four bytes must exist from `at` on.
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Distance of each sample from the 8-bit centre, 128.
QList<int> swing(const QByteArray &wave)
{
    // The samples are unsigned, so byte 0 gives 128, byte 128 gives 0 and byte 255 gives 127.
    QList<int> out;
    // The wave must be at least as long as its header, or this count goes negative.
    out.reserve(wave.size() - 44);
    // The cast to quint8 matters where char is signed: byte 200 would read as -56 and give 184
    // instead of 72.
    for (qsizetype i = 44; i < wave.size(); ++i)
        out.append(qAbs(int(quint8(wave.at(i))) - 128));
    return out;
}

} // namespace

class TestBuiltinSounds : public QObject
{
    Q_OBJECT

private slots:
    void everySound_data();
    void everySound();
    // Borrows the table of everySound; the test fetches name and rate and leaves size unused.
    void soundsAreAudibleUnclippedAndLoopCleanly_data() { everySound_data(); }
    void soundsAreAudibleUnclippedAndLoopCleanly();
    void soundsAreEquallyLoud();
    void namesAreTheManagersList();
    void lookup_data();
    void lookup();
    void synthesiserRemakesTheSameBytes();
};

void TestBuiltinSounds::everySound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<int>("size");
    // Sizes include the header: 109484 bytes are 109440 samples, about 9.9 seconds at 11025 Hz.
    QTest::newRow("ape") << "ape" << 11025u << 109484;
    QTest::newRow("bird_chirping") << "bird_chirping" << 22050u << 217196;
    QTest::newRow("cat_fight") << "cat_fight" << 11025u << 350252;
    QTest::newRow("elephant") << "elephant" << 11025u << 29996;
    QTest::newRow("hawk") << "hawk" << 24000u << 51884;
    // 26649 - 44 leaves 26605 samples, so the length stored at offset 40 must come out odd.
    QTest::newRow("panther, odd data length") << "panther" << 11025u << 26649;
    QTest::newRow("buzzer") << "buzzer" << 11025u << 19628;
    QTest::newRow("timer") << "timer" << 11025u << 41516;
    QTest::newRow("gong") << "gong" << 8000u << 34604;
    QTest::newRow("fanfare") << "fanfare" << 24000u << 89324;
    QTest::newRow("trumpet") << "trumpet" << 11025u << 54188;
}

void TestBuiltinSounds::everySound()
{
    QFETCH(QString, name);
    QFETCH(quint32, rate);
    QFETCH(int, size);
    const std::optional<QByteArray> wave = BuiltinSounds::find(name);
    QVERIFY(wave.has_value());
    const QByteArray &w = *wave;
    QCOMPARE(w.size(), size);
    QCOMPARE(w.mid(0, 4), QByteArray("RIFF"));
    // The RIFF length leaves out the tag and itself: 109476 for the 109484 bytes of ape.
    QCOMPARE(u32(w, 4), quint32(size - 8));
    QCOMPARE(w.mid(8, 4), QByteArray("WAVE"));
    QCOMPARE(w.mid(12, 4), QByteArray("fmt "));
    QCOMPARE(u32(w, 16), 16u);        // fmt chunk length
    QCOMPARE(u16(w, 20), quint16(1)); // PCM
    QCOMPARE(u16(w, 22), quint16(1)); // channels
    QCOMPARE(u32(w, 24), rate);
    // With one channel of one byte per sample, the byte rate equals the sample rate.
    QCOMPARE(u32(w, 28), rate);       // bytes per second
    QCOMPARE(u16(w, 32), quint16(1)); // bytes per frame
    QCOMPARE(u16(w, 34), quint16(8)); // bits per sample
    QCOMPARE(w.mid(36, 4), QByteArray("data"));
    QCOMPARE(u32(w, 40), quint32(size - 44));
}

void TestBuiltinSounds::soundsAreAudibleUnclippedAndLoopCleanly()
{
    QFETCH(QString, name);
    QFETCH(quint32, rate);
    const QList<int> s = swing(*BuiltinSounds::find(name));

    double power = 0.0;
    int peak = 0, railed = 0;
    for (int v : s) {
        power += double(v) * v;
        peak = qMax(peak, v);
        railed += v >= 127;
    }
    // Full scale is 128 steps, so the lower bound of 0.05 asks for an RMS above 6.4 steps.
    const double rms = std::sqrt(power / s.size()) / 128.0;
    QVERIFY2(rms > 0.05, qPrintable(QStringLiteral("RMS %1 of full scale").arg(rms)));
    // Levelled by loudness; the limiter keeps every peak at or under -1 dBFS (114 of 128).
    QVERIFY2(peak >= 40 && peak <= 114, qPrintable(QStringLiteral("peak %1 of 128").arg(peak)));
    QVERIFY2(railed <= s.size() / 1000, qPrintable(QStringLiteral("%1 samples at 0 or 255").arg(railed)));

    // The player loops the file: both ends must be near silence or every pass starts with a click.
    const int head = int(rate / 500), tail = int(rate / 100); // 2 ms, 10 ms
    // At 11025 Hz the head is 22 samples and the tail 110. Three steps of 128 lie about 33 dB
    // below full scale.
    for (int i = 0; i < head; ++i)
        QVERIFY2(s.at(i) <= 3, qPrintable(QStringLiteral("sample %1 is %2 off centre").arg(i).arg(s.at(i))));
    for (int i = s.size() - tail; i < s.size(); ++i)
        QVERIFY2(s.at(i) <= 3, qPrintable(QStringLiteral("sample %1 is %2 off centre").arg(i).arg(s.at(i))));
}

// Measured on the files as embedded, so whatever the synthesiser does, the sounds that play are
// the ones checked: no alarm may be much quieter or louder than another.
void TestBuiltinSounds::soundsAreEquallyLoud()
{
    QStringList readings;
    // Both start outside the range expected of a reading, so the first sound replaces them.
    double quietest = 0.0, loudest = -100.0;
    for (const QString &name : BuiltinSounds::names()) {
        const QByteArray wave = *BuiltinSounds::find(name);
        std::vector<double> samples;
        samples.reserve(wave.size() - 44);
        // The meter takes samples with full scale at 1.0: byte 0 becomes -1.0, byte 255 about
        // 0.992.
        for (qsizetype i = 44; i < wave.size(); ++i)
            samples.push_back((quint8(wave.at(i)) - 128.0) / 128.0);
        // Offset 24 holds the sample rate, so each file is measured at its own rate.
        const double lufs = synth::loudness::integrated(samples, int(u32(wave, 24)));
        readings << QStringLiteral("%1 %2").arg(name).arg(lufs, 0, 'f', 2);
        quietest = std::min(quietest, lufs);
        loudest = std::max(loudest, lufs);
        // The message lists the readings so far; the last one is the sound that failed.
        QVERIFY2(std::abs(lufs - synth::kTargetLufs) <= 1.0, qPrintable(readings.join(QLatin1String(", "))));
    }
    QVERIFY2(loudest - quietest <= 3.0, qPrintable(readings.join(QLatin1String(", "))));
}

void TestBuiltinSounds::namesAreTheManagersList()
{
    const QStringList expected{"ape",    "bird_chirping", "cat_fight", "elephant", "hawk",   "panther",
                               "buzzer", "timer",         "gong",      "fanfare",  "trumpet"};
    // Order counts as well as content. A new sound needs an entry here and a row in
    // everySound_data.
    QCOMPARE(BuiltinSounds::names(), expected);
}

void TestBuiltinSounds::lookup_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found"); // empty: nothing
    QTest::newRow("exact") << "panther"
                           << "panther";
    QTest::newRow("capitalised, as the command line may give it") << "Panther"
                                                                  << "panther";
    QTest::newRow("all capitals") << "GONG"
                                  << "gong";
    QTest::newRow("mixed case with underscore") << "Bird_Chirping"
                                                << "bird_chirping";
    QTest::newRow("unknown animal") << "lion"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
    // From here on nothing is trimmed or stripped to make a match: only the case of the letters
    // may differ.
    QTest::newRow("file name") << "panther.wav"
                               << "";
    QTest::newRow("padded") << " panther"
                            << "";
    QTest::newRow("resource path") << ":/WAVE/panther"
                                   << "";
    QTest::newRow("kind and name") << "WAVE/panther"
                                   << "";
    QTest::newRow("manager caption, not the sound name") << "Cats Fight"
                                                         << "";
}

void TestBuiltinSounds::lookup()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    const std::optional<QByteArray> wave = BuiltinSounds::find(asked);
    // An empty `found` stands for no result, so the test must end before the wave is dereferenced.
    if (found.isEmpty()) {
        QVERIFY(!wave.has_value());
        return;
    }
    QVERIFY(wave.has_value());
    // find returns bytes and no name, so the bytes show which sound was matched.
    QCOMPARE(*wave, *BuiltinSounds::find(found));
    QVERIFY(wave->startsWith("RIFF"));
}

void TestBuiltinSounds::synthesiserRemakesTheSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess synth;
    // The macro must expand to a string literal, as QStringLiteral takes nothing else. The output
    // folder is the only argument.
    synth.start(QStringLiteral(BVO_SOUNDSYNTH), {dir.path()});
    // False both when the program does not start and when 60 seconds run out. The exit code below
    // means something only after a normal exit, hence the order.
    QVERIFY(synth.waitForFinished(60000));
    QCOMPARE(synth.exitStatus(), QProcess::NormalExit);
    QCOMPARE(synth.exitCode(), 0);
    for (const QString &name : BuiltinSounds::names()) {
        QFile made(dir.filePath(name + ".wav"));
        QVERIFY2(made.open(QIODevice::ReadOnly), qPrintable(made.fileName()));
        // Equality byte for byte: a change in the synthesis has to come with newly embedded files.
        // Comparing inside QVERIFY2 makes a failure print the sound's name.
        QVERIFY2(made.readAll() == *BuiltinSounds::find(name), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(TestBuiltinSounds)
#include "test_builtinsounds.moc"
