/*
 * Lets the user name a new Access table or pick an existing one, and resizes the window to hide or
 * show the table list. The constructor builds and connects the controls, then load fills the list
 * and selects the first layout. From then on each switch of the options runs optTable_Click, which
 * empties the name box, and the text of that box decides whether OK is enabled. A derived class
 * supplies the two window heights and the action of OK.
 */
#include "print/ExpTableDialog.h"

#include "print/DialogParts.h"
#include "print/basExport.h"
#include "print/basExportAccess.h"
#include "core/LibText.h"
#include "shell/WindowTwips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// In twips, like the other measures here.
constexpr int DialogWidth = 4575;
// What the form's height counts beyond the client area: the caption and the borders.
constexpr int FrameTwips = 405;

} // namespace

ExpTableDialog::ExpTableDialog(QWidget *parent, int newTableHeight, int listHeight)
    : QDialog(parent), m_newTableHeight(newTableHeight), m_listHeight(listHeight)
{
    setWindowTitle(QStringLiteral("导出到"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(shell::twipsRect(this, 120, 45, 4365, 600));
    optTable[1] = addOption(Frame1, QStringLiteral("现有表"), QStringLiteral("optTable1"), 135, 165, 1100);
    optTable[0] = addOption(Frame1, QStringLiteral("新建表"), QStringLiteral("optTable0"), 1290, 165, 1100);
    Label1 = new QLabel(QStringLiteral("表名"), Frame1);
    Label1->setGeometry(shell::twipsRect(this, 2370, 200, 480, 270));
    txtTable = new QLineEdit(Frame1);
    txtTable->setObjectName(QStringLiteral("txtTable"));
    txtTable->setGeometry(shell::twipsRect(this, 2865, 165, 1305, 300));
    std::tie(cmdOK, cmdCancel) = addOkCancel(this, {2370, 735}, {3450, 735}, {1035, 315});
    lstTable = new QListWidget(this);
    lstTable->setObjectName(QStringLiteral("lstTable"));
    lstTable->setGeometry(shell::twipsRect(this, 105, 1185, 4395, 1320));
    // Two columns, filled top to bottom.
    lstTable->setFlow(QListView::TopToBottom);
    lstTable->setWrapping(true);
    // Each cell takes half the list's width less 4 pixels so that two columns fit. The width is
    // read here, so the geometry must be set before.
    lstTable->setGridSize(QSize(lstTable->width() / 2 - 4, lstTable->fontMetrics().height() + 4));
    setWindowTwipsHeight(m_newTableHeight);

    for (QRadioButton *option : optTable)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles both buttons, one off and one on; reacting to "on" alone runs the
            // handler once.
            if (on)
                optTable_Click();
        });
    connect(lstTable, &QListWidget::itemClicked, this, &ExpTableDialog::lstTable_Click);
    connect(txtTable, &QLineEdit::textChanged, this, &ExpTableDialog::txtTable_Change);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void ExpTableDialog::setWindowTwipsHeight(int twips)
{
    setFixedSize(shell::twipsSize(this, DialogWidth, twips - FrameTwips));
}

// The table names are appended to the list, so a second call would show them twice.
bool ExpTableDialog::load()
{
    LIB_CenterForm(this, 0);
    if (mode != 0) {
        const auto tables = ListExportTables(g_strExpFile, &m_loadError);
        if (!tables)
            return false;
        lstTable->addItems(*tables);
        optTable[1]->setEnabled(true);
        // setChecked sends no toggled signal when the option is already checked, so the layout is
        // then set by a direct call.
        if (optTable[1]->isChecked())
            optTable_Click();
        else
            optTable[1]->setChecked(true);
    } else {
        if (optTable[0]->isChecked())
            optTable_Click();
        else
            optTable[0]->setChecked(true);
        optTable[1]->setEnabled(false);
    }
    cmdOK->setEnabled(false);
    return true;
}

void ExpTableDialog::optTable_Click()
{
    if (optTable[1]->isChecked()) {
        // Without tables there is nothing to choose, so the dialog falls back to a new table.
        // Checking that option runs this method again through toggled, and that inner call sets
        // the layout; hence the return.
        if (lstTable->count() == 0) {
            optTable[1]->setEnabled(false);
            optTable[0]->setChecked(true);
            return;
        }
        // The name of an existing table can come only from a click in the list.
        txtTable->setReadOnly(true);
        txtTable->clear();
        setWindowTwipsHeight(m_listHeight);
    } else {
        txtTable->setReadOnly(false);
        txtTable->clear();
        setWindowTwipsHeight(m_newTableHeight);
    }
    // Clearing a box that is already empty sends no textChanged, so the state of OK is refreshed
    // here.
    txtTable_Change();
}

void ExpTableDialog::lstTable_Click()
{
    if (QListWidgetItem *item = lstTable->currentItem())
        txtTable->setText(item->text());
    cmdOK->setEnabled(true);
}

void ExpTableDialog::txtTable_Change()
{
    // A name of blanks alone does not count as a name.
    cmdOK->setEnabled(!txtTable->text().trimmed().isEmpty());
}
