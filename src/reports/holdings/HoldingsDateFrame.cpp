#include "reports/holdings/HoldingsDateFrame.h"

#include "codes/basCodeFunc.h"
#include "platform/grid/SheetGrid.h"
#include "reports/holdings/HoldingsGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace reports::holdings {

HoldingsDateFrame::HoldingsDateFrame(const QString &caption, int heightTwips, int widthTwips,
                                     const QString &dateCaption, QWidget *parent)
    : ReportFrame(caption, heightTwips, widthTwips, parent)
{
    auto *frame = new QGroupBox(u"条件"_s, this);
    m_conditions = new QGridLayout(frame);
    chkIndate = new QCheckBox(dateCaption, frame);
    chkIndate->setChecked(true);
    for (QDateEdit *&picker : DTPicker1)
        picker = todayPicker(frame);
    m_conditions->addWidget(chkIndate, 1, 0);
    m_conditions->addWidget(DTPicker1[0], 1, 1);
    m_conditions->addWidget(new QLabel(u"到"_s, frame), 1, 2, Qt::AlignCenter);
    m_conditions->addWidget(DTPicker1[1], 1, 3);
    setConditions(frame);
    spdBookStat = new platform::SheetGrid(this);
    spdBookStat->setOperationMode(platform::SheetOperationMode::ReadOnly);
    setResult(spdBookStat);
    connect(chkIndate, &QCheckBox::toggled, this, [this](bool on) {
        DTPicker1[0]->setEnabled(on);
        DTPicker1[1]->setEnabled(on);
    });
}

QComboBox *HoldingsDateFrame::locationList() const
{
    auto *list = new QComboBox(chkIndate->parentWidget());
    list->addItem(u"所有馆藏地"_s);
    for (int r = 2; r < g_arrOperLocation2.recordCount() + 2; ++r)
        list->addItem(g_arrOperLocation2.text(1, r), g_arrOperLocation2.text(0, r));
    return list;
}

} // namespace reports::holdings
