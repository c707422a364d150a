#include "prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QList>

namespace
{
struct State {
    bool testing = false;
    QList<QMessageBox::StandardButton> answers;
    QStringList fileNames;
    QStringList shown;
};

State &state()
{
    static State s;
    return s;
}

// A line too long for a box, cut in its middle; a surrogate pair stays whole.
QString elideLine(QStringView line)
{
    if (line.size() <= Prompter::kShownLineLength)
        return line.toString();
    const QChar ellipsis(0x2026);
    qsizetype head = (Prompter::kShownLineLength - 1) / 2;
    qsizetype tail = line.size() - (Prompter::kShownLineLength - 1 - head);
    if (line[head - 1].isHighSurrogate())
        --head;
    if (line[tail].isLowSurrogate())
        ++tail;
    QString out = line.left(head).toString();
    out += ellipsis;
    out += line.mid(tail);
    return out;
}

// The text with its line breaks as they were, each line and their number
// within what a box can show.
QString bounded(const QString &text)
{
    QString out;
    int lines = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        if (++lines == Prompter::kShownLines && end < text.size()) {
            out += QChar(0x2026);
            break;
        }
        out += elideLine(QStringView(text).mid(start, end - start));
        if (end == text.size())
            break;
        const qsizetype breakLength = text.mid(end, 2) == QLatin1String("\r\n") ? 2 : 1;
        out += text.mid(end, breakLength);
        start = end + breakLength;
    }
    return out;
}

// A box over a window blocks that window alone, as the dialogs do: blocking
// the whole program would also block the tray icon, the one way back to a
// window minimised with its box where no taskbar shows them.
void blockOnlyParent(QDialog &box)
{
    if (box.parentWidget())
        box.setWindowModality(Qt::WindowModal);
}

// A box asked for over a window that has a dialog open goes over the dialog:
// beside it, the dialog would block the box too.
QWidget *ownerFor(QWidget *parent)
{
    QWidget *top = parent ? QApplication::activeModalWidget() : nullptr;
    return top ? top : parent;
}

// The product writes line breaks as carriage returns; Qt's labels want line feeds.
QString displayText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
} // namespace

void Prompter::message(QWidget *parent, const QString &outsideText, QMessageBox::Icon icon)
{
    const QString text = bounded(outsideText);
    if (state().testing) {
        state().shown << text;
        return;
    }
    QMessageBox box(icon, QStringLiteral("Brevimo"), displayText(text), QMessageBox::Ok, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    blockOnlyParent(box);
    box.exec();
}

QMessageBox::StandardButton Prompter::question(QWidget *parent, const QString &outsideText,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton,
                                               QMessageBox::Icon icon)
{
    const QString text = bounded(outsideText);
    if (state().testing) {
        state().shown << text;
        return state().answers.isEmpty() ? QMessageBox::Cancel : state().answers.takeFirst();
    }
    QMessageBox box(icon, QStringLiteral("Brevimo"), displayText(text), buttons, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    blockOnlyParent(box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int r = box.exec();
    return QMessageBox::StandardButton(r);
}

QString Prompter::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                               const QString &filter)
{
    if (state().testing) {
        state().shown << caption;
        return state().fileNames.isEmpty() ? QString() : state().fileNames.takeFirst();
    }
    QFileDialog dialog(ownerFor(parent), caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    blockOnlyParent(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void Prompter::setTesting(bool on)
{
    state() = State{};
    state().testing = on;
}

void Prompter::queueAnswer(QMessageBox::StandardButton answer)
{
    state().answers << answer;
}

void Prompter::queueFileName(const QString &fileName)
{
    state().fileNames << fileName;
}

QStringList Prompter::takeShown()
{
    QStringList out;
    out.swap(state().shown);
    return out;
}
