#include "wakeup.h"

#include "domain/calendar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

qint64 MomentToEpochMs(Moment moment)
{
    const CivilDateTime c = DecodeMoment(moment);
    // A moment skipped by a change to summer time comes at the first moment after it.
    const QDateTime local(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second, c.msec),
                          Qt::LocalTime);
    return local.toMSecsSinceEpoch();
}

namespace
{

class CoarseWakeUp final : public WakeUp
{
public:
    explicit CoarseWakeUp(QObject *parent) : WakeUp(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Short of the moment the cap cut the wait: the decisions run all
            // the same, since the clock may have jumped unseen.
            if (m_moment && MomentToEpochMs(*m_moment) <= QDateTime::currentMSecsSinceEpoch())
                m_moment.reset();
            if (m_moment)
                schedule();
            emit woke();
        });
    }
    void armAt(std::optional<Moment> moment) override
    {
        m_moment = moment;
        if (moment)
            schedule();
        else
            m_timer.stop();
    }
    std::optional<Moment> armedAt() const override { return m_moment; }

private:
    void schedule()
    {
        const qint64 left = MomentToEpochMs(*m_moment) - QDateTime::currentMSecsSinceEpoch();
        m_timer.start(int(std::clamp<qint64>(left, 0, kCoarseWakeUpCapMs)));
    }
    QTimer m_timer;
    std::optional<Moment> m_moment;
};

#ifdef __linux__

class TimerFdWakeUp final : public WakeUp
{
public:
    TimerFdWakeUp(int fd, QObject *parent) : WakeUp(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &TimerFdWakeUp::readTimer);
        // /etc/localtime is replaced, not written: only its folder sees that.
        if (QFileInfo::exists(QStringLiteral("/etc")))
            m_zoneWatch.addPath(QStringLiteral("/etc"));
        m_zone = zoneSignature();
        connect(&m_zoneWatch, &QFileSystemWatcher::directoryChanged, this, [this] {
            const QString zone = zoneSignature();
            if (zone == m_zone)
                return;
            m_zone = zone;
            rearm();
            emit clockChanged();
        });
    }
    ~TimerFdWakeUp() override { ::close(m_fd); }

    void armAt(std::optional<Moment> moment) override
    {
        m_moment = moment;
        rearm();
    }
    std::optional<Moment> armedAt() const override { return m_moment; }

private:
    static QString zoneSignature()
    {
        const QFileInfo info(QStringLiteral("/etc/localtime"));
        return info.symLinkTarget() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|') +
               QString::number(info.lastModified().toMSecsSinceEpoch());
    }

    void rearm()
    {
        itimerspec when{};
        if (m_moment) {
            // Zero would disarm: a moment at or before 1970 wakes at its first nanosecond.
            const qint64 ms = std::max<qint64>(MomentToEpochMs(*m_moment), 1);
            when.it_value.tv_sec = time_t(ms / 1000);
            when.it_value.tv_nsec = long(ms % 1000) * 1000000L;
        }
        if (::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) != 0 &&
            m_moment) {
            // A moment the kernel cannot hold is as good as past: wake and let the decisions say.
            QTimer::singleShot(0, this, &WakeUp::woke);
        }
    }

    void readTimer()
    {
        std::uint64_t expirations = 0;
        const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
        if (n == ssize_t(sizeof expirations)) {
            m_moment.reset();
            emit woke();
            return;
        }
        if (n < 0 && errno == ECANCELED) {
            // The clock was set: the timer is disarmed until armed again.
            rearm();
            emit clockChanged();
        }
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QFileSystemWatcher m_zoneWatch;
    QString m_zone;
    std::optional<Moment> m_moment;
};

#endif

} // namespace

std::unique_ptr<WakeUp> MakeTimerFdWakeUp(QObject *parent)
{
#ifdef __linux__
    const int fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd >= 0)
        return std::make_unique<TimerFdWakeUp>(fd, parent);
#else
    Q_UNUSED(parent);
#endif
    return nullptr;
}

std::unique_ptr<WakeUp> MakeCoarseWakeUp(QObject *parent)
{
    return std::make_unique<CoarseWakeUp>(parent);
}

std::unique_ptr<WakeUp> MakeSystemWakeUp(QObject *parent)
{
    if (auto precise = MakeTimerFdWakeUp(parent))
        return precise;
    return MakeCoarseWakeUp(parent);
}
