/*
 * Lets the user pick several entries from a list of names and reports the outcome by signal. fill
 * stores each code beside its name, showOver places the frame, and the two closing buttons hide it
 * before emitting accepted or cancelled. The owner then reads the picks with pickedCodes or
 * pickedNames, both of which follow list order.
 */
#include "reports/holdings/ListPicker.h"

#include "core/LibMessage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports::holdings {

ListPicker::ListPicker(const QString &emptyMessage, QWidget *parent) : QFrame(parent), m_emptyMessage(emptyMessage)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list, 1);
    auto *buttons = new QVBoxLayout;
    cmdAll = new QPushButton(u"全选"_s, this);
    cmdNone = new QPushButton(u"全不选"_s, this);
    cmdOK = new QPushButton(u"确定"_s, this);
    cmdCancel = new QPushButton(u"取消"_s, this);
    for (QPushButton *button : {cmdAll, cmdNone, cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    hide();
    connect(cmdAll, &QPushButton::clicked, list, &QListWidget::selectAll);
    connect(cmdNone, &QPushButton::clicked, list, &QListWidget::clearSelection);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // An empty choice keeps the picker open, so accepted implies at least one selected entry.
        if (list->selectedItems().isEmpty()) {
            LIB_MsgBox(m_emptyMessage);
            return;
        }
        hide();
        emit accepted();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        emit cancelled();
    });
}

void ListPicker::fill(const QStringList &names, const QStringList &codes)
{
    list->clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *item = new QListWidgetItem(names.at(i), list);
        // value() yields an empty code when codes is shorter than names, where at() would be out
        // of range.
        item->setData(Qt::UserRole, codes.value(i));
    }
}

void ListPicker::showOver(const QWidget *area)
{
    const QRect over = area->geometry();
    // geometry() is relative to area's parent, so the picker needs the same parent to land on it.
    // An 800 by 500 area gives 360 by 300; a 300 by 200 area gives 284 by 184.
    setGeometry(over.x() + 8, over.y() + 8, std::min(over.width() - 16, 360), std::min(over.height() - 16, 300));
    show();
    raise();
}

QStringList ListPicker::pickedCodes() const
{
    QStringList codes;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            codes << list->item(i)->data(Qt::UserRole).toString();
    }
    return codes;
}

QStringList ListPicker::pickedNames() const
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            names << list->item(i)->text();
    }
    return names;
}

} // namespace reports::holdings
