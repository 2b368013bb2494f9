#pragma once

// The release-notes viewer: the changes of the statistics module that the signed
// release-notes files of a folder describe, grouped under collapsible header rows by issue
// (the default) or by update category, or as a flat list sorted by any column. The about box
// opens it modally:
//
//     frmLastUpdating viewer(owner);
//     viewer.m_Signature = platform::settings::getSetting(SETTING_UPDATE_SIGNATURE).toString();
//     viewer.m_LoadPath = g_arrPaths[0] + UpdateNotesFolder;
//     viewer.exec();
//
// Each showing reads the folder anew; nothing is handed back.

#include "addins/UpdateNotes.h"
#include "platform/settings/UserSettings.h"

#include <QDialog>
#include <QPixmap>

class QAction;
class QMenu;

namespace platform {
class OutlineGrid;
}

// The value that a release-notes file must carry as its "数字签名" to be listed.
inline const platform::settings::SettingKey SETTING_UPDATE_SIGNATURE{
    QStringLiteral("Update"), QStringLiteral("Signature"), QStringLiteral("RVTJ-UPD-V01")};
// The folder of the release-notes files, under the program folder.
inline constexpr QStringView UpdateNotesFolder = u"Update/统计";

class frmLastUpdating final : public QDialog
{
    Q_OBJECT

public:
    explicit frmLastUpdating(QWidget *owner = nullptr);

    QString m_Signature; // set by the opener
    QString m_LoadPath;  // set by the opener

    // Keeps the signature value, removes one trailing "/" from the folder path and reads
    // every file of the folder in name order. False when the folder could not be read or the
    // list is full; the changes read so far stay.
    bool LoadUpdatings(QString &folderPath, QString &signature);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    bool handleKey(QKeyEvent *event);

    void ShowByIssueID();
    void ShowByCatalog();
    void ShowGrouped(QString UpdateItem::*key);
    void ShowFlatList();
    void SetupGroupedGrid();
    void SetupFlatGrid();
    void setupGrid(int columns);
    int AddGroupRow(const QString &key);
    void AddGroupItemRow(const UpdateItem &item, int headerRow);
    void AddListRow(const UpdateItem &item);
    bool IsGroupRow(int row) const;
    bool IsGroupExpanded(int row) const;
    void SetGroupExpanded(int row, bool expanded);
    void toggleGroup(int row);
    void layoutGrid();
    void applyFontSize(double points);

    void vsUpdating_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void vsUpdating_MouseMove();
    void vsUpdating_Click();
    void vsUpdating_DblClick();
    void vsUpdating_BeforeSort(int col, bool *cancel);
    void vsUpdating_BeforeMoveColumn(int col, int *position, bool *cancel);
    void mnuDisplayByGroup_Click();
    void mnuDisplayByIssueID_Click();
    void mnuDisplayByCatalog_Click();
    void mnuFontZoomIn_Click();
    void mnuFontZoomOut_Click();
    void mnnViewInExplorer_Click();

    platform::OutlineGrid *vsUpdating;
    QMenu *mnuPop;
    QAction *mnuDisplayByGroup;
    QAction *mnuDisplayByIssueID;
    QAction *mnuDisplayByCatalog;
    QAction *mnuFontZoomIn;
    QAction *mnuFontZoomOut;
    QAction *mnnViewInExplorer;
    QPixmap m_minus;
    QPixmap m_plus;
    QPixmap m_popup;

    QList<UpdateItem> m_UpdateItems;
    int m_DisplayMode = 0; // 0 grouped by issue, 1 grouped by catalog, 2 flat list
    double m_fontSize = 9;
};
