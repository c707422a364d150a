/*
 * Drives the alarm list and its editor: it builds the view and menu, sorts, switches, adds,
 * changes and removes alarms, and carries out outside commands. Two row numberings meet here: the
 * view counts the rows of the sort proxy Shown, while AlarmList and Book count book rows.
 * SelectedIndex and SelectRow speak in book rows, and shownRow and bookRow translate. AddMode and
 * ModifyMode hold the editing state: ButtonAddClick and ButtonModifyClick set them, EditorFinished
 * stores the result, and FinishEditing or ButtonCancelClick puts both back to Idle.
 */
#include "alarmlistcontroller.h"

#include "alarmlistmodel.h"
#include "alarmsortproxy.h"
#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "domain/weekdays.h"
#include "editor/alarmeditor.h"
#include "engine/alarmbook.h"
#include "engine/launcher.h"
#include "processstarter.h"
#include "scheduler/testlaunch.h"
#include "store/sortorders.h"
#include "widgets/prompter.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>
#include <QWidgetAction>

namespace
{
// Steps in only for a tooltip over the title column whose text is wider than its cell, and leaves
// the rest to the base class.
class TitleHintDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A title cut short shows whole in a hint; one that fits leaves the list's own.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || index.column() != 0)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem shown = option;
        // Fills in the text and font for this index; before this call the copied option need not
        // hold the title.
        initStyleOption(&shown, index);
        // Three pixels are taken off on both sides, so a cell of 150 pixels has room for a text of
        // 144.
        const int room = view->visualRect(index).width() - 2 * TextMargin;
        if (shown.fontMetrics.horizontalAdvance(shown.text) <= room)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Outside text: plain, and no longer than a hint can show.
        QString title = shown.text;
        // The limit counts characters of the title alone; the ellipsis comes on top, so the
        // longest hint has 501.
        if (title.size() > MaxHint)
            title = title.left(MaxHint) + QChar(0x2026);
        // The title is escaped before it is shown, so markup in it stays visible text, and the
        // tooltip can wrap it.
        QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(title, Qt::WhiteSpaceNormal), view);
        return true;
    }

private:
    static constexpr int TextMargin = 3;
    static constexpr int MaxHint = 500;
};

// The header's arrow for a sort mode: the column it orders and which way,
// or column -1 for a mode no column shows (date stop, no way).
std::pair<int, Qt::SortOrder> SortIndicatorFor(int mode)
{
    // Date stop sorts and no way fall to the default, whose -1 takes the arrow off the header.
    switch (mode) {
    case SortOrders::TitleAZ:
        return {0, Qt::AscendingOrder};
    case SortOrders::TitleZA:
        return {0, Qt::DescendingOrder};
    case SortOrders::ActivatedYes:
        return {1, Qt::AscendingOrder};
    case SortOrders::ActivatedNo:
        return {1, Qt::DescendingOrder};
    case SortOrders::DateStartFirst:
        return {2, Qt::AscendingOrder};
    case SortOrders::DateStartLast:
        return {2, Qt::DescendingOrder};
    default:
        return {-1, Qt::AscendingOrder};
    }
}
// Scrolls only when no part of the row shows; the selection stays.
void ScrollRowIntoView(QTreeView *list, int i)
{
    // Takes a view row, not a book row; callers translate first. An index that does not exist is
    // passed over.
    const QModelIndex row = list->model()->index(i, 0);
    if (row.isValid() && !list->visualRect(row).intersects(list->viewport()->rect()))
        list->scrollTo(row, QAbstractItemView::EnsureVisible);
}

// The list's viewport has no click signals of its own.
class ClickEvents : public QObject
{
public:
    // Becomes a child of the object it watches, so it lives as long as that object and nobody has
    // to keep a pointer to it.
    ClickEvents(QObject *target, std::function<void()> click, std::function<void()> doubleClick)
        : QObject(target), click(std::move(click)), doubleClick(std::move(doubleClick))
    {
        target->installEventFilter(this);
    }

protected:
    // Only listens: returning false lets the view handle the event as usual. A double click
    // arrives as press, release, double click, release, so click runs before and after
    // doubleClick; alarmsListViewClick allows for this by returning when a row is selected.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            click();
        else if (event->type() == QEvent::MouseButtonDblClick)
            doubleClick();
        return false;
    }

private:
    std::function<void()> click;
    std::function<void()> doubleClick;
};

