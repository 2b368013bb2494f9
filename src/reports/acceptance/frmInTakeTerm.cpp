/*
 * Builds the condition dialog, moves list entries between the available and the used side, and
 * leaves the result in public members and widgets for the caller to read. Each list item carries
 * the record number of its code table, so a code can still be found after the item has changed
 * lists. Every move and every click on a "不设定该项检索条件" box ends in evaluateOk, which decides whether
 * cmdOk can be pressed. The option flags change at once on a click, while the dates and blnSearch
 * are set when the dialog is left.
 */
#include "reports/acceptance/frmInTakeTerm.h"

#include "codes/basCF_TJinit.h"
#include "codes/basCodeFunc.h"
#include "core/LibError.h"
#include "core/LibQuery.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The texts of one list page: its tab title, the caption over the available entries and the
// caption over the used ones.
struct ListTab
{
    QString tab;
    QString forUse;
    QString inUse;
};

// The order is that of the Tab values, because one index picks the texts, the lists and the
// buttons of a page.
const ListTab kTabTexts[frmInTakeTerm::kListTabs] = {
    {u"经费 "_s, u"可用于统计的经费选项:"_s, u"统计使用的项目(最多选一个〕:"_s},
    {u"馆藏地"_s, u"可用于统计的馆藏地选项:"_s, u"统计使用的馆藏地项目:"_s},
    {u"国别"_s, u"可用于统计的国别选项:"_s, u"统计使用的国别项目:"_s},
    {u" 语种"_s, u"可用于统计的语种选项:"_s, u"统计使用的语种项目:"_s},
    {u"书商"_s, u"可用于统计的来源选项:"_s, u"统计使用的项目(最多选一个〕:"_s},
};

// The order has to match the flags array in optionFlag, since the index of a caption is also the
// index of its flag.
const QString kOptionCaptions[9] = {u" 出版社"_s, u" 出版年"_s, u" ISBN"_s,   u" 财产号"_s, u" 馆藏地"_s,
                                    u" 交接批次"_s, u" 语种"_s, u" 载体类型"_s, u" 国别"_s};

constexpr int kRecordRole = Qt::UserRole;

// The fund and supplier pages take at most one entry; mayAdd refuses a second one.
bool singleChoice(int tab)
{
    return tab == frmInTakeTerm::TabFund || tab == frmInTakeTerm::TabSupplier;
}

// Field 0 holds the code. The table has to be the one that filled the item's list, because the
// item knows only a record number and not which table it belongs to.
QString codeAt(const QueryResult &table, const QListWidgetItem &item)
{
    return table.text(0, frmInTakeTerm::tableRecord(item));
}

} // namespace

