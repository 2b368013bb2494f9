/*
 * Builds the condition frame of the periodical lists, fills its combo boxes and reads them back as
 * a PanelChoice. Document type and language start with three fixed entries; the codes of later
 * entries stand in parallel lists, where index i belongs to combo position i + 3. Those two boxes
 * exist only when the constructor is asked for them, so InitDocLangList needs a panel built with
 * withDocLang.
 */
#include "reports/periodicals/PeriodicalPanel.h"

#include "codes/basCodeFunc.h"
#include "codes/basQK_TJinit.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace reports::periodicals {

PeriodicalPanel::PeriodicalPanel(bool withDocLang, QWidget *parent)
    : QGroupBox(u"选项"_s, parent), m_grid(new QGridLayout(this))
{
    cmbYear = new QComboBox(this);
    cmbPubl = new QComboBox(this);
    addRow(u"订购年度："_s, cmbYear);
    addRow(u"发行商："_s, cmbPubl);
    if (withDocLang) {
        cmbDocType = new QComboBox(this);
        cmbLanguage = new QComboBox(this);
        addRow(u"文献类型："_s, cmbDocType);
        addRow(u"语种："_s, cmbLanguage);
    }
    // Reaches the boxes created so far; a box the window adds later through addRow or grid() keeps
    // its own width.
    for (QComboBox *list : findChildren<QComboBox *>())
        list->setMinimumContentsLength(14);
}

void PeriodicalPanel::addRow(const QString &caption, QWidget *control)
{
    // An empty QGridLayout already reports one row, so the first control goes to row 1 and row 0
    // stays empty.
    const int row = m_grid->rowCount();
    m_grid->addWidget(new QLabel(caption, this), row, 0);
    m_grid->addWidget(control, row, 1);
}

int PeriodicalPanel::InitYearList()
{
    // The first four characters reduce several batches of a year to one entry, and the descending
    // order puts the newest year at index 0, which is selected below.
    g_strSQL = u" select distinct substr(peri_ord_year,1,4) as year "_s
        u" from m_peri_ord_lst ORDER by year desc "_s;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrResult2));
    if (g_nRetCode < 0)
        return -1;
    cmbYear->clear();
    for (int r = 2; r <= g_arrResult2.recordCount() + 1; ++r)
        cmbYear->addItem(g_arrResult2.text(0, r));
    if (cmbYear->count() > 0)
        cmbYear->setCurrentIndex(0);
    return 0;
}

int PeriodicalPanel::InitPublList()
{
    g_nRetCode = InitQKPubl(u"-1"_s);
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return -1;
    }
    cmbPubl->clear();
    cmbPubl->addItem(QString::fromUtf16(kAny));
    for (int r = 2; r <= g_arrQKPublTbl.recordCount() + 1; ++r)
        cmbPubl->addItem(g_arrQKPublTbl.text(1, r));
    cmbPubl->setCurrentIndex(0);
    return 0;
}

void PeriodicalPanel::InitDocLangList()
{
    m_colDocTypeCodes.clear();
    cmbDocType->clear();
    cmbDocType->addItems({QString::fromUtf16(kAny), u" 中文期刊"_s, u" 其他"_s});
    for (int r = 2; r <= g_arrDocTypeTbl.recordCount() + 1; ++r) {
        const QString code = g_arrDocTypeTbl.text(0, r);
        // Code 11 is left out because the fixed entry at position 1 already stands for it. Text
        // and code are appended together, which keeps the two lists aligned.
        if (g_arrDocTypeTbl.text(2, r) == u"1"_s && code != u"11"_s) {
            cmbDocType->addItem(u"   "_s + g_arrDocTypeTbl.text(1, r));
            m_colDocTypeCodes << code;
        }
    }
    cmbDocType->setCurrentIndex(0);
    m_colLangCodes.clear();
    cmbLanguage->clear();
    cmbLanguage->addItems({QString::fromUtf16(kAny), u" 中文"_s, u" 西文"_s});
    for (int r = 2; r <= g_arrLanguageTbl.recordCount() + 1; ++r) {
        const QString code = g_arrLanguageTbl.text(0, r);
        // The comparison ignores case, so a code stored as chi is not listed a second time beside
        // the fixed entry.
        if (code.toUpper() != u"CHI"_s) {
            cmbLanguage->addItem(u"   "_s + g_arrLanguageTbl.text(1, r));
            m_colLangCodes << code;
        }
    }
    cmbLanguage->setCurrentIndex(0);
}

QString PeriodicalPanel::publCode() const
{
    const QString text = cmbPubl->currentText();
    return text.isEmpty() || text == QString::fromUtf16(kAny) ? QString() : strGetQKPublCode(text);
}

PanelChoice PeriodicalPanel::choice() const
{
    PanelChoice c;
    c.year = cmbYear->currentText();
    c.publCode = publCode();
    c.publText = cmbPubl->currentText();
    if (cmbDocType) {
        // A box without a selection reports -1, which becomes 0 and so sets no condition.
        c.docType = std::max(0, cmbDocType->currentIndex());
        // Position 4 reads code 1 of the list. value() returns an empty string for an index out of
        // range.
        if (c.docType >= 3)
            c.docTypeCode = m_colDocTypeCodes.value(c.docType - 3);
        c.docTypeText = cmbDocType->currentText();
        c.language = std::max(0, cmbLanguage->currentIndex());
        if (c.language >= 3)
            c.languageCode = m_colLangCodes.value(c.language - 3);
        c.languageText = cmbLanguage->currentText();
    }
    return c;
}

} // namespace reports::periodicals
