#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringList>

#include <functional>

// Our files hold no element inside a value; a hand-edited one may, but never
// this deep. Past it the file is unreadable, rather than the reader's stack
// running out.
inline constexpr int kMaxValueNesting = 64;

// How reading a whole document went. The error texts, lines and columns are
// those of QXmlStreamReader, which the files were first read with: people and
// tests have come to know them.
struct RecordsRead {
    // False when the document holds no root element.
    bool hasRoot = false;
    bool hasError = false;
    QString errorString;
    qint64 lineNumber = 0;
    qint64 columnNumber = 0;
};

// Gets each record's index and the texts of its element children.
using RecordTaker = std::function<void(qsizetype index, const QStringList &values)>;

// Both stored files are a root element holding records whose element children
// carry the values by position; a value is the text of its element and of any
// element inside it. Hands each record to take in document order as soon as
// it ends, then reads on to the end so malformed XML after the last record
// still shows as an error. One record at a time: a large file's texts are
// never all held at once.
//
// A document type declaration is refused, so no entity is ever expanded. The
// quick reader checks every document; only one it cannot read is read again,
// from the device's start, by the slower one whose error texts and places we
// report. take then starts over at index 0: callers drop what they kept.
RecordsRead ForEachRecord(QIODevice &in, const RecordTaker &take);
RecordsRead ForEachRecord(const QByteArray &data, const RecordTaker &take);

// The same, collecting every record.
RecordsRead ReadRecordValues(const QByteArray &data, QList<QStringList> &records);
