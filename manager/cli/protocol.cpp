/*
 * Carries one command from a caller to a running manager over a local socket, and the answer back.
 * Each message is a JSON object inside a frame of magic bytes, version and length. Call() retries
 * CallOnce(), which sends EncodeRequest() in a Frame() and reads the answers through a
 * FrameReader. On the other side DecodeRequest() unpacks the request; the answer is any number of
 * EncodeWorking() messages, then one from EncodeReply() or EncodeBusy(). The decoders check types
 * and ranges themselves instead of relying on the sender, and give the reason in *error.
 */
#include "protocol.h"

#include "domain/calendar.h"
#include "domain/period.h"
#include "domain/textlimits.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <utility>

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

// A missing key reads as an undefined value, which is no string, so it is an error like a wrong
// type. *value is written only on success.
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

// Writes the magic bytes, then the version in two bytes and the payload's length in four, both
// big-endian: 300 bytes give 00 00 01 2C. FrameReader::feed reads them at offsets 4 and 6, which
// relies on kMagic being four bytes long.
QByteArray Frame(const QByteArray &payload, quint16 version)
{
    QByteArray bytes(kMagic, sizeof kMagic);
    char header[6];
    qToBigEndian<quint16>(version, header);
    qToBigEndian<quint32>(quint32(payload.size()), header + 2);
    bytes.append(header, sizeof header);
    return bytes + payload;
}

// A refusal is final: feed() and next() return Refused from then on, and the bytes collected so
// far are let go.
FrameReader::State FrameReader::refuse(const QString &why)
{
    m_state = State::Refused;
    m_error = why;
    m_buffer.clear();
    return m_state;
}

// Takes bytes in pieces of any size and moves from Incomplete to Complete or Refused once they
// suffice. Without m_many one frame is all there may be, so surplus bytes are refused; with it
// they wait in m_buffer for next().
FrameReader::State FrameReader::feed(const QByteArray &bytes)
{
    // One frame per connection: anything after it is as wrong as a bad start.
    if (m_state == State::Complete && !bytes.isEmpty() && !m_many)
        return refuse(QStringLiteral("bytes after the end of the message"));
    if (m_state == State::Complete && m_many)
        m_buffer += bytes;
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
    // Refused from the header alone, without waiting for the announced bytes to arrive. Past this
    // check the length is at most m_max.
    if (length > m_max)
        return refuse(QStringLiteral("message of %1 bytes refused: at most %2").arg(length).arg(m_max));
    if (m_buffer.size() - kHeaderSize < qsizetype(length))
        return m_state;
    if (m_buffer.size() - kHeaderSize > qsizetype(length) && !m_many)
        return refuse(QStringLiteral("bytes after the end of the message"));
    m_payload = m_buffer.mid(kHeaderSize, length);
    // Cuts off just this frame. With a 40-byte payload and 60 bytes received, 10 of header and 40
    // of payload go, and the remaining 10 start the next frame.
    m_buffer.remove(0, kHeaderSize + length);
    m_state = State::Complete;
    return m_state;
}

// Steps to the following frame; the caller must be done with the payload, which is cleared. It can
// return Complete at once when the whole next frame had already arrived, so look at the state
// before waiting for more bytes.
FrameReader::State FrameReader::next()
{
    if (m_state != State::Complete || !m_many)
        return m_state;
    m_state = State::Incomplete;
    m_payload.clear();
    // Emptied first because feed() appends to m_buffer; otherwise the same bytes would be in it
    // twice.
    const QByteArray rest = std::exchange(m_buffer, QByteArray());
    return feed(rest);
}

