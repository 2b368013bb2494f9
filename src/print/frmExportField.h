#pragma once

// The export field chooser: one grid row per output column, with its name and its content,
// either a column of the source grid or a piece of the MARC record behind the row (a MARC
// item or a custom pair of CNMARC and USMARC subfield specifications). OK writes the export
// column list. No command of the system shows it.

#include <QDialog>

class QPushButton;
class QToolBar;

namespace platform {
class SheetGrid;
}

class frmExportField final : public QDialog
{
    Q_OBJECT

public:
    explicit frmExportField(QWidget *parent = nullptr);

    platform::SheetGrid &grid() { return *spdExp; }
    // The toolbar's buttons by key: "New", "Delete", "Up", "Down".
    void tbStandard_ButtonClick(const QString &key);

private:
    void spdExp_Change(int col, int row);
    void setApplies(int col, int row, bool applies);
    void exchangeRows(int a, int b);
    void cmdOK_Click();

    platform::SheetGrid *spdExp;
    QToolBar *tbStandard;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};
