#pragma once

// "选择检索条件": the conditions of the arrived-books detail and the optional columns of its
// grid. The report keeps the dialog while it is open and reads its members and lists after
// each showing, so the choices stay from one showing to the next. It closes only through
// "确定(&O)" and "返回(&X)".

#include "core/QueryResult.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

class frmInTakeTerm final : public QDialog
{
    Q_OBJECT

public:
    enum Tab { TabFund, TabLocation, TabCountry, TabLanguage, TabSupplier, TabProp, TabOptions };
    static constexpr int kListTabs = 5;

    explicit frmInTakeTerm(QWidget *parent = nullptr);

    bool blnSearch = false;
    QString strStartDate;
    QString strEndDate;
    qint16 iChkPublisher = 0;
    qint16 iChkPubYear = 0;
    qint16 iChkIsbn = 0;
    qint16 iChkSelProp = 0;
    qint16 iChkSelLocation = 0;
    qint16 iChkSelBatch = 0;
    qint16 iChkSelLanguage = 0;
    qint16 iChkSelIdx = 0;
    qint16 iChkSelCountry = 0;

    // The code of an item of the location, country or language lists, by the position in its
    // table that the item carries; two entries of one name keep their own codes.
    QString GetLocCode(const QListWidgetItem &item) const;
    QString GetCouCode(const QListWidgetItem &item) const;
    QString GetLonCode(const QListWidgetItem &item) const;
    // The record (from 2) of the item's table.
    static int tableRecord(const QListWidgetItem &item);

    QCheckBox *checkonly = nullptr;
    std::array<QDateEdit *, 2> DTPicker1{};
    QTabWidget *sstabOpt = nullptr;
    std::array<QListWidget *, kListTabs> lstForUse{};
    std::array<QListWidget *, kListTabs> lstInUse{};
    std::array<QPushButton *, kListTabs> cmdAdd{};
    std::array<QPushButton *, kListTabs> cmdDelete{};
    std::array<QCheckBox *, 6> chkSelAll{};
    QLineEdit *txtBeginProp = nullptr;
    QLineEdit *txtEndProp = nullptr;
    // 出版社, 出版年, ISBN, 财产号, 馆藏地, 交接批次, 语种, 载体类型, 国别: the report's columns 6 to 14.
    std::array<QCheckBox *, 9> chkOption{};
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdReturn = nullptr;

    void addChosen(int tab);
    void addByDoubleClick(int tab);
    void removeChosen(int tab);
    void selAllClicked(int tab);
    void okClicked();
    void returnClicked();

    // The escape key and the window's close go the way of "返回(&X)".
    void reject() override;

private:
    void formLoad();
    void fillList(int tab, const QueryResult &table, int nameField);
    void moveSelected(QListWidget *from, QListWidget *to);
    bool mayAdd(int tab) const;
    void evaluateOk();
    void optionClicked(int option);
    qint16 &optionFlag(int option);

    QueryResult m_locations; // location, location_name of the intake locations
};
