#pragma once

#include "window/alarmarguments.h"

#include "effects/steptimer.h"

#include <QByteArrayList>
#include <QList>
#include <QMargins>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui
{
class TalarmForm;
}
class CornerSlot;
class FadeEffect;
class PhantomEffect;
class QLabel;
class QProgressBar;
class SnoozeMenu;
class TPlayThread;

// What the window takes from its surroundings; tests put in their own.
struct AlarmEnvironment {
    StepTimerFactory timers = makeClockTimer;
    // The work area (the screen less its panels); empty: the primary screen's.
    std::function<QRect()> workArea;
    // What the window manager's frame adds around the window; empty: as the
    // window system reports it (on X11 known only once the window is shown).
    std::function<QMargins()> frame;
    // The arguments as the command line gave them: a file name need not be valid text.
    QByteArrayList argumentBytes;
    // Where the window really stands once shown (its client area); empty: as the
    // window system tells.
    std::function<QPoint()> placedAt;
    // Whether the window manager has taken the shown window in hand; empty: as the window
    // system tells.
    std::function<bool()> taken;
    // How long a minute of snooze lasts.
    int minuteMs = 60 * 1000;
    // The window is a layer surface (Wayland): no frame around it, and the
    // compositor places no pop-up (menu, hint) beside it.
    bool layerSurface = false;
};

// The alarm window: title, note, a progress bar that fills once a second over
// the alarm's length, the sound and the visual effect. A click on the bar stops
// the alarm, the next one closes the window. A snooze hides the window and
// brings the alarm back, from its start, after the chosen minutes.
class TalarmForm : public QWidget
{
    Q_OBJECT

public:
    enum class WindowColour { Default, ButtonFace, Red };
    static constexpr int kTickMs = 1000;

    TalarmForm(const QStringList &arguments, const QString &programPath, AlarmEnvironment environment = {},
               QWidget *parent = nullptr);
    ~TalarmForm() override;

    // The message shown when the arguments cannot be read.
    static QString StartupErrorText();

    // Reads the command line and sets everything up. False: the program shows
    // StartupErrorText() and ends; *error tells what went wrong.
    bool FormCreate(QString *error = nullptr);
    void FormActivate();
    void alarmTimerTimer();
    void RedAlertEffect();
    void StopAlarm(QObject *sender = nullptr);
    void CloseAlarm(QObject *sender = nullptr);
    // The stop steps, then the window goes (its corner slot too) and comes
    // back after minutes to ring again from the start.
    void snooze(int minutes);
    bool isSnoozed() const;
    SnoozeMenu *snoozeMenu() const { return menu; }
    bool holdsCornerSlot() const { return slot != nullptr; }
    // (CornerTop, CornerLeft) for the window's current size: its whole frame
    // inside the work area, in its own slot of the bottom-right corner.
    std::pair<int, int> GetCornerPosition() const;
    // The corner slot this window holds (0 for the first window).
    int cornerSlot() const;

    QString alarmDir() const { return AlarmDir; }
    QString soundName() const { return SoundName; }
    QString writtenSoundFile() const { return writtenFile; }
    TPlayThread *playThread() const { return PlayThread; }
    int cornerTop() const { return CornerTop; }
    // Where the whole window belongs: its corner position and the size it was placed with.
    QRect cornerPlace() const
    {
        return QRect(CornerLeft, CornerTop, cornerSize.width(), cornerSize.height());
    }
    int cornerLeft() const { return CornerLeft; }
    int fadingMs() const { return FadingMs; }
    bool fadePending() const { return FadePending; }
    bool fadeDone() const { return FadeDone; }
    bool phantomRunning() const;
    bool isStopped() const { return stopped; }
    bool hintShown() const { return showBarHint; }
    bool isUnmanaged() const { return unmanaged; }
    QString note() const { return fullNote; }
    WindowColour windowColour() const { return colour; }
    int alphaBlendValue() const;
    FadeEffect *fadeEffect() const { return fade; }

    // The bar's clicks and its hint (public so tests can ask whether a hint would show).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void setVisible(bool visible) override;

signals:
    void alarmStopped();
    void windowShown();
    void windowClosing();
    void snoozed(int minutes);
    // Back from a snooze, its player (if any) just started; the window shows next.
    void alarmRestarted();

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool setUp(QString *error);
    bool PrepareSound(QString *error);
    void setUpSnooze();
    void addCaption();
    void fitLinesToFont();
    void showNote(const QString &line);
    void wakeUp();
    // Stops while it rings, closes once stopped.
    void barClick();
    void placeInCorner();
    // Where the window manager took the window and put it where it never asked to stand,
    // the window goes without it.
    void checkPlace();
    bool takenByManager() const;
    QRect cornerRect(QSize clientSize) const;
    QMargins frameMargins() const;
    void followCorner(bool force);
    void setWindowColour(WindowColour newColour);
    void setBarHint(const QString &hint);
    void setBarState(const QString &state, const QString &hint);
    QRect workAreaRect() const;

    std::unique_ptr<Ui::TalarmForm> ui;
    QLabel *commentLabel;
    QLabel *captionLabel = nullptr;
    // The note as given; the label may show it shortened.
    QString fullNote;
    QProgressBar *alarmProgressBar;
    StepTimer *alarmTimer;
    FadeEffect *fade;
    PhantomEffect *phantom;

    const AlarmArguments::Parsed args;
    const QString programPath;
    AlarmEnvironment env;
    QPalette defaultPalette;

    QString AlarmDir;
    QString SoundName;
    QString writtenFile;
    int CornerTop = 0;
    int CornerLeft = 0;
    int FadingMs = 0;
    bool FadePending = false;
    bool FadeDone = false;
    QPointer<TPlayThread> PlayThread;

    std::unique_ptr<CornerSlot> slot;
    // Cells of the corner fit the tallest window, the one with a note.
    QSize designSize;
    // The size the corner was worked out for; "Fade" changes the height meanwhile.
    QSize cornerSize;
    // The frame the corner was worked out with.
    QMargins cornerFrame;
    StepTimer *frameWatch = nullptr;
    SnoozeMenu *menu = nullptr;
    StepTimer *snoozeTimer = nullptr;
    int frameChecks = 0;
    int refusedChecks = 0;
    bool takenSeen = false;
    // The latest places asked of the window system, the newest last.
    QList<QPoint> askedPlaces;
    // Shown without the window manager, which would not let it stand in its place.
    bool unmanaged = false;
    // Placed by a compositor that offers no layer surface: drawn without Qt's frame.
    bool floating = false;

    bool stopped = false;
    bool showBarHint = true;
    WindowColour colour = WindowColour::Default;
};
