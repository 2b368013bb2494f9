#pragma once

// The layout and behaviour that the two Access table dialogs share: "新建表" with a name box,
// "现有表" with the list of the file's ordinary tables, OK and Cancel. The dialog lists the
// tables in load() before it is shown; the window's height hides or shows the list.

#include <QDialog>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class ExpTableDialog : public QDialog
{
    Q_OBJECT

public:
    // 0: the file was just created and holds no tables; 1: it existed before.
    qint16 mode = 0;

    // Centres the window, lists the tables of g_strExpFile when mode is not 0 and sets the
    // layout. False when the file cannot be listed; loadError() then holds the engine's text.
    bool load();
    const QString &loadError() const { return m_loadError; }

protected:
    // Heights in twips of the window with the list cut off and with the list shown.
    ExpTableDialog(QWidget *parent, int newTableHeight, int listHeight);

    virtual void cmdOK_Click() = 0;
    // Sets the height of the window in twips, as the form's height counts it.
    void setWindowTwipsHeight(int twips);

    QFrame *Frame1;
    std::array<QRadioButton *, 2> optTable{};
    QLabel *Label1;
    QLineEdit *txtTable;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QListWidget *lstTable;

private:
    void optTable_Click();
    void lstTable_Click();
    void txtTable_Change();

    int m_newTableHeight;
    int m_listHeight;
    QString m_loadError;
};
