#pragma once

#include "alarmcommands.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The manager's local channel. Each message is one frame:
//   "BVOc", the protocol version (2 bytes, big-endian), the payload's length
//   (4 bytes, big-endian), then the payload: a JSON object in UTF-8.
// A caller sends one request and reads one reply; the manager then closes the
// connection. A connection that closes having sent nothing asks the manager
// to come forward, as a second start does.
namespace CommandChannel
{
inline constexpr char kMagic[4] = {'B', 'V', 'O', 'c'};
// 2: the caller sends the command it parsed, not its command line.
inline constexpr quint16 kVersion = 2;
inline constexpr qsizetype kHeaderSize = 10;
// A request holds one command; a reply may list ten thousand alarms.
inline constexpr quint32 kMaxRequestBytes = 1024 * 1024;
inline constexpr quint32 kMaxReplyBytes = 64 * 1024 * 1024;

QByteArray Frame(const QByteArray &payload, quint16 version = kVersion);

// Collects one frame from the bytes as they arrive; refuses a wrong start, an
// unknown version or a length over the limit as soon as the header shows it,
// without waiting for the rest.
class FrameReader
{
public:
    enum class State { Incomplete, Complete, Refused };
    explicit FrameReader(quint32 maxPayload) : m_max(maxPayload) {}
    State feed(const QByteArray &bytes);
    State state() const { return m_state; }
    QByteArray payload() const { return m_payload; }
    // Why the frame was refused.
    QString error() const { return m_error; }
    bool receivedAnything() const { return m_received; }

private:
    State refuse(const QString &why);
    quint32 m_max;
    QByteArray m_buffer;
    QByteArray m_payload;
    QString m_error;
    State m_state = State::Incomplete;
    bool m_received = false;
};

struct Request {
    // The command the caller parsed from its command line, its files already
    // full paths; none asks the manager to come forward.
    std::optional<CliCommand> command;
    // The folder of the alarms files the caller means.
    QString folder;
    // Milliseconds since the epoch after which the caller has given up: a
    // manager that reads the request later does nothing with it.
    qint64 deadline = 0;
};

// A request's command is checked as the command line's parser would: a caller
// that is not our own command line cannot slip in what it would refuse.
QByteArray EncodeRequest(const Request &request);
std::optional<Request> DecodeRequest(const QByteArray &payload, QString *error);
QByteArray EncodeReply(const CommandReply &reply);
std::optional<CommandReply> DecodeReply(const QByteArray &payload, QString *error);

// The user id of the process at the other end of a connected local socket;
// -1 when it cannot be told.
qint64 PeerUid(qintptr descriptor);

// Sends `request` to the channel at `socketPath` and waits for the reply
// until the request's deadline, plus a moment for a reply already on its way.
// Nothing, with the reason in *error, when the channel cannot be reached,
// belongs to another user, does not answer in time or answers nonsense.
std::optional<CommandReply> Call(const QString &socketPath, const Request &request, QString *error);
} // namespace CommandChannel