namespace
{
// Indexed by the value of CliAction and searched to get it back, so the order must be that of the
// enum: "remove" is at 3, as CliAction::Remove is. The words go over the channel, so both ends
// have to agree on them.
const QStringList &ActionWords()
{
    static const QStringList words = {
        QStringLiteral("show"),   QStringLiteral("add"),    QStringLiteral("list"),
        QStringLiteral("remove"), QStringLiteral("enable"), QStringLiteral("disable"),
        QStringLiteral("export"), QStringLiteral("import"), QStringLiteral("sync")};
    return words;
}

// Options not given are left out of the object instead of sent as some default; DecodeAdd reads
// the missing key as "not given".
QJsonObject EncodeAdd(const AddRequest &add)
{
    QJsonObject object{
        {QStringLiteral("title"), add.title},
        {QStringLiteral("every"), add.every},
        {QStringLiteral("weekdays"), int(add.weekdays)},
        {QStringLiteral("lengthSeconds"), add.lengthSeconds},
        {QStringLiteral("note"), add.note},
        {QStringLiteral("off"), add.off},
    };
    // JSON numbers travel as doubles, which hold whole numbers exactly up to 2^53; even ten
    // thousand years in milliseconds, about 3.2e14, stay well under that.
    if (add.at)
        object.insert(QStringLiteral("at"), double(MomentToMs(*add.at)));
    if (add.inSeconds)
        object.insert(QStringLiteral("inSeconds"), double(*add.inSeconds));
    if (add.sound)
        object.insert(QStringLiteral("sound"), QJsonObject{{QStringLiteral("index"), add.sound->index},
                                                           {QStringLiteral("text"), add.sound->text}});
    if (add.effect)
        object.insert(QStringLiteral("effect"), *add.effect);
    return object;
}

// Only setting up, turning off or asking how it went: a plain `sync` travels as it always has.
QJsonObject EncodeSync(const SyncRequest &sync)
{
    QJsonObject object{
        {QStringLiteral("url"), sync.url},           {QStringLiteral("user"), sync.user},
        {QStringLiteral("calendar"), sync.calendar}, {QStringLiteral("calendarUrl"), sync.calendarUrl},
        {QStringLiteral("off"), sync.off},
    };
    if (sync.password)
        object.insert(QStringLiteral("password"), *sync.password);
    if (sync.status)
        object.insert(QStringLiteral("status"), true);
    return object;
}

QJsonObject EncodeCommand(const CliCommand &command)
{
    QJsonObject object{
        {QStringLiteral("action"), ActionWords().value(int(command.action))},
        {QStringLiteral("title"), command.title},
        {QStringLiteral("file"), command.file},
        {QStringLiteral("json"), command.json},
    };
    if (command.action == CliAction::Add)
        object.insert(QStringLiteral("add"), EncodeAdd(command.add));
    // Without this object DecodeCommand leaves the SyncRequest empty, which means syncing once;
    // DecodeSync would refuse an object asking for none of the three.
    if (command.action == CliAction::Sync &&
        (!command.sync.url.isEmpty() || command.sync.off || command.sync.status))
        object.insert(QStringLiteral("sync"), EncodeSync(command.sync));
    return object;
}

// A whole number within [low, high], or nothing.
std::optional<qint64> ReadWhole(const QJsonObject &object, const char *key, qint64 low, qint64 high)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The range is checked first because converting a double outside qint64 is undefined. Written
    // with !, the test also refuses NaN. The cast back then catches fractions: 10.5 becomes 10,
    // which differs.
    if (!(d >= double(low) && d <= double(high)) || d != double(qint64(d)))
        return std::nullopt;
    return qint64(d);
}

bool ReadBool(const QJsonObject &object, const char *key, bool *value, QString *error)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isBool()) {
        *error = QStringLiteral("malformed message: \"%1\" is not true or false").arg(QLatin1String(key));
        return false;
    }
    *value = v.toBool();
    return true;
}

