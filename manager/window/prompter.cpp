/*
 * Shows modal boxes and a file picker, or in testing mode opens nothing: it records the texts and
 * takes replies from queues filled beforehand. Both modes go through one process-wide state, so
 * testing is switched on before replies are queued.
 */
#include "prompter.h"

#include <QFileDialog>
#include <QList>

namespace {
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

// The product writes line breaks as carriage returns; Qt's labels want line feeds.
QString displayText(const QString &text)
{
    QString t = text;
    // Pairs go first: otherwise "a\r\nb" would become "a\n\nb", with a blank line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
} // namespace

void Prompter::message(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    if (state().testing) {
        // Recorded as passed in, carriage returns included.
        state().shown << text;
        return;
    }
    QMessageBox box(icon, QStringLiteral("Brevimo"), displayText(text), QMessageBox::Ok, parent);
    // Without this, Qt could take text that looks like markup for rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QMessageBox::StandardButton Prompter::question(QWidget *parent, const QString &text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton,
                                               QMessageBox::Icon icon)
{
    if (state().testing) {
        state().shown << text;
        // An empty queue answers Cancel, even when the buttons don't include it.
        return state().answers.isEmpty() ? QMessageBox::Cancel : state().answers.takeFirst();
    }
    QMessageBox box(icon, QStringLiteral("Brevimo"), displayText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int r = box.exec();
    return QMessageBox::StandardButton(r);
}

QString Prompter::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (state().testing) {
        state().shown << caption;
        // An empty queue acts like a cancelled picker, which also returns a null string.
        return state().fileNames.isEmpty() ? QString() : state().fileNames.takeFirst();
    }
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

void Prompter::setTesting(bool on)
{
    // Switching either way drops queued replies and recorded texts.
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
    // The swap also empties the record, so the next call returns only later texts.
    out.swap(state().shown);
    return out;
}
