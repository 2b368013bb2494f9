#pragma once
// The question before a long listing is printed: write it to a file instead? The answer
// goes to g_nRetCode: 1 write to a file, 7 print, 2 neither (also when the window is closed).
#include <QDialog>

class QLabel;
class QPushButton;

// A listing of this many rows or more asks first (a spread grid counts its data rows, a
// flexible grid its rows with the heading row).
inline constexpr int kLongListingRows = 501;

class frmPrintExpSelect final : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrintExpSelect(QWidget *parent = nullptr);

    QLabel *lblInfo() const { return m_lblInfo; }
    QPushButton *cmdExp() const { return m_cmdExp; }
    QPushButton *cmdPrint() const { return m_cmdPrint; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

private:
    void choose(qint16 result);

    QLabel *m_lblInfo = nullptr;
    QPushButton *m_cmdExp = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};
