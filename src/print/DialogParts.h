#pragma once

// The controls that the export dialogs all build the same way, placed in twips.

#include <QPoint>
#include <QSize>
#include <QString>

#include <utility>

class QDialog;
class QPushButton;
class QRadioButton;
class QWidget;

// An option button named name, 300 twips high.
QRadioButton *addOption(QWidget *parent, const QString &caption, const QString &name, int left, int top, int width);

// "确定(&O)" (cmdOK, the default button) and "取消(&C)" (cmdCancel, which closes the dialog as
// Cancel does), of one size, at the two places.
std::pair<QPushButton *, QPushButton *> addOkCancel(QDialog *dialog, QPoint ok, QPoint cancel, QSize size);
