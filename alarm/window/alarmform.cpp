#include "window/alarmform.h"

#include "builtinsounds.h"
#include "effects/fadeeffect.h"
#include "effects/phantomeffect.h"
#include "placement/cornerslots.h"
#include "placement/windowsystem.h"
#include "playback/playthread.h"
#include "playback/soundfile.h"
#include "quotemarker.h"
#include "ui_alarmform.h"
#include "window/alarmaccessible.h"
#include "window/alarmarguments.h"
#include "window/snooze.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

namespace
{

constexpr int kNoNoteShrink = 18;
// The note's line as designed; a large font makes it taller.
constexpr int kNoteHeight = 16;
constexpr int kDesignLeft = 531;
constexpr int kDesignTop = 247;
// On X11 the frame is known only some time after the window shows.
constexpr int kFrameCheckMs = 100;
constexpr int kFrameChecks = 50;
// A window manager that has not taken the window in hand yet (stopped, or on a busy
// machine) is waited for this long before the watch ends.
constexpr int kTakenChecks = 600;
// Checks in a row that see the window taken in hand and standing where it never asked to:
// one more than the check that may run before Qt has heard of a new frame.
constexpr int kRefusedChecks = 2;
// Places asked for since showing that a window manager may still be bringing the window to.
constexpr qsizetype kAskedPlaces = 8;
// The title line a frameless window draws above its note.
constexpr int kCaptionHeight = 18;
constexpr int kCaptionTop = 6;

} // namespace

TalarmForm::TalarmForm(const QStringList &arguments, const QString &programPath, AlarmEnvironment environment,
                       QWidget *parent)
    // A window of a fixed design size: a close box, nothing to maximise.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TalarmForm>()), args(AlarmArguments::parse(arguments)),
      programPath(programPath), env(std::move(environment))
{
    if (!env.timers)
        env.timers = makeClockTimer;
    // Before the lines are made, so theirs are the readers' interfaces too.
    AlarmAccessible::install(this);
    ui->setupUi(this);
    // A compositor that places windows itself and gives no layer surface (weston, GNOME without
    // XWayland): the frame it would get from Qt offers to minimise, which on a desktop with no
    // taskbar loses a ringing alarm for good, and to maximise a window of a fixed design.
    floating = !env.layerSurface && QGuiApplication::platformName() == QLatin1String("wayland");
    if (floating)
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The title on a line of its own: a layer surface has no frame to show it, and a
    // window manager's caption cuts a long one short.
    addCaption();
    fitLinesToFont();
    designSize = size();
    // The design position, kept until start-up (or the "Fade" effect) places the window.
    setGeometry(kDesignLeft, kDesignTop, width(), height());
    commentLabel = ui->commentLabel;
    alarmProgressBar = ui->alarmProgressBar;
    alarmProgressBar->installEventFilter(this);
    commentLabel->setAccessibleName(tr("Note"));
    alarmProgressBar->setAccessibleName(tr("Alarm"));
    defaultPalette = palette();
    setAutoFillBackground(true);
    setWindowOpacity(1.0);

    alarmTimer = env.timers(this, QStringLiteral("alarmTimer"));
    connect(alarmTimer, &StepTimer::timeout, this, &TalarmForm::alarmTimerTimer);
    fade = new FadeEffect(this, env.timers(this, QStringLiteral("fadeTimer")), this);
    phantom = new PhantomEffect(this, env.timers(this, QStringLiteral("phantomTimer")), this);
    setUpSnooze();
    setBarHint(tr("Click to stop"));
    // Enabled from creation, as the bar counts from the start.
    alarmTimer->start(kTickMs);

    frameWatch = env.timers(this, QStringLiteral("frameWatch"));
    connect(frameWatch, &StepTimer::timeout, this, [this] {
        followCorner(false);
        ++frameChecks;
        checkPlace();
        if ((frameChecks >= kFrameChecks && takenSeen) || frameChecks >= kTakenChecks)
            frameWatch->stop();
    });
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { followCorner(true); });
}

TalarmForm::~TalarmForm()
{
    // However the window goes, its player is ended and its file removed.
    if (PlayThread) {
        PlayThread->stop();
        delete PlayThread;
    }
    if (!writtenFile.isEmpty())
        QFile::remove(writtenFile);
}

