/*
 * Builds the year, month and period-text controls and steps the year text when the spinner moves.
 * The year is kept only as text in txtYear, so stepYearText() reads it back from there. The caller
 * connects the signals and keeps the last spinner position, which must start at 0 like the spinner
 * itself.
 */
#include "reports/common/PeriodControls.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace reports {

// The digits must come first, because stepYearText() parses the first four characters.
QString yearText(int year)
{
    return QString::number(year) + u"年"_s;
}

PeriodControls buildPeriodControls(QWidget *parent)
{
    PeriodControls controls;
    controls.box = new QWidget(parent);
    auto *stack = new QStackedLayout(controls.box);
    // Both layers share one area and stay visible. The year layer is added first and so starts as
    // the current one, on top.
    stack->setStackingMode(QStackedLayout::StackAll);
    controls.yearBox = new QWidget(controls.box);
    auto *row = new QHBoxLayout(controls.yearBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    controls.txtYear = new QLineEdit(controls.yearBox);
    controls.txtYear->setReadOnly(true);
    controls.txtYear->setMaximumWidth(70);
    controls.sbYear = new QScrollBar(Qt::Vertical, controls.yearBox);
    controls.sbYear->setFixedWidth(16);
    controls.sbYear->setFixedHeight(controls.txtYear->sizeHint().height());
    controls.cobMonth = new QComboBox(controls.yearBox);
    row->addWidget(controls.txtYear);
    row->addWidget(controls.sbYear);
    row->addSpacing(6);
    row->addWidget(controls.cobMonth);
    controls.txtStatTime = new QLineEdit(controls.box);
    controls.txtStatTime->setReadOnly(true);
    stack->addWidget(controls.yearBox);
    stack->addWidget(controls.txtStatTime);

    const QDate today = QDate::currentDate();
    for (int m = 1; m <= 12; ++m)
        controls.cobMonth->addItem(QString::number(m) + u"月"_s);
    controls.txtYear->setText(yearText(today.year()));
    // The list index is one less than the month: March is index 2.
    controls.cobMonth->setCurrentIndex(today.month() - 1);
    // Position 0 is the current year at the top. In 2024 the range ends at 1024, which stands for
    // the year 1000.
    controls.sbYear->setRange(0, today.year() - 1000);
    controls.sbYear->setSingleStep(1);
    controls.sbYear->setValue(0);
    return controls;
}

bool stepYearText(QLineEdit &txtYear, int position, int &lastPosition)
{
    // An unchanged position leaves the text alone, and the false result lets the caller skip its
    // update.
    if (position == lastPosition)
        return false;
    const int year = txtYear.text().left(4).toInt();
    // From 2024 at position 0, moving to 1 gives 2023, and moving back to 0 gives 2024 again.
    txtYear.setText(yearText(position < lastPosition ? year + 1 : year - 1));
    lastPosition = position;
    return true;
}

} // namespace reports
