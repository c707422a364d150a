/*
 * Builds short square-wave sounds in memory as complete RIFF wave files, one per known name. A
 * name's position in the list sets its pitch, so reordering the list changes the sounds.
 */
#include "builtinsounds.h"

#include <QtEndian>

namespace {

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

QByteArray tone(int pitch)
{
    const quint32 rate = 8000;
    QByteArray data;
    // pitch is half a period in samples and must not be 0: 4 gives 8000 / (2 * 4) = 1000 Hz.
    for (quint32 i = 0; i < rate / 5; ++i)
        data.append(char((i / pitch) % 2 ? 0xC0 : 0x40));
    QByteArray out("RIFF");
    // The RIFF size leaves out its first 8 bytes: 44 - 8 = 36.
    put32(out, 36 + data.size());
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate);
    put16(out, 1);
    put16(out, 8);
    out.append("data");
    put32(out, data.size());
    return out + data;
}

} // namespace

namespace BuiltinSounds {

QStringList names()
{
    return {"ape",    "bird_chirping", "cat_fight", "elephant", "hawk",   "panther",
            "buzzer", "timer",         "gong",      "fanfare",  "trumpet"};
}

std::optional<QByteArray> find(const QString &name)
{
    const QStringList all = names();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return tone(4 + i);
    }
    return std::nullopt;
}

} // namespace BuiltinSounds
