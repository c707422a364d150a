#include "protocol.h"

#include "domain/textlimits.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QtEndian>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace CommandChannel
{

namespace
{
// A reply the manager began before the deadline still gets this long to arrive.
constexpr qint64 kReplyGraceMs = 1000;

std::optional<QJsonObject> ParseObject(const QByteArray &payload, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("malformed message: ") + parseError.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("malformed message: not a JSON object");
        return std::nullopt;
    }
    return document.object();
}

bool ReadString(const QJsonObject &object, const char *key, QString *value, QString *error)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isString()) {
        *error = QStringLiteral("malformed message: \"%1\" is not a text").arg(QLatin1String(key));
        return false;
    }
    *value = v.toString();
    return true;
}
} // namespace

QByteArray Frame(const QByteArray &payload, quint16 version)
{
    QByteArray bytes(kMagic, sizeof kMagic);
    char header[6];
    qToBigEndian<quint16>(version, header);
    qToBigEndian<quint32>(quint32(payload.size()), header + 2);
    bytes.append(header, sizeof header);
    return bytes + payload;
}

FrameReader::State FrameReader::refuse(const QString &why)
{
    m_state = State::Refused;
    m_error = why;
    m_buffer.clear();
    return m_state;
}

FrameReader::State FrameReader::feed(const QByteArray &bytes)
{
    // One frame per connection: anything after it is as wrong as a bad start.
    if (m_state == State::Complete && !bytes.isEmpty())
        return refuse(QStringLiteral("bytes after the end of the message"));
    if (m_state != State::Incomplete)
        return m_state;
    m_received = m_received || !bytes.isEmpty();
    m_buffer += bytes;
    // The start is checked byte by byte: a stranger is turned away at once.
    const qsizetype known = qMin<qsizetype>(m_buffer.size(), sizeof kMagic);
    if (QByteArrayView(m_buffer).first(known) != QByteArrayView(kMagic, known))
        return refuse(QStringLiteral("not a Brevimo message"));
    if (m_buffer.size() < kHeaderSize)
        return m_state;
    const quint16 version = qFromBigEndian<quint16>(m_buffer.constData() + 4);
    if (version != kVersion)
        return refuse(
            QStringLiteral("protocol version %1 is not spoken here (only %2)").arg(version).arg(kVersion));
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + 6);
    if (length > m_max)
        return refuse(QStringLiteral("message of %1 bytes refused: at most %2").arg(length).arg(m_max));
    if (m_buffer.size() - kHeaderSize < qsizetype(length))
        return m_state;
    if (m_buffer.size() - kHeaderSize > qsizetype(length))
        return refuse(QStringLiteral("bytes after the end of the message"));
    m_payload = m_buffer.mid(kHeaderSize);
    m_buffer.clear();
    m_state = State::Complete;
    return m_state;
}

QByteArray EncodeRequest(const Request &request)
{
    const QJsonObject object{
        {QStringLiteral("arguments"), QJsonArray::fromStringList(request.arguments)},
        {QStringLiteral("workingFolder"), request.workingFolder},
        {QStringLiteral("folder"), request.folder},
        {QStringLiteral("deadline"), double(request.deadline)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Request> DecodeRequest(const QByteArray &payload, QString *error)
{
    const std::optional<QJsonObject> object = ParseObject(payload, error);
    if (!object)
        return std::nullopt;
    Request request;
    const QJsonValue arguments = object->value(QStringLiteral("arguments"));
    if (!arguments.isArray()) {
        *error = QStringLiteral("malformed message: no arguments");
        return std::nullopt;
    }
    const QJsonArray list = arguments.toArray();
    if (list.size() > kMaxArguments) {
        *error = QStringLiteral("malformed message: more than %1 arguments").arg(kMaxArguments);
        return std::nullopt;
    }
    for (const QJsonValue &argument : list) {
        if (!argument.isString()) {
            *error = QStringLiteral("malformed message: an argument is not a text");
            return std::nullopt;
        }
        // Past the limit a text only gets refused; the rest never reaches the manager's windows.
        request.arguments << argument.toString().left(kMaxAlarmTextLength + 1);
    }
    if (!ReadString(*object, "workingFolder", &request.workingFolder, error) ||
        !ReadString(*object, "folder", &request.folder, error))
        return std::nullopt;
    const QJsonValue deadline = object->value(QStringLiteral("deadline"));
    if (!deadline.isDouble()) {
        *error = QStringLiteral("malformed message: no deadline");
        return std::nullopt;
    }
    request.deadline = qint64(deadline.toDouble());
    return request;
}

QByteArray EncodeReply(const CommandReply &reply)
{
    const QJsonObject object{
        {QStringLiteral("status"), int(reply.status)},
        {QStringLiteral("output"), reply.output},
        {QStringLiteral("error"), reply.error},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CommandReply> DecodeReply(const QByteArray &payload, QString *error)
{
    const std::optional<QJsonObject> object = ParseObject(payload, error);
    if (!object)
        return std::nullopt;
    CommandReply reply;
    const QJsonValue status = object->value(QStringLiteral("status"));
    const int code = status.toInt(-1);
    if (!status.isDouble() || code < int(CliStatus::Done) || code > int(CliStatus::Usage)) {
        *error = QStringLiteral("malformed message: no status");
        return std::nullopt;
    }
    reply.status = CliStatus(code);
    if (!ReadString(*object, "output", &reply.output, error) ||
        !ReadString(*object, "error", &reply.error, error))
        return std::nullopt;
    return reply;
}

qint64 PeerUid(qintptr descriptor)
{
    struct ucred credentials {
    };
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return credentials.uid;
}

std::optional<CommandReply> Call(const QString &socketPath, const Request &request, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<CommandReply> {
        *error = why;
        return std::nullopt;
    };
    const qint64 giveUp = request.deadline + kReplyGraceMs;
    const auto left = [giveUp] {
        return int(std::clamp<qint64>(giveUp - QDateTime::currentMSecsSinceEpoch(), 0, 60 * 60 * 1000));
    };
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(qMin(left(), 5000)))
        return fail(socket.errorString());
    if (PeerUid(socket.socketDescriptor()) != qint64(::geteuid()))
        return fail(QStringLiteral("its channel belongs to another user"));
    const QByteArray payload = EncodeRequest(request);
    if (quint32(payload.size()) > kMaxRequestBytes)
        return fail(QStringLiteral("the command is too long to send"));
    socket.write(Frame(payload));
    FrameReader reader(kMaxReplyBytes);
    while (reader.state() == FrameReader::State::Incomplete) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left())) {
            if (left() == 0)
                return fail(QStringLiteral("no answer in time"));
            return fail(socket.state() == QLocalSocket::ConnectedState
                            ? socket.errorString()
                            : QStringLiteral("it closed the channel without an answer"));
        }
        reader.feed(socket.readAll());
    }
    if (reader.state() == FrameReader::State::Refused)
        return fail(QStringLiteral("its answer was refused: ") + reader.error());
    return DecodeReply(reader.payload(), error);
}

} // namespace CommandChannel
