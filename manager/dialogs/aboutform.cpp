/*
 * Shows the program's name, versions and credits, opens web pages from buttons and clickable
 * labels, and starts version checks. The constructor styles the widgets the ui class made and
 * makes the form the event filter of its clickable labels, whose clicks eventFilter passes on to
 * the click slots. The hints of the credit links are set afresh at each showing, from m_tag. A
 * started check belongs to m_checks until endCheck takes it out, so several can run at once and
 * hiding the form does not end them.
 */
#include "aboutform.h"
#include "artwork.h"
#include "ui_aboutform.h"
#include "updater.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace
{

constexpr int LogoSize = 64;

void styleAsLink(QLabel *label)
{
    label->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    label->setCursor(Qt::PointingHandCursor);
}

} // namespace

TaboutForm::TaboutForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TaboutForm>())
{
    ui->setupUi(this);
    // Its scroll bar is an object of its own to a screen reader.
    ui->ScrollBox1->verticalScrollBar()->setAccessibleName(ui->ScrollBox1->accessibleName());
    // Modal to the main window alone, so the tray icon's menu (and its Exit)
    // still answers while the dialog is open.
    setWindowModality(Qt::WindowModal);

    // One QFont serves both looks: setFont takes a copy, so dropping the bold afterwards leaves
    // brevimoLabel bold.
    QFont title(QStringLiteral("Sans"));
    title.setPixelSize(13);
    title.setBold(true);
    ui->brevimoLabel->setFont(title);
    title.setBold(false);
    // Black text is set outright because the panel below is painted white whatever the desktop's
    // colours; with a dark theme the theme's own light text would vanish on it.
    for (QLabel *label : {ui->versionLabel, ui->bvoversionLabel}) {
        label->setFont(title);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
    }
    // Has to follow the loop, which is where versionLabel's palette gets its black text.
    ui->brevimoLabel->setPalette(ui->versionLabel->palette());
    ui->bvoImage->setPixmap(Artwork::logo(LogoSize));
    ui->donateImage->setPixmap(Artwork::donateButton());
    ui->visitnorvaneBitBtn->setIcon(Artwork::glyph(Artwork::Glyph::Globe));
    ui->checkversionBitBtn->setIcon(Artwork::glyph(Artwork::Glyph::Update));

    // A white panel in a box that scrolls only vertically.
    ui->ScrollBox1->setBackgroundRole(QPalette::Base);
    QPalette white = ui->aboutPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    ui->aboutPanel->setPalette(white);
    // A plain widget does not paint its own Window colour unless it is told to, so without this
    // the white would not show.
    ui->aboutPanel->setAutoFillBackground(true);
    ui->ScrollBox1->setFixedHeight(220);

    ui->visitbvoLabel->setStyleSheet(QStringLiteral("color: rgb(26, 146, 202);"));
    ui->visitbvoLabel->setCursor(Qt::PointingHandCursor);

    // The addresses kept here serve the hints alone; the click slots ask WebConfig again.
    m_creditLinks = {{ui->gccLabel, WebConfig::gccPage()},
                     {ui->cmakeLabel, WebConfig::cmakePage()},
                     {ui->qtLabel, WebConfig::qtPage()}};
    for (auto it = m_creditLinks.cbegin(); it != m_creditLinks.cend(); ++it)
        styleAsLink(it.key());
    // A QLabel has no clicked signal, so the form watches these for mouse releases. A new
    // clickable label needs an entry here and a branch in eventFilter.
    for (QWidget *clickable : {static_cast<QWidget *>(ui->visitbvoLabel),
                               static_cast<QWidget *>(ui->donateImage), static_cast<QWidget *>(ui->gccLabel),
                               static_cast<QWidget *>(ui->cmakeLabel), static_cast<QWidget *>(ui->qtLabel)})
        clickable->installEventFilter(this);

    connect(ui->visitnorvaneBitBtn, &QPushButton::clicked, this, &TaboutForm::visitnorvaneBitBtnClick);
    connect(ui->checkversionBitBtn, &QPushButton::clicked, this, &TaboutForm::checkversionBitBtnClick);
}

// Defined here, where Ui::TaboutForm and TUpdater are complete types, as the unique_ptr members
// need for deleting them.
TaboutForm::~TaboutForm() = default;

void TaboutForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // Sets the texts of the ui file again; what the constructor derived from translated text, the
    // scroll bar's name and the Donate picture, has to be renewed after it.
    ui->retranslateUi(this);
    ui->ScrollBox1->verticalScrollBar()->setAccessibleName(ui->ScrollBox1->accessibleName());
    ui->donateImage->setPixmap(Artwork::donateButton());
}

QString TaboutForm::version() const
{
    return ui->bvoversionLabel->text();
}

void TaboutForm::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TaboutForm::FormShow()
{
    // An empty tooltip shows nothing, so tag 1 also takes away the hints that an earlier showing
    // set.
    for (auto it = m_creditLinks.cbegin(); it != m_creditLinks.cend(); ++it)
        it.key()->setToolTip(m_tag == 1 ? QString() : it.value());
}

bool TaboutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == ui->visitbvoLabel)
            visitbvoLabelClick();
        else if (watched == ui->donateImage)
            donateImageClick();
        else if (watched == ui->gccLabel)
            gccLabelClick();
        else if (watched == ui->cmakeLabel)
            cmakeLabelClick();
        else if (watched == ui->qtLabel)
            qtLabelClick();
        else
            return QDialog::eventFilter(watched, event);
        // The click is used up here; other events, and releases of other buttons, go on to the
        // base class.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TaboutForm::visitbvoLabelClick()
{
    OpenWebAddress(this, webConfig().productPage());
}

void TaboutForm::visitnorvaneBitBtnClick()
{
    OpenWebAddress(this, webConfig().makerSite());
}

void TaboutForm::donateImageClick()
{
    OpenWebAddress(this, webConfig().donatePage());
}

void TaboutForm::gccLabelClick()
{
    OpenWebAddress(this, WebConfig::gccPage());
}

void TaboutForm::cmakeLabelClick()
{
    OpenWebAddress(this, WebConfig::cmakePage());
}

void TaboutForm::qtLabelClick()
{
    OpenWebAddress(this, WebConfig::qtPage());
}

void TaboutForm::checkversionBitBtnClick()
{
    // No updater means no check: the click then does nothing.
    std::unique_ptr<TUpdater> u = TUpdater::NewUpdater(this);
    if (!u)
        return;
    TUpdater *check = u.get();
    // Stored before the check starts, so that endCheck finds it however soon the reply comes.
    m_checks.push_back(std::move(u));
    const WebConfig web = webConfig();
    // The callback holds the form through a QPointer, which turns null when the form is destroyed,
    // and the updater as a bare pointer that endCheck uses to find its entry.
    check->CheckVersion(web.downloadPage(), web.versionPath, web.versionHost, version(),
                        [form = QPointer<TaboutForm>(this), check] {
                            if (form)
                                form->endCheck(check);
                        });
}

void TaboutForm::endCheck(TUpdater *check)
{
    const auto it = std::find_if(m_checks.begin(), m_checks.end(),
                                 [check](const std::unique_ptr<TUpdater> &u) { return u.get() == check; });
    // A check no longer in the list is left alone.
    if (it == m_checks.end())
        return;
    // Still on the stack of its own reply handler: it goes once that returns.
    it->release()->deleteLater();
    // The entry was emptied by release(), so erasing it deletes nothing; without the release the
    // updater would be destroyed at once, inside its own callback.
    m_checks.erase(it);
}