// Rebuilds the request that EncodeAdd wrote and applies limits like the parser's anew. Title, note
// and off must be present, and one of at and inSeconds; sound and effect may be missing. On
// failure *error holds one reason and nothing is returned.
std::optional<AddRequest> DecodeAdd(const QJsonObject &object, QString *error)
{
    const auto fail = [error](const char *why) -> std::optional<AddRequest> {
        *error = QStringLiteral("malformed message: ") + QLatin1String(why);
        return std::nullopt;
    };
    AddRequest add;
    if (!ReadString(object, "title", &add.title, error) || !ReadString(object, "note", &add.note, error) ||
        !ReadBool(object, "off", &add.off, error))
        return std::nullopt;
    if (add.title.isEmpty())
        return fail("the title is empty");
    // An alarm window could not be started with a longer text: refused before any window sees it.
    if (add.title.size() > kMaxAlarmTextLength || add.note.size() > kMaxAlarmTextLength)
        return fail("a title or note is longer than the alarm window takes");
    const bool hasAt = object.contains(QStringLiteral("at"));
    if (hasAt == object.contains(QStringLiteral("inSeconds")))
        return fail("an alarm needs either a moment or seconds from now");
    if (hasAt) {
        const std::optional<qint64> ms =
            ReadWhole(object, "at", MomentToMs(MinMoment()), MomentToMs(MaxMoment()));
        if (!ms)
            return fail("the moment is out of range");
        add.at = MsToMoment(*ms);
    } else {
        // 2^40 seconds is more than three times the longest span ParseDuration accepts, so a typed
        // --in passes.
        const std::optional<qint64> seconds = ReadWhole(object, "inSeconds", 1, qint64(1) << 40);
        if (!seconds)
            return fail("the seconds from now are out of range");
        add.inSeconds = *seconds;
    }
    const std::optional<qint64> every = ReadWhole(object, "every", 0, RepeatYear);
    const std::optional<qint64> weekdays = ReadWhole(object, "weekdays", 1, kEveryDay);
    const std::optional<qint64> length = ReadWhole(object, "lengthSeconds", 1, kMaxLengthSeconds);
    if (!every || !weekdays || !length)
        return fail("a repetition, day or length is out of range");
    add.every = qint32(*every);
    add.weekdays = quint8(*weekdays);
    add.lengthSeconds = qint32(*length);
    if (object.contains(QStringLiteral("sound"))) {
        const QJsonObject sound = object.value(QStringLiteral("sound")).toObject();
        const std::optional<qint64> index = ReadWhole(sound, "index", 0, indexOf(SoundEntry::FromFile));
        SoundChoice choice;
        if (!index || !ReadString(sound, "text", &choice.text, error))
            return fail("the sound is not one");
        choice.index = qint32(*index);
        add.sound = choice;
    }
    if (object.contains(QStringLiteral("effect"))) {
        const std::optional<qint64> effect = ReadWhole(object, "effect", 0, EffectWords().size() - 1);
        if (!effect)
            return fail("the effect is not one");
        add.effect = qint32(*effect);
    }
    return add;
}

// As the command line's parser checks it, and with the calendar found when setting up.
std::optional<SyncRequest> DecodeSync(const QJsonObject &object, QString *error)
{
    SyncRequest sync;
    if (!ReadString(object, "url", &sync.url, error) || !ReadString(object, "user", &sync.user, error) ||
        !ReadString(object, "calendar", &sync.calendar, error) ||
        !ReadString(object, "calendarUrl", &sync.calendarUrl, error) ||
        !ReadBool(object, "off", &sync.off, error))
        return std::nullopt;
    if (object.contains(QStringLiteral("password"))) {
        QString password;
        if (!ReadString(object, "password", &password, error))
            return std::nullopt;
        sync.password = password;
    }
    // Missing means false, as EncodeSync writes it only when true.
    if (object.contains(QStringLiteral("status")) && !ReadBool(object, "status", &sync.status, error))
        return std::nullopt;
    const auto fail = [error](const char *why) -> std::optional<SyncRequest> {
        *error = QStringLiteral("malformed message: ") + QLatin1String(why);
        return std::nullopt;
    };
    const bool setUp = !sync.url.isEmpty();
    // Exactly one here, while the command line also allows none: a plain sync comes without this
    // object. With url and off both set the sum is 2 and is refused.
    if (int(setUp) + int(sync.off) + int(sync.status) != 1)
        return fail("a sync sets up, turns off or tells how it went, one of these");
    if (setUp && sync.calendarUrl.isEmpty())
        return fail("setting up names no calendar found");
    if (!setUp &&
        (!sync.user.isEmpty() || !sync.calendar.isEmpty() || !sync.calendarUrl.isEmpty() || sync.password))
        return fail("turning off or telling takes no account");
    return sync;
}

