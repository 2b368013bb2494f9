/*
 * Turns movements of a scroll bar into single steps of a year. The bar's value is never used as a
 * year: step compares it with the last position to find the direction, then rewrites the text,
 * whose change signal is passed on.
 */
#include "reports/readers/YearStepper.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>

namespace reports::readers {

YearStepper::YearStepper(int year, QWidget *parent)
    : QWidget(parent), txtYear(new QLineEdit(this)), sbYear(new QScrollBar(Qt::Vertical, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    txtYear->setReadOnly(true);
    txtYear->setText(QString::number(year));
    sbYear->setRange(0, 32767);
    sbYear->setSingleStep(1);
    sbYear->setPageStep(1);
    sbYear->setValue(0);
    sbYear->setFixedHeight(txtYear->sizeHint().height());
    layout->addWidget(txtYear);
    layout->addWidget(sbYear);
    // Connected after the first year and position are set, so opening the stepper neither steps
    // nor emits textChanged.
    connect(sbYear, &QScrollBar::valueChanged, this, &YearStepper::step);
    connect(txtYear, &QLineEdit::textChanged, this, &YearStepper::textChanged);
}

QString YearStepper::text() const
{
    return txtYear->text();
}

void YearStepper::step(int position)
{
    if (position == m_lastPosition)
        return;
    const int year = QStringView(txtYear->text()).left(4).toInt();
    // From position 0 to 1 the year 2024 becomes 2023, and back to 0 makes it 2024 again.
    txtYear->setText(QString::number(position < m_lastPosition ? year + 1 : year - 1));
    m_lastPosition = position;
}

} // namespace reports::readers
