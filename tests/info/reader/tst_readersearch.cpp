// The reader search over a hand-counted library on both engines: every kind of search, the
// condition rows, one row per reader with its best card, the hand-back, and the file search.

#include "ReaderSearchFixture.h"
#include "reports/ScreenshotLibrary.h"

#include "info/reader/frmDataType.h"
#include "info/reader/frmRedrSearch.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SheetGrid.h"
#include "platform/text/CodePage.h"
#include "platform/ui/SaveFileDialog.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ravstat::test;
using namespace Qt::StringLiterals;

namespace {

struct SearchCase
{
    const char *name;
    ReaderSearchKind kind;
    QString from;
    QString to;
    QList<QPair<int, QString>> texts; // condition row, text
    QList<QPair<int, int>> chosen;    // condition row, item
    bool wholeMatch;
    QStringList certIds;  // listed readers, in order
    QStringList barcodes; // the card each is listed with
    QString message;      // a refused input
};

QStringList column(const platform::SheetGrid &g, int col)
{
    QStringList values;
    for (int row = 1; row <= g.maxRows(); ++row)
        values << g.getText(col, row);
    return values;
}

void clearConditions(frmRedrSearch &w)
{
    for (int row = 1; row <= READER_CONDITION_ROWS; ++row) {
        if (w.spdRedrQuery->cellType(1, row) == platform::SheetCellType::ComboBox)
            w.spdRedrQuery->setComboIndex(1, row, -1);
        w.spdRedrQuery->setText(1, row, QString());
    }
}

// The window's file dialog answers with this file.
struct OpenAnswer
{
    explicit OpenAnswer(const QString &file)
    {
        platform::ui::setSaveDialogResponder([file](const platform::ui::SaveDialogRequest &request) {
            return platform::ui::SaveDialogAnswer{request.open ? file : QString(), 1};
        });
    }
    ~OpenAnswer() { platform::ui::setSaveDialogResponder({}); }
};

// Answers the next format dialog: "" lines, any other text as the separator, null Cancel.
void answerFormat(const QString &separator)
{
    QTimer::singleShot(0, [separator] {
        auto *d = qobject_cast<frmDataType *>(QApplication::activeModalWidget());
        QVERIFY(d);
        if (separator.isNull()) {
            d->cmdCancel->click();
            return;
        }
        d->optSelect[separator.isEmpty() ? 0 : 1]->setChecked(true);
        d->txtInput->setText(separator);
        d->cmdOk->click();
    });
}

} // namespace

class TestReaderSearch : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QString &text)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(platform::text::toGbk(text));
        return f.fileName();
    }