// Reads the four fields that EncodeCommand writes for every action, then asks only for what the
// given action needs. Those four are required even when unused: a list still carries an empty
// title and file.
std::optional<CliCommand> DecodeCommand(const QJsonObject &object, QString *error)
{
    CliCommand command;
    QString action;
    if (!ReadString(object, "action", &action, error) ||
        !ReadString(object, "title", &command.title, error) ||
        !ReadString(object, "file", &command.file, error) || !ReadBool(object, "json", &command.json, error))
        return std::nullopt;
    const qsizetype index = ActionWords().indexOf(action);
    if (index < 0) {
        *error = QStringLiteral("malformed message: unknown command \"%1\"").arg(action);
        return std::nullopt;
    }
    command.action = CliAction(index);
    switch (command.action) {
    case CliAction::Add: {
        const std::optional<AddRequest> add =
            DecodeAdd(object.value(QStringLiteral("add")).toObject(), error);
        if (!add)
            return std::nullopt;
        command.add = *add;
        break;
    }
    case CliAction::Remove:
    case CliAction::Enable:
    case CliAction::Disable:
        if (command.title.isEmpty()) {
            *error = QStringLiteral("malformed message: the title is empty");
            return std::nullopt;
        }
        break;
    case CliAction::Export:
    case CliAction::Import:
        // The caller's folder means nothing here: only a full path is taken, or
        // "-" for an export that comes back in the reply.
        if (!QDir::isAbsolutePath(command.file) &&
            !(command.action == CliAction::Export && command.file == QLatin1String("-"))) {
            *error = QStringLiteral("malformed message: the file is no full path");
            return std::nullopt;
        }
        break;
    case CliAction::Sync:
        if (object.contains(QStringLiteral("sync"))) {
            const std::optional<SyncRequest> sync =
                DecodeSync(object.value(QStringLiteral("sync")).toObject(), error);
            if (!sync)
                return std::nullopt;
            command.sync = *sync;
        }
        break;
    case CliAction::Show:
    case CliAction::List:
        break;
    }
    return command;
}
} // namespace

QByteArray EncodeRequest(const Request &request)
{
    QJsonObject object{
        {QStringLiteral("folder"), request.folder},
        {QStringLiteral("deadline"), double(request.deadline)},
    };
    if (request.command)
        object.insert(QStringLiteral("command"), EncodeCommand(*request.command));
    if (request.waits)
        object.insert(QStringLiteral("waits"), true);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Request> DecodeRequest(const QByteArray &payload, QString *error)
{
    const std::optional<QJsonObject> object = ParseObject(payload, error);
    if (!object)
        return std::nullopt;
    Request request;
    if (object->contains(QStringLiteral("command"))) {
        const QJsonValue command = object->value(QStringLiteral("command"));
        if (!command.isObject()) {
            *error = QStringLiteral("malformed message: the command is not an object");
            return std::nullopt;
        }
        request.command = DecodeCommand(command.toObject(), error);
        if (!request.command)
            return std::nullopt;
    }
    if (!ReadString(*object, "folder", &request.folder, error))
        return std::nullopt;
    const QJsonValue deadline = object->value(QStringLiteral("deadline"));
    if (!deadline.isDouble()) {
        *error = QStringLiteral("malformed message: no deadline");
        return std::nullopt;
    }
    request.deadline = qint64(deadline.toDouble());
    request.waits = object->value(QStringLiteral("waits")).toBool(false);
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

// Has neither status nor output, so it is no reply; CallOnce knows it by the number under
// "working" and goes on reading.
QByteArray EncodeWorking(qint64 elapsedMs)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("working"), double(elapsedMs)}})
        .toJson(QJsonDocument::Compact);
}

