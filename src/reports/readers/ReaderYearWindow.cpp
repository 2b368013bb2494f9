/*
 * Builds the condition box for analyses over years and hands out year steppers that belong to it.
 * The date field is created first, because yearBox finds the box through that field's parent.
 */
#include "reports/readers/ReaderYearWindow.h"

#include "reports/readers/YearStepper.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace reports::readers {

ReaderYearWindow::ReaderYearWindow(const QString &name, const QString &caption, int heightTwips, int widthTwips,
                                   charts::ChartMember member, QWidget *parent)
    : ReaderWindow(name, caption, heightTwips, widthTwips, member, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    m_conditions = new QGridLayout(frame);
    txtDate = new QLineEdit(QDate::currentDate().toString(u"yyyy-MM-dd"_s), frame);
    txtDate->setReadOnly(true);
    m_conditions->addWidget(new QLabel(u"制表日期"_s, frame), 1, 0);
    m_conditions->addWidget(txtDate, 1, 1);
    setConditions(frame);
}

YearStepper *ReaderYearWindow::yearBox() const
{
    // The stepper gets its parent here but no place in the layout; the derived window must add it
    // to conditionGrid, in row 0.
    return new YearStepper(QDate::currentDate().year(), txtDate->parentWidget());
}

} // namespace reports::readers