private slots:
    void init()
    {
        if (qstrcmp(QTest::currentTestFunction(), "screenshots") != 0) {
            QFETCH(Engine, engine);
            QVERIFY(connectReaderLibrary(engine));
        }
    }
    void cleanup() { g_oraDatabase.reset(); }

    void searches_data() { addEngineRows(); }
    void searches()
    {
        using K = ReaderSearchKind;
        const QList<SearchCase> cases = {
            {"front match on the name", K::Combined, {}, {}, {{3, u"张"_s}}, {}, false, {u"R001"_s, u"R003"_s}, {u"B005"_s, u"B004"_s}, {}},
            {"whole match finds only equal values", K::Combined, {}, {}, {{3, u"张"_s}}, {}, true, {}, {}, {}},
            {"an apostrophe matches itself", K::Combined, {}, {}, {{3, u"O'Brien"_s}}, {}, true, {u"R002"_s}, {u"B003"_s}, {}},
            {"the unit as typed", K::Combined, {}, {}, {{7, u"Physics"_s}}, {}, false, {u"R001"_s, u"R0010"_s}, {u"B005"_s, u"B0100"_s}, {}},
            {"a picked reader type", K::Combined, {}, {}, {}, {{5, 1}}, false, {u"R0010"_s, u"R002"_s}, {u"B0100"_s, u"B003"_s}, {}},
            {"[不定] adds no condition", K::Combined, {}, {}, {{1, u"R00"_s}}, {{5, 2}, {9, 2}}, false,
             {u"R001"_s, u"R0010"_s, u"R002"_s, u"R003"_s}, {u"B005"_s, u"B0100"_s, u"B003"_s, u"B004"_s}, {}},
            {"the second department", K::Combined, {}, {}, {}, {{9, 1}}, false, {u"R002"_s, u"R003"_s}, {u"B003"_s, u"B004"_s}, {}},
            {"挂失 2 keeps the lost cards only", K::Combined, {}, {}, {}, {{13, 2}}, false, {u"R001"_s}, {u"B005"_s}, {}},
            {"barcodes of four characters between the bounds", K::BarcodeRange, u"B001"_s, u"B003"_s, {}, {}, false,
             {u"R001"_s, u"R002"_s}, {u"B002"_s, u"B003"_s}, {}},
            {"a barcode range with a condition row", K::BarcodeRange, u"B001"_s, u"B005"_s, {}, {{5, 0}}, false,
             {u"R001"_s, u"R003"_s}, {u"B005"_s, u"B004"_s}, {}},
            {"certificate numbers compared as text", K::CertRange, u"R001"_s, u"R003"_s, {}, {}, false,
             {u"R001"_s, u"R002"_s, u"R003"_s}, {u"B005"_s, u"B003"_s, u"B004"_s}, {}},
            {"an empty bound", K::BarcodeRange, u"B001"_s, u"  "_s, {}, {}, false, {}, {}, u"条码号或者证件号区间不许为空!"_s},
            {"bounds of different lengths", K::CertRange, u"R001"_s, u"R0010"_s, {}, {}, false, {}, {}, u"条码号或者证件号起止长度不一致!"_s},
            {"registration days", K::RegistrationDates, u"2020-1-1"_s, u"2023-12-31"_s, {}, {}, false,
             {u"R002"_s, u"R003"_s}, {u"B003"_s, u"B004"_s}, {}},
            {"expiry days pick the cards", K::ExpiryDates, u"2025-01-01"_s, u"2025-12-31"_s, {}, {}, false,
             {u"R001"_s, u"R002"_s}, {u"B005"_s, u"B003"_s}, {}},
            {"an invalid date", K::ExpiryDates, u"2023-02-30"_s, u"2025-12-31"_s, {}, {}, false, {}, {}, u"时间输入错误!"_s},
            {"an empty date", K::RegistrationDates, {}, u"2025-12-31"_s, {}, {}, false, {}, {}, u"时间输入错误!"_s},
        };
        frmRedrSearch w;
        w.show();
        for (const SearchCase &c : cases) {
            BoxRecorder boxes;
            clearConditions(w);
            w.optSel[int(c.kind)]->setChecked(true);
            (c.wholeMatch ? w.optAllMatch : w.optFrontMatch)->setChecked(true);
            const bool dates = c.kind == K::ExpiryDates || c.kind == K::RegistrationDates;
            (dates ? w.txtFromDate : w.txtFrom)->setText(c.from);
            (dates ? w.txtToDate : w.txtTo)->setText(c.to);
            for (const auto &[row, text] : c.texts)
                w.spdRedrQuery->setText(1, row, text);
            for (const auto &[row, item] : c.chosen)
                w.spdRedrQuery->setComboIndex(1, row, item);
            emit w.spdRedrQuery->cellChanged(1, 1); // as after the user's edit
            // a refused input keeps the previous result: start each case from a known one
            w.m_varRedrInfo = QueryResult();
            w.subInitSpd();
            w.cmdQuery->click();
            const QString label = QString::fromLatin1(c.name);
            if (!c.message.isEmpty()) {
                QCOMPARE(boxes.texts(), QStringList{c.message});
                QVERIFY2(!w.m_varRedrInfo.hasGrid(), qPrintable(label));
                continue;
            }
            QVERIFY2(boxes.texts().isEmpty(), qPrintable(label + boxes.texts().join(u'|')));
            const QString listed = column(*w.spdQueryResult, 3).join(u' ') + u" / "_s + column(*w.spdQueryResult, 2).join(u' ');
            QVERIFY2(listed == c.certIds.join(u' ') + u" / "_s + c.barcodes.join(u' '), qPrintable(label + u": "_s + listed));
            QCOMPARE(w.lblQueryResult->text(), QString::number(c.certIds.size()));
            QVERIFY2(!w.cmdOK->isEnabled(), qPrintable(label));
            QCOMPARE(w.spdQueryResult->isEnabled(), !c.certIds.isEmpty());
            if (c.kind == K::RegistrationDates)
                QCOMPARE(w.txtFromDate->text(), u"2020-01-01"_s);
        }
    }

    // The row shows the cancelled flag, the masked id card and the status word; a click picks
    // one row, a second click on it lets it go, and OK hands back the picked reader.
    void pickAndHandBack_data() { addEngineRows(); }
    void pickAndHandBack()
    {
        frmRedrSearch w;
        w.idxCbo = 3;
        w.txtCbo = u"张"_s;
        w.show();
        QCOMPARE(w.spdRedrQuery->getText(1, 3), u"张"_s);
        QVERIFY(w.cmdQuery->isEnabled());
        w.cmdQuery->click();
        platform::SheetGrid &g = *w.spdQueryResult;
        QCOMPARE(g.maxRows(), 2);
        QCOMPARE(g.getText(5, 1), QString(18, u'*'));
        QCOMPARE(g.value(1, 1), 0.0);
        QCOMPARE(g.value(1, 2), 1.0);
        QCOMPARE(g.getText(12, 1), u"挂失"_s);
        QCOMPARE(g.getText(12, 2), u"注销"_s);
        QCOMPARE(g.getText(8, 1), u"学生"_s);

        const auto click = [&g](int row) {
            const QRect r = g.cellRect(3, row);
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
        };
        click(2);
        click(1);
        QCOMPARE(g.selectedRowCount(), 1);
        QVERIFY(g.isRowSelected(1));
        QVERIFY(w.cmdOK->isEnabled());
        click(1);
        QCOMPARE(g.selectedRowCount(), 0);
        QVERIFY(!w.cmdOK->isEnabled());
        click(1);
        w.cmdOK->click();
        QVERIFY(w.m_blnIfSelect);
        QVERIFY(w.isHidden());
        QCOMPARE(w.m_strRedrID, u"R001"_s);
        QCOMPARE(w.m_strRedrBarcode, u"B005"_s);

        // with every row selected, OK hands back the first from the top
        w.show();
        w.cmdSelectAll->click();
        QCOMPARE(g.selectedRowCount(), 2);
        w.cmdOK->click();
        QCOMPARE(w.m_strRedrID, u"R001"_s);

        // shown again it is as it was; Cancel clears only the flag
        w.show();
        QCOMPARE(g.maxRows(), 2);
        QCOMPARE(w.spdRedrQuery->getText(1, 3), u"张"_s);
        w.cmdExit->click();
        QVERIFY(!w.m_blnIfSelect);
        QCOMPARE(g_nRedrSearchLoaded, 1);
    }

    // Blanks as the preset leave the button disabled; Enter in the grid searches all readers.
    // The window opens as wide as its controls need: the result grid shows the columns that
    // name a reader, up to the name, and the window is far narrower than all the columns.
    void opensAtItsControlsSize_data() { addEngineRows(); }
    void opensAtItsControlsSize()
    {
        frmRedrSearch w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto *view = w.spdQueryResult->findChild<platform::GridView *>();
        QCOMPARE(w.spdQueryResult->getText(4, 0), u"姓名"_s);
        QVERIFY2(view->cellRect(0, 4).right() < view->viewport()->width(),
                 qPrintable(u"%1 of %2"_s.arg(view->cellRect(0, 4).right()).arg(view->viewport()->width())));
        QVERIFY(view->lackingWidth() > 0);
        QVERIFY2(w.width() < 1000, qPrintable(QString::number(w.width())));
    }

    // Leaving the grid upper-cases the numbers but keeps names and units as typed.
    void conditionGrid_data() { addEngineRows(); }
    void conditionGrid()
    {
        frmRedrSearch w;
        w.idxCbo = 0;
        w.txtCbo = u"   "_s;
        w.show();
        QVERIFY(!w.cmdQuery->isEnabled());
        w.spdRedrQuery->setFocus();
        QTest::keyClick(w.spdRedrQuery->viewport(), Qt::Key_Return);
        QTRY_COMPARE(w.lblQueryResult->text(), u"4"_s);

        // Enter in an open cell editor searches with the text typed there
        w.spdRedrQuery->setActiveCell(1, 1);
        QTest::keyClick(w.spdRedrQuery->viewport(), Qt::Key_R);
        QVERIFY(w.spdRedrQuery->editorWidget());
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClicks(editor, u"0010"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(w.lblQueryResult->text(), u"1"_s);
        QCOMPARE(w.spdRedrQuery->getText(1, 1), u"R0010"_s);

        w.spdRedrQuery->setText(1, 1, u" r001 "_s);
        w.spdRedrQuery->setText(1, 3, u"o'brien"_s);
        w.spdRedrQuery->setText(1, 7, u"physics lab"_s);
        emit w.spdRedrQuery->focusLost();
        QCOMPARE(w.spdRedrQuery->getText(1, 1), u"R001"_s);
        QCOMPARE(w.spdRedrQuery->getText(1, 3), u"o'brien"_s);
        QCOMPARE(w.spdRedrQuery->getText(1, 7), u"physics lab"_s);

        // the file kind runs only from its own button
        w.optSel[5]->setChecked(true);
        QVERIFY(!w.cmdQuery->isEnabled());
        QVERIFY(!w.spdRedrQuery->isEnabled());
        QVERIFY(!w.fraSearch->isEnabled());
        QVERIFY(!w.fraSelOut->isHidden());
        w.optSel[1]->setChecked(true);
        QVERIFY(w.cmdQuery->isEnabled());
        QVERIFY(w.fraSelOut->isHidden());
    }

    // Files of barcodes by lines and of certificate numbers by ";"; a reader with several cards
    // once. A cancelled format dialog or a file without a listed reader's key lists nothing
    // stale: the previous list stays, or the new search finds nothing.
    void fileSearch_data() { addEngineRows(); }
    void fileSearch()
    {
        frmRedrSearch w;
        w.show();
        w.optSel[5]->setChecked(true);
        {
            OpenAnswer file(writeFile(u"cards.txt"_s, u"  b001 \r\n\r\nb003\r\nb002\n"_s));
            answerFormat(u""_s);
            w.cmdFile->click();
        }
        QCOMPARE(column(*w.spdQueryResult, 3), (QStringList{u"R001"_s, u"R002"_s}));
        QCOMPARE(column(*w.spdQueryResult, 2), (QStringList{u"B005"_s, u"B003"_s}));
        QVERIFY(!g_oraDatabase->inTransaction());

        w.optOut[0]->setChecked(true);
        {
            OpenAnswer file(writeFile(u"readers.txt"_s, u"r0010;r003\r\n;;"_s));
            answerFormat(u";"_s);
            w.cmdFile->click();
        }
        QCOMPARE(column(*w.spdQueryResult, 3), (QStringList{u"R0010"_s, u"R003"_s}));

        {
            BoxRecorder boxes;
            OpenAnswer file(writeFile(u"other.txt"_s, u"R001"_s));
            answerFormat(QString());
            w.cmdFile->click();
            QVERIFY(boxes.texts().isEmpty());
        }
        QCOMPARE(column(*w.spdQueryResult, 3), (QStringList{u"R0010"_s, u"R003"_s}));
        QVERIFY(!g_oraDatabase->inTransaction());

        {
            OpenAnswer file(writeFile(u"unknown.txt"_s, u"R999"_s));
            answerFormat(u""_s);
            w.cmdFile->click();
        }
        QCOMPARE(w.lblQueryResult->text(), u"0"_s);
        QCOMPARE(w.spdQueryResult->maxRows(), 0);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: the window with a search by
    // name and with the demo's file of barcodes, and the format dialog, on that library.
    void screenshots()
    {
        const QString folder = screenshotFolder();
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        QVERIFY(connectScreenshotLibrary());
        QCOMPARE(LoadItemLists(), 0);
        const QList<QPair<int, QString>> captions = {{0, u"证件号"_s}, {1, u"读者类型"_s}, {3, u"身份证号"_s},
                                                     {4, u"姓名"_s},   {7, u"单位"_s},     {8, u"职业"_s},
                                                     {9, u"职务"_s},   {10, u"职称"_s},    {21, u"年级组"_s},
                                                     {29, u"所属部门"_s}, {33, u"学号"_s}};
        for (const auto &[i, caption] : captions)
            g_arrReaderCaptions[i] = caption;
        g_arrReaderCertCaptions[0] = u"条码号"_s;
        BoxRecorder boxes;
        const auto save = [&folder](QWidget &window, const QString &name) {
            window.show();
            QTest::qWait(50);
            QVERIFY(window.grab().save(QDir(folder).filePath(name + u".png"_s)));
        };
        frmRedrSearch w;
        w.idxCbo = 3;
        w.txtCbo = u"王"_s;
        w.show();
        w.cmdQuery->click();
        save(w, u"frmRedrSearch"_s);
        w.optSel[5]->setChecked(true);
        {
            OpenAnswer file(qEnvironmentVariable("RAVSTAT_SOURCE_DIR") + u"/db/demo/files/reader-barcodes.txt"_s);
            answerFormat(u""_s);
            w.cmdFile->click();
        }
        save(w, u"frmRedrSearch-file"_s);
        frmDataType format;
        save(format, u"frmDataType"_s);
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'|')));
    }
};

RAVSTAT_TEST(TestReaderSearch);
#include "tst_readersearch.moc"