// A complete reply with status Failed plus the mark "busy", by which CallOnce tells that the job
// was not begun and Call may ask again.
QByteArray EncodeBusy(const QString &why)
{
    // Read by an older caller as a plain refusal, which it prints.
    const QJsonObject object{
        {QStringLiteral("status"), int(CliStatus::Failed)},
        {QStringLiteral("output"), QString()},
        {QStringLiteral("error"), why},
        {QStringLiteral("busy"), true},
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
    // toInt gives -1 for a missing status and for a fraction such as 1.5; both fall below Done and
    // are refused before the cast to CliStatus.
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

// The user id of the process at the other end, as the Linux kernel recorded it for the connection,
// or -1 when it cannot be told. The wide return type keeps -1 apart from a real id, which is an
// unsigned 32-bit number.
qint64 PeerUid(qintptr descriptor)
{
    struct ucred credentials {
    };
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return credentials.uid;
}

namespace
{
// A manager that has begun a job reports about once a second; this long
// without a word, it is stopped or gone.
constexpr int kSilenceMs = 30000;

// Busy: refused before any work began, so asking again cannot do the job twice. Failed: no usable
// reply, with the reason in *error.
enum class Exchange { Answered, Busy, Failed };

// One connection, one request. It waits until giveUp for the first answer; once a working message
// has come, giveUp no longer counts and each wait may last kSilenceMs, so a long job is followed
// for as long as it reports. *reply is set unless the result is Failed.
Exchange CallOnce(const QString &socketPath, const Request &request, qint64 giveUp, CommandReply *reply,
                  QString *error, Waiting *waiting)
{
    const auto fail = [error](const QString &why) {
        *error = why;
        return Exchange::Failed;
    };
    const auto left = [giveUp] {
        // Kept between 0 and one hour: a negative wait would mean no time limit to Qt, and the
        // upper bound makes the value fit an int.
        return int(std::clamp<qint64>(giveUp - QDateTime::currentMSecsSinceEpoch(), 0, 60 * 60 * 1000));
    };
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(qMin(left(), 5000)))
        return fail(socket.errorString());
    // Checked before anything is written, because the request can hold a password.
    if (PeerUid(socket.socketDescriptor()) != qint64(::geteuid()))
        return fail(QStringLiteral("its channel belongs to another user"));
    const QByteArray payload = EncodeRequest(request);
    if (quint32(payload.size()) > kMaxRequestBytes)
        return fail(QStringLiteral("the command is too long to send"));
    socket.write(Frame(payload));
    bool begun = false;
    FrameReader reader(kMaxReplyBytes, true);
    bool busy = false;
    for (;;) {
        while (reader.state() == FrameReader::State::Incomplete) {
            // Bytes already buffered are read without waiting, as waitForReadyRead() would wait
            // for new ones.
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(begun ? kSilenceMs : left())) {
                // The causes are told apart in order: silence after the job began, no time left
                // before it began, then a closed or broken connection.
                if (begun && socket.state() == QLocalSocket::ConnectedState)
                    return fail(QStringLiteral("no word of its progress for %1 s").arg(kSilenceMs / 1000));
                if (!begun && left() == 0)
                    return fail(QStringLiteral("no answer in time"));
                return fail(socket.state() == QLocalSocket::ConnectedState
                                ? socket.errorString()
                                : QStringLiteral("it closed the channel without an answer"));
            }
            reader.feed(socket.readAll());
        }
        if (reader.state() == FrameReader::State::Refused)
            return fail(QStringLiteral("its answer was refused: ") + reader.error());
        const std::optional<QJsonObject> object = ParseObject(reader.payload(), error);
        if (!object)
            return Exchange::Failed;
        const QJsonValue working = object->value(QStringLiteral("working"));
        if (!working.isDouble()) {
            busy = object->value(QStringLiteral("busy")).toBool(false);
            break;
        }
        // Set before any later failure can return, so a caller that gets no reply still learns
        // that the job was begun and may have changed something.
        if (!begun && waiting)
            waiting->begun = true;
        begun = true;
        if (waiting && waiting->progress)
            waiting->progress(qint64(working.toDouble()));
        reader.next();
    }
    const std::optional<CommandReply> decoded = DecodeReply(reader.payload(), error);
    if (!decoded)
        return Exchange::Failed;
    *reply = *decoded;
    // Busy after a working message is taken as the answer, since Call would otherwise send a job
    // already begun a second time.
    return busy && !begun ? Exchange::Busy : Exchange::Answered;
}
} // namespace

// Repeats the exchange while the manager is busy and time remains. Failures are not repeated,
// since it can be unknown then whether the job was done. A manager still busy near the deadline
// gives its busy reply, with status Failed, as the result.
std::optional<CommandReply> Call(const QString &socketPath, const Request &request, QString *error,
                                 Waiting *waiting)
{
    const qint64 giveUp = request.deadline + kReplyGraceMs;
    for (;;) {
        CommandReply reply;
        switch (CallOnce(socketPath, request, giveUp, &reply, error, waiting)) {
        case Exchange::Answered:
            return reply;
        case Exchange::Failed:
            return std::nullopt;
        case Exchange::Busy:
            // Nothing was begun: asked again, a little later each caller.
            if (QDateTime::currentMSecsSinceEpoch() + 200 >= request.deadline)
                return reply;
            // 20 to 169 ms at random, so that several waiting callers spread out. The longest
            // pause fits in the 200 ms that the check above keeps free before the deadline.
            QThread::msleep(20 + QRandomGenerator::global()->bounded(150));
            break;
        }
    }
}

} // namespace CommandChannel
