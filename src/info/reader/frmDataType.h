#pragma once

// The format dialog "数据导入格式选择" of a reader-list file: one key per line, or keys split by
// a separator. OK and Cancel write the choice into g_oReaderListOwner and close the dialog.

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDataType final : public QDialog
{
    Q_OBJECT

public:
    explicit frmDataType(QWidget *parent = nullptr);

    // 0 "回车换行", 1 "分隔符".
    std::array<QRadioButton *, 2> optSelect{};
    QLineEdit *txtInput;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

    void reject() override;

private:
    void optSelect_Click();
    void cmdOk_Click();
};
