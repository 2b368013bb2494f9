/*
 * Holds the period and location conditions of a statistics window and hands them out as a Period,
 * a LocationChoice or a piece of SQL. The choose and step methods keep the shown period text in
 * step with the fields and emit changed(). A span comes from a dialog whose answer is copied into
 * members, so period() can judge it later, when a run starts. The location list is filled
 * separately by loadLocations(), which keeps a list of codes parallel to the shown names.
 */
#include "reports/common/PeriodPanel.h"

#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "reports/common/PeriodControls.h"
#include "reports/common/ReportDialogs.h"
#include "shell/frmDateStart.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

QString dayText(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

} // namespace

PeriodPanel::PeriodPanel(const PeriodPanelOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    if (!options.kindCaption.isEmpty())
        m_row->addWidget(new QLabel(options.kindCaption, this));
    cobStatType = new QComboBox(this);
    // The order must match the enumerators of PeriodKind, because kind() casts the list index
    // straight to it.
    cobStatType->addItems({u"年度"_s, u"月度"_s, u"时期"_s});
    m_row->addWidget(cobStatType);
    if (!options.yearCaption.isEmpty())
        m_row->addWidget(new QLabel(options.yearCaption, this));

    const PeriodControls controls = buildPeriodControls(this);
    m_yearBox = controls.yearBox;
    txtYear = controls.txtYear;
    sbYear = controls.sbYear;
    cobMonth = controls.cobMonth;
    txtStatTime = controls.txtStatTime;
    m_row->addWidget(controls.box);

    if (options.withLocation) {
        if (!options.locationCaption.isEmpty())
            m_row->addWidget(new QLabel(options.locationCaption, this));
        cobLoca = new QComboBox(this);
        cobLoca->view()->setMinimumWidth(150);
        m_row->addWidget(cobLoca);
        connect(cobLoca, &QComboBox::activated, this, &PeriodPanel::changed);
    }
    m_row->addStretch(1);

    sbYear->setPageStep(1);
    m_lastYearPosition = sbYear->value();
    // activated() is raised by the user's choice and not by setCurrentIndex(), so chooseStatType()
    // can set the index without calling itself.
    connect(cobStatType, &QComboBox::activated, this, &PeriodPanel::chooseStatType);
    connect(sbYear, &QScrollBar::valueChanged, this, &PeriodPanel::stepYear);
    connect(cobMonth, &QComboBox::activated, this, &PeriodPanel::chooseMonth);
    chooseStatType(0);
}

bool PeriodPanel::loadLocations()
{
    if (!cobLoca)
        return false;
    QueryResult rows;
    g_strSQL = u" SELECT location FROM location_sort"_s + u"  WHERE oper_type ='3'"_s + u"  ORDER BY sequence"_s;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, rows));
    if (g_nRetCode < 0) {
        LIB_ShowError();
        return false;
    }
    // The list is cleared only after this check, so a failed or empty query leaves its entries as
    // they were.
    if (rows.recordCount() < 1)
        return false;
    cobLoca->clear();
    m_locaCodes.clear();
    cobLoca->addItem(QString::fromUtf16(u"所有馆藏地"));
    // Data rows of a QueryResult are numbered from 2, so three records are rows 2 to 4.
    for (int r = 2; r < rows.recordCount() + 2; ++r) {
        const QString code = rows.text(0, r).trimmed();
        // Codes and entries must grow together: location() finds the code of entry i at position i
        // - 1.
        m_locaCodes << code;
        cobLoca->addItem(strGetLocaName(code));
    }
    cobLoca->setCurrentIndex(0);
    return true;
}

void PeriodPanel::setSpanRefusal(std::function<bool()> refused, const QString &message)
{
    m_spanRefused = std::move(refused);
    m_refusal = message;
}

