#pragma once

#include "weblinks.h"

#include <QDialog>
#include <QHash>

#include <memory>
#include <vector>

class QLabel;
class TUpdater;

namespace Ui
{
class TaboutForm;
}

// Name, version, description and credits, with links opened in the user's
// browser and the version check. Shown modally; Tag 1 hides the addresses
// that the credit links otherwise show as hints. A check goes on in the
// background, so the dialog closes and opens again while it waits.
class TaboutForm : public QDialog
{
    Q_OBJECT

public:
    explicit TaboutForm(QWidget *parent = nullptr);
    ~TaboutForm() override;

    // 1: no hints (the Hide Hints? setting is on), 0: hints. Read at each showing.
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The running version, the one the version check compares.
    QString version() const;

public slots:
    void visitbvoLabelClick();
    void visitnorvaneBitBtnClick();
    void donateImageClick();
    void gccLabelClick();
    void cmakeLabelClick();
    void qtLabelClick();
    void checkversionBitBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TaboutForm> ui;
    int m_tag = 0;
    // Each credit link with the address its hint shows.
    QHash<QLabel *, QString> m_creditLinks;
    // Checks under way; each goes when it is over.
    std::vector<std::unique_ptr<TUpdater>> m_checks;
    void endCheck(TUpdater *check);
};
