#pragma once

// The two MARC record status windows: the crosstab of the whole marc table by use flag, by
// language and country ("frmMarcLang", with its mode list) or by document type
// ("frmMarcSum"), with the CNMARC and USMARC counts below the grid. A failed run closes the
// window after the error has been reported.

#include "reports/cataloguing/MarcStatusCounting.h"
#include "reports/common/ReportFrame.h"

#include <array>

class MarcStatusWindow : public reports::ReportFrame
{
    Q_OBJECT

public:
    QLabel *lblEndYear = nullptr;
    QLabel *lblTableDate = nullptr;
    std::array<QLabel *, 2> lblMarc{};
    platform::SheetGrid *spdMarcSum = nullptr;

protected:
    MarcStatusWindow(const QString &caption, const QString &help, bool byDocType, QWidget *parent);
    // The mode of the next run.
    virtual reports::cataloguing::MarcStatusMode mode() const = 0;
    // The grid emptied, with the name columns of the mode shown.
    void showMode(reports::cataloguing::MarcStatusMode mode);
    QWidget *conditionFrame() const { return m_conditions; }

    void subRunStat() override;
    void subPrintStat() override;
    // Every column as wide as the others when the grid is resized: its width less 750 twips,
    // shared out.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitColumns();
    void showTable(const reports::cataloguing::MarcStatusTable &table);

    bool m_byDocType;
    int m_nameCols;
    QWidget *m_conditions = nullptr;
    reports::cataloguing::MarcStatusMode m_shown = reports::cataloguing::MarcStatusMode::Language;
};

class frmMarcLang final : public MarcStatusWindow
{
    Q_OBJECT

public:
    explicit frmMarcLang(QWidget *parent = nullptr);
    QComboBox *cobStatType = nullptr;

protected:
    reports::cataloguing::MarcStatusMode mode() const override;
};

class frmMarcSum final : public MarcStatusWindow
{
    Q_OBJECT

public:
    explicit frmMarcSum(QWidget *parent = nullptr);

protected:
    reports::cataloguing::MarcStatusMode mode() const override;
};