// The calls to selAllClicked and formLoad stand last because they reach cmdOk and all the lists,
// which have to exist by then.
frmInTakeTerm::frmInTakeTerm(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"frmInTakeTerm"_s);
    setWindowTitle(u"选择检索条件"_s);
    setModal(true);
    // a fixed dialog without a close box: it closes through its two buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    checkonly = new QCheckBox(u"订购验收(不选包括订购和非订购验收)"_s, this);
    layout->addWidget(checkonly);
    auto *dates = new QGroupBox(u"选择入藏日期"_s, this);
    auto *dateRow = new QHBoxLayout(dates);
    for (int i = 0; i < 2; ++i) {
        DTPicker1[i] = new QDateEdit(dates);
        DTPicker1[i]->setCalendarPopup(true);
        DTPicker1[i]->setDisplayFormat(u"yyyy-MM-dd"_s);
        dateRow->addWidget(new QLabel(i == 0 ? u"起始日期"_s : u"截止日期"_s, dates));
        dateRow->addWidget(DTPicker1[i]);
    }
    dateRow->addStretch(1);
    layout->addWidget(dates);

    sstabOpt = new QTabWidget(this);
    for (int i = 0; i < kListTabs; ++i) {
        auto *page = new QWidget(sstabOpt);
        auto *grid = new QGridLayout(page);
        lstForUse[i] = new QListWidget(page);
        lstInUse[i] = new QListWidget(page);
        cmdAdd[i] = new QPushButton(u"->"_s, page);
        cmdDelete[i] = new QPushButton(u"<-"_s, page);
        chkSelAll[i] = new QCheckBox(u"不设定该项检索条件"_s, page);
        chkSelAll[i]->setChecked(true);
        auto *buttons = new QVBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cmdAdd[i]);
        buttons->addWidget(cmdDelete[i]);
        buttons->addStretch(1);
        grid->addWidget(new QLabel(kTabTexts[i].forUse, page), 0, 0);
        grid->addWidget(new QLabel(kTabTexts[i].inUse, page), 0, 2);
        grid->addWidget(lstForUse[i], 1, 0);
        grid->addLayout(buttons, 1, 1);
        grid->addWidget(lstInUse[i], 1, 2);
        grid->addWidget(chkSelAll[i], 2, 0, 1, 3);
        sstabOpt->addTab(page, kTabTexts[i].tab);

        // The page index is captured by value, so each button keeps the page it was created for
        // after the loop has moved on.
        connect(cmdAdd[i], &QPushButton::clicked, this, [this, i] { addChosen(i); });
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { removeChosen(i); });
        connect(lstForUse[i], &QListWidget::itemDoubleClicked, this, [this, i] { addByDoubleClick(i); });
        connect(lstInUse[i], &QListWidget::itemDoubleClicked, this, [this, i] { removeChosen(i); });
        // The clicked signal comes from the user and not from setChecked, so code that changes
        // this box has to call selAllClicked itself.
        connect(chkSelAll[i], &QCheckBox::clicked, this, [this, i] { selAllClicked(i); });
    }

    auto *propPage = new QWidget(sstabOpt);
    auto *propGrid = new QGridLayout(propPage);
    // The sixth box follows those of the list pages: TabProp is 5, the same as kListTabs, so loops
    // up to kListTabs leave it out.
    chkSelAll[TabProp] = new QCheckBox(u"不设定该项检索条件"_s, propPage);
    chkSelAll[TabProp]->setChecked(true);
    txtBeginProp = new QLineEdit(propPage);
    txtEndProp = new QLineEdit(propPage);
    propGrid->addWidget(new QLabel(u"起始财产号"_s, propPage), 0, 0);
    propGrid->addWidget(txtBeginProp, 0, 1);
    propGrid->addWidget(new QLabel(u"截至财产号"_s, propPage), 1, 0);
    propGrid->addWidget(txtEndProp, 1, 1);
    propGrid->addWidget(chkSelAll[TabProp], 2, 0, 1, 2);
    propGrid->setRowStretch(3, 1);
    sstabOpt->addTab(propPage, u"财产号"_s);
    connect(chkSelAll[TabProp], &QCheckBox::clicked, this, [this] { selAllClicked(TabProp); });

    auto *optionPage = new QWidget(sstabOpt);
    auto *optionLayout = new QHBoxLayout(optionPage);
    auto *options = new QGroupBox(u"选项"_s, optionPage);
    auto *optionGrid = new QGridLayout(options);
    for (int k = 0; k < 9; ++k) {
        chkOption[k] = new QCheckBox(kOptionCaptions[k], options);
        // Three boxes to a row: k = 5 lands in row 1, column 2.
        optionGrid->addWidget(chkOption[k], k / 3, k % 3);
        connect(chkOption[k], &QCheckBox::clicked, this, [this, k] { optionClicked(k); });
    }
    auto *note = new QGroupBox(u"说明"_s, optionPage);
    auto *noteLayout = new QVBoxLayout(note);
    auto *noteText = new QLabel(u"表格显示的项目除了分类号、入藏日期、题名、责任者和单价这些必选项之外，还可以包括以上选项."_s, note);
    noteText->setWordWrap(true);
    noteLayout->addWidget(noteText);
    optionLayout->addWidget(options, 2);
    optionLayout->addWidget(note, 1);
    sstabOpt->addTab(optionPage, u"显示选项"_s);
    layout->addWidget(sstabOpt, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOk = new QPushButton(u"确定(&O)"_s, this);
    cmdOk->setDefault(true);
    cmdReturn = new QPushButton(u"返回(&X)"_s, this);
    // Without this the button would become the default one on getting the focus and take the Enter
    // key from cmdOk.
    cmdReturn->setAutoDefault(false);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdReturn);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmInTakeTerm::okClicked);
    connect(cmdReturn, &QPushButton::clicked, this, &frmInTakeTerm::returnClicked);

    resize(620, 440);
    // The property box starts checked, so this greys both number fields to match.
    selAllClicked(TabProp);
    formLoad();
}

