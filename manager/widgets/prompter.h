#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box, question and file dialog of the manager goes through here.
// Tests queue the next answers instead of clicking a real box; all texts are
// shown as plain text, since titles, notes and error texts come from outside.
namespace Prompter
{

// Titles, paths, error texts and replies come from outside and can be of any
// size; a box shows at most this many lines of at most this many characters,
// each too long line cut in its middle, so that both its ends still show.
inline constexpr int kShownLineLength = 200;
inline constexpr int kShownLines = 25;

// A modal box with an OK button.
void message(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon);
// Yes/No question; returns QMessageBox::Yes, QMessageBox::No, or another value
// when the box was closed some other way.
QMessageBox::StandardButton question(QWidget *parent, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                            QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                     QMessageBox::Icon icon = QMessageBox::Question);
// An open-file dialog; an empty string when abandoned.
QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);

// --- for tests -------------------------------------------------------------
// Once set, no real box is shown: messages are recorded and questions take the
// queued answers (QMessageBox::Cancel when the queue is empty).
void setTesting(bool on);
void queueAnswer(QMessageBox::StandardButton answer);
void queueFileName(const QString &fileName);
// Messages and questions shown since the last call, oldest first.
QStringList takeShown();

} // namespace Prompter
