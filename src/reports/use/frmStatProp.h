#pragma once

// "统计条件设定": the conditions of the loan classification statistics. The window that owns
// it shows it modally; OK checks the entries and keeps them as the setting, Cancel and the
// close box keep the setting of the last OK. It is only hidden, so every opening shows the
// choices of the last one.

#include "reports/use/LoanClassCounting.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class frmStatProp final : public QDialog
{
    Q_OBJECT

public:
    explicit frmStatProp(QWidget *parent = nullptr);

    // What the last OK confirmed, with the location text and the template's name and code;
    // the template's sets are those of the ad-hoc template when it was chosen.
    const reports::use::LoanClassConditions &setting() const { return m_setting; }
    // The kind's caption of the last OK.
    QString statTypeText() const { return m_statTypeText; }

    // The user's choices, also for tests.
    void chooseStatType(int index);
    void chooseTemplate(int index);
    void chooseLocation(int index);
    void choosePeriod(reports::PeriodKind kind);

    QGroupBox *fraPeriod = nullptr;
    QRadioButton *optYear = nullptr;
    QRadioButton *optMonth = nullptr;
    QRadioButton *optPeriod = nullptr;
    QLineEdit *txtOpt1Year = nullptr;
    QLineEdit *txtOpt2Year = nullptr;
    QLineEdit *txtOpt2Month = nullptr;
    QLineEdit *txtOpt3From = nullptr;
    QLineEdit *txtOpt3To = nullptr;
    QComboBox *cboStatType = nullptr;
    QComboBox *cboTemplate = nullptr;
    QComboBox *cboLoca = nullptr;
    QComboBox *cboDocType = nullptr;
    QComboBox *cobLendMode = nullptr;
    QCheckBox *Check1 = nullptr;
    QLineEdit *indataFrom = nullptr;
    QLineEdit *indataTo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The locations of the last confirmed pick of "多选馆藏地".
    QStringList strLocaList;
    QString strLocaListName;

private:
    void cmdOK_Click();
    void setField(QLineEdit *field, bool on, const QString &text);

    reports::use::LoanClassConditions m_setting;
    QString m_statTypeText;
    reports::TemplateSets m_adhoc; // the ad-hoc template of the last OK of its dialog
    int m_templateIndex = -1;
};
