#pragma once

// "图书检索": the search dialog of the book information window. Up to five rows, each a
// search route, a match operator and a value; a search with hits hands them to the book
// window through varBookLst and its yesSel. A search hides the dialog, which stays loaded
// so that the book window can show it again with its rows and hits.

#include "core/QueryResult.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class frmBookInfo;

// 1 while the dialog is loaded.
inline qint16 g_nBookSeekLoaded = 0;

class frmMarcNoSeek final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 5;

    explicit frmMarcNoSeek(frmBookInfo &book);
    ~frmMarcNoSeek() override;

    // Builds and runs the search of the rows: 0 after a search that ran, hits or none; -1
    // when no row holds a term or the search failed.
    qint16 intBookSeek();

    QueryResult varBookLst;

    std::array<QComboBox *, kRows> cboIndex{};
    std::array<QComboBox *, kRows> cboOperator{};
    std::array<QLineEdit *, kRows> txtValue{};
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void routeChanged(int row);
    void valueChanged();
    void cmdSearch_Click();

    frmBookInfo &m_book;
};