void TalarmForm::addCaption()
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->move(child->x(), child->y() + kCaptionHeight);
    captionLabel = new QLabel(this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setTextFormat(Qt::PlainText);
    captionLabel->setAccessibleName(tr("Title"));
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    captionLabel->setGeometry(ui->commentLabel->x(), kCaptionTop, ui->commentLabel->width(),
                              kCaptionHeight - 2);
    resize(width(), height() + kCaptionHeight);
}

void TalarmForm::fitLinesToFont()
{
    // A large system font (or text scaled up) gets lines tall enough for it, and the
    // window grows by as much: no line is cut.
    int shift = 0;
    for (QLabel *label : {captionLabel, ui->commentLabel}) {
        label->move(label->x(), label->y() + shift);
        const int need = label->fontMetrics().height();
        if (need > label->height()) {
            shift += need - label->height();
            label->resize(label->width(), need);
        }
    }
    ui->alarmProgressBar->move(ui->alarmProgressBar->x(), ui->alarmProgressBar->y() + shift);
    resize(width(), height() + shift);
}

void TalarmForm::showNote(const QString &line)
{
    fullNote = line;
    const int room = width() - 2 * commentLabel->x();
    const QString shown = commentLabel->fontMetrics().elidedText(line, Qt::ElideRight, room);
    commentLabel->setText(shown);
    commentLabel->adjustSize();
    // The whole note on hover where hints work; a layer surface's would open over the whole screen.
    if (shown != line && !env.layerSurface) {
        commentLabel->setToolTip(line);
        commentLabel->installEventFilter(this);
    }
}

QString TalarmForm::StartupErrorText()
{
    return tr("   Error occured!\rBVOAlarm will close");
}

QRect TalarmForm::workAreaRect() const
{
    if (env.workArea)
        return env.workArea();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 0, 0);
}

QMargins TalarmForm::frameMargins() const
{
    if (unmanaged)
        return {};
    if (env.frame)
        return env.frame();
    if (const QWindow *window = windowHandle())
        return window->frameMargins();
    return {};
}

int TalarmForm::cornerSlot() const
{
    return slot ? slot->index() : 0;
}

QRect TalarmForm::cornerRect(QSize clientSize) const
{
    return CornerSlots::clientRect(workAreaRect(), designSize, clientSize, frameMargins(), cornerSlot());
}

std::pair<int, int> TalarmForm::GetCornerPosition() const
{
    const QRect corner = cornerRect(size());
    return {corner.y(), corner.x()};
}

bool TalarmForm::takenByManager() const
{
    if (env.taken)
        return env.taken();
    return takenByWindowManager(const_cast<TalarmForm *>(this));
}

void TalarmForm::checkPlace()
{
    if (env.layerSurface || unmanaged || !isVisible() || isSnoozed() || cornerSize.isEmpty() ||
        fade->isRunning() || (FadePending && !FadeDone))
        return;
    // Until the window manager has taken the window, it stands where it asked: a slow
    // manager is waited for, however long.
    if (!takenByManager()) {
        refusedChecks = 0;
        return;
    }
    takenSeen = true;
    const QPoint at =
        env.placedAt ? env.placedAt() : windowSystemPosition(this).value_or(geometry().topLeft());
    // At a place it asked for, if not the latest, or on the way "Fade" brought it up: the
    // manager has yet to answer a move.
    const QPoint place(CornerLeft, CornerTop);
    const bool rising = args.runs(EffectEntry::Fade) && at.x() == place.x() && at.y() > place.y() &&
                        at.y() <= place.y() + cornerSize.height();
    if (at == place || askedPlaces.contains(at) || rising) {
        refusedChecks = 0;
        return;
    }
    if (++refusedChecks < kRefusedChecks)
        return;
    // A compositor that places X windows itself (weston) lays windows ringing together over
    // each other: without the window manager the window stands where it asks, bordered
    // as a layer surface, above the others.
    unmanaged = true;
    hide();
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    followCorner(true);
    show();
}

void TalarmForm::placeInCorner()
{
    // Client geometry, worked out from the frame so the frame stands inside.
    const QPoint place(CornerLeft, CornerTop);
    askedPlaces.removeAll(place);
    askedPlaces.append(place);
    if (askedPlaces.size() > kAskedPlaces)
        askedPlaces.removeFirst();
    setGeometry(CornerLeft, CornerTop, width(), height());
}

