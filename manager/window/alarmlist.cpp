/*
 * Runs the main window's alarm list: its columns and popup menu, sorting, switching on and off,
 * adding and removing. The view shows AlarmList directly, so a view row, an AlarmList index and
 * the row numbers sent by the launcher are one and the same number; Book.uidAt turns it into the
 * id that Book's calls take. Sorting, switching and removing change Book first and save through
 * SaveAlarmsFileOrReport afterwards, while the small row methods leave saving to their callers.
 * AddMode is shared with the editor panel: while an alarm is being added, a refresh keeps the list
 * disabled.
 */
#include "mainform.h"
#include "ui_mainform.h"

#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "domain/weekdays.h"
#include "store/sortorders.h"
#include "widgets/prompter.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWidgetAction>

namespace
{
// Measures a title as the view would draw it and puts up a tooltip only where the column cuts it
// off. Every other help event goes to the base class.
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
        // The option passed in is const, so a copy is filled with the index's text and font; the
        // width is then measured with the row's own font.
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        // The cell's width less a margin on each side: a cell of 200 pixels leaves 194, so a title
        // 195 pixels wide gets the hint.
        const int room = view->visualRect(index).width() - 2 * TextMargin;
        if (shown.fontMetrics.horizontalAdvance(shown.text) <= room)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Outside text: plain, and no longer than a hint can show.
        QString title = shown.text;
        // A title of 600 characters becomes 500 and an ellipsis; one of exactly 500 stays whole.
        if (title.size() > MaxHint)
            title = title.left(MaxHint) + QChar(0x2026);
        // The conversion escapes markup, so a tag in a title shows as it was typed. As rich text
        // the tooltip also wraps a long title over several lines.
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
    // Columns are 0 for the title, 1 for the on/off state and 2 for the date, the same numbers
    // alarmsListViewColumnClick goes by. Both must change together if a column moves.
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
    // A row number out of range gives an invalid index, and nothing happens. A row showing only in
    // part still intersects the viewport, so the list does not jump.
    const QModelIndex row = list->model()->index(i, 0);
    if (row.isValid() && !list->visualRect(row).intersects(list->viewport()->rect()))
        list->scrollTo(row, QAbstractItemView::EnsureVisible);
}
} // namespace

// Ties the launcher's signals to the list, the editor panel and message boxes. The rows it sends
// are used as view rows without translation.
void TMainForm::connectLauncher()
{
    connect(Launch, &Launcher::moved, this, &TMainForm::RefreshAlarmList);
    // The panel's box is cleared only when the alarm going off is the selected one; otherwise it
    // shows another alarm's state.
    connect(Launch, &Launcher::switchingOff, this, [this](int row) {
        if (ui->alarmsListView->selectionModel()->isRowSelected(row))
            ui->editor->setActivated(false);
    });
    connect(Launch, &Launcher::rang, this, [this](int row) {
        if (isVisible())
            ScrollRowIntoView(ui->alarmsListView, row);
    });
    connect(Launch, &Launcher::failed, this,
            [this](const QString &message) { Prompter::message(this, message); });
    connect(Launch, &Launcher::lateRingFailed, this, [this](const QString &message) {
        // The queue goes on while the box is open; one box is enough.
        if (LateRingBoxOpen)
            return;
        // Set before the box opens, because message() returns only when the box is closed and its
        // event loop can deliver this signal again meanwhile. Cleared afterwards, so a later
        // failure gets a box again.
        LateRingBoxOpen = true;
        Prompter::message(this, message);
        LateRingBoxOpen = false;
    });
}

