#pragma once

// The sub-class editor "新建分类明细": the name of one class of a template and its ranges per
// classification scheme, for a new class or for the class the user double-clicked in the
// template manager. It writes nothing; the manager reads it after it has closed.

#include "templates/TemplateStore.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class SheetGrid;
}

// The class being edited, one entry per scheme column of the manager's grid in column
// order: the scheme's name (the column heading), the class's ranges under it, the class name.
struct EditClsCompEntry
{
    QString schemeName;
    QString ranges;
    QString className;
};
inline QList<EditClsCompEntry> g_arrEditClsComp;

class frmNewClsComp final : public QDialog
{
    Q_OBJECT

public:
    // operMode 0: a new class; 1: the class of g_arrEditClsComp, or, when the manager's grid
    // has no scheme column, the class named editedName with the grid as designed.
    explicit frmNewClsComp(int operMode, const QString &editedName = {}, QWidget *parent = nullptr);

    QString className() const;
    // The grid's rows in order, rows without scheme included.
    QList<ClassRangeRow> rows() const;
    // The row that Delete removes; 0 when there is none.
    int selectedRow() const { return m_nSelRow; }

    // The close box and Esc: as Cancel.
    void reject() override;

    QLineEdit *txtName;
    platform::SheetGrid *spdTmpSetTemplate;
    QPushButton *cmdAdd;
    QPushButton *cmdDel;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    bool checkRows();
    void leavingCell(int col, int row, int newCol, int newRow);

    QLabel *lblName;
    QString m_strOpeningName;
    int m_nSelRow = 1;
};
