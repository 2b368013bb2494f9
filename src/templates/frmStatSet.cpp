/*
 * Shows the templates as a tree and the classes of the clicked one as a grid, and turns toolbar
 * commands into calls to the store functions. A click loads the template into the shared sets
 * g_arrSubStatTbl, g_arrTplClsIds and g_arrTplClsComp, from which the grid is built, and then sets
 * the buttons. Commands that change classes write through the store and then click the current
 * node again, so the grid shows what was stored. Dialog results come back through g_bDialogOK and
 * the form, which must be read before the form is unloaded.
 */
#include "templates/frmStatSet.h"

#include "codes/basCodeFunc.h"
#include "codes/basStat.h"
#include "core/LibBaseData.h"
#include "core/LibDialog.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "platform/grid/SheetGrid.h"
#include "templates/TemplateClip.h"
#include "templates/TemplateDialogs.h"
#include "templates/TemplateStore.h"
#include "templates/frmNewClsComp.h"
#include "templates/frmNewTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::SheetGrid;
using platform::SheetRange;
using platform::ui::MessageIcon;

namespace {

// The item data under this role holds the node's key: a root key, or "N" plus the template code.
// For "NU12", mid(1) gives the code "U12" and mid(1, 1) the kind "U".
constexpr int KeyRole = Qt::UserRole;
const QString UserRoot = u"R0"_s;
const QString SystemRoot = u"R1"_s;
// The same limit as the name box of the new-template dialog. It is tested after the edit because
// the tree's in-place editor is given no limit here.
constexpr int MaxTemplateName = 50;

struct ToolButton
{
    const char16_t *key;
    const char16_t *tip;
    QStyle::StandardPixmap image;
    bool separatorAfter = false;
};

// The order matters: setButtons walks this table in step with the lists of states in
// SetToolbarState, so a button added or moved here needs the same change in each of those lists.
const ToolButton ToolButtons[] = {
    {u"newfolder", u"新建模板", QStyle::SP_FileDialogNewFolder},
    {u"editfolder", u"修改现存模板", QStyle::SP_FileDialogContentsView},
    {u"deltemplate", u"删除当前模板", QStyle::SP_TrashIcon, true},
    {u"copy", u"复制分类明细", QStyle::SP_FileDialogDetailedView},
    {u"cut", u"剪切分类明细", QStyle::SP_DialogDiscardButton},
    {u"paste", u"粘贴分类明细", QStyle::SP_DialogApplyButton, true},
    {u"new", u"新增分类代码", QStyle::SP_FileIcon},
    {u"delete", u"删除分类代码", QStyle::SP_DialogCancelButton},
    {u"modify", u"修改分类代码", QStyle::SP_FileDialogInfoView},
};

// A heading panel with its centred caption above the body; the caption label is returned.
QLabel *addHeadedPanel(QSplitter *splitter, const QString &caption, QWidget *body, int leftMargin)
{
    // Panel and body start without a parent. Adding them to the layout and the splitter hands them
    // over, so the splitter ends up owning both.
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(leftMargin, 0, 0, 0);
    layout->setSpacing(0);
    auto *label = new QLabel(caption, panel);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMinimumHeight(22);
    layout->addWidget(label);
    layout->addWidget(body);
    splitter->addWidget(panel);
    return label;
}

} // namespace

