#pragma once
// A listing as a report hands it to the preview: two columns headed "书名" (title and
// edition), a count and a price; the row keys are MARC record numbers of three records, one
// CNMARC ("C"), one USMARC ("U") and one of type "c", which reads like USMARC.
#include "marc/BMMarcBuild.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "support/SessionFixture.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace ravstat::test {

inline const QStringList kListingHeadings = {QStringLiteral("书名"), QStringLiteral("册数"), QStringLiteral("书名"),
                                             QStringLiteral("价格")};
// Columns 1 to 4 of rows 1 to 3.
inline const QList<QStringList> kListingRows = {
    {QStringLiteral("甲书"), QStringLiteral("5"), QStringLiteral("乙版"), QStringLiteral("12.5")},
    {QStringLiteral("丙书"), QStringLiteral("10"), QStringLiteral("丁版"), QStringLiteral("3")},
    {QStringLiteral("戊书"), QStringLiteral("2"), QStringLiteral("己版"), QStringLiteral("40")}};

inline void fillListing(const QStringList &headings = kListingHeadings, const QList<QStringList> &rows = kListingRows)
{
    const int cols = int(headings.size());
    g_vPrintData.resize(cols, int(rows.size()));
    g_lPrintCols = cols;
    g_lPrintRows = int(rows.size());
    for (int c = 1; c <= cols; ++c)
        g_vPrintData(c, 0) = headings.at(c - 1);
    for (int r = 1; r <= rows.size(); ++r) {
        g_vPrintData(0, r) = QStringLiteral("000000000%1").arg(r);
        for (int c = 1; c <= cols; ++c)
            g_vPrintData(c, r) = rows.at(r - 1).value(c - 1);
    }
}

// The preview of the listing, loaded, with the key and the title box.
inline frmFlexPrint &listingPreview(const QString &key = QStringLiteral("图书排行榜"), int simplePrint = 0)
{
    frmFlexPrint &preview = frmFlexPrint::instance();
    preview.m_strApp = key;
    preview.m_iSimplePrint = qint16(simplePrint);
    preview.lblInfo(0).setPlainText(QStringLiteral("图书排行榜"));
    for (int i = 1; i < 7; ++i)
        preview.lblInfo(i).setPlainText(QString());
    return preview;
}

// The preview of the print table as it stands, shown.
inline frmFlexPrint &shownPreview(const QString &key, int simplePrint)
{
    frmFlexPrint &preview = listingPreview(key, simplePrint);
    preview.resize(1200, 800);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview))
        qWarning("the preview was not exposed");
    return preview;
}

inline frmFlexPrint &shownListing(int simplePrint = 0)
{
    fillListing();
    return shownPreview(QStringLiteral("图书排行榜"), simplePrint);
}

inline void closePreview()
{
    if (frmFlexPrint::exists())
        frmFlexPrint::instance().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click on the cell; the menu that a right click pops up is closed again, so that the
// commands of the menu can then be called on the pressed column.
inline void pressCell(platform::OutlineGrid &grid, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    grid.showCell(row, col);
    QTest::mousePress(grid.viewport(), button, {}, grid.cellRect(row, col).center());
    QTest::mouseRelease(grid.viewport(), button, {}, grid.cellRect(row, col).center());
    if (button == Qt::RightButton)
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
}

// The texts of the visible columns 1 to the last, row by row from row 0 (row 1 left out).
inline QList<QStringList> visibleTable(const platform::OutlineGrid &grid)
{
    QList<QStringList> table;
    for (int r = 0; r < grid.rows(); ++r) {
        if (r == 1)
            continue;
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            if (!grid.colHidden(c))
                cells.append(grid.textMatrix(r, c));
        table.append(cells);
    }
    return table;
}

// Runs the action once the modal window that the command opens is up.
inline void whileModal(const std::function<void()> &action, const std::function<void()> &command)
{
    QTimer::singleShot(0, qApp, action);
    command();
}

// The three records of the listing's row keys: title 200$a for CNMARC, 245$a for USMARC.
inline bool insertListingRecords()
{
    struct Record
    {
        const char16_t *number;
        const char16_t *type;
        QList<MarcFieldValue> fields;
    };
    const QList<Record> records = {
        {u"0000000001", u"C",
         {BM_ControlField(QStringLiteral("001"), QStringLiteral("0000000001")),
          BM_DataField(QStringLiteral("200"), QStringLiteral("1 "), {{u'a', QStringLiteral("统计学")}})}},
        {u"0000000002", u"U",
         {BM_ControlField(QStringLiteral("001"), QStringLiteral("0000000002")),
          BM_DataField(QStringLiteral("200"), QStringLiteral("1 "), {{u'a', QStringLiteral("不应出现")}}),
          BM_DataField(QStringLiteral("245"), QStringLiteral("10"), {{u'a', QStringLiteral("Statistics")}})}},
        {u"0000000003", u"c",
         {BM_ControlField(QStringLiteral("001"), QStringLiteral("0000000003")),
          BM_DataField(QStringLiteral("245"), QStringLiteral("10"), {{u'a', QStringLiteral("Authority")}})}}};
    QStringList statements;
    for (const Record &record : records) {
        const QString number = QString::fromUtf16(record.number);
        statements.append(QStringLiteral("INSERT INTO marc (marc_rec_no, marc_type, doc_type_code, lang_code, "
                                         "country_code, marc_use_flag, cata_oper, cata_date, create_oper, create_date, "
                                         "opac_flag, catalog_level) VALUES ('%1', '%2', 'a', 'chi', 'CN', '1', '0001', "
                                         "'2024-03-05', '0002', '2024-03-01', '1', '2')")
                              .arg(number, QString::fromUtf16(record.type)));
        const QString text = BM_BuildMarcText(QStringLiteral("     nam0 22     450 "), record.fields);
        statements.append(QStringLiteral("INSERT INTO marc_data VALUES ('%1', 1, '%2', NULL, NULL)").arg(number, text));
    }
    return executeAll(statements);
}

} // namespace ravstat::test
