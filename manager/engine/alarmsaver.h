#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes the working copy on a thread of its own, so that a long list is
// written without holding the event loop. Each write is the store's own
// checked write of a snapshot taken when it was asked for. Writes asked for
// while one runs are coalesced into one, of the latest snapshot, which runs
// after it: the file on disk is always a complete recent state, and the last
// change asked for is the last one written.
class AlarmSaver : public QObject
{
    Q_OBJECT

public:
    using Write = std::function<AlarmsFileResult(const QString &appDir, const AlarmList &alarms, Moment now)>;

    // `write` is the store's SaveAlarmsFile unless given.
    explicit AlarmSaver(Write write = {}, QObject *parent = nullptr);
    // Waits for the last write asked for.
    ~AlarmSaver() override;

    // Asks for `alarms` to be written to appDir's working copy. Returns at once;
    // the list is shared, not copied, until either side changes it.
    void request(const QString &appDir, const AlarmList &alarms);
    // Waits until every write asked for is done and answers the result of the
    // last one. A failure answered here is not told by writeFailed too.
    AlarmsFileResult wait();
    // Whether a write is asked for or running.
    bool busy() const;

signals:
    // A write failed; told on the saver's thread, in the order of the writes.
    void writeFailed(const AlarmsFileResult &result);

private:
    struct Job {
        QString appDir;
        AlarmList alarms;
        Moment now = 0;
    };

    void run();
    void tellFailures();

    Write m_write;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    AlarmsFileResult m_last;
    QList<AlarmsFileResult> m_untold;
    std::thread m_thread;
};
