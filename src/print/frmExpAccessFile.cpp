#include "print/frmExpAccessFile.h"

#include "print/basExport.h"

frmExpAccessFile::frmExpAccessFile(QWidget *parent)
    : ExpTargetDialog(parent, QStringLiteral("保存到"), {QStringLiteral("新建Access文件"), QStringLiteral("现存Access文件")})
{
}

void frmExpAccessFile::cmdOK_Click()
{
    // An existing file is handed back unchecked; the table dialog checks it when it opens it.
    const QString name = chooseAccessFile(
        QStringLiteral("Access97-2003文件 (*.mdb)|*.mdb|Access文件(*.accdb)|*.accdb"), selectedOption() == 0);
    if (name.isEmpty())
        return;
    g_strExpFile = name;
    accept();
}
