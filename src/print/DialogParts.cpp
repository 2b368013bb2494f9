/*
 * Builds radio buttons and the OK and Cancel pair for the export dialogs, converting their places
 * from twips. The controls belong to the parent passed in, which deletes them. Cancel is already
 * connected to reject, while OK is returned without a connection, so the caller must attach its
 * own action.
 */
#include "print/DialogParts.h"

#include "shell/WindowTwips.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

// Radio buttons with the same parent exclude one another, so options of one group must share a
// parent.
QRadioButton *addOption(QWidget *parent, const QString &caption, const QString &name, int left, int top, int width)
{
    auto *option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(shell::twipsRect(parent, left, top, width, 300));
    return option;
}

std::pair<QPushButton *, QPushButton *> addOkCancel(QDialog *dialog, QPoint ok, QPoint cancel, QSize size)
{
    auto *cmdOK = new QPushButton(QStringLiteral("确定(&O)"), dialog);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(shell::twipsRect(dialog, ok.x(), ok.y(), size.width(), size.height()));
    auto *cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(shell::twipsRect(dialog, cancel.x(), cancel.y(), size.width(), size.height()));
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {cmdOK, cmdCancel};
}
