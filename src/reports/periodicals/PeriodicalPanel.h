#pragma once

// The condition frame "选项" of the periodical lists: order year, distributor and, where the
// window has them, document type and language, with the codes behind the further entries.
// The window calls the loaders in its own order and adds its own controls to grid().

#include "reports/periodicals/PeriodicalConditions.h"

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QGridLayout;

namespace reports::periodicals {

class PeriodicalPanel final : public QGroupBox
{
    Q_OBJECT

public:
    explicit PeriodicalPanel(bool withDocLang, QWidget *parent = nullptr);

    // The order years, newest first: 0, or -1 (nothing reported, the list kept).
    int InitYearList();
    // "<不定>" and the periodical distributors: 0, or -1 after LIB_ShowError (the list kept).
    int InitPublList();
    // The document types and languages with their code lists.
    void InitDocLangList();

    // The choices as they stand now.
    PanelChoice choice() const;
    // The code of the distributor chosen, empty for "<不定>" or an empty list.
    QString publCode() const;

    // Places a caption and a control in the next free row of the frame.
    void addRow(const QString &caption, QWidget *control);
    QGridLayout *grid() const { return m_grid; }

    QComboBox *cmbYear = nullptr;
    QComboBox *cmbPubl = nullptr;
    QComboBox *cmbDocType = nullptr;
    QComboBox *cmbLanguage = nullptr;
    QStringList m_colDocTypeCodes;
    QStringList m_colLangCodes;

private:
    QGridLayout *m_grid = nullptr;
};

} // namespace reports::periodicals