// The sort menu's items, top to bottom.
struct SortItem {
    int mode;
    // The action's object name, the same in every language.
    const char *name;
    // The untranslated text; it is looked up in the current language at each use.
    const char *caption;
};
// The order counts: the menu is built from this table, and retranslate matches its entries to the
// menu's actions by position.
constexpr SortItem SortItems[] = {
    {SortOrders::TitleAZ, "azMenuItem", QT_TRANSLATE_NOOP("TMainForm", "A -> Z")},
    {SortOrders::TitleZA, "zaMenuItem", QT_TRANSLATE_NOOP("TMainForm", "Z -> A")},
    {SortOrders::DateStartFirst, "datestartfirstMenuItem",
     QT_TRANSLATE_NOOP("TMainForm", "Date Start: First")},
    {SortOrders::DateStartLast, "datestartlastMenuItem", QT_TRANSLATE_NOOP("TMainForm", "Date Start: Last")},
    {SortOrders::DateStopFirst, "datestopfirstMenuItem", QT_TRANSLATE_NOOP("TMainForm", "Date Stop: First")},
    {SortOrders::DateStopLast, "datestoplastMenuItem", QT_TRANSLATE_NOOP("TMainForm", "Date Stop: Last")},
    {SortOrders::ActivatedYes, "activatedyesMenuItem", QT_TRANSLATE_NOOP("TMainForm", "Activated: YES")},
    {SortOrders::ActivatedNo, "activatednoMenuItem", QT_TRANSLATE_NOOP("TMainForm", "Activated:  NO")},
    {SortOrders::NoWay, "nowayMenuItem", QT_TRANSLATE_NOOP("TMainForm", "No Way")},
};

// Finds a mode's caption in the table and translates it on each call, so the log follows the
// current language. A mode not in the table gives an empty string.
QString SortCaption(int mode)
{
    for (const SortItem &item : SortItems)
        if (item.mode == mode)
            return QCoreApplication::translate("TMainForm", item.caption);
    return QString();
}

// How many milliseconds RingIn counts as one minute. It is shared by all controllers in the
// program and changed through setRingInMinuteMs.
int ringInMinuteMs = 60000;
} // namespace

// createListMenu has to run before connectEditor: it gives the view its model, and with that the
// selection model connectEditor connects to. The launcher is tied in separately by
// connectLauncher.
AlarmListController::AlarmListController(AlarmBook &book, AlarmListModel &model, const Widgets &widgets,
                                         Host host, QObject *parent)
    : QObject(parent), Book(book), AlarmList(model), ui(widgets), host(std::move(host))
{
    createListMenu();
    connectEditor();
    connect(ui.remove, &QPushButton::clicked, this, &AlarmListController::ButtonRemoveClick);
}

// Connects the launcher to the list. Its row numbers are book rows, so each use in the view goes
// through shownRow; without that, a sorted list would answer for the wrong alarm.
void AlarmListController::connectLauncher(Launcher *Launch)
{
    connect(Launch, &Launcher::moved, this, &AlarmListController::RefreshAlarmList);
    connect(Launch, &Launcher::switchingOff, this, [this](int row) {
        // The panel shows the selected alarm, so its box changes only when that alarm is the one
        // switched off.
        if (ui.list->selectionModel()->isRowSelected(Shown->shownRow(row)))
            ui.editor->setActivated(false);
    });
    connect(Launch, &Launcher::rang, this, [this](int row) {
        if (ui.window->isVisible())
            ScrollRowIntoView(ui.list, Shown->shownRow(row));
    });
    connect(Launch, &Launcher::failed, this,
            [this](const QString &message) { Prompter::message(ui.window, message); });
    connect(Launch, &Launcher::lateRingFailed, this, [this](const QString &message) {
        // The queue goes on while the box is open; one box is enough.
        if (LateRingBoxOpen)
            return;
        // message() runs an event loop until its box closes, and further failures can arrive in
        // it. The flag must therefore be up before the call and down only after it.
        LateRingBoxOpen = true;
        Prompter::message(ui.window, message);
        LateRingBoxOpen = false;
    });
}

