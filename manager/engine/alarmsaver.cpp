#include "alarmsaver.h"

#include <QMetaObject>

#ifdef __linux__
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

AlarmSaver::AlarmSaver(Write write, QObject *parent)
    : QObject(parent), m_write(write ? std::move(write) : Write(&SaveAlarmsFile))
{
    m_last.ok = true;
    m_thread = std::thread([this] { run(); });
}

AlarmSaver::~AlarmSaver()
{
    {
        std::unique_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void AlarmSaver::request(const QString &appDir, const AlarmList &alarms)
{
    {
        std::unique_lock lock(m_mutex);
        // The clock is read here: the writer thread never calls it, so a
        // clock set by a test stays on its own thread.
        m_pending = Job{appDir, alarms, Clock::now()};
    }
    m_wake.notify_one();
}

AlarmsFileResult AlarmSaver::wait()
{
    QList<AlarmsFileResult> earlier;
    AlarmsFileResult last;
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
        last = m_last;
        earlier = std::exchange(m_untold, {});
    }
    if (!last.ok && !earlier.isEmpty())
        earlier.removeLast();
    for (const AlarmsFileResult &failed : std::as_const(earlier))
        emit writeFailed(failed);
    return last;
}

bool AlarmSaver::busy() const
{
    std::unique_lock lock(m_mutex);
    return m_pending || m_writing;
}

void AlarmSaver::run()
{
#ifdef __linux__
    // Told apart from the event loop in a profile or in top.
    pthread_setname_np(pthread_self(), "alarms writer");
    // On a busy machine the event loop goes first: a write a little later
    // costs nothing, an alarm rung late does.
    setpriority(PRIO_PROCESS, id_t(gettid()), getpriority(PRIO_PROCESS, 0) + 5);
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Stopping still writes what was asked for last: quitting loses nothing.
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending)
            return;
        Job job = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        lock.unlock();
        const AlarmsFileResult result = m_write(job.appDir, job.alarms, job.now);
        // The snapshot goes here, off the loop, rather than wherever it is
        // released last.
        job = {};
        lock.lock();
        m_writing = false;
        m_last = result;
        if (!result.ok) {
            m_untold << result;
            QMetaObject::invokeMethod(this, &AlarmSaver::tellFailures, Qt::QueuedConnection);
        }
        if (!m_pending)
            m_idle.notify_all();
    }
}

void AlarmSaver::tellFailures()
{
    QList<AlarmsFileResult> failed;
    {
        std::unique_lock lock(m_mutex);
        failed = std::exchange(m_untold, {});
    }
    for (const AlarmsFileResult &result : std::as_const(failed))
        emit writeFailed(result);
}
