#pragma once

#include "alarmcommands.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The manager's local channel. Each message is one frame:
//   "BVOc", the protocol version (2 bytes, big-endian), the payload's length
//   (4 bytes, big-endian), then the payload: a JSON object in UTF-8.
// A caller sends one request and reads one reply; the manager then closes the
// connection. A caller that says it waits first hears that its job has begun,
// then that it goes on, about once a second, until the reply. A connection
// that closes having sent nothing asks the manager to come forward, as a
// second start does.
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
    // `many`: frames follow one another on the connection (a reply after
    // word of its progress).
    explicit FrameReader(quint32 maxPayload, bool many = false) : m_max(maxPayload), m_many(many) {}
    State feed(const QByteArray &bytes);
    // After a complete frame, when many follow: goes on to the next.
    State next();
    State state() const { return m_state; }
    QByteArray payload() const { return m_payload; }
    // Why the frame was refused.
    QString error() const { return m_error; }
    bool receivedAnything() const { return m_received; }

private:
    State refuse(const QString &why);
    quint32 m_max;
    bool m_many = false;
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
    // The caller reads word of a job's progress and waits for a job once
    // begun, however long it takes; an older caller hears only the reply.
    bool waits = false;
};

// The caller's side of a job the manager has begun.
struct Waiting {
    // Called with the time the job has taken so far, as the manager reports it.
    std::function<void(qint64 elapsedMs)> progress;
    // Set once the manager has begun the job: from then on a missing reply
    // does not mean that nothing was done.
    bool begun = false;
};

// A request's command is checked as the command line's parser would: a caller
// that is not our own command line cannot slip in what it would refuse.
QByteArray EncodeRequest(const Request &request);
std::optional<Request> DecodeRequest(const QByteArray &payload, QString *error);
QByteArray EncodeReply(const CommandReply &reply);
// Word that the job has run for `elapsedMs` and goes on.
QByteArray EncodeWorking(qint64 elapsedMs);
// A refusal that does nothing and may be tried again soon: the manager has as
// many callers as it serves at once.
QByteArray EncodeBusy(const QString &why);
std::optional<CommandReply> DecodeReply(const QByteArray &payload, QString *error);

// The user id of the process at the other end of a connected local socket;
// -1 when it cannot be told.
qint64 PeerUid(qintptr descriptor);

// Sends `request` to the channel at `socketPath` and waits for the reply
// until the request's deadline, plus a moment for a reply already on its way;
// a busy manager is asked again until then. A request that waits, once its
// job has begun, waits for its end as long as the manager reports progress.
// Nothing, with the reason in *error, when the channel cannot be reached,
// belongs to another user, does not answer in time or answers nonsense.
std::optional<CommandReply> Call(const QString &socketPath, const Request &request, QString *error,
                                 Waiting *waiting = nullptr);
} // namespace CommandChannel