void TalarmForm::followCorner(bool force)
{
    // Nothing to follow before start-up found the window's place, nor while
    // snoozing: the window has no place then.
    if (cornerSize.isEmpty() || isSnoozed())
        return;
    const QMargins frame = frameMargins();
    if (!force && frame == cornerFrame)
        return;
    cornerFrame = frame;
    const QRect corner = cornerRect(cornerSize);
    CornerTop = corner.y();
    CornerLeft = corner.x();
    if (fade->isRunning())
        fade->setTarget(corner);
    else if (!FadePending || FadeDone)
        placeInCorner();
    // Else "Fade" has yet to bring the window in, to the corner as it is then.
}

bool TalarmForm::FormCreate(QString *error)
{
    QString ignored;
    if (!setUp(error ? error : &ignored)) {
        // Nothing may tick behind the error message.
        alarmTimer->stop();
        return false;
    }
    return true;
}

bool TalarmForm::setUp(QString *error)
{
    AlarmDir = QFileInfo(programPath).absolutePath() + QLatin1Char('/');

    if (const auto &note = args.note) {
        // One line: breaks inside the note would make the label taller than the window.
        QString line = *note;
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        showNote(line);
    } else {
        commentLabel->hide();
        const int shrink = commentLabel->height() + kNoNoteShrink - kNoteHeight;
        resize(width(), height() - shrink);
        alarmProgressBar->move(alarmProgressBar->x(), alarmProgressBar->y() - shrink);
    }
    if (!slot)
        slot = CornerSlot::take(AlarmDir);
    cornerSize = size();
    cornerFrame = frameMargins();
    std::tie(CornerTop, CornerLeft) = GetCornerPosition();
    FadePending = false;
    FadeDone = false;

    const auto length = args.length;
    if (!length) {
        *error = QStringLiteral("Alarm length is not a whole number: \"%1\"").arg(args.at(1));
        return false;
    }
    // A negative length behaves as 0: the alarm stops on the first tick.
    alarmProgressBar->setMaximum(std::max(0, *length));

    const auto hideHints = args.hideHints;
    if (!hideHints) {
        *error = QStringLiteral("Hide hints is not a boolean: \"%1\"").arg(args.at(7));
        return false;
    }
    showBarHint = !*hideHints;

    setWindowTitle(RestoreQuotes(args.title));
    const QString caption =
        captionLabel->fontMetrics().elidedText(windowTitle(), Qt::ElideRight, captionLabel->width());
    captionLabel->setText(caption);
    // The whole title on hover where hints work, as for the note.
    if (caption != windowTitle() && !env.layerSurface) {
        captionLabel->setToolTip(windowTitle());
        captionLabel->installEventFilter(this);
    }
    FadingMs = args.fadingMs.value_or(0);
    if (args.runs(EffectEntry::Fade)) {
        FadePending = true;
        FadeDone = false;
    } else {
        placeInCorner();
    }

    if (args.hasSound())
        return PrepareSound(error);
    return true;
}

bool TalarmForm::PrepareSound(QString *error)
{
    if (!args.sound) {
        *error = QStringLiteral("Sound is not a whole number: \"%1\"").arg(args.soundText);
        return false;
    }
    SoundName = builtinSound(*args.sound) ? BuiltinSoundName(*args.sound) : args.soundFile;
    QString soundFile = SoundName;
    if (!args.soundFromFile()) {
        const auto bytes = BuiltinSounds::find(SoundName);
        if (!bytes) {
            *error = QStringLiteral("No built-in sound called \"%1\"").arg(SoundName);
            return false;
        }
        const auto path = WriteSoundFile(AlarmDir, SoundName, *bytes, error);
        if (!path)
            return false;
        writtenFile = *path;
        soundFile = writtenFile;
    }
    // The user's own file (sound "12") is played where it is: never copied, never deleted.
    PlayThread = new TPlayThread(this);
    PlayThread->SetSoundFile(soundFile, writtenFile.isEmpty() ? env.argumentBytes.value(2) : QByteArray());
    PlayThread->start();
    return true;
}

