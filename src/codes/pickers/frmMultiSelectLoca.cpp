/*
 * Lets the user tick locations in a tree that can be regrouped while the dialog is open.
 * strLocaList carries the ticks from one tree to the next: subGetCheckedLoca() collects them from
 * the old nodes and subFillLocaTree() sets them on the new ones. m_locationNodes links location
 * codes to the nodes of the current tree and is replaced with each fill. OK publishes the
 * collected texts, while cancelling returns the list saved by load().
 */
#include "codes/pickers/frmMultiSelectLoca.h"

#include "core/LibDialog.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Works depth first below the node and leaves the node itself alone, as its state is the one being
// copied.
void setSubtreeChecked(QTreeWidgetItem &node, Qt::CheckState state)
{
    for (int i = 0; i < node.childCount(); ++i) {
        QTreeWidgetItem *child = node.child(i);
        child->setCheckState(0, state);
        setSubtreeChecked(*child, state);
    }
}

} // namespace

frmMultiSelectLoca::frmMultiSelectLoca(QWidget *parent)
    : LocaPicker(u"frmMultiSelectLoca"_s, parent)
{
    trvLoca = new QTreeWidget(this);
    optGroup = pickers::makeGroupOptions(this);
    addChoiceButtons();
    setWindowTitle(u"选择馆藏地"_s);
    trvLoca->setObjectName(u"trvLoca"_s);
    trvLoca->setHeaderHidden(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(trvLoca, 0, 0, 1, 2);
    auto *options = new QHBoxLayout;
    for (QRadioButton *option : optGroup)
        options->addWidget(option);
    options->addStretch();
    layout->addLayout(options, 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 1, 1);
    setFixedSize(420, 460);

    for (int i = 0; i < 3; ++i)
        connect(optGroup[i], &QRadioButton::clicked, this, [this, i] { optGroup_Click(i); });
    // Only column 0 has check boxes.
    connect(trvLoca, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) {
                if (column == 0)
                    trvLoca_NodeCheck(item);
            });
}

void frmMultiSelectLoca::load()
{
    // Until a tree has been filled, subGetCheckedLoca() must not run, or it would replace the list
    // handed in by an empty one.
    m_treeFilled = false;
    strOriLocaList = strLocaList;
    loadLocations(true);
    subFillLocaTree(pickers::selectedGrouping(optGroup));
}

void frmMultiSelectLoca::subFillLocaTree(pickers::LocaGrouping grouping)
{
    pickers::LocaTreeOptions options;
    options.checkable = true;
    options.giftExchangeNode = true;
    options.checkedCodes = strLocaList;
    // The map has to be taken anew with each fill, because its pointers lead to the items of one
    // particular tree.
    m_locationNodes = pickers::fillLocaTree(*trvLoca, m_data, grouping, options);
    m_treeFilled = true;
}

void frmMultiSelectLoca::subGetCheckedLoca()
{
    if (!m_treeFilled)
        return;
    QStringList codes;
    QStringList names;
    // Goes through the location data, not the tree, so the codes come out in the same order under
    // each grouping. Group nodes are never counted, and a location without a node in this tree
    // counts as not ticked.
    for (int r = 1; r <= m_data.locationCount(); ++r) {
        const QTreeWidgetItem *node = m_locationNodes.value(m_data.code(r));
        if (node && node->checkState(0) == Qt::Checked) {
            codes << LIB_Quote(m_data.code(r));
            names << m_data.name(r);
        }
    }
    strLocaList = codes.join(u',');
    strLocaListName = names.join(u',');
}

void frmMultiSelectLoca::optGroup_Click(int index)
{
    // The ticks must be read before the refill, which starts from strLocaList; in the other order
    // the changes since the last fill would be lost.
    subGetCheckedLoca();
    // Button 0 is GroupByGroup, and buttons 1 and 2 are the two values after it.
    subFillLocaTree(pickers::LocaGrouping(index + pickers::GroupByGroup));
}

void frmMultiSelectLoca::trvLoca_NodeCheck(QTreeWidgetItem *node)
{
    // Each child set below would otherwise signal itemChanged and start this handler again for its
    // own subtree, on top of the recursion.
    const QSignalBlocker blocker(trvLoca);
    setSubtreeChecked(*node, node->checkState(0));
}

void frmMultiSelectLoca::cmdOK_Click()
{
    subGetCheckedLoca();
    if (strLocaList.isEmpty()) {
        LIB_MsgBox(u"E请选择馆藏地"_s);
        return;
    }
    g_strLocaSelCodes = strLocaList;
    g_strLocaSelNames = strLocaListName;
    g_bDialogOK = true;
    finishOk();
}

void frmMultiSelectLoca::setCancelResults()
{
    // strLocaList may have been rebuilt by a change of grouping, so the copy made in load() is
    // returned.
    g_strLocaSelCodes = strOriLocaList;
    g_bDialogOK = false;
}
