#include "shell/ManagerWindows.h"

#include <QApplication>
#include <QStyle>

namespace shell {

QIcon managerNodeIcon(const QPixmap &icon)
{
    return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_DesktopIcon) : QIcon(icon);
}

QLabel *managerValueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace shell
