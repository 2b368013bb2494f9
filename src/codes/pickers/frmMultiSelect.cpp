/*
 * Shows the code table in varList as a two-column grid and returns the selected rows as parallel
 * code and name texts. load() marks the rows whose codes are in strList, and cmdOK_Click()
 * rebuilds strList and strListName from the grid before it publishes them in the globals. The
 * caller must set varList and strList before the dialog loads.
 */
#include "codes/pickers/frmMultiSelect.h"

#include "codes/pickers/QuotedList.h"
#include "core/LibDialog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "platform/grid/SheetGrid.h"

#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Grid columns count from 1 and put the name first, the reverse of varList, where the code is
// field 0.
constexpr int NameCol = 1;
constexpr int CodeCol = 2;

} // namespace

frmMultiSelect::frmMultiSelect(QWidget *parent)
    : RowsPicker(parent)
    , spdList(new platform::SheetGrid(this))
{
    addRowButtons(*spdList);
    setObjectName(u"frmMultiSelect"_s);
    setWindowTitle(u"多选"_s);
    spdList->setObjectName(u"spdList"_s);

    auto *layout = new QGridLayout(this);
    layout->addWidget(spdList, 0, 0, 1, 5);
    layout->setColumnStretch(2, 1);
    layout->addWidget(cmdSelAll, 1, 0);
    layout->addWidget(cmdUnSelAll, 1, 1);
    layout->addWidget(cmdOK, 1, 3);
    layout->addWidget(cmdCancel, 1, 4);
    setFixedSize(400, 420);

    spdList->setMaxCols(2);
    spdList->setMaxRows(0);
    spdList->setOperationMode(platform::SheetOperationMode::MultiSelect);
    spdList->setText(NameCol, 0, u"名称"_s);
    spdList->setText(CodeCol, 0, u"代码"_s);
    spdList->setColWidth(NameCol, 28);
    spdList->setColWidth(CodeCol, 10);
}

void frmMultiSelect::load()
{
    strOriList = g_strMultiSelCodes;
    // A varList that was never filled counts as no records and gives an empty grid.
    const int records = varList.hasGrid() ? varList.recordCount() : 0;
    spdList->setMaxRows(records);
    for (int r = 1; r <= records; ++r) {
        // Record r is in row r + 1 of varList: grid row 1 shows row 2.
        const QString code = varList.text(0, r + 1);
        spdList->setText(NameCol, r, varList.text(1, r + 1));
        spdList->setText(CodeCol, r, code);
        spdList->setRowSelected(r, pickers::quotedListContains(strList, code));
    }
}

void frmMultiSelect::cmdOK_Click()
{
    QStringList codes;
    QStringList names;
    // One pass fills both lists, so the n-th code belongs to the n-th name. The names are joined
    // unquoted, so a name with a comma in it cannot be split off again.
    for (int r = 1; r <= spdList->maxRows(); ++r) {
        if (spdList->isRowSelected(r)) {
            codes << LIB_Quote(spdList->getText(CodeCol, r));
            names << spdList->getText(NameCol, r);
        }
    }
    strList = codes.join(u',');
    strListName = names.join(u',');
    // The globals are written only past this test, so an empty selection leaves the caller's
    // earlier choice intact.
    if (codes.isEmpty()) {
        LIB_MsgBox(u"E请选择条件"_s);
        return;
    }
    g_strMultiSelCodes = strList;
    g_strMultiSelNames = strListName;
    g_bDialogOK = true;
    finishOk();
}

void frmMultiSelect::setCancelResults()
{
    g_bDialogOK = false;
}
