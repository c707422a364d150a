// The record reader against the QXmlStreamReader loop the files were read with
// before: whatever the bytes, both must find the same records, or the same
// error with the same text, line and column. The one intended difference: a
// document type declaration is refused, so no entity is ever expanded.
#include "store/xmlrecords.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>

namespace
{

// Holds what one reader made of the input, in a form the readers can be compared by: the flags and
// error position in read, and the value texts of each record in records.
struct Outcome {
    RecordsRead read;
    QList<QStringList> records;
};

// The earlier reader, as it was.
QString oldValueText(QXmlStreamReader &xml)
{
    QString text;
    // The caller has already taken the value's start tag, so depth begins at 1 and the loop ends
    // on the matching end tag. Text of nested elements is run together: <v>a<b>c</b></v> gives
    // "ac".
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Raising an error makes atEnd() true, so the loops in oldReader stop as well and the
            // error is reported with its position.
            if (++depth > kMaxValueNesting) {
                xml.raiseError(QStringLiteral("Elements nested more than %1 deep").arg(kMaxValueNesting));
                return text;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += xml.text();
            break;
        default:
            break;
        }
    }
    return text;
}

Outcome oldReader(const QByteArray &data)
{
    Outcome out;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&buffer);
    out.read.hasRoot = xml.readNextStartElement();
    if (out.read.hasRoot) {
        while (xml.readNextStartElement()) {
            QStringList values;
            while (xml.readNextStartElement())
                values << oldValueText(xml);
            out.records << values;
        }
    }
    // The loops above stop at the root's end tag. Reading on to the end brings out errors that
    // come after it, such as a second root.
    while (!xml.atEnd())
        xml.readNext();
    // Position and text are copied only on an error. Otherwise they keep their defaults, and since
    // same() compares them regardless, ForEachRecord has to leave them so too.
    out.read.hasError = xml.hasError();
    if (xml.hasError()) {
        out.read.errorString = xml.errorString();
        out.read.lineNumber = xml.lineNumber();
        out.read.columnNumber = xml.columnNumber();
    }
    return out;
}

// QXmlStreamReader takes one even inside an element.
bool hasDtd(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        // Input that breaks before a declaration counts as having none, so the old and new readers
        // are still compared on it.
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

Outcome newReader(const QByteArray &data, bool fromDevice)
{
    Outcome out;
    const auto take = [&out](qsizetype index, const QStringList &values) {
        // A record numbered 0 begins the list afresh, so should ForEachRecord start over, records
        // handed out before that are not counted twice.
        if (index == 0)
            out.records.clear();
        out.records << values;
    };
    if (fromDevice) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        out.read = ForEachRecord(buffer, take);
    } else {
        out.read = ForEachRecord(data, take);
    }
    return out;
}

// Prints both outcomes and aborts, which makes the fuzzer report the input. Only records both
// sides have are compared one by one; a surplus shows in the counts. When bytes and device are
// compared, "old" marks the bytes result and "new" the device one.
void differ(const char *what, const Outcome &a, const Outcome &b)
{
    std::fprintf(stderr, "%s differ\nold: root %d error %d \"%s\" %lld:%lld, %lld records\n", what,
                 a.read.hasRoot, a.read.hasError, qPrintable(a.read.errorString), a.read.lineNumber,
                 a.read.columnNumber, qlonglong(a.records.size()));
    std::fprintf(stderr, "new: root %d error %d \"%s\" %lld:%lld, %lld records\n", b.read.hasRoot,
                 b.read.hasError, qPrintable(b.read.errorString), b.read.lineNumber, b.read.columnNumber,
                 qlonglong(b.records.size()));
    for (qsizetype i = 0; i < std::min(a.records.size(), b.records.size()); ++i)
        if (a.records[i] != b.records[i])
            std::fprintf(stderr, "record %lld: old [%s] new [%s]\n", qlonglong(i),
                         qPrintable(a.records[i].join(u'|')), qPrintable(b.records[i].join(u'|')));
    std::abort();
}

bool same(const Outcome &a, const Outcome &b)
{
    // After an error the records may differ, as one reader may have handed out more of them than
    // the other before stopping.
    return a.read.hasRoot == b.read.hasRoot && a.read.hasError == b.read.hasError &&
           a.read.errorString == b.read.errorString && a.read.lineNumber == b.read.lineNumber &&
           a.read.columnNumber == b.read.columnNumber && (a.read.hasError || a.records == b.records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const Outcome fromBytes = newReader(data, false);
    const Outcome fromDevice = newReader(data, true);
    // Both runs use the same new reader, so here the records must match even after an error, which
    // same() alone would let pass.
    if (!same(fromBytes, fromDevice) || fromBytes.records != fromDevice.records)
        differ("bytes and device", fromBytes, fromDevice);
    // The old reader may accept such input, so the two are not compared; an error from the new one
    // is all that is asked.
    if (hasDtd(data)) {
        if (!fromBytes.read.hasError)
            differ("accepted declaration", oldReader(data), fromBytes);
        return 0;
    }
    const Outcome old = oldReader(data);
    if (!same(old, fromBytes))
        differ("old and new", old, fromBytes);
    return 0;
}
