#pragma once

// The frame of the reader rankings: the ranking grid above a detail grid behind a splitter,
// the count choice, and the buttons "统计", "细目" (the detail's print), "打印" and "退出". A
// click on a ranked reader shows the records behind the figure; it acts only while the
// ranking on show matches the conditions.

#include "reports/common/ReportFrame.h"

#include <QStringList>

#include <functional>
#include <optional>

class QueryResult;

class QSplitter;

namespace reports::rankings {

// "[全部]" and the names of a code table's records, each with its trimmed code as data.
QComboBox *codeList(QWidget *parent, const QueryResult &table, bool editable = false);
// A single-selection grid of no rows under the headings.
platform::SheetGrid *headedGrid(const QStringList &headings, QWidget *parent);

class RankingFrame : public ReportFrame
{
    Q_OBJECT

public:
    // The headings of the ranking grid and of the detail grid.
    RankingFrame(const QString &caption, const QStringList &rankHeadings, const QStringList &detailHeadings,
                 QWidget *parent = nullptr);

    QComboBox *Cmbcount = nullptr;
    platform::SheetGrid *spdReader = nullptr;
    platform::SheetGrid *spdLend = nullptr;
    QSplitter *picSplit = nullptr;
    QLabel *LblCount = nullptr;
    QLabel *LblLocation = nullptr;
    QLabel *LblTime = nullptr;
    QPushButton *lendButton() const { return m_lend; }

    qint32 topCount() const { return m_lTopCount; }
    bool statDone() const { return m_bStatDone; }
    QString certId() const { return m_strCertId; }

    // The Click of Cmbcount: a listed count, or one typed behind "[自定义]". "统计" stays off
    // after a refused entry until a count is taken.
    void chooseCount(int index);
    // The Click of the ranking grid.
    void clickReader(int row);

protected:
    // The strip "统计条件" with LblCount, LblLocation and LblTime above the ranking grid.
    void addConditionStrip();
    // The rows of a run; an empty one leaves both grids empty and print off.
    void showRanking(const QueryResult &rows, const std::function<void(int row, int record)> &fill);
    // The rows of a run of readers: name, certificate number, barcode, reader type, unit and
    // grade group (fields 0, 1, 7, 2, 3, 4), the department of departmentField where given,
    // then the figure and the rank (fields 5, 6).
    void showReaderRanking(const QueryResult &rows, std::optional<int> departmentField = std::nullopt);
    // The detail grid emptied and filled with a line per record, its columns fitted.
    void showDetailRows(const QueryResult &rows, const std::function<void(int line, int record)> &fill);
    // The splitter gives the ranking the height its rows need and the detail the rest, the
    // window grown first as far as both lack room.
    void fitPanes();
    // A condition changed so that the ranking on show no longer matches it.
    void markStale() { m_bStatDone = false; }
    // Clears the ranking grid, sets print off and marks the ranking stale.
    void clearRanking();
    // The window's own detail for the reader of the row.
    virtual void showDetail(int row) = 0;
    // The "细目" button: the print of the detail grid.
    virtual void subPrintDetail() = 0;
    // Fits every column of a grid to its widest text.
    static void fitAll(platform::SheetGrid &grid);
    // The detail grid's print, its last column giving the row keys: a MARC record number,
    // printed only as the key, or (keyPrinted) a value that is printed as well and by which the
    // preview adds no MARC columns.
    void printDetail(const QString &title, const QString &period, bool keyPrinted = false);
    // The ranking grid's print, every column centred, under the window's title and two lines.
    void printRanking(const QString &second, const QString &third);

    bool m_bStatDone = false;
    QString m_strCertId;
    QString m_strRedrName;

private:
    QPushButton *m_lend = nullptr;
    qint32 m_lTopCount = 0;
};

} // namespace reports::rankings