frmStatSet::frmStatSet(QWidget *parent)
    : QWidget(parent)
    , Toolbar1(new QToolBar(this))
    , trvTemplate(new QTreeWidget)
    , spdTemplate(new SheetGrid)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
{
    setObjectName(u"frmStatSet"_s);
    setWindowTitle(u"设定统计类型代码"_s);

    Toolbar1->setObjectName(u"Toolbar1"_s);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolButton &b : ToolButtons) {
        const QString key = QString::fromUtf16(b.key);
        QAction *action = Toolbar1->addAction(style()->standardIcon(b.image), QString());
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf16(b.tip));
        // The key is captured by value because it is local to one turn of the loop, while the
        // action can fire much later.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        m_buttons.insert(key, action);
        if (b.separatorAfter)
            Toolbar1->addSeparator();
    }

    lblLeft = addHeadedPanel(m_splitter, u"分类模板"_s, trvTemplate, 0);
    trvTemplate->setObjectName(u"trvTemplate"_s);
    trvTemplate->setHeaderHidden(true);
    trvTemplate->setEditTriggers(QAbstractItemView::NoEditTriggers);

    lblRight = addHeadedPanel(m_splitter, u"分类明细"_s, spdTemplate, 3);
    spdTemplate->setObjectName(u"spdTemplate"_s);
    spdTemplate->setOperationMode(platform::SheetOperationMode::ExtendedSelect);
    spdTemplate->setMaxRows(0);
    // The last column holds the class code and stays hidden. With no template loaded there are
    // just the name column and the code column.
    spdTemplate->setMaxCols(2);
    spdTemplate->setColHidden(2, true);

    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 700});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Toolbar1);
    layout->addWidget(m_splitter, 1);

    connect(trvTemplate, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { trvTemplate_NodeClick(item); });
    connect(trvTemplate, &QTreeWidget::itemChanged, this, &frmStatSet::templateRenamed);
    connect(spdTemplate, &SheetGrid::clicked, this, [this](int col, int row) {
        // Column 0 and row 0 are the headings, so a click on their corner selects every class; the
        // buttons are then brought up to date.
        if (col == 0 && row == 0) {
            for (int r = 1; r <= spdTemplate->maxRows(); ++r)
                spdTemplate->setRowSelected(r, true);
            selectionChanged();
        }
    });
    connect(spdTemplate, &SheetGrid::selectionChanged, this, &frmStatSet::selectionChanged);
    connect(spdTemplate, &SheetGrid::doubleClicked, this, &frmStatSet::spdTemplate_DblClick);

    // This has to come after the toolbar is built, since it ends in SetToolbarState, which looks
    // up each button in m_buttons and uses the pointer unchecked.
    FillTemplateTree();
}

void frmStatSet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // the window opens maximised in the main window's client area
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && !m_bMaximised) {
        // Set before showMaximized(), so that a show event caused by that call does not enter this
        // branch again. Later shows keep the size the user has chosen.
        m_bMaximised = true;
        frame->showMaximized();
    }
}

QTreeWidgetItem *frmStatSet::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int image)
{
    // The item belongs to the tree from its construction, so the setters below raise itemChanged
    // unless the caller blocks signals. templateRenamed ignores those while no rename is running.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trvTemplate);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setIcon(0, style()->standardIcon(image == 1 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    return item;
}