void PeriodPanel::chooseStatType(int index)
{
    if (index == 2 && m_spanRefused && m_spanRefused()) {
        LIB_MsgBox(m_refusal);
        cobStatType->setCurrentIndex(int(kind()));
        return;
    }
    const bool span = index == 2;
    cobStatType->setCurrentIndex(index);
    sbYear->setEnabled(!span);
    cobMonth->setEnabled(index == 1);
    if (span) {
        // The dialog leaves its answer in globals, which are copied as soon as it closes, before
        // another window's dialog can overwrite them. After a Cancel the dates are copied too;
        // m_bDateOK records whether they were confirmed, and period() decides whether they may be
        // used.
        frmDateStart dialog(window());
        runDialog(dialog);
        m_bDateOK = g_bDateOK;
        m_dateFrom = QDate::fromString(g_vDateFrom, u"yyyy-MM-dd"_s);
        m_dateTo = g_dtDateTo;
        txtStatTime->setText(dayText(m_dateFrom) + u" 到 "_s + dayText(m_dateTo));
    } else {
        updateStatTime();
    }
    m_yearBox->setVisible(!span);
    txtStatTime->setVisible(span);
    emit changed();
}

void PeriodPanel::stepYear(int position)
{
    if (!stepYearText(*txtYear, position, m_lastYearPosition))
        return;
    updateStatTime();
    emit changed();
}

// Sets the index itself so that a direct call has the same effect as a choice in the list.
void PeriodPanel::chooseMonth(int index)
{
    cobMonth->setCurrentIndex(index);
    updateStatTime();
    emit changed();
}

void PeriodPanel::updateStatTime()
{
    switch (kind()) {
    case PeriodKind::Year:
        txtStatTime->setText(txtYear->text());
        break;
    case PeriodKind::Month:
        txtStatTime->setText(txtYear->text() + cobMonth->currentText());
        break;
    // The span text was written by chooseStatType() from the dialog's dates and must not be
    // replaced by the year.
    case PeriodKind::Span:
        break;
    }
}

PeriodKind PeriodPanel::kind() const
{
    return PeriodKind(cobStatType->currentIndex());
}

QString PeriodPanel::periodText() const
{
    return txtStatTime->text();
}

std::optional<Period> PeriodPanel::period() const
{
    Period p;
    p.kind = kind();
    p.year = txtYear->text().left(4);
    p.text = periodText();
    if (p.kind == PeriodKind::Month)
        p.month = monthNumber(cobMonth->currentText());
    if (p.kind == PeriodKind::Span) {
        // Asked again at the start of a run, since the refusal may have begun after the span was
        // chosen.
        if (m_spanRefused && m_spanRefused()) {
            LIB_MsgBox(m_refusal);
            return std::nullopt;
        }
        if (!m_bDateOK && !m_options.runAfterCancel)
            return std::nullopt;
        p.from = m_dateFrom;
        p.to = m_dateTo;
    }
    // Passes true because an unconfirmed span has either returned above or is allowed by
    // runAfterCancel. What remains to be checked is the order of a span's dates, or the year
    // against today's.
    if (m_options.strictStops)
        return checkedPeriod(p, true, QDate::currentDate());
    return p;
}

LocationChoice PeriodPanel::location() const
{
    LocationChoice choice;
    if (!cobLoca)
        return choice;
    choice.text = cobLoca->currentText();
    const int index = cobLoca->currentIndex();
    // Index 0 is the entry for all locations and -1 means an empty list; both leave the choice at
    // All. Index 3 takes the code at position 2.
    if (index > 0 && index <= m_locaCodes.size()) {
        choice.kind = LocationChoice::One;
        choice.codes = {m_locaCodes.at(index - 1)};
    }
    return choice;
}

QString PeriodPanel::locationCondition(const QString &opening) const
{
    const LocationChoice choice = location();
    if (choice.kind == LocationChoice::All)
        return {};
    // location() returns either All or One with exactly one code, so a first code exists here.
    return opening + LIB_Quote(choice.codes.constFirst());
}

} // namespace reports
