#include "xmlrecords.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <expat.h>

#include <cstring>
#include <memory>

namespace
{

// Element depths: the root, its records, their values.
constexpr int kRecordDepth = 2;
constexpr int kValueDepth = 3;
constexpr qint64 kChunk = 64 * 1024;

QString refusedDtd()
{
    return QStringLiteral("A document type declaration is not accepted");
}

// libexpat, namespace-aware as QXmlStreamReader is, so a prefix that is never
// declared is an error in both. It only says whether the document reads; any
// doubt (an error, a declaration it would read differently) hands the
// document to the full reader instead.
class QuickReader
{
public:
    explicit QuickReader(const RecordTaker &take)
        : m_take(take), m_parser(XML_ParserCreateNS(nullptr, '\x01'), &XML_ParserFree)
    {
        XML_Parser p = m_parser.get();
        XML_SetUserData(p, this);
        XML_SetElementHandler(p, &QuickReader::start, &QuickReader::end);
        XML_SetCharacterDataHandler(p, &QuickReader::characters);
        XML_SetXmlDeclHandler(p, &QuickReader::declaration);
        XML_SetStartDoctypeDeclHandler(p, &QuickReader::doctype);
        XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    }

    // False when the full reader must decide.
    bool read(QIODevice &in, RecordsRead &result)
    {
        XML_Parser p = m_parser.get();
        for (;;) {
            void *buffer = XML_GetBuffer(p, int(kChunk));
            if (!buffer)
                return false;
            const qint64 n = in.read(static_cast<char *>(buffer), kChunk);
            if (n < 0)
                return false;
            if (XML_ParseBuffer(p, int(n), n == 0) != XML_STATUS_OK)
                return false;
            if (n == 0)
                break;
        }
        result.hasRoot = m_hasRoot;
        return true;
    }

    bool read(const QByteArray &data, RecordsRead &result)
    {
        const char *at = data.constData();
        qsizetype left = data.size();
        // Parsed in chunks all the same: expat counts lengths in int.
        do {
            const int n = int(std::min<qsizetype>(left, kChunk));
            left -= n;
            if (XML_Parse(m_parser.get(), at, n, left == 0) != XML_STATUS_OK)
                return false;
            at += n;
        } while (left > 0);
        result.hasRoot = m_hasRoot;
        return true;
    }

private:
    static void XMLCALL start(void *self, const XML_Char *, const XML_Char **)
    {
        auto *r = static_cast<QuickReader *>(self);
        const int depth = ++r->m_depth;
        if (depth == 1) {
            r->m_hasRoot = true;
        } else if (depth == kRecordDepth) {
            r->m_values.clear();
        } else if (depth == kValueDepth) {
            r->m_text.clear();
        } else if (depth - kRecordDepth > kMaxValueNesting) {
            r->giveWay();
        }
    }

    static void XMLCALL end(void *self, const XML_Char *)
    {
        auto *r = static_cast<QuickReader *>(self);
        const int depth = r->m_depth--;
        if (depth == kValueDepth)
            r->m_values << r->m_decoder.decode(r->m_text);
        else if (depth == kRecordDepth)
            r->m_take(r->m_index++, r->m_values);
    }

    static void XMLCALL characters(void *self, const XML_Char *s, int len)
    {
        auto *r = static_cast<QuickReader *>(self);
        if (r->m_depth >= kValueDepth)
            r->m_text.append(s, len);
    }

    // Only UTF-8 version 1.0, as we write it; the rest is rare enough to read slowly.
    static void XMLCALL declaration(void *self, const XML_Char *version, const XML_Char *encoding, int)
    {
        auto *r = static_cast<QuickReader *>(self);
        if (!version || std::strcmp(version, "1.0") != 0 || (encoding && qstricmp(encoding, "UTF-8") != 0))
            r->giveWay();
    }

    static void XMLCALL doctype(void *self, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        static_cast<QuickReader *>(self)->giveWay();
    }

    void giveWay() { XML_StopParser(m_parser.get(), XML_FALSE); }

    const RecordTaker &m_take;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> m_parser;
    int m_depth = 0;
    bool m_hasRoot = false;
    qsizetype m_index = 0;
    QStringList m_values;
    QByteArray m_text;
    // Unlike QString::fromUtf8, keeps a zero-width no-break space that starts a value.
    QStringDecoder m_decoder{QStringDecoder::Utf8,
                             QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
};

// QXmlStreamReader::readNextStartElement, refusing a document type declaration
// before it can declare an entity that the document would expand.
bool readNextStartElement(QXmlStreamReader &xml)
{
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.tokenType() == QXmlStreamReader::DTD) {
            xml.raiseError(refusedDtd());
            return false;
        }
        if (xml.isEndElement() || xml.isEndDocument())
            return false;
        if (xml.isStartElement())
            return true;
    }
    return false;
}

// The text of the value element just started, with that of any element inside
// it, read without recursion.
QString readValueText(QXmlStreamReader &xml)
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
        case QXmlStreamReader::DTD:
            xml.raiseError(refusedDtd());
            return text;
        default:
            break;
        }
    }
    return text;
}

RecordsRead fullRead(QXmlStreamReader &xml, const RecordTaker &take)
{
    RecordsRead result;
    result.hasRoot = readNextStartElement(xml);
    if (result.hasRoot) {
        qsizetype index = 0;
        while (readNextStartElement(xml)) {
            QStringList values;
            while (readNextStartElement(xml))
                values << readValueText(xml);
            take(index++, values);
        }
    }
    // It takes a declaration after the root element too.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD)
            xml.raiseError(refusedDtd());
    }
    result.hasError = xml.hasError();
    if (result.hasError) {
        result.errorString = xml.errorString();
        result.lineNumber = xml.lineNumber();
        result.columnNumber = xml.columnNumber();
    }
    return result;
}

} // namespace

RecordsRead ForEachRecord(QIODevice &in, const RecordTaker &take)
{
    const qint64 start = in.pos();
    RecordsRead result;
    if (QuickReader(take).read(in, result))
        return result;
    if (!in.seek(start)) {
        result = {};
        result.hasError = true;
        result.errorString = in.errorString();
        return result;
    }
    QXmlStreamReader xml(&in);
    return fullRead(xml, take);
}

RecordsRead ForEachRecord(const QByteArray &data, const RecordTaker &take)
{
    RecordsRead result;
    if (QuickReader(take).read(data, result))
        return result;
    QXmlStreamReader xml(data);
    return fullRead(xml, take);
}

RecordsRead ReadRecordValues(const QByteArray &data, QList<QStringList> &records)
{
    return ForEachRecord(data, [&records](qsizetype index, const QStringList &values) {
        if (index == 0)
            records.clear();
        records << values;
    });
}
