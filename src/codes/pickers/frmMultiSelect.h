#pragma once

// The code multi-select "多选": the rows of a code table, of which the user selects several.
//
// Opening: create it with new, set varList (field 0 the code, field 1 the name) and strList
// (the earlier choice, quoted codes joined by ","), show it with exec(). The dialog deletes
// itself when it closes; when g_bDialogOK is True, g_strMultiSelCodes holds the chosen codes
// in the form of strList and g_strMultiSelNames their names. Cancel, Escape and the close
// box give g_bDialogOK False and leave both texts as they were.

#include "codes/pickers/RowsPicker.h"
#include "core/QueryResult.h"

#include <QString>

// The chosen codes, each as LIB_Quote gives it, joined by ","; set by OK only.
inline QString g_strMultiSelCodes;
// The chosen names joined by ","; set by OK only.
inline QString g_strMultiSelNames;

class frmMultiSelect final : public RowsPicker
{
    Q_OBJECT

public:
    explicit frmMultiSelect(QWidget *parent = nullptr);

    QueryResult varList;
    // g_strMultiSelCodes when the dialog loaded.
    QString strOriList;
    // In: the codes to offer as selected; after OK: the chosen codes.
    QString strList;
    // After OK: the chosen names.
    QString strListName;

    platform::SheetGrid *spdList;

protected:
    void load() override;
    void setCancelResults() override;
    void cmdOK_Click() override;
};