// Fills the lists and sets both dates to today. A failed location query shows its error and ends
// the loading there, with the fund list already filled.
void frmInTakeTerm::formLoad()
{
    fillList(TabFund, g_arrFundSrcTbl, 1);
    // The code is selected first and the name second, as codeAt reads field 0 and fillList is
    // given field 1.
    g_strSQL = u"select a.location, b.location_name from location_sort a, location_lst b "
               u"where a.location = b.location and a.oper_type = "_s
               + LIB_Quote(u"2"_s);
    if (LIB_DB_Select(g_strSQL, m_locations) < 0) {
        LIB_ShowError();
        return;
    }
    fillList(TabLocation, m_locations, 1);
    fillList(TabCountry, g_arrCountryTbl, 1);
    fillList(TabLanguage, g_arrLanguageTbl, 1);
    fillList(TabSupplier, g_arrWorkerPublTbl, 1);
    sstabOpt->setCurrentIndex(TabOptions);
    for (QDateEdit *picker : DTPicker1)
        picker->setDate(QDate::currentDate());
}

void frmInTakeTerm::fillList(int tab, const QueryResult &table, int nameField)
{
    lstForUse[tab]->clear();
    // Records are numbered from 2, so a table of three records is read at 2, 3 and 4. The item
    // keeps this number because its row in the list changes as entries are moved.
    for (int r = 2; r < table.recordCount() + 2; ++r) {
        auto *item = new QListWidgetItem(table.text(nameField, r));
        item->setData(kRecordRole, r);
        lstForUse[tab]->addItem(item);
    }
}

int frmInTakeTerm::tableRecord(const QListWidgetItem &item)
{
    return item.data(kRecordRole).toInt();
}

QString frmInTakeTerm::GetLocCode(const QListWidgetItem &item) const
{
    return codeAt(m_locations, item);
}

QString frmInTakeTerm::GetCouCode(const QListWidgetItem &item) const
{
    return codeAt(g_arrCountryTbl, item);
}

QString frmInTakeTerm::GetLonCode(const QListWidgetItem &item) const
{
    return codeAt(g_arrLanguageTbl, item);
}

// The current item has to be selected as well, because a list can keep a current item after its
// selection has been cleared.
bool frmInTakeTerm::mayAdd(int tab) const
{
    return lstForUse[tab]->currentItem() && lstForUse[tab]->currentItem()->isSelected()
           && !(singleChoice(tab) && lstInUse[tab]->count() > 0);
}

// Moves the selected item and does nothing without one. takeItem hands the item over to the caller
// and addItem gives it to the other list, so it has one owner again and keeps its record number.
void frmInTakeTerm::moveSelected(QListWidget *from, QListWidget *to)
{
    QListWidgetItem *item = from->currentItem();
    if (!item || !item->isSelected())
        return;
    // items keep the order in which they arrive
    to->addItem(from->takeItem(from->row(item)));
    // With nothing selected, a further press of the arrow button moves nothing until the user
    // picks an entry.
    from->clearSelection();
    evaluateOk();
}

