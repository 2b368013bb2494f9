/*
 * Builds the row of date controls for a history tab and hands back plain pointers to them. The
 * controls start without a parent; adding them to the layout installed on the frame makes the
 * frame their owner, so deleting the frame deletes them too. No kinds, dates or signal connections
 * are set here, so the caller supplies them.
 */
#include "info/InfoDateFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace info {

InfoDateFrame buildInfoDateFrame()
{
    InfoDateFrame date;
    // The frame itself has no parent yet, so it leaks unless the caller places it in a layout.
    date.frame = new QFrame;
    date.frame->setObjectName(u"fraDate"_s);
    date.kind = new QComboBox;
    date.kind->setObjectName(u"cboLend"_s);
    date.from = new QDateEdit;
    date.from->setObjectName(u"dtpFrom"_s);
    date.to = new QDateEdit;
    date.to->setObjectName(u"dtpTo"_s);
    for (QDateEdit *day : {date.from, date.to}) {
        day->setDisplayFormat(u"yyyy-MM-dd"_s);
        day->setCalendarPopup(true);
    }
    date.refresh = new QPushButton(u"刷新"_s);
    date.refresh->setObjectName(u"cmdRefresh"_s);
    date.refresh->setToolTip(u"刷新"_s);
    date.backup = new QPushButton(u"备份"_s);
    date.backup->setObjectName(u"cmdBak"_s);
    date.backup->setToolTip(u"查看借阅历史备份数据"_s);
    auto *row = new QHBoxLayout(date.frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(date.kind);
    row->addWidget(date.from);
    row->addWidget(new QLabel(u"至"_s));
    row->addWidget(date.to);
    row->addWidget(date.refresh);
    row->addWidget(date.backup);
    row->addStretch();
    return date;
}

} // namespace info
