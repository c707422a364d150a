#pragma once

#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

// Both stored files are a root element holding records whose element children
// carry the values by position. Collects each record's texts in document
// order, then reads on to the end so malformed XML after the last record still
// shows in xml.hasError(). False when there is no root element.
inline bool ReadRecordValues(QXmlStreamReader &xml, QList<QStringList> &records)
{
    const bool hasRoot = xml.readNextStartElement();
    if (hasRoot) {
        while (xml.readNextStartElement()) {
            QStringList values;
            while (xml.readNextStartElement())
                values << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            records << values;
        }
    }
    while (!xml.atEnd())
        xml.readNext();
    return hasRoot;
}
