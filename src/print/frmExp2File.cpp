/*
 * Lets the user choose an export target and leaves its name in g_strExpFile. A cancelled choice
 * returns before accept, so the dialog stays open and the earlier name remains.
 */
#include "print/frmExp2File.h"

#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "core/LibMessage.h"

#include <QFileInfo>

frmExp2File::frmExp2File(QWidget *parent)
    : ExpTargetDialog(parent, QStringLiteral("保存到"),
                      {QStringLiteral("新建Access文件"), QStringLiteral("现存Access文件"), QStringLiteral("文本文件")})
{
}

void frmExp2File::cmdOK_Click()
{
    QString name;
    if (selectedOption() == 2) {
        name = AskExportFile(this, QStringLiteral("保存结果集到文本文件"), QString(),
                             QStringLiteral("文本文件(*.txt)|*.txt"), QStringLiteral("txt"));
        // AskExportFile does not ask about existing files, so the question comes here; only answer
        // 1 goes on.
        if (name.isEmpty() || (QFileInfo::exists(name) && LIB_MsgBox(QStringLiteral("WCF011")) != 1))
            return;
    } else {
        name = chooseAccessFile(QStringLiteral("Microsoft Acess文件(*.mdb)|*.mdb"), selectedOption() == 0);
        if (name.isEmpty())
            return;
    }
    g_strExpFile = name;
    accept();
}
