#pragma once

#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

// Our files hold no element inside a value; a hand-edited one may, but never
// this deep. Past it the file is unreadable, rather than the reader's stack
// running out.
inline constexpr int kMaxValueNesting = 64;

// The text of the value element just started, with that of any element inside
// it, read without recursion.
inline QString ReadValueText(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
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

// Both stored files are a root element holding records whose element children
// carry the values by position. Hands each record's texts to take(values) in
// document order as soon as the record ends, then reads on to the end so
// malformed XML after the last record still shows in xml.hasError(). False
// when there is no root element. One record at a time: a large file's texts
// are never all held at once.
template <typename Take> bool ForEachRecord(QXmlStreamReader &xml, Take &&take)
{
    const bool hasRoot = xml.readNextStartElement();
    if (hasRoot) {
        while (xml.readNextStartElement()) {
            QStringList values;
            while (xml.readNextStartElement())
                values << ReadValueText(xml);
            take(values);
        }
    }
    while (!xml.atEnd())
        xml.readNext();
    return hasRoot;
}

// The same, collecting every record.
inline bool ReadRecordValues(QXmlStreamReader &xml, QList<QStringList> &records)
{
    return ForEachRecord(xml, [&records](const QStringList &values) { records << values; });
}
