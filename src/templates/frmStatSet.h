#pragma once

// The template manager "设定统计类型代码": a tree of the user and system templates, the
// classes of the template shown with their ranges per scheme, and a toolbar to create,
// rename and delete user templates and to copy, cut, paste, add, edit and delete classes.
// Everybody who opens it may look at every template and copy classes; the writes need the
// right "7001", which the toolbar rules and every write of the store check.

#include <QHash>
#include <QWidget>

class QAction;
class QLabel;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class SheetGrid;
}

class frmStatSet final : public QWidget
{
    Q_OBJECT

public:
    explicit frmStatSet(QWidget *parent = nullptr);

    // The code of the template shown, or the key of the selected root ("R0", "R1").
    QString m_strTemplateNo;
    // The text of the node clicked last.
    QString m_strTemplateName;
    // 0 while the sub-class editor adds a class, 1 while it edits one; -1 before.
    int intOperMode = -1;

    // Clears and fills the tree from the template list read again, then the toolbar rules.
    void FillTemplateTree();
    // Shows the node: a template is loaded into the template sets and the grid.
    void trvTemplate_NodeClick(QTreeWidgetItem *node);
    void SetToolbarState();
    // The toolbar's command of the key ("newfolder", "copy", ...).
    void Toolbar1_ButtonClick(const QString &key);
    void spdTemplate_DblClick(int col, int row);

    QTreeWidgetItem *node(const QString &key) const;
    QAction *button(const QString &key) const { return m_buttons.value(key); }

    QToolBar *Toolbar1;
    QTreeWidget *trvTemplate;
    platform::SheetGrid *spdTemplate;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int LoadTemplateList();
    void NewTemplate();
    void StartRename();
    void templateRenamed(QTreeWidgetItem *item);
    void DeleteTemplate();
    void subCopy();
    void subPaste();
    void subNew();
    void subDelete();
    void showSelectedNode();
    void selectionChanged();
    void setButtons(const QList<bool> &states);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text, int image);
    QString selectedKey() const;
    QStringList schemeHeadings() const;

    QSplitter *m_splitter;
    QLabel *lblLeft;
    QLabel *lblRight;
    QHash<QString, QAction *> m_buttons;
    QString m_strRenameFrom;
    bool m_bRenaming = false;
    bool m_bMaximised = false;
};
