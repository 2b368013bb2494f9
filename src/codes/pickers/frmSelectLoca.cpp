/*
 * Lets the user choose one location, either in a grouped tree or in a list that narrows while a
 * text is typed. load() reads the locations into m_data once, and both tabs are filled from it.
 * cmdOK_Click() looks only at the tab in front, so a choice on the other tab has no effect. The
 * result goes to the members and to the globals this dialog shares with frmMultiSelectLoca.
 */
#include "codes/pickers/frmSelectLoca.h"

#include "core/LibDialog.h"
#include "core/LibMessage.h"
#include "codes/pickers/frmMultiSelectLoca.h"
#include "marc/BMPinyin.h"
#include "platform/grid/SheetGrid.h"
#include "platform/settings/UserSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"frmSelectLoca"_s;
const platform::settings::SettingKey kTab{kSection, u"sstMode"_s, 0};
// Only the name is visible; the initials column serves the search and the code column supplies the
// result.
constexpr int NameCol = 1;
constexpr int InitialsCol = 2;
constexpr int CodeCol = 3;

} // namespace

frmSelectLoca::frmSelectLoca(QWidget *parent)
    : LocaPicker(kSection, parent)
    , sstMode(new QTabWidget(this))
    , optSearchMode{new QRadioButton(u"馆藏地名称"_s), new QRadioButton(u"拼音首字母"_s)}
    , txtSearchCont(new QLineEdit)
    , cmdSearch(new QPushButton(u"查询"_s))
    , spdLoca(new platform::SheetGrid)
{
    trvLoca = new QTreeWidget;
    addChoiceButtons();
    setWindowTitle(u"选择馆藏地"_s);
    sstMode->setObjectName(u"sstMode"_s);
    trvLoca->setObjectName(u"trvLoca"_s);
    trvLoca->setHeaderHidden(true);
    optSearchMode[0]->setObjectName(u"optSearchMode0"_s);
    optSearchMode[1]->setObjectName(u"optSearchMode1"_s);
    txtSearchCont->setObjectName(u"txtSearchCont"_s);
    spdLoca->setObjectName(u"spdLoca"_s);

    auto *treePage = new QWidget;
    optGroup = pickers::makeGroupOptions(treePage);
    auto *treeLayout = new QVBoxLayout(treePage);
    auto *groupOptions = new QHBoxLayout;
    for (QRadioButton *option : optGroup)
        groupOptions->addWidget(option);
    groupOptions->addStretch();
    treeLayout->addLayout(groupOptions);
    treeLayout->addWidget(trvLoca);
    sstMode->addTab(treePage, u"分组浏览"_s);

    // The layout makes this page the parent of both search options, so Qt treats them as one
    // exclusive pair, apart from the grouping options on the other page.
    auto *searchPage = new QWidget;
    auto *searchLayout = new QGridLayout(searchPage);
    auto *searchOptions = new QHBoxLayout;
    searchOptions->addWidget(optSearchMode[0]);
    searchOptions->addWidget(optSearchMode[1]);
    searchOptions->addStretch();
    searchLayout->addLayout(searchOptions, 0, 0, 1, 2);
    searchLayout->addWidget(txtSearchCont, 1, 0);
    searchLayout->addWidget(cmdSearch, 1, 1);
    searchLayout->addWidget(spdLoca, 2, 0, 1, 2);
    sstMode->addTab(searchPage, u"检索"_s);

    auto *layout = new QGridLayout(this);
    layout->addWidget(sstMode, 0, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->addWidget(cmdOK, 1, 1);
    layout->addWidget(cmdCancel, 1, 2);
    setFixedSize(420, 480);

    spdLoca->setMaxCols(3);
    spdLoca->setMaxRows(0);
    spdLoca->setOperationMode(platform::SheetOperationMode::SingleSelect);
    spdLoca->setColHidden(InitialsCol, true);
    spdLoca->setColHidden(CodeCol, true);
    spdLoca->setRowHeadersVisible(false);
    spdLoca->setColHeadersVisible(false);
    spdLoca->setColWidth(NameCol, 40);

    // Choosing a grouping rebuilds the tree at once, and with it the current choice in the tree is
    // lost.
    for (int i = 0; i < 3; ++i) {
        connect(optGroup[i], &QRadioButton::clicked, this,
                [this, i] { fillTree(pickers::LocaGrouping(i + pickers::GroupByGroup)); });
    }
    connect(trvLoca, &QTreeWidget::itemClicked, this, &frmSelectLoca::trvLoca_NodeClick);
    connect(txtSearchCont, &QLineEdit::textChanged, this, &frmSelectLoca::txtSearchCont_Change);
}

void frmSelectLoca::load()
{
    strOriLocaList = strLoca;
    // Has to come before fillGrid() and fillTree(), which both read m_data.
    loadLocations(false);
    sstMode->setCurrentIndex(platform::settings::getSetting(kTab).toInt());
    pickers::restoreOption(*optSearchMode[0], kSection, u"optSearchMode0"_s, false);
    pickers::restoreOption(*optSearchMode[1], kSection, u"optSearchMode1"_s, true);
    fillGrid();
    fillTree(pickers::selectedGrouping(optGroup));
}

void frmSelectLoca::fillGrid()
{
    spdLoca->setMaxRows(m_data.locationCount());
    for (int r = 1; r <= m_data.locationCount(); ++r) {
        const QString name = m_data.name(r);
        spdLoca->setText(NameCol, r, name);
        // A name without initials gets an empty cell, so a search by initials hides it as soon as
        // something is typed.
        spdLoca->setText(InitialsCol, r, BM_ToPinyinInitials(name).value_or(QString()));
        spdLoca->setText(CodeCol, r, m_data.code(r));
    }
}

void frmSelectLoca::fillTree(pickers::LocaGrouping grouping)
{
    // The returned node map is not needed here, since the choice is read from the current item.
    pickers::fillLocaTree(*trvLoca, m_data, grouping, {});
    // No node is current after a fill, so OK cannot take a location that the user did not click.
    trvLoca->setCurrentItem(nullptr);
    trvLoca->clearSelection();
}

void frmSelectLoca::trvLoca_NodeClick()
{
    const QTreeWidgetItem *node = trvLoca->currentItem();
    // Node keys beginning with "L" are locations. A click on a group node removes the selection,
    // so that what looks selected is always something OK accepts.
    if (node && !pickers::nodeKey(*node).startsWith(u'L')) {
        trvLoca->setCurrentItem(nullptr);
        trvLoca->clearSelection();
    }
}

void frmSelectLoca::txtSearchCont_Change()
{
    const bool byInitials = optSearchMode[1]->isChecked();
    QString text = txtSearchCont->text().trimmed();
    // Capitals are folded only for initials, so "BJ" searches as "bj"; names are compared as
    // typed.
    if (byInitials)
        text = text.toLower();
    const int col = byInitials ? InitialsCol : NameCol;
    // Redrawing is held back until the loop has gone through the rows, so the grid is painted once
    // and not for each row.
    spdLoca->setRedraw(false);
    // Matches from the start of the cell: "bj" keeps "bjg" and hides "abj". An empty text shows
    // all rows again.
    for (int r = 1; r <= spdLoca->maxRows(); ++r)
        spdLoca->setRowHidden(r, !spdLoca->getText(col, r).startsWith(text));
    spdLoca->setRedraw(true);
}

void frmSelectLoca::cmdOK_Click()
{
    QString code;
    QString name;
    // Tab 1 is the list, and the row test covers an empty list or one without an active row.
    if (sstMode->currentIndex() == 1) {
        const int row = spdLoca->activeRow();
        if (row >= 1 && row <= spdLoca->maxRows()) {
            code = spdLoca->getText(CodeCol, row);
            name = spdLoca->getText(NameCol, row);
        }
    } else if (const QTreeWidgetItem *node = trvLoca->currentItem();
               node && node->isSelected() && pickers::nodeKey(*node).startsWith(u'L')) {
        // The leading "L" is cut off: the key "L01" gives the code "01".
        code = pickers::nodeKey(*node).mid(1);
        name = node->text(0);
    }
    // Both tabs leave the code empty when nothing is chosen, so this one test covers them.
    if (code.isEmpty()) {
        LIB_MsgBox(u"E请选择馆藏地"_s);
        return;
    }
    strLoca = code;
    strLocaName = name;
    // The code is bare here, while frmMultiSelectLoca puts quoted codes into the same global; a
    // caller has to know which dialog it opened.
    g_strLocaSelCodes = code;
    g_strLocaSelNames = name;
    g_bDialogOK = true;
    finishOk();
}

void frmSelectLoca::setCancelResults()
{
    // Both texts are emptied, so a selection left by an earlier dialog cannot be taken for a
    // result of this one.
    g_strLocaSelCodes.clear();
    g_strLocaSelNames.clear();
    g_bDialogOK = false;
}

void frmSelectLoca::saveSettings()
{
    // The base class saves its own settings first; the keys below are those that load() reads
    // back.
    LocaPicker::saveSettings();
    platform::settings::saveSetting(kTab, sstMode->currentIndex());
    pickers::saveOption(*optSearchMode[0], kSection, u"optSearchMode0"_s);
    pickers::saveOption(*optSearchMode[1], kSection, u"optSearchMode1"_s);
}
