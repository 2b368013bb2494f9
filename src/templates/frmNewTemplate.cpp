/*
 * Asks for the name of a new template and, if wanted, for a template to copy from, and keeps the
 * answers until the caller reads them. The constructor lays out the fixed window and then fills
 * the combo from the database, replacing the rows of the shared g_arrStatTypeTbl. OK stores the
 * name and sets the global g_bDialogOK, while Cancel, Esc and the close box clear it. The caller
 * tests that flag after exec() and reads the name, the box and the combo before it unloads the
 * form.
 */
#include "templates/frmNewTemplate.h"

#include "codes/basCodeFunc.h"
#include "core/LibDialog.h"
#include "core/LibQuery.h"
#include "platform/WindowTwips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::twipsRect;

frmNewTemplate::frmNewTemplate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , txtName(new QLineEdit(u"新建模板"_s, this))
    , chkNewFromTemp(new QCheckBox(u"从模板复制新增"_s, this))
    , cboTemplate(new QComboBox(this))
    , cmdOK(new QPushButton(u"确定"_s, this))
    , cmdCancel(new QPushButton(u"取消"_s, this))
    , lblName(new QLabel(u"模板名称(&N):"_s, this))
{
    setObjectName(u"frmNewTemplate"_s);
    setWindowTitle(u"新建模板"_s);
    setFixedSize(platform::twipsSize(this, 4935, 1980));

    lblName->setGeometry(twipsRect(this, 180, 255, 1155, 255));
    lblName->setBuddy(txtName);
    txtName->setObjectName(u"txtName"_s);
    txtName->setGeometry(twipsRect(this, 1380, 195, 3375, 330));
    txtName->setMaxLength(50);
    chkNewFromTemp->setObjectName(u"chkNewFromTemp"_s);
    chkNewFromTemp->setGeometry(twipsRect(this, 180, 720, 1635, 300));
    chkNewFromTemp->setChecked(true);
    cboTemplate->setObjectName(u"cboTemplate"_s);
    cboTemplate->setGeometry(twipsRect(this, 1860, 690, 2895, 330));
    cboTemplate->setEditable(false);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setGeometry(twipsRect(this, 2280, 1350, 1095, 375));
    cmdOK->setDefault(true);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    cmdCancel->setGeometry(twipsRect(this, 3660, 1350, 1095, 375));
    cmdCancel->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmNewTemplate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewTemplate::reject);
    // toggled fires on a change only. The box was ticked before this connection, which fits
    // because a new combo starts enabled; starting unticked would need the combo disabled by hand.
    connect(chkNewFromTemp, &QCheckBox::toggled, cboTemplate, &QComboBox::setEnabled);

    txtName->selectAll();
    txtName->setFocus();
    loadTemplateNames();
}

void frmNewTemplate::loadTemplateNames()
{
    g_strSQL = u" SELECT stat_type_name,stat_type_code "_s + u" FROM   stat_type_code "_s
        + u" WHERE  substr(stat_type_code,1,1) in ('S','U') "_s;
    // a failure leaves the list empty: the select has beeped, nothing more is said
    if (LIB_DB_Select(g_strSQL, g_arrStatTypeTbl) < 0 || g_arrStatTypeTbl.recordCount() == 0)
        return;
    cboTemplate->clear();
    // Record r is read at index r + 1, so two records are read at 2 and 3. The name becomes the
    // visible text and the code the item's data.
    for (int r = 1; r <= g_arrStatTypeTbl.recordCount(); ++r)
        cboTemplate->addItem(g_arrStatTypeTbl.text(0, r + 1), g_arrStatTypeTbl.text(1, r + 1));
    cboTemplate->setCurrentIndex(0);
}

void frmNewTemplate::cmdOK_Click()
{
    // A blank name leaves the dialog open without a message. Trimming serves this test alone.
    if (txtName->text().trimmed().isEmpty())
        return;
    m_strTemplateName = txtName->text();
    g_bDialogOK = true;
    accept();
}

void frmNewTemplate::reject()
{
    // The flag is global and may still be true from another dialog's OK, so a cancel has to clear
    // it.
    g_bDialogOK = false;
    QDialog::reject();
}