// The arrow button has no effect while the page's condition is switched off; a double click
// switches it on instead.
void frmInTakeTerm::addChosen(int tab)
{
    if (chkSelAll[tab]->isChecked() || !mayAdd(tab))
        return;
    moveSelected(lstForUse[tab], lstInUse[tab]);
}

void frmInTakeTerm::addByDoubleClick(int tab)
{
    // Tested before the box is touched, so a refused second fund or supplier leaves the box as it
    // was.
    if (!mayAdd(tab))
        return;
    if (chkSelAll[tab]->isChecked()) {
        chkSelAll[tab]->setChecked(false);
        // The used list can still be empty here, which disables cmdOk for a moment; moveSelected
        // evaluates it again once the item has arrived.
        selAllClicked(tab);
    }
    moveSelected(lstForUse[tab], lstInUse[tab]);
}

// Taking back the last used entry while the page's condition is on disables cmdOk. The entry goes
// to the end of the available list, not to its former place.
void frmInTakeTerm::removeChosen(int tab)
{
    moveSelected(lstInUse[tab], lstForUse[tab]);
}

// On the property page the two fields are opened or greyed; on a list page nothing but cmdOk
// depends on the box.
void frmInTakeTerm::selAllClicked(int tab)
{
    if (tab == TabProp) {
        const bool open = !chkSelAll[TabProp]->isChecked();
        for (QLineEdit *box : {txtBeginProp, txtEndProp}) {
            box->setEnabled(open);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, open ? QColor(Qt::white) : QColor(192, 192, 192));
            box->setPalette(palette);
        }
    }
    evaluateOk();
}

// Each list page needs either its box checked or at least one used entry. The property page is not
// tested here, because okClicked deals with empty numbers.
void frmInTakeTerm::evaluateOk()
{
    bool ok = true;
    for (int i = 0; i < kListTabs && ok; ++i)
        ok = chkSelAll[i]->isChecked() || lstInUse[i]->count() > 0;
    cmdOk->setEnabled(ok);
}

// Returns a reference so that optionClicked can write through it. The option must be from 0 to 8,
// in the order of chkOption.
qint16 &frmInTakeTerm::optionFlag(int option)
{
    qint16 *flags[9] = {&iChkPublisher, &iChkPubYear,     &iChkIsbn,   &iChkSelProp,   &iChkSelLocation,
                        &iChkSelBatch,  &iChkSelLanguage, &iChkSelIdx, &iChkSelCountry};
    return *flags[option];
}

void frmInTakeTerm::optionClicked(int option)
{
    optionFlag(option) = chkOption[option]->isChecked() ? 1 : 0;
}

void frmInTakeTerm::okClicked()
{
    strStartDate = DTPicker1[0]->date().toString(u"yyyy-MM-dd"_s);
    strEndDate = DTPicker1[1]->date().toString(u"yyyy-MM-dd"_s);
    // Texts of the form yyyy-MM-dd sort like the dates themselves: "2024-09-30" comes before
    // "2024-10-01". A start after the end leaves the dialog open.
    if (strStartDate > strEndDate)
        return;
    if (!chkSelAll[TabProp]->isChecked()) {
        txtBeginProp->setText(txtBeginProp->text().trimmed().toUpper());
        txtEndProp->setText(txtEndProp->text().trimmed().toUpper());
        // A range needs both numbers. If one is blank after trimming, the whole property condition
        // is switched off, even when the other is filled.
        if (txtBeginProp->text().isEmpty() || txtEndProp->text().isEmpty()) {
            chkSelAll[TabProp]->setChecked(true);
            selAllClicked(TabProp);
        }
    }
    blnSearch = true;
    done(Accepted);
}

void frmInTakeTerm::returnClicked()
{
    // Both ways out set the flag, so a value from an earlier showing cannot remain.
    blnSearch = false;
    done(Rejected);
}

// returnClicked ends through done and not through reject, so this does not call itself.
void frmInTakeTerm::reject()
{
    returnClicked();
}