void TalarmForm::FormActivate()
{
    if (FadePending && !FadeDone) {
        FadeDone = true;
        fade->start(QRect(QPoint(CornerLeft, CornerTop), cornerSize), FadingMs);
    }
    if (args.runs(EffectEntry::Phantom) && !stopped)
        phantom->start();
}

void TalarmForm::alarmTimerTimer()
{
    if (alarmProgressBar->value() < alarmProgressBar->maximum()) {
        alarmProgressBar->setValue(alarmProgressBar->value() + 1);
        if (args.runs(EffectEntry::RedAlert))
            RedAlertEffect();
    } else {
        StopAlarm(alarmTimer);
    }
}

void TalarmForm::RedAlertEffect()
{
    setWindowColour(colour == WindowColour::ButtonFace ? WindowColour::Red : WindowColour::ButtonFace);
}

void TalarmForm::setWindowColour(WindowColour newColour)
{
    colour = newColour;
    QPalette p = defaultPalette;
    if (colour == WindowColour::ButtonFace)
        p.setColor(QPalette::Window, defaultPalette.color(QPalette::Button));
    else if (colour == WindowColour::Red)
        p.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(p);
}

void TalarmForm::setBarHint(const QString &hint)
{
    alarmProgressBar->setToolTip(hint + QLatin1Char('\n') + Snooze::hintLine());
    // A screen reader hears the state the colours and the moving bar show.
    setBarState(stopped ? tr("Stopped") : tr("Ringing"), hint);
}

void TalarmForm::setBarState(const QString &state, const QString &hint)
{
    alarmProgressBar->setAccessibleDescription(hint.isEmpty() ? state : state + QStringLiteral(". ") + hint);
}

bool TalarmForm::phantomRunning() const
{
    return phantom->isRunning();
}

int TalarmForm::alphaBlendValue() const
{
    return phantom->opacity();
}

void TalarmForm::StopAlarm(QObject *)
{
    if (stopped)
        return;
    stopped = true;
    if (PlayThread) {
        PlayThread->stop();
        delete PlayThread;
        if (!writtenFile.isEmpty()) {
            QFile::remove(writtenFile);
            writtenFile.clear();
        }
    }
    FadePending = false;
    fade->cancel();
    phantom->stop();
    setWindowColour(WindowColour::ButtonFace);
    alarmProgressBar->setValue(alarmProgressBar->maximum());
    alarmTimer->stop();
    setBarHint(tr("Click to close"));
    emit alarmStopped();
}

void TalarmForm::CloseAlarm(QObject *)
{
    close();
}

bool TalarmForm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == commentLabel || watched == captionLabel) && event->type() == QEvent::ToolTip) {
        // A hint that looks like markup is rendered as markup: the text is shown escaped, as written.
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString &text = watched == commentLabel ? fullNote : windowTitle();
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped()),
                           static_cast<QWidget *>(watched));
        return true;
    }
    if (watched == alarmProgressBar) {
        // A layer surface's hint would open as a window of its own, over the whole screen.
        if (event->type() == QEvent::ToolTip && (!showBarHint || env.layerSurface))
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                alarmProgressBar->rect().contains(mouse->position().toPoint())) {
                barClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TalarmForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TalarmForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    followCorner(false);
}

void TalarmForm::setVisible(bool visible)
{
    // Also when the window comes back, as a new native window, without the window manager.
    if (visible && !isVisible())
        fillBeforePainting(this, palette().color(QPalette::Window));
    QWidget::setVisible(visible);
}

void TalarmForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An alert where the platform speaks it (Linux readers hear the window appear instead).
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (windowTitle().isEmpty())
        clearCaption(this);
    followCorner(false);
    frameChecks = 0;
    refusedChecks = 0;
    takenSeen = false;
    frameWatch->start(kFrameCheckMs);
    emit windowShown();
}

void TalarmForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Layer surfaces and frameless windows have no frame of their own: stacked in the corner
    // or laid over others, the border keeps each alarm apart from the next.
    if (!env.layerSurface && !unmanaged && !floating)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TalarmForm::closeEvent(QCloseEvent *event)
{
    // The close box ends the sound and removes its file just as a stop would.
    StopAlarm(this);
    snoozeTimer->stop();
    emit windowClosing();
    event->accept();
}
