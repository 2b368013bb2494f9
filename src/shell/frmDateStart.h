#pragma once

// The two-date dialog: the user gives a period, a start and an end date, for a report whose
// statistic type offers one. A report window shows it modally and reads the answer from the
// three values below once it has closed.

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>

class QDateEdit;
class QLabel;
class QPushButton;

// True after OK; False after Cancel or the close box, so that no report runs with the period
// that an earlier dialog left.
inline bool g_bDateOK = false;
// The start date as text "yyyy-mm-dd".
inline QString g_vDateFrom;
// The end date.
inline QDate g_dtDateTo;

class frmDateStart final : public QDialog
{
    Q_OBJECT

public:
    // Both pickers show today.
    explicit frmDateStart(QWidget *parent = nullptr);

    // The close box: a Cancel that leaves the dates as they were.
    void reject() override;

protected:
    // No button answers to Esc.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdOk_Click();
    void cmdCancel_Click();
    void storeDates();

    std::array<QLabel *, 2> Label1{};
    std::array<QDateEdit *, 2> DTPicker1{};
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
};