QTreeWidgetItem *frmStatSet::node(const QString &key) const
{
    // Walks the whole tree and returns the first item with the key, or nullptr when there is none.
    for (QTreeWidgetItemIterator it(trvTemplate); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

QString frmStatSet::selectedKey() const
{
    QTreeWidgetItem *item = trvTemplate->currentItem();
    // Without a current item the key is empty, and so is the code that callers cut from it with
    // mid(1).
    return item ? item->data(0, KeyRole).toString() : QString();
}

int frmStatSet::LoadTemplateList()
{
    // The name is column 0 and the code column 1, the same order as in the new-template dialog,
    // which refills the same table with its own selection.
    g_strSQL = u"SELECT stat_type_name,stat_type_code"_s + u" FROM   stat_type_code"_s;
    g_nRetCode = qint16(LIB_DB_Select(g_strSQL, g_arrStatTypeTbl));
    return g_nRetCode < 0 ? -1 : 0;
}

void frmStatSet::FillTemplateTree()
{
    // Keeps the tree from raising itemClicked, itemChanged and the like while it is emptied and
    // refilled.
    const QSignalBlocker blocker(trvTemplate);
    trvTemplate->clear();
    QTreeWidgetItem *user = addNode(nullptr, UserRoot, u"用户模板"_s, 1);
    QTreeWidgetItem *system = addNode(nullptr, SystemRoot, u"系统模板"_s, 1);
    // a failed read is reported; the tree then shows the list as it stood
    if (LoadTemplateList() < 0)
        LIB_ShowError();
    for (int r = 1; r <= g_arrStatTypeTbl.recordCount(); ++r) {
        const QString code = g_arrStatTypeTbl.text(1, r + 1);
        // The first letter of the code decides the branch. A code that starts with neither U nor S
        // gets no node.
        QTreeWidgetItem *parent = code.startsWith(u'U') ? user : code.startsWith(u'S') ? system : nullptr;
        if (parent)
            addNode(parent, u"N"_s + code, g_arrStatTypeTbl.text(0, r + 1), 2);
    }
    trvTemplate->expandAll();
    trvTemplate->setCurrentItem(nullptr);
    SetToolbarState();
}

QStringList frmStatSet::schemeHeadings() const
{
    QStringList headings;
    // Column 1 is the class name and the last column the hidden code, so the schemes lie between:
    // with 5 columns they are 2, 3 and 4.
    for (int c = 2; c < spdTemplate->maxCols(); ++c)
        headings.append(spdTemplate->getText(c, 0));
    return headings;
}

void frmStatSet::trvTemplate_NodeClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString key = item->data(0, KeyRole).toString();
    if (key.startsWith(u'N')) {
        // A failed load returns before the grid, the template number, the name and the buttons are
        // touched.
        if (LoadStatTemplate(key.mid(1)) < 0)
            return;
        SheetGrid &grid = *spdTemplate;
        const int classes = g_arrSubStatTbl.recordCount();
        const int schemes = g_arrTplClsIds.recordCount();
        // One name column, one column per scheme, then the code: 3 schemes give code column 5.
        const int codeCol = schemes + 2;
        grid.setRedraw(false);
        grid.setMaxRows(0);
        grid.setMaxRows(classes);
        grid.setMaxCols(0);
        grid.setMaxCols(codeCol);
        // The code column moves with the number of schemes, so it has to be hidden again after
        // each resize.
        grid.setColHidden(codeCol, true);
        for (int r = 1; r <= classes; ++r) {
            grid.setText(codeCol, r, g_arrSubStatTbl.text(0, r + 1));
            grid.setText(1, r, g_arrSubStatTbl.text(1, r + 1));
        }
        if (classes > 0)
            grid.setText(1, 0, u"子类型"_s);
        for (int j = 1; j <= schemes; ++j) {
            grid.setText(j + 1, 0, strGetClsName(g_arrTplClsIds.text(0, j + 1)));
            grid.setColWidth(j + 1, 24);
        }
        // The name column is one unit wider than its longest text, but at least 16.
        grid.setColWidth(1, qMax(16.0, grid.widestTextWidth(1) + 1));
        // Turns the headings back into scheme codes, in column order. Position 0 stands for grid
        // column 2, so a code found at position 1 is written to column 3.
        QStringList schemeCodes;
        for (const QString &heading : schemeHeadings())
            schemeCodes.append(strGetClsId(heading));
        // Each range record carries a class code, a scheme code and the range text. The first two
        // pick the row and the column; if two records meet in one cell, the later one stays.
        for (int k = 1; k <= g_arrTplClsComp.recordCount(); ++k) {
            int row = 0;
            // The test for row == 0 ends the search at the first row with the class code.
            for (int r = 1; r <= classes && row == 0; ++r) {
                if (grid.getText(codeCol, r) == g_arrTplClsComp.text(0, k + 1))
                    row = r;
            }
            const qsizetype col = schemeCodes.indexOf(g_arrTplClsComp.text(1, k + 1));
            // a class not in use, or a scheme without a column of its own, has no cell
            if (row > 0 && col >= 0)
                grid.setText(int(col) + 2, row, g_arrTplClsComp.text(2, k + 1));
        }
        grid.setRedraw(true);
        m_strTemplateNo = key.mid(1);
    } else {
        // A root changes the number, the name and the buttons but leaves the grid as it is. The
        // stored number is then "R0" or "R1", which SetToolbarState tells apart from template
        // codes.
        m_strTemplateNo = key;
    }
    m_strTemplateName = item->text(0);
    SetToolbarState();
}

void frmStatSet::setButtons(const QList<bool> &states)
{
    int i = 0;
    // value() gives false past the end of the list, so a list that is too short disables the
    // remaining buttons.
    for (const ToolButton &b : ToolButtons)
        m_buttons.value(QString::fromUtf16(b.key))->setEnabled(states.value(i++));
}

// The rules are tried from top to bottom: the missing right comes first, and the user root must be
// tested before the general "R" case, which would otherwise catch it and disable newfolder. Paste
// in a user template also needs a filled clipboard.
void frmStatSet::SetToolbarState()
{
    //                  newfolder editfolder deltemplate copy cut paste new delete modify
    if (!LIB_HasRight(TemplateRight))
        setButtons({false, false, false, false, false, false, false, false, false});
    else if (m_strTemplateNo.trimmed() == UserRoot)
        setButtons({true, false, false, false, false, false, false, false, false});
    else if (m_strTemplateNo.trimmed().startsWith(u'R'))
        setButtons({false, false, false, false, false, false, false, false, false});
    else if (m_strTemplateNo.startsWith(u'U'))
        setButtons({false, true, true, true, true, TemplateClipboard().filled, true, true, true});
    else
        setButtons({false, false, false, true, false, false, false, false, false});
}

void frmStatSet::showSelectedNode()
{
    // Clicking the current node again reloads its template from the store. Without a current node
    // nothing happens.
    trvTemplate_NodeClick(trvTemplate->currentItem());
}

void frmStatSet::Toolbar1_ButtonClick(const QString &key)
{
    // Takes the focus away from the grid or an open name editor before the command runs.
    setFocus();
    if (key == u"newfolder") {
        NewTemplate();
    } else if (key == u"editfolder") {
        StartRename();
    } else if (key == u"deltemplate") {
        DeleteTemplate();
    } else if (key == u"copy" || key == u"cut") {
        // Copy and cut fill the clipboard in the same way and differ in this flag alone. Cut
        // removes nothing yet; the flag is looked at when pasting.
        TemplateClipboard().copyMode = key == u"copy";
        subCopy();
    } else if (key == u"paste") {
        subPaste();
        showSelectedNode();
    } else if (key == u"new") {
        subNew();
        showSelectedNode();
    } else if (key == u"delete") {
        if (ShowTemplateBox(u"是否确定要删除这些分类代码?"_s, MessageIcon::Information, true) != platform::ui::MessageOk)
            return;
        subDelete();
        showSelectedNode();
    } else if (key == u"modify") {
        if (spdTemplate->activeRow() > 0)
            spdTemplate_DblClick(spdTemplate->activeCol(), spdTemplate->activeRow());
    }
}

void frmStatSet::NewTemplate()
{
    QWidget *dialog = new frmNewTemplate(this);
    auto *form = static_cast<frmNewTemplate *>(dialog);
    form->exec();
    if (g_bDialogOK) {
        m_strTemplateName = form->templateName();
        // No value means a template created without a source. Otherwise the source is passed by
        // the name shown in the combo, not by its code.
        std::optional<QString> source;
        if (form->chkNewFromTemp->isChecked())
            source = form->cboTemplate->currentText();
        // The new node goes below the current item. The toolbar offers this command while
        // m_strTemplateNo is the user root, so that is normally the item.
        QTreeWidgetItem *parent = trvTemplate->currentItem();
        if (CreateTemplate(m_strTemplateName, source) == 0 && parent) {
            QTreeWidgetItem *item = addNode(parent, u"N"_s + g_strNewTemplateNo, m_strTemplateName, 2);
            parent->setExpanded(true);
            // Making an item current does not raise itemClicked, so the load is called by hand.
            trvTemplate->setCurrentItem(item);
            trvTemplate_NodeClick(item);
        }
    }
    LIB_UnloadForm(dialog);
}

void frmStatSet::StartRename()
{
    QTreeWidgetItem *item = trvTemplate->currentItem();
    const QString key = selectedKey();
    // Roots and system templates, such as key "NS01", keep their names.
    if (!item || key.startsWith(u'R') || key.mid(1, 1) == u"S")
        return;
    // The old name must be kept before the editor opens, because by the time templateRenamed runs
    // the item already carries the new text.
    m_strRenameFrom = item->text(0);
    m_bRenaming = true;
    {
        // Changing the flags raises itemChanged. With m_bRenaming already true, templateRenamed
        // would take that for the finished edit and end the rename before the editor opened.
        const QSignalBlocker blocker(trvTemplate);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    trvTemplate->editItem(item);
}

void frmStatSet::templateRenamed(QTreeWidgetItem *item)
{
    // itemChanged also comes from other changes to an item, such as those in addNode, so it counts
    // only while a rename is running.
    if (!m_bRenaming)
        return;
    m_bRenaming = false;
    // Resetting the flags and putting back the old name are item changes too; they must not raise
    // the signal again.
    const QSignalBlocker blocker(trvTemplate);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const QString name = item->text(0);
    bool keep = false;
    if (name.trimmed().isEmpty())
        ShowTemplateBox(u"输入的模板名称不能为空!"_s, MessageIcon::Information);
    else if (name.size() > MaxTemplateName)
        ShowTemplateBox(u"输入的模板名称过长!"_s, MessageIcon::Information);
    else
        keep = RenameTemplate(item->data(0, KeyRole).toString().mid(1), name) == 0;
    // An empty name, a name of more than 50 characters and a failed write all end here, and the
    // tree shows the old name again.
    if (!keep)
        item->setText(0, m_strRenameFrom);
}

void frmStatSet::DeleteTemplate()
{
    QTreeWidgetItem *item = trvTemplate->currentItem();
    if (!item)
        return;
    if (ShowTemplateBox(u"是否确定删除当前模板?"_s, MessageIcon::Question, true) != platform::ui::MessageOk)
        return;
    // The leading :: picks the store's function. Without it the name would mean this method, which
    // takes no arguments.
    if (::DeleteTemplate(m_strTemplateNo, m_strTemplateName) < 0)
        return;
    // The next node is chosen while the item still has its place: the following sibling, else the
    // one before, else the parent. With children 0 to 2, deleting 2 finds no child 3 and takes
    // child 1.
    QTreeWidgetItem *parent = item->parent();
    QTreeWidgetItem *next = nullptr;
    if (parent) {
        const int index = parent->indexOfChild(item);
        next = parent->child(index + 1);
        if (!next && index > 0)
            next = parent->child(index - 1);
        if (!next)
            next = parent;
    }
    delete item;
    trvTemplate->setCurrentItem(next);
    trvTemplate_NodeClick(next);
    // The shared list still holds the deleted template, so it is read again; the tree itself needs
    // no refill.
    if (LoadTemplateList() < 0)
        LIB_ShowError();
}

void frmStatSet::selectionChanged()
{
    // Adjusts copy and cut on top of the rules of SetToolbarState. Cut is switched on only if the
    // current node lies directly under the user root; otherwise its state is left alone.
    if (spdTemplate->selectedRowCount() > 0) {
        m_buttons.value(u"copy"_s)->setEnabled(true);
        QTreeWidgetItem *item = trvTemplate->currentItem();
        if (item && item->parent() && item->parent()->data(0, KeyRole).toString() == UserRoot)
            m_buttons.value(u"cut"_s)->setEnabled(true);
    } else {
        m_buttons.value(u"copy"_s)->setEnabled(false);
        m_buttons.value(u"cut"_s)->setEnabled(false);
    }
}

void frmStatSet::subCopy()
{
    const SheetGrid &grid = *spdTemplate;
    // With no row selected the whole template is copied.
    const bool all = grid.selectedRowCount() == 0;
    if (all && !trvTemplate->currentItem())
        return;
    TemplateClip &clip = TemplateClipboard();
    clip.rows.clear();
    const int cols = grid.maxCols();
    for (int r = 1; r <= grid.maxRows(); ++r) {
        if (!all && !grid.isRowSelected(r))
            continue;
        // A clipboard row is the class name, then one "scheme code|ranges" entry per scheme
        // column, and last the class code. With two schemes that makes four entries.
        QStringList row{grid.getText(1, r)};
        for (int c = 2; c < cols; ++c)
            row.append(strGetClsId(grid.getText(c, 0)) + u'|' + grid.getText(c, r));
        row.append(grid.getText(cols, r));
        clip.rows.append(row);
    }
    // Set even if the template has no classes. SetToolbarState reads it, so paste becomes
    // available at the next click on a user template.
    clip.filled = true;
    clip.templateNo = selectedKey().mid(1);
}

void frmStatSet::subPaste()
{
    const TemplateClip &clip = TemplateClipboard();
    if (!clip.filled)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The last argument tells the store what to do with the source: empty for a copy, the number
    // of the source template for a cut.
    PasteRows(selectedKey().mid(1), clip.clipRows(), clip.copyMode ? QString() : clip.templateNo);
    QApplication::restoreOverrideCursor();
}

void frmStatSet::subNew()
{
    intOperMode = 0;
    QWidget *dialog = new frmNewClsComp(intOperMode, QString(), this);
    auto *form = static_cast<frmNewClsComp *>(dialog);
    form->exec();
    if (g_bDialogOK)
        AddClass(selectedKey().mid(1), form->className(), form->rows());
    LIB_UnloadForm(dialog);
}

void frmStatSet::subDelete()
{
    QStringList codes;
    for (int r = 1; r <= spdTemplate->maxRows(); ++r) {
        // Rows are identified by the code in the hidden last column, not by name. With nothing
        // selected the list stays empty and the store is not called.
        if (spdTemplate->isRowSelected(r))
            codes.append(spdTemplate->getText(spdTemplate->maxCols(), r));
    }
    if (!codes.isEmpty())
        DeleteClasses(m_strTemplateNo, codes);
}

void frmStatSet::spdTemplate_DblClick(int col, int row)
{
    // The toolbar's modify command also comes through here, so this guards both ways in. Column or
    // row 0 is a heading, and only a key such as "NU12" belongs to a user template.
    if (!LIB_HasRight(TemplateRight) || selectedKey().mid(1, 1) != u"U" || col <= 0 || row <= 0)
        return;
    intOperMode = 1;
    const SheetGrid &grid = *spdTemplate;
    // The code is taken before the dialog runs, since the user may change the name and the code
    // still tells which class to rewrite.
    const QString classCode = grid.getText(grid.maxCols(), row);
    // The editor takes its class from this shared list, so it has to be filled before the form is
    // built.
    g_arrEditClsComp.clear();
    for (int c = 2; c < grid.maxCols(); ++c)
        g_arrEditClsComp.append({grid.getText(c, 0), grid.getText(c, row), grid.getText(1, row)});
    QWidget *dialog = new frmNewClsComp(intOperMode, grid.getText(1, row), this);
    auto *form = static_cast<frmNewClsComp *>(dialog);
    form->exec();
    if (g_bDialogOK)
        RewriteClass(selectedKey().mid(1), classCode, form->className(), form->rows());
    LIB_UnloadForm(dialog);
    showSelectedNode();
}
