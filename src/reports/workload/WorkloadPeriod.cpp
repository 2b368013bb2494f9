/*
 * Holds the controls that choose a year or a month and turns their state into the period fields of
 * JobSheetConditions. Index 0 of the type box is the year mode, and both the month box's enabled
 * state and fill rest on that.
 */
#include "reports/workload/WorkloadPeriod.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace reports::workload {

WorkloadPeriod::WorkloadPeriod(QWidget *parent) : QObject(parent)
{
    cobStatType = new QComboBox(parent);
    cobStatType->addItems({u"年度"_s, u"月度"_s});
    m_timeBox = new QWidget(parent);
    auto *row = new QHBoxLayout(m_timeBox);
    row->setContentsMargins(0, 0, 0, 0);
    txtYear = new QSpinBox(m_timeBox);
    txtYear->setSuffix(u"年"_s);
    cobMonth = new QComboBox(m_timeBox);
    for (int month = 1; month <= 12; ++month)
        cobMonth->addItem(QString::number(month) + u"月"_s, month);
    row->addWidget(txtYear);
    row->addWidget(cobMonth);
    // activated fires on a user's choice, not on setCurrentIndex, so reset emits no modeChosen and
    // has to call applyMode itself.
    connect(cobStatType, &QComboBox::activated, this, [this] {
        applyMode();
        emit modeChosen();
    });
    reset(QDate::currentDate());
}

void WorkloadPeriod::reset(const QDate &today)
{
    // A four-digit year no later than this year, so that the period text always begins with it.
    txtYear->setRange(1900, std::max(1900, today.year()));
    // The range is set first because a spin box clamps its value to the range in force.
    txtYear->setValue(today.year());
    cobMonth->setCurrentIndex(today.month() - 1);
    cobStatType->setCurrentIndex(0);
    applyMode();
}

bool WorkloadPeriod::yearMode() const
{
    return cobStatType->currentIndex() == 0;
}

void WorkloadPeriod::applyMode()
{
    cobMonth->setEnabled(!yearMode());
}

void WorkloadPeriod::fill(JobSheetConditions &conditions) const
{
    conditions.yearMode = yearMode();
    conditions.year = QString::number(txtYear->value());
    const int month = cobMonth->currentData().toInt();
    // March gives "03" here, while the period text takes "3月" from the box.
    conditions.month = u"%1"_s.arg(month, 2, 10, QChar(u'0'));
    conditions.periodText = txtYear->text() + (conditions.yearMode ? QString() : cobMonth->currentText());
}

} // namespace reports::workload