// Builds the proxy, the columns and the popup menu. It runs once, from the constructor, as
// connectEditor and the other methods rely on what it makes.
void AlarmListController::createListMenu()
{
    QTreeView *list = ui.list;
    // The proxy sits between model and view, so the view can show another order than AlarmList
    // has.
    Shown = new AlarmSortProxy(&AlarmList, this);
    list->setModel(Shown);
    // A header click sorts through the menu's handlers (alarmsListViewColumnClick);
    // the view never sorts on its own.
    list->header()->setSectionsClickable(true);
    list->header()->setSectionsMovable(false);
    QHeaderView *header = list->header();
    // The title column alone takes up spare width; a stretching last section would override the
    // date column's fixed size.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(20);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    FitListColumns();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The list as parent deletes the delegate, which a view does not do by itself.
    list->setItemDelegate(new TitleHintDelegate(list));
    connect(list->header(), &QHeaderView::sectionClicked, this,
            &AlarmListController::alarmsListViewColumnClick);

    listviewPopupMenu = new QMenu(ui.window);
    listviewPopupMenu->setObjectName(QStringLiteral("listviewPopupMenu"));
    connect(listviewPopupMenu, &QMenu::aboutToShow, this, &AlarmListController::listviewPopupMenuPopup);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
        // The menu opens where the pointer is; for a scroll area the position counts from the
        // viewport, not from the frame.
        listviewPopupMenu->popup(list->viewport()->mapToGlobal(pos));
    });
    // Shift+F10 too, for keyboards without a menu key; beside the row it is about.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), list);
    menuKey->setContext(Qt::WidgetShortcut);
    connect(menuKey, &QShortcut::activated, this, [this, list] {
        const QRect row = list->visualRect(list->currentIndex());
        // With no current row there is nothing to open beside, and the viewport's top left corner
        // serves instead.
        const QPoint at = row.isValid() ? row.bottomLeft() : list->viewport()->rect().topLeft();
        listviewPopupMenu->popup(list->viewport()->mapToGlobal(at));
    });

    auto named = [](QAction *action, const char *name) {
        action->setObjectName(QLatin1String(name));
        return action;
    };

    QMenu *sortMenu = listviewPopupMenu->addMenu(tr("Sort"));
    sortMenuItem = named(sortMenu->menuAction(), "sortMenuItem");
    sortGroup = new QActionGroup(this);
    sortGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const SortItem &item : SortItems) {
        QAction *action = named(sortMenu->addAction(tr(item.caption)), item.name);
        action->setCheckable(true);
        sortGroup->addAction(action);
        // A copy of the number for the handler to keep. No Way takes its own path below, because
        // it must not reorder anything.
        const int mode = item.mode;
        // triggered comes from a click but not from setChecked, so clearing the marks in
        // nowayMenuItemClick calls no handler.
        connect(action, &QAction::triggered, this, [this, mode] {
            if (mode == SortOrders::NoWay)
                nowayMenuItemClick();
            else
                SortBy(mode);
        });
    }

    QMenu *switchMenu = listviewPopupMenu->addMenu(tr("De/Activate"));
    deactivateMenuItem = named(switchMenu->menuAction(), "deactivateMenuItem");
    selectedMenuItem = named(switchMenu->addAction(tr("Selected")), "selectedMenuItem");
    activateallMenuItem = named(switchMenu->addAction(tr("Activate All")), "activateallMenuItem");
    deactivateallMenuItem = named(switchMenu->addAction(tr("Deactivate All")), "deactivateallMenuItem");
    connect(selectedMenuItem, &QAction::triggered, this, &AlarmListController::selectedMenuItemClick);
    connect(activateallMenuItem, &QAction::triggered, this, &AlarmListController::activateallMenuItemClick);
    connect(deactivateallMenuItem, &QAction::triggered, this,
            &AlarmListController::deactivateallMenuItemClick);

    QMenu *infoMenu = listviewPopupMenu->addMenu(tr("Info"));
    infoMenuItem = named(infoMenu->menuAction(), "infoMenuItem");
    // A menu item shows one line; a label shows the caption's three.
    auto *caption = new QWidgetAction(infoMenu);
    auto *captionLabel = new QLabel;
    captionLabel->setObjectName(QStringLiteral("captioninfoLabel"));
    captionLabel->setTextFormat(Qt::PlainText);
    captionLabel->setContentsMargins(8, 4, 8, 4);
    // The action owns the label from here on, which is why it was made without a parent.
    caption->setDefaultWidget(captionLabel);
    infoMenu->addAction(caption);
    // listviewPopupMenuPopup casts this back to a QWidgetAction to reach the label.
    captioninfoMenuItem = named(caption, "captioninfoMenuItem");

    QMenu *ringIn = addRingInMenu(listviewPopupMenu);
    ringIn->setObjectName(QStringLiteral("listRingInMenu"));
    listRingInMenuItem = named(ringIn->menuAction(), "listRingInMenuItem");
}

// Works out the fixed widths from translated texts, so retranslate calls it again after a change
// of language.
void AlarmListController::FitListColumns()
{
    // The date column must show the whole date-time text; the title gives way,
    // also to a scroll bar when one comes.
    QTreeView *list = ui.list;
    const QFontMetrics metrics(list->font());
    const QFontMetrics bold(list->header()->font());
    const auto header = [this](int column) {
        return AlarmList.headerData(column, Qt::Horizontal).toString();
    };
    const int dateWidth = std::max(metrics.horizontalAdvance(QStringLiteral("88-88-88 88:88:88")),
                                   bold.horizontalAdvance(header(AlarmListModel::DateColumn))) +
                          16;
    const int enabledWidth = std::max({metrics.horizontalAdvance(AlarmListModel::tr("YES")),
                                       metrics.horizontalAdvance(AlarmListModel::tr(" NO")),
                                       bold.horizontalAdvance(header(AlarmListModel::EnabledColumn))}) +
                             20;
    list->setColumnWidth(1, enabledWidth);
    list->setColumnWidth(2, dateWidth);
}

