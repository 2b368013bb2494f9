#pragma once

// The find window "查找文本": finds a text in the cells of the grids of the current list, the
// current window or all open windows, and makes each hit in turn the grid's current cell.
// Modeless: the main window's find command shows it in front of the main window and then
// calls FindTextInit with itself. Cancel (and the close box) only hides it: the options, the
// earlier texts and the search position stay for the next showing.

#include "codes/pickers/GridFind.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmFindText final : public QDialog
{
    Q_OBJECT

public:
    explicit frmFindText(QWidget *parent = nullptr);

    // Records the owner (nothing happens without one), collects the candidate windows of an
    // MDI owner, builds the grid list and sets the controls.
    void FindTextInit(QWidget *owner);

    void reject() override;

    QComboBox *cmbValue;
    std::array<QRadioButton *, 3> optSearch;
    std::array<QRadioButton *, 2> optWay;
    QCheckBox *chkWhole;
    QCheckBox *chkCase;
    QPushButton *cmdFind;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildGridList();
    void setControls();
    void addEarlierText(const QString &text);
    void cmdFind_Click();
    void cmdCancel_Click();

    QPointer<QWidget> m_owner;
    bool m_ownerIsMdi = false;
    QList<QPointer<QWidget>> m_candidates;
    QList<QPointer<QWidget>> m_grids;
    int m_gridIndex = 0; // 1-based; 0: nothing to search
    pickers::GridCell m_current;
    QString m_lastText;
    bool m_hit = false;
};
