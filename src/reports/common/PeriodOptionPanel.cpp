/*
 * Lets the user pick a year, a month of it or a span of days, and turns the state of the widgets
 * into a Period or its text on demand. chooseKind() records the kind and enables the fields that
 * belong to it; period() and periodText() read those fields directly, so no finished period is
 * stored. The spinner reports through stepYear(), while the month list and the date pickers raise
 * changed() themselves.
 */
#include "reports/common/PeriodOptionPanel.h"

#include "reports/common/ConditionPanel.h"
#include "reports/common/PeriodControls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

constexpr auto kDay = u"yyyy-MM-dd";

} // namespace

PeriodOptionPanel::PeriodOptionPanel(QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    optYear = new QRadioButton(u"年度"_s, this);
    optMonth = new QRadioButton(u"月度"_s, this);
    optDate = new QRadioButton(u"区间"_s, this);
    const PeriodControls controls = buildPeriodControls(this);
    txtYear = controls.txtYear;
    sbYear = controls.sbYear;
    cobMonth = controls.cobMonth;
    controls.txtStatTime->hide();
    std::array<QDateEdit *, 2> pickers{};
    QWidget *span = dateSpan(this, pickers);
    DtpBegin = pickers[0];
    DTPEnd = pickers[1];
    grid->addWidget(optYear, 0, 0);
    grid->addWidget(optMonth, 0, 1);
    grid->addWidget(optDate, 0, 2);
    grid->addWidget(controls.box, 1, 0, 1, 3);
    grid->addWidget(span, 2, 0, 1, 3);

    // Taken before valueChanged is connected, so that the first step is measured from the
    // spinner's starting position.
    m_intPreYear = sbYear->value();
    connect(optYear, &QRadioButton::clicked, this, [this] { chooseKind(PeriodKind::Year); });
    connect(optMonth, &QRadioButton::clicked, this, [this] { chooseKind(PeriodKind::Month); });
    connect(optDate, &QRadioButton::clicked, this, [this] { chooseKind(PeriodKind::Span); });
    connect(sbYear, &QScrollBar::valueChanged, this, &PeriodOptionPanel::stepYear);
    connect(cobMonth, &QComboBox::activated, this, &PeriodOptionPanel::changed);
    connect(DtpBegin, &QDateEdit::dateChanged, this, &PeriodOptionPanel::changed);
    connect(DTPEnd, &QDateEdit::dateChanged, this, &PeriodOptionPanel::changed);
    chooseKind(PeriodKind::Year);
}

void PeriodOptionPanel::setSpanDays(const QDate &day)
{
    if (!day.isValid())
        return;
    // Each setDate() that alters a picker raises changed(), so one call can emit it twice.
    DtpBegin->setDate(day);
    DTPEnd->setDate(day);
}

// setChecked() does not raise clicked(), so setting the buttons here cannot call this method
// again. changed() is emitted even when the kind stays the same.
void PeriodOptionPanel::chooseKind(PeriodKind kind)
{
    m_kind = kind;
    optYear->setChecked(kind == PeriodKind::Year);
    optMonth->setChecked(kind == PeriodKind::Month);
    optDate->setChecked(kind == PeriodKind::Span);
    const bool span = kind == PeriodKind::Span;
    DtpBegin->setEnabled(span);
    DTPEnd->setEnabled(span);
    txtYear->setEnabled(!span);
    sbYear->setEnabled(!span);
    cobMonth->setEnabled(kind == PeriodKind::Month);
    emit changed();
}

void PeriodOptionPanel::stepYear(int position)
{
    if (stepYearText(*txtYear, position, m_intPreYear))
        emit changed();
}

QString PeriodOptionPanel::periodText() const
{
    switch (m_kind) {
    case PeriodKind::Year:
        return txtYear->text();
    case PeriodKind::Month:
        return txtYear->text() + u' ' + cobMonth->currentText();
    case PeriodKind::Span:
        break;
    }
    return DtpBegin->date().toString(kDay) + u"至"_s + DTPEnd->date().toString(kDay);
}

Period PeriodOptionPanel::period() const
{
    Period p;
    p.kind = m_kind;
    // Cuts the unit off the shown text: "2024年" gives "2024".
    p.year = txtYear->text().left(4);
    if (m_kind == PeriodKind::Month)
        p.month = monthNumber(cobMonth->currentText());
    // The dates are filled in for every kind; they have a meaning for Span alone.
    p.from = DtpBegin->date();
    p.to = DTPEnd->date();
    p.text = periodText();
    return p;
}

} // namespace reports