// Sets up the view and builds the popup menu once. The model comes first, since the header has no
// sections to give resize modes to before it is set.
void TMainForm::createListMenu()
{
    QTreeView *list = ui->alarmsListView;
    list->setModel(&AlarmList);
    // A header click sorts AlarmList itself (alarmsListViewColumnClick); the
    // view never sorts on its own.
    list->header()->setSectionsClickable(true);
    list->header()->setSectionsMovable(false);
    QHeaderView *header = list->header();
    // Only the title column stretches. If the last section did so too, the date column would not
    // keep the width FitListColumns gives it.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(20);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    FitListColumns();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header->setSortIndicatorShown(true);
    // Column -1 means no arrow; SortBy puts one up later.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // A view does not own its delegate, so the list is made its parent and deletes it.
    list->setItemDelegate(new TitleHintDelegate(list));
    connect(list->header(), &QHeaderView::sectionClicked, this, &TMainForm::alarmsListViewColumnClick);

    listviewPopupMenu = new QMenu(this);
    listviewPopupMenu->setObjectName(QStringLiteral("listviewPopupMenu"));
    connect(listviewPopupMenu, &QMenu::aboutToShow, this, &TMainForm::listviewPopupMenuPopup);
    // The position comes in viewport coordinates, as for any scroll area, so the viewport does the
    // mapping to the screen.
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
        listviewPopupMenu->popup(list->viewport()->mapToGlobal(pos));
    });
    // Shift+F10 too, for keyboards without a menu key; beside the row it is about.
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), list);
    // The key works only while the list itself has the focus.
    menuKey->setContext(Qt::WidgetShortcut);
    connect(menuKey, &QShortcut::activated, this, [this, list] {
        // Without a current row the rectangle is invalid, and the menu opens at the viewport's top
        // left corner instead.
        const QRect row = list->visualRect(list->currentIndex());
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
    // Connects to triggered and not to toggled, so that unchecking the items in nowayMenuItemClick
    // starts no sorting.
    auto sortItem = [&](const char *name, const QString &caption, void (TMainForm::*handler)()) {
        QAction *action = named(sortMenu->addAction(caption), name);
        action->setCheckable(true);
        sortGroup->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    azMenuItem = sortItem("azMenuItem", tr("A -> Z"), &TMainForm::azMenuItemClick);
    zaMenuItem = sortItem("zaMenuItem", tr("Z -> A"), &TMainForm::zaMenuItemClick);
    datestartfirstMenuItem =
        sortItem("datestartfirstMenuItem", tr("Date Start: First"), &TMainForm::datestartfirstMenuItemClick);
    datestartlastMenuItem =
        sortItem("datestartlastMenuItem", tr("Date Start: Last"), &TMainForm::datestartlastMenuItemClick);
    datestopfirstMenuItem =
        sortItem("datestopfirstMenuItem", tr("Date Stop: First"), &TMainForm::datestopfirstMenuItemClick);
    datestoplastMenuItem =
        sortItem("datestoplastMenuItem", tr("Date Stop: Last"), &TMainForm::datestoplastMenuItemClick);
    activatedyesMenuItem =
        sortItem("activatedyesMenuItem", tr("Activated: YES"), &TMainForm::activatedyesMenuItemClick);
    activatednoMenuItem =
        sortItem("activatednoMenuItem", tr("Activated:  NO"), &TMainForm::activatednoMenuItemClick);
    nowayMenuItem = sortItem("nowayMenuItem", tr("No Way"), &TMainForm::nowayMenuItemClick);

    QMenu *switchMenu = listviewPopupMenu->addMenu(tr("De/Activate"));
    deactivateMenuItem = named(switchMenu->menuAction(), "deactivateMenuItem");
    selectedMenuItem = named(switchMenu->addAction(tr("Selected")), "selectedMenuItem");
    activateallMenuItem = named(switchMenu->addAction(tr("Activate All")), "activateallMenuItem");
    deactivateallMenuItem = named(switchMenu->addAction(tr("Deactivate All")), "deactivateallMenuItem");
    connect(selectedMenuItem, &QAction::triggered, this, &TMainForm::selectedMenuItemClick);
    connect(activateallMenuItem, &QAction::triggered, this, &TMainForm::activateallMenuItemClick);
    connect(deactivateallMenuItem, &QAction::triggered, this, &TMainForm::deactivateallMenuItemClick);

    QMenu *infoMenu = listviewPopupMenu->addMenu(tr("Info"));
    infoMenuItem = named(infoMenu->menuAction(), "infoMenuItem");
    // A menu item shows one line; a label shows the caption's three.
    auto *caption = new QWidgetAction(infoMenu);
    // Made without a parent: setDefaultWidget hands the label over to the action, which deletes
    // it.
    auto *captionLabel = new QLabel;
    captionLabel->setObjectName(QStringLiteral("captioninfoLabel"));
    captionLabel->setTextFormat(Qt::PlainText);
    captionLabel->setContentsMargins(8, 4, 8, 4);
    caption->setDefaultWidget(captionLabel);
    infoMenu->addAction(caption);
    // Kept as a plain QAction pointer. listviewPopupMenuPopup casts it back to QWidgetAction, so
    // this member must go on holding one.
    captioninfoMenuItem = named(caption, "captioninfoMenuItem");

    QMenu *ringIn = createRingInMenu(listviewPopupMenu);
    ringIn->setObjectName(QStringLiteral("listRingInMenu"));
    listRingInMenuItem = named(ringIn->menuAction(), "listRingInMenuItem");
}

// Sets the two fixed widths from the fonts in use, taking the wider of cell text and heading. With
// a date text of 110 pixels and a heading of 90, the date column becomes 126 wide.
void TMainForm::FitListColumns()
{
    // The date column must show the whole date-time text; the title gives way,
    // also to a scroll bar when one comes.
    QTreeView *list = ui->alarmsListView;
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

// Brings the view in line after a change to the alarms, without saving anything. The focus goes to
// the list only when the window shows and no editor is open.
void TMainForm::RefreshAlarmList()
{
    // The rows follow the alarms on their own, and the launcher hears of
    // them too; what is left of a rebuild is the list back in the user's hands.
    AlarmList.listAll();
    // An edit in progress keeps the keyboard and the list stays as the editor
    // left it: a refresh comes from a ring as often as from the user.
    ui->alarmsListView->setEnabled(AddMode != AddState::Adding);
    if (isVisible() && !EditorOpen())
        ui->alarmsListView->setFocus();
}

// Gives the selected row, or -1 when there is none. With several rows selected it is the first the
// selection model lists, which need not be the topmost.
int TMainForm::SelectedIndex() const
{
    const QModelIndexList rows = ui->alarmsListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Makes one row the whole selection and tells whether it exists. With three rows, 0 to 2 are
// taken, while -1 and 3 return false and leave the selection alone.
bool TMainForm::SelectRow(int i)
{
    if (i < 0 || i >= AlarmList.rowCount())
        return false;
    // The Rows flag matters: selectedRows(), which SelectedIndex reads, counts a row only when all
    // its columns are selected.
    ui->alarmsListView->selectionModel()->setCurrentIndex(
        AlarmList.index(i, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

// The common path of the sort handlers: orders Book, refreshes the list, then notes the mode for
// the next header click and moves the arrow. A failed save is reported, but the log line is still
// written.
void TMainForm::SortBy(int mode, const QString &caption)
{
    Book.sort(mode);
    RefreshAlarmList();
    Book.setSortMode(mode);
    const auto [column, order] = SortIndicatorFor(mode);
    ui->alarmsListView->header()->setSortIndicator(column, order);
    SaveAlarmsFileOrReport();
    Log(tr("° Alarms ordered by \"%1\".").arg(caption));
}

// The caption is read from the menu item at the time of the click, so the log names the order just
// as the menu shows it.
void TMainForm::azMenuItemClick()
{
    SortBy(SortOrders::TitleAZ, azMenuItem->text());
}

void TMainForm::zaMenuItemClick()
{
    SortBy(SortOrders::TitleZA, zaMenuItem->text());
}

void TMainForm::datestartfirstMenuItemClick()
{
    SortBy(SortOrders::DateStartFirst, datestartfirstMenuItem->text());
}

void TMainForm::datestartlastMenuItemClick()
{
    SortBy(SortOrders::DateStartLast, datestartlastMenuItem->text());
}

void TMainForm::datestopfirstMenuItemClick()
{
    SortBy(SortOrders::DateStopFirst, datestopfirstMenuItem->text());
}

void TMainForm::datestoplastMenuItemClick()
{
    SortBy(SortOrders::DateStopLast, datestoplastMenuItem->text());
}

void TMainForm::activatedyesMenuItemClick()
{
    SortBy(SortOrders::ActivatedYes, activatedyesMenuItem->text());
}

void TMainForm::activatednoMenuItemClick()
{
    SortBy(SortOrders::ActivatedNo, activatednoMenuItem->text());
}

// Leaves the rows as they stand and only forgets the sort mode, so no refresh or save is made
// here.
void TMainForm::nowayMenuItemClick()
{
    // The click has just checked this item, so the loop unchecks it along with the others and none
    // stays marked.
    for (QAction *action : sortGroup->actions())
        action->setChecked(false);
    Book.setSortMode(SortOrders::NoWay);
    ui->alarmsListView->header()->setSortIndicator(-1, Qt::AscendingOrder);
    Log(tr("° Alarms ordered by \"%1\".").arg(nowayMenuItem->text()));
}

// A click sorts a column forwards, and a further click turns it round. Starting from no sort,
// three clicks on the title give A to Z, Z to A, then A to Z again.
void TMainForm::alarmsListViewColumnClick(int column)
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

// Runs each time the menu is about to open, so the items and the info text fit the current
// selection.
void TMainForm::listviewPopupMenuPopup()
{
    const int selected = SelectedIndex();
    selectedMenuItem->setEnabled(selected >= 0);
    infoMenuItem->setEnabled(selected >= 0);
    if (selected < 0)
        return;
    const TAlarm &alarm = AlarmList.at(selected);
    const QString next =
        alarm.FrequencyComboBoxIndex() != 0 ? DateTimeToText(alarm.NextDateTime()) : tr("No Date");
    // This text brings its own line break, so it adds a fourth line only for an alarm that skips
    // weekdays.
    const QString days =
        alarm.SkipsWeekdays() ? tr("\rDays  on: %1").arg(WeekdaysText(alarm.Weekdays())) : QString();
    captioninfoMenuItem->setText(
        tr("Alarm is: %1\rEnds at: %2\rNext  is: %3")
            .arg(DateTimeToText(alarm.DateStart()), DateTimeToText(alarm.DateStop()), next) +
        days);
    // The item's text separates lines with carriage returns, while a label breaks on line feeds.
    if (auto *label =
            qobject_cast<QLabel *>(static_cast<QWidgetAction *>(captioninfoMenuItem)->defaultWidget()))
        label->setText(captioninfoMenuItem->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Passes the row's id and the current time to Book and hands back its answer.
bool TMainForm::CatchUpAlarm(int i)
{
    return Book.catchUp(Book.uidAt(i), Clock::now());
}

// Switches one alarm and sets the panel's box, without refresh or save; the loops over all alarms
// do both once at their end.
void TMainForm::SetActive(int i, bool active)
{
    ui->editor->setActivated(active);
    Book.setActive(Book.uidAt(i), active, Clock::now());
}

// Switches one alarm and refreshes, but leaves saving to the caller, as selectedMenuItemClick
// does.
void TMainForm::SwitchAlarm(int i, bool on)
{
    Book.setActive(Book.uidAt(i), on, Clock::now());
    // The panel shows the selected alarm; one being added keeps its own box.
    if (i == SelectedIndex() && AddMode != AddState::Adding)
        ui->editor->setActivated(on);
    RefreshAlarmList();
}

// Adds and refreshes; saving is the caller's part.
void TMainForm::AddAlarms(const QList<TAlarm> &alarms)
{
    Book.add(alarms, Clock::now());
    RefreshAlarmList();
}

// Later rows move up by one after this, so a caller removing several must start at the highest.
void TMainForm::RemoveAlarm(int i)
{
    Book.remove(Book.uidAt(i), Clock::now());
}

void TMainForm::selectedMenuItemClick()
{
    const int selected = SelectedIndex();
    if (selected < 0)
        return;
    SwitchAlarm(selected, !AlarmList.at(selected).Active());
    // An on/off switch reaches the working copy at once, like every other change.
    SaveAlarmsFileOrReport();
}

// Alarms already on are skipped, so Book.setActive is not called for them.
void TMainForm::activateallMenuItemClick()
{
    for (int i = 0; i < AlarmList.size(); ++i) {
        if (AlarmList.at(i).Active())
            continue;
        SetActive(i, true);
    }
    RefreshAlarmList();
    SaveAlarmsFileOrReport();
}

void TMainForm::deactivateallMenuItemClick()
{
    for (int i = 0; i < AlarmList.size(); ++i) {
        if (AlarmList.at(i).Active())
            SetActive(i, false);
    }
    // The rebuild leaves the timer running, as after every rebuild.
    RefreshAlarmList();
    SaveAlarmsFileOrReport();
}

// Removes the selected alarms, ends an edit and saves. The panel is emptied only after a
// successful save.
void TMainForm::ButtonRemoveClick()
{
    QTreeView *list = ui->alarmsListView;
    // Taken before removing: a removed current row moves the selection on.
    QList<int> selected;
    for (const QModelIndex &row : list->selectionModel()->selectedRows())
        selected << row.row();
    if (selected.isEmpty())
        return;
    // Removal runs from the highest row down, so the rows still to go keep their numbers. With 1
    // and 3 selected, removing 1 first would turn the old 3 into 2.
    std::sort(selected.begin(), selected.end());
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        RemoveAlarm(*it);
    // Qt moves the selection to the next row; a second press must not take it too.
    list->selectionModel()->clear();
    ButtonCancelClick();
    // A failed write leaves the panel as it was; the alarm is gone already.
    if (!SaveAlarmsFileOrReport())
        return;
    ui->editor->clear();
    ui->ButtonModify->setEnabled(false);
}