// Called after changes to the alarms; it does not save. While an alarm is being added the list
// stays disabled, even if a ring causes the refresh.
void AlarmListController::RefreshAlarmList()
{
    // The rows follow the alarms on their own, and the launcher hears of
    // them too; what is left of a rebuild is the list back in the user's hands.
    AlarmList.listAll();
    // An edit in progress keeps the keyboard and the list stays as the editor
    // left it: a refresh comes from a ring as often as from the user.
    ui.list->setEnabled(AddMode != AddState::Adding);
    if (ui.window->isVisible() && !EditorOpen())
        ui.list->setFocus();
}

// Returns a book row, fit for AlarmList.at and Book.uidAt but not for the view. It is -1 without a
// selection; with several rows selected, the first one listed counts.
int AlarmListController::SelectedIndex() const
{
    const QModelIndexList rows = ui.list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : Shown->bookRow(rows.first().row());
}

// Takes a book row and returns false when it is out of range, leaving the selection as it was.
// PurgeOldAlarms relies on that answer before it removes anything.
bool AlarmListController::SelectRow(int i)
{
    if (i < 0 || i >= AlarmList.rowCount())
        return false;
    // Whole rows must be selected, since selectedRows() leaves out a row with only some of its
    // columns selected.
    ui.list->selectionModel()->setCurrentIndex(
        Shown->index(Shown->shownRow(i), 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

// Sorts the proxy first and then arranges Book by the ids in the order shown, so that the saved
// file follows the list. The mode, the arrow, the save and the log line come after that.
void AlarmListController::SortBy(int mode)
{
    // Every alarm has its row first: one left out would not be put in order.
    AlarmList.listAll();
    Shown->sortBy(mode);
    // The file keeps the order the list shows.
    Book.arrange(Shown->shownUids());
    RefreshAlarmList();
    Book.setSortMode(mode);
    const auto [column, order] = SortIndicatorFor(mode);
    ui.list->header()->setSortIndicator(column, order);
    SaveAlarmsFileOrReport();
    Book.log(tr("° Alarms ordered by \"%1\".").arg(SortCaption(mode)));
}

// Header clicks come through here, while the menu's item calls SortBy directly.
void AlarmListController::azMenuItemClick()
{
    SortBy(SortOrders::TitleAZ);
}

void AlarmListController::zaMenuItemClick()
{
    SortBy(SortOrders::TitleZA);
}

void AlarmListController::datestartfirstMenuItemClick()
{
    SortBy(SortOrders::DateStartFirst);
}

void AlarmListController::datestartlastMenuItemClick()
{
    SortBy(SortOrders::DateStartLast);
}

void AlarmListController::datestopfirstMenuItemClick()
{
    SortBy(SortOrders::DateStopFirst);
}

void AlarmListController::datestoplastMenuItemClick()
{
    SortBy(SortOrders::DateStopLast);
}

void AlarmListController::activatedyesMenuItemClick()
{
    SortBy(SortOrders::ActivatedYes);
}

void AlarmListController::activatednoMenuItemClick()
{
    SortBy(SortOrders::ActivatedNo);
}

// Drops the sort mode, the check marks and the arrow but keeps the rows where they are. Unlike
// SortBy it neither arranges Book nor saves.
void AlarmListController::nowayMenuItemClick()
{
    // Includes the No Way item itself, which the click has just checked.
    for (QAction *action : sortGroup->actions())
        action->setChecked(false);
    Book.setSortMode(SortOrders::NoWay);
    ui.list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    Book.log(tr("° Alarms ordered by \"%1\".").arg(SortCaption(SortOrders::NoWay)));
}

// The stored mode decides the direction: a column already sorted its first way is turned round,
// and otherwise it starts with the first way. After a title sort, a click on the date column gives
// the earliest start first.
void AlarmListController::alarmsListViewColumnClick(int column)
{
    // The handlers run directly, so the menu's check marks stay where they were.
    switch (column) {
    case 0:
        Book.sortMode() == SortOrders::TitleAZ ? zaMenuItemClick() : azMenuItemClick();
        break;
    case 1:
        Book.sortMode() == SortOrders::ActivatedYes ? activatednoMenuItemClick()
                                                    : activatedyesMenuItemClick();
        break;
    default:
        Book.sortMode() == SortOrders::DateStartFirst ? datestartlastMenuItemClick()
                                                      : datestartfirstMenuItemClick();
        break;
    }
}

// Refreshes the menu just before it opens. Without a selection the two items that need an alarm
// are greyed, and the info text is left as it was.
void AlarmListController::listviewPopupMenuPopup()
{
    const int selected = SelectedIndex();
    selectedMenuItem->setEnabled(selected >= 0);
    infoMenuItem->setEnabled(selected >= 0);
    if (selected < 0)
        return;
    const TAlarm &alarm = AlarmList.at(selected);
    // Frequency index 0 gets a fixed text in place of a next date.
    const QString next =
        alarm.FrequencyComboBoxIndex() != 0 ? DateTimeToText(alarm.NextDateTime()) : tr("No Date");
    const QString days =
        alarm.SkipsWeekdays() ? tr("\rDays  on: %1").arg(WeekdaysText(alarm.Weekdays())) : QString();
    // The weekdays are appended after the placeholders are filled, and only for an alarm that
    // skips some days.
    QString caption = tr("Alarm is: %1\rEnds at: %2\rNext  is: %3")
                          .arg(DateTimeToText(alarm.DateStart()), DateTimeToText(alarm.DateStop()), next) +
                      days;
    captioninfoMenuItem->setText(caption);
    // The action keeps the text with carriage returns; only the local copy is changed to line
    // feeds for the label.
    if (auto *label =
            qobject_cast<QLabel *>(static_cast<QWidgetAction *>(captioninfoMenuItem)->defaultWidget()))
        label->setText(caption.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// A step for SwitchAll: it sets the panel's box and Book but neither refreshes nor saves.
void AlarmListController::SetActive(int i, bool active)
{
    ui.editor->setActivated(active);
    Book.setActive(Book.uidAt(i), active, Clock::now());
}

// Switches one alarm by book row and refreshes. The caller saves, as in selectedMenuItemClick.
void AlarmListController::SwitchAlarm(int i, bool on)
{
    Book.setActive(Book.uidAt(i), on, Clock::now());
    // The panel shows the selected alarm; one being added keeps its own box.
    if (i == SelectedIndex() && AddMode != AddState::Adding)
        ui.editor->setActivated(on);
    RefreshAlarmList();
}

// Leaves saving to the caller: after an edit FinishEditing does it, after a quick timer RingIn.
void AlarmListController::AddAlarms(const QList<TAlarm> &alarms)
{
    Book.add(alarms, Clock::now());
    RefreshAlarmList();
}

// Takes a book row. Removing it shifts the later ones, so several must go from the highest down.
void AlarmListController::RemoveAlarm(int i)
{
    Book.remove(Book.uidAt(i), Clock::now());
}

void AlarmListController::selectedMenuItemClick()
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return;
    SwitchAlarm(selected, !AlarmList.at(selected).Active());
    // An on/off switch reaches the working copy at once, like every other change.
    SaveAlarmsFileOrReport();
}

void AlarmListController::activateallMenuItemClick()
{
    SwitchAll(true);
}

void AlarmListController::deactivateallMenuItemClick()
{
    SwitchAll(false);
}

// Touches only alarms whose state differs: with one on and two off, switching all on makes two
// calls. Refresh and save follow once, after the loop.
void AlarmListController::SwitchAll(bool on)
{
    for (int i = 0; i < AlarmList.size(); ++i) {
        if (AlarmList.at(i).Active() != on)
            SetActive(i, on);
    }
    // The rebuild leaves the timer running, as after every rebuild.
    RefreshAlarmList();
    SaveAlarmsFileOrReport();
}

// Removes what is selected, closes the editor and saves; the Delete key and PurgeOldAlarms use it
// too.
void AlarmListController::ButtonRemoveClick()
{
    QTreeView *list = ui.list;
    // Taken before removing: a removed current row moves the selection on.
    QList<int> selected;
    for (const QModelIndex &row : list->selectionModel()->selectedRows())
        selected << Shown->bookRow(row.row());
    if (selected.isEmpty())
        return;
    // The view's order says nothing about book rows, so they are sorted here and removed from the
    // end. Shown rows 0 and 1 may stand for book rows 4 and 2: 4 goes first, and 2 keeps its
    // number.
    std::sort(selected.begin(), selected.end());
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        RemoveAlarm(*it);
    // Qt moves the selection to the next row; a second press must not take it too.
    list->selectionModel()->clear();
    ButtonCancelClick();
    // A failed write leaves the panel as it was; the alarm is gone already.
    if (!SaveAlarmsFileOrReport())
        return;
    ui.editor->clear();
    ui.modify->setEnabled(false);
}

// Connects buttons, editor, selection, mouse and keys to their handlers. It needs the view's model
// in place, because setting a model gives the view a new selection model.
void AlarmListController::connectEditor()
{
    connect(ui.add, &QPushButton::clicked, this, &AlarmListController::ButtonAddClick);
    connect(ui.modify, &QPushButton::clicked, this, &AlarmListController::ButtonModifyClick);
    connect(ui.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AlarmListController::ListSelectionChanged);
    connect(ui.editor, &AlarmEditor::finished, this, &AlarmListController::EditorFinished);
    connect(ui.editor, &AlarmEditor::testRequested, this, &AlarmListController::ButtonTestClick);
    // A title is taken when an alarm other than the one being changed has it.
    ui.editor->setTitleTaken([this](const QString &title) {
        // An alarm may keep its own title while it is changed, so its row is left out of the
        // search. When adding, -1 matches no row and every alarm is compared.
        const int skip = ModifyMode == ModifyState::Changing ? SelectedIndex() : -1;
        for (int i = 0; i < AlarmList.size(); ++i)
            if (i != skip && AlarmList.at(i).Title() == title)
                return true;
        return false;
    });

    // Not stored anywhere: the object makes itself a child of the viewport and is deleted with it.
    new ClickEvents(
        ui.list->viewport(), [this] { alarmsListViewClick(); }, [this] { alarmsListViewDblClick(); });

    // Keys for what the buttons do.
    auto *cancel = new QShortcut(QKeySequence(Qt::Key_Escape), ui.window);
    connect(cancel, &QShortcut::activated, this, [this] {
        if (EditorOpen())
            ButtonCancelClick();
    });
    auto *remove = new QShortcut(QKeySequence(QKeySequence::Delete), ui.list);
    // Limited to the list having the focus, so that Delete in an editor field removes text and not
    // an alarm.
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &AlarmListController::ButtonRemoveClick);
    // The main Return key and the keypad's Enter are two different keys to Qt, so each gets a
    // shortcut.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *modify = new QShortcut(QKeySequence(key), ui.list);
        modify->setContext(Qt::WidgetShortcut);
        connect(modify, &QShortcut::activated, this, [this] {
            // The editor holds one alarm, so exactly one row must be selected, and an open edit is
            // not started over.
            if (!EditorOpen() && ui.list->selectionModel()->selectedRows().size() == 1)
                ButtonModifyClick();
        });
    }
}

// Loads the newly selected alarm into the editor, except where that would overwrite typing.
void AlarmListController::ListSelectionChanged()
{
    // The entry being typed must not be overwritten by stored values.
    if (AddMode == AddState::Adding)
        return;
    const int selected = SelectedIndex();
    // The alarm being changed is still the selected one, so its unsaved values stay. If another
    // alarm is selected during a change, it is loaded and becomes the one that EditorFinished will
    // store to.
    if (ModifyMode == ModifyState::Changing && selected >= 0 && selected < AlarmList.size() &&
        AlarmList.at(selected).Title() == LoadedTitle)
        return;
    alarmsListViewSelectItem();
}

// Starts a new entry. The list is disabled and AddMode set before the editor is filled, so
// selection changes and refreshes leave the entry alone.
void AlarmListController::ButtonAddClick()
{
    ui.list->setEnabled(false);
    AddMode = AddState::Adding;
    ui.add->setEnabled(false);
    ui.editor->setNewAlarm(Clock::now());
    ui.modify->setEnabled(false);
    if (host.editorRoomClosed())
        host.expandEditor();
    // Only a shown field takes the focus.
    ui.editor->focusTitle();
}

// ModifyMode must be set before the alarm is loaded: alarmsListViewSelectItem passes it to the
// editor, and in Idle it would enable the Modify button again.
void AlarmListController::ButtonModifyClick()
{
    ModifyMode = ModifyState::Changing;
    ui.modify->setEnabled(false);
    alarmsListViewSelectItem();
    host.expandEditor();
    // Typing goes to the alarm being changed, not to the list's type-ahead.
    ui.editor->focusTitle();
}

// Copies the selected alarm into the editor, for viewing or changing according to ModifyMode. With
// nothing selected the editor keeps what it shows.
void AlarmListController::alarmsListViewSelectItem()
{
    const int selected = SelectedIndex();
    if (selected < 0 || selected >= AlarmList.size())
        return;
    const TAlarm &alarm = AlarmList.at(selected);
    // Remembers the stored title, not the one being typed; ListSelectionChanged and PerformCommand
    // use it to recognise the alarm in the editor.
    LoadedTitle = alarm.Title();
    ui.editor->setAlarm(alarm, ModifyMode == ModifyState::Changing);
    if (ModifyMode == ModifyState::Idle)
        ui.modify->setEnabled(true);
}

// Only asks the editor to save; the alarm reaches Book in EditorFinished, on the editor's finished
// signal.
void AlarmListController::ButtonSaveClick()
{
    ui.editor->save();
}

// Takes the editor's outcome: not saved means cancel, and otherwise the values are added as a new
// alarm or put on the selected one.
void AlarmListController::EditorFinished(bool saved)
{
    if (!saved) {
        ButtonCancelClick();
        return;
    }
    // A copy, so the values hold while the steps below change the list and its selection.
    const TAlarm edited = ui.editor->alarm();
    if (AddMode == AddState::Adding) {
        // AddMode is still Adding here, so the refresh inside leaves the list disabled until
        // FinishEditing opens it.
        AddAlarms({edited});
        host.collapseEditor();
        FinishEditing();
        return;
    }
    // Without a selected alarm there is nothing to change.
    const int selected = SelectedIndex();
    if (selected < 0 || selected >= AlarmList.size()) {
        ButtonCancelClick();
        return;
    }
    ModifyAlarm(selected, edited);
    host.collapseEditor();
    FinishEditing();
}

// Changes a copy of the stored alarm and passes it to Book under the same id, then refreshes.
// Saving is left to FinishEditing.
void AlarmListController::ModifyAlarm(int i, const TAlarm &edited)
{
    // Read before Book changes, as it is compared with the new title afterwards.
    const QString oldTitle = AlarmList.at(i).Title();
    // The editor's values on the alarm itself, so its id stays.
    TAlarm changed = AlarmList.at(i);
    changed.UpdateAll(edited.Fields());
    Book.modify(Book.uidAt(i), changed, Clock::now());
    // The selection follows a title: a renamed alarm is no longer the one selected.
    if (changed.Title() != oldTitle)
        ui.list->selectionModel()->clearSelection();
    RefreshAlarmList();
}

// Ends a stored edit: list and buttons come back, both modes return to Idle, and only then the
// file is saved. A box about a failed save therefore opens over a window that is ready again.
void AlarmListController::FinishEditing()
{
    ui.list->setEnabled(true);
    ui.list->setFocus();
    AddMode = AddState::Idle;
    ui.add->setEnabled(true);
    ModifyMode = ModifyState::Idle;
    // After a rename ModifyAlarm has cleared the selection, so the button stays off until an alarm
    // is chosen.
    ui.modify->setEnabled(SelectedIndex() >= 0);
    const AlarmsFileResult saved = Book.save();
    // Stricter than SaveAlarmsFileOrReport: the failure is reported only if saving alarms is
    // switched on in the settings.
    if (!saved.ok && host.settings().SaveAlarms)
        Prompter::message(ui.window, saved.message);
}

// Returns to the idle state without storing or saving. It also serves after a removal and after a
// click on empty space, so it must work when no edit is open.
void AlarmListController::ButtonCancelClick()
{
    ui.modify->setEnabled(SelectedIndex() >= 0);
    ui.add->setEnabled(true);
    AddMode = AddState::Idle;
    ui.editor->stopEditing();
    ui.list->setEnabled(true);
    ui.list->setFocus();
    ModifyMode = ModifyState::Idle;
    host.collapseEditor();
}

// Runs on each left click in the list but acts only when nothing is selected, as after a click
// below the last row. It then empties the effect and closes the editor.
void AlarmListController::alarmsListViewClick()
{
    if (SelectedIndex() >= 0)
        return;
    ui.modify->setEnabled(false);
    ui.editor->clearEffect();
    ButtonCancelClick();
}

void AlarmListController::alarmsListViewDblClick()
{
    if (ui.list->selectionModel()->selectedRows().size() == 1)
        ButtonModifyClick();
}

// Starts the alarm window from the editor's present values, so an alarm can be tried before it is
// saved. If the start fails, the reason and the program's name are shown together.
void AlarmListController::ButtonTestClick(const TestLaunchValues &values)
{
    const LaunchCommand command = BuildTestLaunchCommand(values, host.appDir(), host.settings().HideHints);
    QString error;
    if (!ProcessStarter::instance().startDetached(command.program, command.arguments, QString(), &error))
        Prompter::message(ui.window,
                          error + tr("\rImpossible to start the alarm window \"%1\".").arg(command.program));
}

// Built on the first call and shared from then on. addRingInMenu and retranslateRingInMenu both
// rely on its order.
const QList<int> &AlarmListController::RingInMinutes()
{
    static const QList<int> minutes = {5, 10, 15, 30, 60};
    return minutes;
}

// Carries out a command from outside on Book and returns its reply. List and Export change
// nothing, so the two refusals below do not apply to them.
CommandReply AlarmListController::PerformCommand(const CliCommand &command)
{
    const bool changes = command.action != CliAction::List && command.action != CliAction::Export;
    // The editor's boxes hold the row it saves to: nothing moves under them. Other boxes hold no alarm.
    if (changes && EditorOpen() && QApplication::activeModalWidget())
        return {CliStatus::Failed, QString(),
                QStringLiteral(
                    "Brevimo is waiting for an answer in one of its windows: answer it, then try again.")};
    const bool onEditedAlarm = command.action == CliAction::Remove || command.action == CliAction::Enable ||
                               command.action == CliAction::Disable;
    // Only the alarm open for changing is barred, known by its stored title; the same command on
    // another alarm goes ahead.
    if (onEditedAlarm && ModifyMode == ModifyState::Changing && LoadedTitle == command.title)
        return {CliStatus::Failed, QString(),
                QStringLiteral("The alarm \"%1\" is open in the editor: save or cancel it there first.")
                    .arg(command.title)};
    AlarmBookTarget target(Book, Clock::now());
    // The leading colons call the free function; without them the name would mean this method.
    const CommandReply reply = ::PerformCommand(command, target, Clock::now());
    if (changes)
        RefreshAlarmList();
    return reply;
}

// Changes the length of a minute for RingIn; zero or a negative value brings back 60000.
void AlarmListController::setRingInMinuteMs(int ms)
{
    ringInMinuteMs = ms > 0 ? ms : 60000;
}

void AlarmListController::RingIn(int minutes)
{
    // 5 minutes give 5 * 60000 / 1000 = 300 seconds. With a minute set to 10 ms the division gives
    // 0, which is raised to 1. The product is formed in 64 bits, so it does not overflow an int.
    const qint64 seconds = qMax<qint64>(1, qint64(minutes) * ringInMinuteMs / 1000);
    AddAlarms({QuickTimer(seconds, Clock::now(), AlarmList.alarms())});
    SaveAlarmsFileOrReport();
}

// Adds a submenu with one item per entry of RingInMinutes and returns it, so the caller can name
// it. Each item keeps its own copy of the minutes.
QMenu *AlarmListController::addRingInMenu(QMenu *parent)
{
    QMenu *menu = parent->addMenu(tr("Ring in"));
    for (const int minutes : RingInMinutes()) {
        QAction *action = menu->addAction(tr("%1 minutes").arg(minutes));
        action->setObjectName(QStringLiteral("ringIn%1MenuItem").arg(minutes));
        connect(action, &QAction::triggered, this, [this, minutes] { RingIn(minutes); });
    }
    return menu;
}

// Accepts a null item and does nothing then. Texts are matched by position, so the submenu must
// hold its items in the order of RingInMinutes.
void AlarmListController::retranslateRingInMenu(QAction *menuItem)
{
    if (!menuItem)
        return;
    menuItem->setText(tr("Ring in"));
    // The items in the order they were made.
    const QList<QAction *> actions = menuItem->menu()->actions();
    for (qsizetype i = 0; i < actions.size() && i < RingInMinutes().size(); ++i)
        actions[i]->setText(tr("%1 minutes").arg(RingInMinutes()[i]));
}

// Sets the texts again after a change of language. The info text is not among them, as it is made
// anew each time the menu opens with an alarm selected.
void AlarmListController::retranslate()
{
    FitListColumns();
    sortMenuItem->setText(tr("Sort"));
    // The group lists its actions in the order they were added, which is the order of SortItems.
    const QList<QAction *> actions = sortGroup->actions();
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setText(tr(SortItems[i].caption));
    deactivateMenuItem->setText(tr("De/Activate"));
    selectedMenuItem->setText(tr("Selected"));
    activateallMenuItem->setText(tr("Activate All"));
    deactivateallMenuItem->setText(tr("Deactivate All"));
    infoMenuItem->setText(tr("Info"));
    retranslateRingInMenu(listRingInMenuItem);
}

// Saves and reports a failure at once; the result lets ButtonRemoveClick keep the panel when the
// file was not written.
bool AlarmListController::SaveAlarmsFileOrReport()
{
    const AlarmsFileResult saved = Book.save();
    if (!saved.ok)
        Prompter::message(ui.window, saved.message);
    return saved.ok;
}

// Removes alarms that do not repeat and whose start has passed. Each goes through
// ButtonRemoveClick, so each removal also ends an open edit and saves the file.
void AlarmListController::PurgeOldAlarms()
{
    const Moment now = Clock::now();
    // Runs from the end, as a removal shifts only later rows: after row 2 goes, rows 1 and 0 are
    // still where the loop looks for them.
    for (int i = AlarmList.size() - 1; i >= 0; --i) {
        // SelectRow stands last in the test because it changes the selection, which should happen
        // only for an alarm that is to go.
        const TAlarm &alarm = AlarmList.at(i);
        // Without its row (a file read only in part) there is nothing to select.
        if (!alarm.Repeats() && IsEarlier(alarm.DateStart(), now) && SelectRow(i))
            ButtonRemoveClick();
    }
}
