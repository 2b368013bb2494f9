// The reader information window driven as a user would: the look-ups of every query type,
// the header and list rows they give, the reader search dialog and the union card handed
// over, a close during a long list, and the tab frame (headings, row count, date frames,
// refresh, backup history, printing). The tab loaders are stand-ins that append rows of a
// small table, so that what is checked here is the window's own part.

#include "../InfoPrintCapture.h"
#include "../InfoTabShots.h"

#include "codes/basCodeFunc.h"
#include "codes/basLT_TJinit.h"
#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "info/InfoGrid.h"
#include "info/InfoPrint.h"
#include "info/reader/ReaderFinders.h"
#include "info/reader/ReaderInfoWindows.h"
#include "info/reader/ReaderTabs.h"
#include "info/reader/frmGeneralInfo.h"
#include "info/reader/frmRedrInfo.h"
#include "info/reader/frmRedrSearch.h"
#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PrintTable.h"
#include "reports/ScreenshotLibrary.h"
#include "shell/WindowRegistry.h"
#include "support/BoxRecorder.h"
#include "support/LogFolder.h"
#include "support/SessionFixture.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using ravstat::test::BoxAnswer;
using ravstat::test::BoxRecorder;
using ravstat::test::Engine;

namespace {

// Query types in the order of the window's list.
constexpr int kBarcode = 0, kCertId = 1, kIdCard = 2, kName = 3, kCode06 = 4;

//   reader  name     id card              type dep  code02  code06  cards (state, issued)
//   R001    张三     110101199001011234   T1   D1   G001-   S001    K001 (1, 2020), K002 (2, 2019), K009 (1, 2022)
//   R002    张三丰   (empty)              T1   D9   G002    S002    K010 (1, 2020), K011 (1, 2023)
//   R003    O'Brien  (none)               T1   D1   -       s003    no card
//   R004    abc      (none)               TX   D1   -       -       M004 (0, 2024)
// T1 is 学生, TX has no row; grade 1 is 普通读者; D1 is 文学院, D9 is in no code table.
bool connectReaderInfoLibrary(Engine engine)
{
    if (!ravstat::test::connectFreshLibrary(engine))
        return false;
    // The free-text dept and the coded r_dep_id differ for R001, 计算机学院 against 文学院, so a check can
    // tell which of the two a list column or header cell shows. The text ends in "values ", and
    // each use below appends one bracketed row in this column order.
    const QString reader = u"insert into reader (cert_id, name, id_card, redr_type_code, lend_grd, r_dep_id, dept, "
                           "occupation, code01, code02, code06) values "_s;
    // The dates are year-first and fixed in width, so their text order is also their time order:
    // K011 of 2023-05-01 sorts after K010 of 2020-01-01.
    const QString card = u"insert into reader_cert (redr_cert_id, cert_id, cert_flag, oper_date) values "_s;
    // The result is held back rather than returned at once: the message and caption tables below
    // are filled either way, and the last line combines both outcomes.
    const bool ok = ravstat::test::executeAll({
        u"insert into reader_type (redr_type_code, redr_type_name) values ('T1', '学生')"_s,
        u"insert into lend_grd (lend_grd, remark) values ('1', '普通读者')"_s,
        u"insert into department (dep_id, dep_name, use_flag) values ('D1', '文学院', '1')"_s,
        reader + u"('R001', '张三', '110101199001011234', 'T1', '1', 'D1', '计算机学院', '学生', '2020级', 'G001-', 'S001')"_s,
        reader + u"('R002', '张三丰', '', 'T1', '1', 'D9', '图书馆', '职员', null, 'G002', 'S002')"_s,
        reader + u"('R003', 'O''Brien', null, 'T1', '1', 'D1', '外语学院', null, null, null, 's003')"_s,
        reader + u"('R004', 'abc', null, 'TX', '1', 'D1', null, null, null, null, null)"_s,
        card + u"('K001', 'R001', '1', '2020-01-0109:00:00')"_s,
        card + u"('K002', 'R001', '2', '2019-01-0109:00:00')"_s,
        card + u"('K009', 'R001', '1', '2022-01-0109:00:00')"_s,
        card + u"('K010', 'R002', '1', '2020-01-0109:00:00')"_s,
        card + u"('K011', 'R002', '1', '2023-05-0109:00:00')"_s,
        card + u"('M004', 'R004', '0', '2024-01-0109:00:00')"_s,
    });
    // The three texts differ, so the box shown after a fruitless search also tells which look-up
    // raised it: ELT205 for a barcode, ELT101 for a certificate, ELT201 for a name.
    g_arrMsgTable = ravstat::test::textTable({u"msg_id"_s, u"msg_content"_s},
                                             {{u"ELT205"_s, u"没有该条码的读者"_s},
                                              {u"ELT101"_s, u"没有该证件号的读者"_s},
                                              {u"ELT201"_s, u"没有找到读者"_s}});
    // These captions are globals that must be set before open() makes the window: the entry at 33
    // has to come back as the fifth item of its query list.
    g_arrReaderCertCaptions[0] = u"条码号"_s;
    g_arrReaderCaptions[0] = u"证件号"_s;
    g_arrReaderCaptions[3] = u"身份证号"_s;
    g_arrReaderCaptions[4] = u"姓名"_s;
    g_arrReaderCaptions[33] = u"其他编号"_s;
    // LIB_DB_Select reports success as 0. The short circuit leaves the department table unread
    // when an insert failed. It holds D1 alone, which is why D9 has no name to show.
    return ok && LIB_DB_Select(u"select dep_id, dep_name from department order by dep_id"_s, g_arrDepartmentAllTbl) == 0;
}

QStringList column(const platform::OutlineGrid &grid, int col)
{
    // Row 0 holds the headings, so a grid without data rows gives an empty list.
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts << grid.textMatrix(r, col);
    return texts;
}

// The header values by band: barcode, name, grade; certificate, type, department; id card,
// unit, grade group.
QStringList header(const frmRedrInfo &window)
{
    // The nine values come out band by band, so an index is three times the band plus the place in
    // it: at(1) is the name, at(3) the certificate, at(5) the department.
    QStringList values;
    for (int r : {1, 3, 5}) {
        for (int c : {2, 5, 8})
            values << window.vsRedr->textMatrix(r, c);
    }
    return values;
}

// What the stand-in loaders were asked, one entry per call.
struct LoaderCall
{
    // The values are copied out of the view during the call, so an entry still shows what was
    // asked after another tab or range has been chosen.
    QString key, certId;
    int rangeKind = 0;
    QDate from, to;
};

} // namespace

class tst_ReaderInfo final : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so with the folder declared first the window goes
    // before it, the same order that cleanup() uses.
    std::unique_ptr<ravstat::test::LogFolder> m_folder;
    std::unique_ptr<frmRedrInfo> m_window;
    QList<LoaderCall> m_calls;
    // Rows each stand-in loader appends, by tab key.
    QHash<QString, int> m_rows;
    // Holds the outcome of the latest print() call; besides the rows it returns, tests read the
    // headings and the application name from here.
    ravstat::test::PrintedTab m_printed;

    // Reports failure by its result, because a QVERIFY in a helper would leave just the helper and
    // let the test go on. Callers therefore wrap the call in QVERIFY.
    bool open(Engine engine)
    {
        // A window still open is destroyed before the log folder and the library are replaced
        // beneath it.
        m_window.reset();
        m_folder = std::make_unique<ravstat::test::LogFolder>();
        if (!connectReaderInfoLibrary(engine))
            return false;
        // The current reader is a global and would carry over from the test before; several checks
        // expect it to be empty until a search has found someone.
        g_strRedrCertId.clear();
        m_window = std::make_unique<frmRedrInfo>();
        m_window->pInitialize();
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    void search(int type, const QString &text)
    {
        // Setting the index in code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is sent by hand. The Return key then runs the search before
        // keyClick returns, and callers can check the outcome on the next line.
        m_window->cboQuery->setCurrentIndex(type);
        emit m_window->cboQuery->activated(type);
        m_window->txtQuery->setText(text);
        QTest::keyClick(m_window->txtQuery, Qt::Key_Return);
    }
    void standInLoaders()
    {
        // The counts make sums recognisable: two history rows plus three of the backup give five.
        // The loaders read this table at each call, so a test can change a count later without
        // adding its loader again.
        m_rows = {{u"LendInfo"_s, 1}, {u"LendHistoryInfo"_s, 2}, {QString(info::kLendHistoryBak), 3},
                  {u"Credit"_s, 2}, {u"PartInfo"_s, 5}};
        for (const QString &key : m_rows.keys()) {
            frmRedrInfo::tabLoaders().add(key, [this, key](info::reader::ReaderTabView &view) {
                m_calls.append({key, view.certId, view.rangeKind, view.from, view.to});
                platform::OutlineGrid &grid = view.grid.grid();
                for (int i = 0; i < m_rows.value(key); ++i) {
                    // Rows go after whatever the grid already holds, so the backup's first row
                    // after two history rows is row 3. Column 0 is left blank here, and the text
                    // names key, row and column, for example "Credit-2-3".
                    const int row = grid.rows();
                    grid.setRows(row + 1);
                    for (int c = 1; c < grid.cols(); ++c)
                        grid.setTextMatrix(row, c, u"%1-%2-%3"_s.arg(key).arg(row).arg(c));
                }
                if (key == u"PartInfo"_s) { // as the details tab does: its personal columns hidden
                    grid.setColHidden(4, true);
                    grid.setColHidden(18, true);
                }
            });
        }
    }
    // Prints the selected tab: the print table's rows.
    QStringList print()
    {
        ravstat::test::printTab(*m_window->actPrint, m_printed);
        return m_printed.rows;
    }
    void onSearchDialog(std::function<void(frmRedrSearch &)> action)
    {
        // Call this before the step that opens the dialog. The zero timer fires inside the
        // dialog's own event loop, while the opening call is still waiting, so the action has to
        // end the dialog with accept or reject or that call would not return.
        QTimer::singleShot(0, this, [this, action] {
            QVERIFY(m_window->searchDialog && m_window->searchDialog->isVisible());
            action(*m_window->searchDialog);
        });
    }

private slots:
    void cleanup()
    {
        // Runs after each data row, also after a failed one. Tests that released the window leave
        // a null pointer here, for which the reset does nothing.
        m_window.reset();
        m_folder.reset();
        m_calls.clear();
    }

    void registeredAndReopened_data() { ravstat::test::addEngineRows(); }
    void registeredAndReopened()
    {
        QFETCH(Engine, engine);
        registerReaderInfoWindows();
        const shell::RegisteredWindow *registered = shell::registeredWindow(u"frmRedrInfo"_s);
        QVERIFY(registered && registered->create && registered->prepare);
        QCOMPARE(registered->placement, shell::WindowPlacement::Owned);

        QVERIFY(open(engine));
        QCOMPARE(m_window->windowTitle(), u"读者信息查询"_s);
        QCOMPARE(m_window->cboQuery->count(), 5);
        QCOMPARE(m_window->cboQuery->itemText(4), u"其他编号"_s);
        QCOMPARE(m_window->tbsRedrInfo->count(), 20);
        QCOMPARE(m_window->tbsRedrInfo->tabText(19), u"读者阅览"_s);
        QCOMPARE(m_window->selectedTabKey(), u"LendInfo"_s);
        // One column more than the tab has headings: column 0 is the narrow one in front that
        // carries the row count in its heading cell.
        QCOMPARE(m_window->vsInfo->cols(), 16);
        QCOMPARE(m_window->vsInfo->rows(), 1);
        QVERIFY(!m_window->actGeneral->isEnabled());

        standInLoaders();
        search(kCertId, u"R001"_s);
        QCOMPARE(m_window->vsInfo->rows(), 2);
        // the menu again: the list and the detail grid emptied, the header kept
        prepareReaderInfoWindow(*m_window);
        QCOMPARE(g_strRedrCertId, QString());
        QCOMPARE(m_window->vsRedrInfo().rows(), 1);
        QCOMPARE(m_window->vsInfo->rows(), 1);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), QString());
        // The header still names 张三 although the current certificate is empty, so the header alone
        // does not tell whether a reader is selected.
        QCOMPARE(header(*m_window).at(1), u"张三"_s);
        QCOMPARE(m_window->txtQuery->text(), QString());
    }

    void findsByEveryQueryType_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("message");
        // An empty found list means that message must appear; otherwise no box may. As a worked
        // case, " k0 " is trimmed and upper-cased to K0, which matches K001, K002, K009, K010 and
        // K011. Those five cards belong to two readers, hence two rows; M004 does not match.
        const struct
        {
            const char *name;
            int type;
            QString typed;
            QStringList found;
            QString message;
        } cases[] = {
            {"barcode prefix, lower case typed, a reader with cards K001 K002 K009 once", kBarcode, u" k0 "_s,
             {u"R001"_s, u"R002"_s}, {}},
            {"barcode of a lost card", kBarcode, u"K002"_s, {u"R001"_s}, {}},
            {"barcode not found", kBarcode, u"Z"_s, {}, u"没有该条码的读者"_s},
            {"barcode % lists every reader with a card", kBarcode, u"%"_s, {u"R001"_s, u"R002"_s, u"R004"_s}, {}},
            {"certificate prefix", kCertId, u"r00"_s, {u"R001"_s, u"R002"_s, u"R003"_s, u"R004"_s}, {}},
            {"certificate of a reader without a card", kCertId, u"R003"_s, {u"R003"_s}, {}},
            {"certificate not found", kCertId, u"R9"_s, {}, u"没有该证件号的读者"_s},
            {"certificate with _ as a wildcard", kCertId, u"R_03"_s, {u"R003"_s}, {}},
            {"id card prefix", kIdCard, u"1101"_s, {u"R001"_s}, {}},
            {"name prefix", kName, u"张三"_s, {u"R001"_s, u"R002"_s}, {}},
            {"name with an apostrophe", kName, u"O'B"_s, {u"R003"_s}, {}},
            {"name kept as typed", kName, u"abc"_s, {u"R004"_s}, {}},
            {"name not upper-cased", kName, u"ABC"_s, {}, u"没有找到读者"_s},
            {"code06 upper-cased, stored lower case not found", kCode06, u"s00"_s, {u"R001"_s, u"R002"_s}, {}},
        };
        // The fourteen cases are repeated for each engine. The case name is passed as an argument
        // and not as the format, so the % in one of the names is harmless.
        for (Engine engine : ravstat::test::testEngines()) {
            for (const auto &c : cases) {
                QTest::addRow("%s: %s", ravstat::test::engineName(engine), c.name)
                    << engine << c.type << c.typed << c.found << c.message;
            }
        }
    }
    void findsByEveryQueryType()
    {
        QFETCH(Engine, engine);
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        QVERIFY(open(engine));
        standInLoaders();
        search(kCertId, u"R004"_s); // what a search without hits leaves alone
        // Credit is selected so that the two outcomes differ: a hit must go back to LendInfo,
        // while a search without hits must stay on this tab.
        m_window->selectTab(u"Credit"_s);
        // The search for R004 and the change of tab have already called loaders, and those calls
        // must not be counted.
        m_calls.clear();

        BoxRecorder boxes;
        g_nAutoSearch = 0;
        search(type, typed);
        // The box keeps the trimmed text in the case it was typed: " k0 " becomes "k0", although
        // the look-up itself uses capitals.
        QCOMPARE(m_window->txtQuery->text(), typed.trimmed());
        if (found.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList{message});
            QCOMPARE(column(m_window->vsRedrInfo(), 2), QStringList{u"R004"_s});
            QCOMPARE(g_strRedrCertId, u"R004"_s);
            QCOMPARE(m_window->selectedTabKey(), u"Credit"_s);
            QVERIFY(m_calls.isEmpty());
            return;
        }
        QCOMPARE(boxes.boxes().size(), 0);
        QCOMPARE(column(m_window->vsRedrInfo(), 2), found);
        QCOMPARE(g_strRedrCertId, found.first());
        QCOMPARE(m_window->vsRedrInfo().row(), 1);
        QCOMPARE(header(*m_window).at(3), found.first());
        QCOMPARE(m_window->selectedTabKey(), u"LendInfo"_s);
        // With several hits the first reader alone is loaded, and going from Credit back to
        // LendInfo must not cause a second load.
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.first().certId, found.first());
        // The flag was zeroed before the search, so 1 shows that this search found more than one
        // reader. The cast is needed because QCOMPARE wants both sides of the same type.
        QCOMPARE(g_nAutoSearch, qint16(found.size() > 1 ? 1 : 0));
        // The typed text is left selected, so the next entry overwrites it.
        QCOMPARE(m_window->txtQuery->selectedText(), typed.trimmed());
    }

    void blanksSearchNothing_data() { ravstat::test::addEngineRows(); }
    void blanksSearchNothing()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // A marker that any look-up writing its statement to g_strSQL would replace; finding it
        // intact shows that the blank text went no further than being trimmed.
        g_strSQL = u"untouched"_s;
        search(kName, u"   "_s);
        QCOMPARE(m_window->txtQuery->text(), QString());
        QCOMPARE(g_strSQL, u"untouched"_s);
    }

    void headerAndListRows_data() { ravstat::test::addEngineRows(); }
    void headerAndListRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        search(kName, u"张三"_s);
        // A reference to the window's own grid, not a copy, so the checks after the click and
        // after the later searches read the new rows through it.
        const platform::OutlineGrid &list = m_window->vsRedrInfo();
        QCOMPARE(list.rows(), 3);
        QStringList first, second;
        for (int c = 0; c < 12; ++c) {
            first << list.textMatrix(1, c);
            second << list.textMatrix(2, c);
        }
        // the lost card (state 2) before the valid ones; among valid cards the latest issued
        QCOMPARE(first, (QStringList{QString(), u"K002"_s, u"R001"_s, u"张三"_s, QString(18, u'*'), u"学生"_s,
                                     u"计算机学院"_s, u"普通读者"_s, u"学生"_s, u"2020级"_s, u"文学院"_s, u"T1"_s}));
        // These are columns 1 to 4. K011 of 2023 wins over K010 of 2020, and the empty id card
        // stays empty, whereas the eighteen characters of R001's number became eighteen stars.
        QCOMPARE(second.mid(1, 4), (QStringList{u"K011"_s, u"R002"_s, u"张三丰"_s, QString()}));
        QCOMPARE(second.at(10), u"D9"_s); // a department the code table lacks shows its id
        QVERIFY(list.colHidden(11));

        // Index 5 is the department looked up by its code, index 7 the unit as stored with the
        // reader; for R001 the two texts differ.
        QCOMPARE(header(*m_window), (QStringList{u"K002"_s, u"张三"_s, u"普通读者"_s, u"R001"_s, u"学生"_s, u"文学院"_s,
                                                QString(18, u'*'), u"计算机学院"_s, u"2020级"_s}));
        // The set-up stores no picture for this reader, and the picture label must hold an image
        // all the same.
        QVERIFY(!m_window->imgRedr->pixmap().isNull());
        // The trailing dash marks the union card and is cut off: "G001-" gives G001, while "G002"
        // without a dash leaves the General action disabled further down.
        QCOMPARE(m_window->generalCertId(), u"G001"_s); // a union card "G001-"
        QVERIFY(m_window->actGeneral->isEnabled());

        // a click on the second row: that reader current, no row added
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cellRect(2, 3).center());
        QCOMPARE(g_strRedrCertId, u"R002"_s);
        QCOMPARE(g_strRedrBarcode, u"K011"_s);
        QCOMPARE(list.rows(), 3);
        QCOMPARE(header(*m_window).at(5), u"D9"_s);
        QVERIFY(!m_window->actGeneral->isEnabled()); // "G002" is no union card

        // a reader without a card and one of a type without a row still show their own fields
        search(kCertId, u"R003"_s);
        QCOMPARE(list.rows(), 2);
        QCOMPARE(list.textMatrix(1, 1), QString());
        QCOMPARE(list.textMatrix(1, 3), u"O'Brien"_s);
        QCOMPARE(header(*m_window).at(3), u"R003"_s);
        search(kCertId, u"R004"_s);
        QCOMPARE(list.textMatrix(1, 1), u"M004"_s);
        // A type without a row shows blank and not its code TX, unlike a department, where the id
        // stands in for the missing name.
        QCOMPARE(list.textMatrix(1, 5), QString());
    }

    void aClickOnTheHeadingRowDoesNothing_data() { ravstat::test::addEngineRows(); }
    void aClickOnTheHeadingRowDoesNothing()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // Calls the handler directly while the list has its heading row alone, so there is no
        // reader that could become current.
        m_window->vsRedrInfo_Click();
        QCOMPARE(g_strRedrCertId, QString());
        QCOMPARE(m_window->vsRedrInfo().rows(), 1);
    }

    void headerFailureClosesTheWindow_data() { ravstat::test::addEngineRows(); }
    void headerFailureClosesTheWindow()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        // The window is handed over to itself: with WA_DeleteOnClose its close deletes it, and
        // m_window must no longer own it or it would be deleted twice. The QPointer turns null
        // when that happens.
        frmRedrInfo *window = m_window.release();
        window->setAttribute(Qt::WA_DeleteOnClose);
        const QPointer<frmRedrInfo> alive(window);
        // Dropped after the window is up, so the search for the reader still succeeds and the
        // failure comes in the step that reads the card details.
        QVERIFY(ravstat::test::executeAll({u"drop table lend_grd"_s}));
        BoxRecorder boxes;
        FindReaderByCertId(u"R001"_s, *window); // found, but its card cannot be read
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(window->vsRedrInfo().rows(), 1);
        // WA_DeleteOnClose defers the deletion to the event loop, so the check has to wait while
        // events are processed.
        QTRY_VERIFY(alive.isNull());
    }

    void closingDuringAListStopsIt_data() { ravstat::test::addEngineRows(); }
    void closingDuringAListStopsIt()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        frmRedrInfo *window = m_window.release();
        window->setAttribute(Qt::WA_DeleteOnClose); // as the main window opens it
        const QPointer<frmRedrInfo> alive(window);
        // Queued before the search, this fires when the listing loop lets events through. With the
        // window as context the timer is dropped if the window goes first.
        QTimer::singleShot(0, window, [window] { window->close(); });
        FindReaderByCertId(u"R"_s, *window);
        QVERIFY(alive); // never deleted inside its own loop
        // Left alone, the prefix R lists four readers, five rows with the heading; fewer than five
        // shows that the loop ended early.
        QVERIFY(window->vsRedrInfo().rows() < 5);
        QTRY_VERIFY(alive.isNull());
    }

    void advancedSearch_data() { ravstat::test::addEngineRows(); }
    void advancedSearch()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        standInLoaders();
        search(kName, u"张三"_s);
        QCOMPARE(g_strRedrCertId, u"R001"_s);

        // the box is blank: Search opens the dialog with the selected type and no text
        m_window->cboQuery->setCurrentIndex(kIdCard);
        m_window->txtQuery->setText(u"  "_s);
        QPointer<frmRedrSearch> first;
        onSearchDialog([&](frmRedrSearch &dialog) {
            first = &dialog;
            QCOMPARE(dialog.idxCbo, kIdCard);
            QCOMPARE(dialog.txtCbo, u"  "_s);
            dialog.reject();
        });
        // Returns once the action queued above has rejected the dialog, so what the action stored
        // can be checked straight away. The later steps go through cmdRedrQuery_Click, the other
        // way in.
        m_window->actSearch->trigger();
        QVERIFY(first); // Cancel only hides it
        QCOMPARE(g_strRedrCertId, u"R001"_s);
        QCOMPARE(m_window->vsRedrInfo().rows(), 3);

        // OK without a reader picked changes nothing; every search has a fresh dialog
        onSearchDialog([&](frmRedrSearch &dialog) {
            // The cancelled dialog still exists at this point, hidden, so a new address proves
            // that a second one was made. The old one must be gone when the click returns.
            QVERIFY(&dialog != first.data());
            dialog.m_blnIfSelect = true;
            dialog.accept();
        });
        m_window->cmdRedrQuery_Click();
        QVERIFY(first.isNull());
        QCOMPARE(g_strRedrCertId, u"R001"_s);
        QCOMPARE(m_window->vsRedrInfo().rows(), 3);

        // a pick becomes the only reader listed, with its loans
        m_calls.clear();
        onSearchDialog([](frmRedrSearch &dialog) {
            dialog.m_strRedrID = u"R002"_s;
            // K010 is not the card the list would choose for R002, which is K011 as the latest
            // issued. The barcode picked in the dialog has to be kept as it is.
            dialog.m_strRedrBarcode = u"K010"_s;
            dialog.m_blnIfSelect = true;
            dialog.accept();
        });
        m_window->cmdRedrQuery_Click();
        QCOMPARE(g_strRedrCertId, u"R002"_s);
        QCOMPARE(g_strRedrBarcode, u"K010"_s);
        QCOMPARE(column(m_window->vsRedrInfo(), 2), QStringList{u"R002"_s});
        QCOMPARE(header(*m_window).at(1), u"张三丰"_s);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.first().key, u"LendInfo"_s);

        QPointer<frmRedrSearch> last = m_window->searchDialog;
        QVERIFY(last);
        m_window->close();
        QVERIFY(last.isNull()); // the window's close unloads it
    }

    void generalOpensTheUnionCard_data() { ravstat::test::addEngineRows(); }
    void generalOpensTheUnionCard()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        search(kCertId, u"R001"_s);
        QVERIFY(m_window->actGeneral->isEnabled());
        QString shown;
        QTimer watch; // once the dialog runs its own loop
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *general = m_window->findChild<frmGeneralInfo *>();
            // Another box may be on top, or the dialog not yet running. Rejecting it then would
            // come too early, so the timer tries again every 10 ms until the dialog is the active
            // modal one.
            if (!general || QApplication::activeModalWidget() != general)
                return;
            watch.stop();
            shown = general->G_Cert_id;
            general->reject();
        });
        watch.start(10);
        BoxRecorder boxes; // the union-card look-up has no service here and says so
        m_window->actGeneral->trigger();
        QCOMPARE(shown, u"G001"_s);
        // The dialog is a child of the window while it is open and must be destroyed by the time
        // the trigger returns, so that repeated use does not pile them up.
        QVERIFY(!m_window->findChild<frmGeneralInfo *>());
    }

    void tabsWithoutAReader_data() { ravstat::test::addEngineRows(); }
    void tabsWithoutAReader()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        standInLoaders();
        for (const info::InfoTab &tab : info::reader::readerInfoTabs()) {
            m_window->selectTab(tab.key);
            QCOMPARE(m_window->vsInfo->rows(), 1);
            QCOMPARE(m_window->vsInfo->cols(), tab.headings.size() + 1);
            // Headings are shifted by one through column 0, so the last of them stands at the
            // index equal to their number.
            QCOMPARE(m_window->vsInfo->textMatrix(0, tab.headings.size()), tab.headings.last());
            // Widths are in twips, 1440 to the inch: at 96 dots per inch 600 makes 40 pixels and
            // 1800 makes 120.
            QCOMPARE(m_window->vsInfo->colWidth(0), 600);
            QCOMPARE(m_window->vsInfo->colWidth(1), 1800);
            QCOMPARE(m_window->vsInfo->textMatrix(0, 0), QString());
        }
        QVERIFY(m_calls.isEmpty());
    }

    void tabFrame_data() { ravstat::test::addEngineRows(); }
    void tabFrame()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        standInLoaders();
        search(kCertId, u"R001"_s);
        // one loan: no count
        QCOMPARE(m_window->vsInfo->rows(), 2);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), QString());
        QVERIFY(m_window->fraDate->isHidden());

        const QDate today = QDate::fromString(LIB_GetSysVar(1).toString(), u"yyyy-MM-dd"_s);
        m_window->selectTab(u"LendHistoryInfo"_s);
        // The corner cell counts data rows, without the heading, and is filled from two rows
        // upwards.
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"2"_s);
        QVERIFY(m_window->fraDate->isVisible() && m_window->cmdBak->isVisible());
        QCOMPARE(m_window->cboLend->count(), 2);
        // The history starts with a range of 1826 days up to today; the Credit tab below has a
        // default of its own, 730 days.
        QCOMPARE(m_calls.last().from, today.addDays(-1826));
        QCOMPARE(m_calls.last().to, today);
        QCOMPARE(m_calls.last().rangeKind, 0);
        QCOMPARE(m_window->tbsRedrInfo->toolTip(), u"按 Insert 键可显示借阅历史备份表中的借阅历史记录"_s);

        // Insert twice: the backup once; the count follows
        QTest::keyClick(m_window->tbsRedrInfo, Qt::Key_Insert);
        QTest::keyClick(m_window->tbsRedrInfo, Qt::Key_Insert);
        // Heading, two history rows and three backup rows make six. The second key press adds
        // nothing, and the button below follows the same once-only rule.
        QCOMPARE(m_window->vsInfo->rows(), 6);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), u"5"_s);
        m_window->cmdBak->click();
        QCOMPARE(m_window->vsInfo->rows(), 6);

        // a range of the user's, refreshed: the history afresh, the backup may come again
        m_window->cboLend->setCurrentIndex(1);
        m_window->dtpFrom->setDate(QDate(2024, 1, 1));
        // With no history rows left, the refresh has to clear the backup rows as well, down to the
        // heading. The backup then comes again as three rows, four with the heading.
        m_rows[u"LendHistoryInfo"_s] = 0;
        m_window->cmdRefresh->click();
        QCOMPARE(m_calls.last().key, u"LendHistoryInfo"_s);
        QCOMPARE(m_calls.last().rangeKind, 1);
        QCOMPARE(m_calls.last().from, QDate(2024, 1, 1));
        QCOMPARE(m_window->vsInfo->rows(), 1);
        QCOMPARE(m_window->vsInfo->textMatrix(0, 0), QString()); // no stale count
        m_window->cmdBak->click();
        QCOMPARE(m_window->vsInfo->rows(), 4);

        // selecting the tab again: the default range and a new backup toggle
        m_window->selectTab(u"Credit"_s);
        QVERIFY(m_window->fraDate->isVisible() && m_window->cmdBak->isHidden());
        QCOMPARE(m_window->cboLend->count(), 1);
        QCOMPARE(m_calls.last().from, today.addDays(-730));
        QCOMPARE(m_window->cmdRefresh->toolTip(), u"刷新显示指定时间段积分明细"_s);
        QTest::keyClick(m_window->tbsRedrInfo, Qt::Key_Insert); // not on this tab
        QCOMPARE(m_window->vsInfo->rows(), 3);
        m_window->cmdRefresh->click();
        QCOMPARE(m_calls.last().key, u"Credit"_s);
        QCOMPARE(m_window->vsInfo->rows(), 3);
        m_rows[u"LendHistoryInfo"_s] = 2;
        m_window->selectTab(u"LendHistoryInfo"_s);
        QCOMPARE(m_calls.last().from, today.addDays(-1826));
        QCOMPARE(m_window->cboLend->currentIndex(), 0);
        QTest::keyClick(m_window->tbsRedrInfo, Qt::Key_Insert);
        QCOMPARE(m_window->vsInfo->rows(), 6);

        // the details hide columns; the next tab shows all of its own
        m_window->selectTab(u"PartInfo"_s);
        QVERIFY(m_window->vsInfo->colHidden(4));
        m_window->selectTab(u"CertInfo"_s);
        // All tabs share one grid widget, so the columns hidden by the details would stay hidden
        // here unless the window showed them again on the change of tab.
        for (int c = 1; c < m_window->vsInfo->cols(); ++c)
            QVERIFY(!m_window->vsInfo->colHidden(c));
        QVERIFY(m_window->fraDate->isHidden());
    }

    // A tab's columns take the width of their texts: a date-time shows whole.
    void tabColumnsShowTheirTexts()
    {
        QVERIFY(open(Engine::Sqlite));
        standInLoaders();
        const QString when = u"2026-09-13 15:41:07"_s;
        // Adding a loader under a key already in use replaces the earlier one. The text is
        // captured by value because the loader stays registered after this function has ended.
        frmRedrInfo::tabLoaders().add(u"LendHistoryInfo"_s, [when](info::reader::ReaderTabView &view) {
            platform::OutlineGrid &grid = view.grid.grid();
            grid.setRows(4);
            for (int r = 1; r < 4; ++r)
                for (int c = 1; c < grid.cols(); ++c)
                    grid.setTextMatrix(r, c, when);
        });
        search(kCertId, u"R001"_s);
        m_window->selectTab(u"LendHistoryInfo"_s);
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        // Measured in the grid's own font, so the check holds whatever font the platform supplies.
        // The column must exceed the text by at least 4 pixels.
        const int text = grid.fontMetrics().horizontalAdvance(when);
        for (int c = 1; c < grid.cols(); ++c) {
            const int width = platform::twipsToPixels(grid.colWidth(c), &grid);
            QVERIFY2(width >= text + 4, qPrintable(u"column %1: %2 px for %3"_s.arg(c).arg(width).arg(text)));
        }
    }

    void printing_data() { ravstat::test::addEngineRows(); }
    void printing()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        standInLoaders();
        BoxRecorder boxes;
        m_window->actPrint->trigger();
        QCOMPARE(boxes.boxes().size(), 0); // no rows: nothing asked

        search(kCertId, u"R001"_s);
        m_window->selectTab(u"Credit"_s);
        const QStringList all = print();
        QCOMPARE(m_printed.headings.first(), u"积分明细清单"_s);
        QCOMPARE(m_printed.app, u"读者信息"_s);
        QVERIFY(m_printed.headings.at(3).startsWith(u"制表日期："_s));
        QCOMPARE(boxes.texts().last(), u"点击确定打印全部记录，否则打印选中记录"_s);
        QCOMPARE(all, (QStringList{u"|积分类型代码|积分名称|积分值|说明|操作日期|经手人"_s,
                                   u"|Credit-1-1|Credit-1-2|Credit-1-3|Credit-1-4|Credit-1-5|Credit-1-6"_s,
                                   u"|Credit-2-1|Credit-2-2|Credit-2-3|Credit-2-4|Credit-2-5|Credit-2-6"_s}));

        // Cancel: the marked rows 2 and 5 only, in grid order; none marked prints nothing
        m_window->selectTab(u"PartInfo"_s);
        boxes.answer({BoxAnswer::Cancel});
        QCOMPARE(print(), QStringList());
        const platform::OutlineGrid &grid = *m_window->vsInfo;
        // Clicking column 0 marks a row. The clicks go to 5 first and then 2, so output in the
        // order 2, 5 shows that the grid order counts and not the order of marking.
        for (int row : {5, 2})
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, 0).center());
        // An answer serves one box, so Cancel has to be queued again for the next print.
        boxes.answer({BoxAnswer::Cancel});
        const QStringList marked = print();
        QCOMPARE(marked.size(), 3);
        QVERIFY(marked.at(1).startsWith(u"|PartInfo-2-1|"_s));
        QVERIFY(marked.at(2).startsWith(u"|PartInfo-5-1|"_s));
        // the hidden id card and telephone stay out; shown, the id card prints
        QCOMPARE(g_lPrintCols, 37);
        // The bars on both sides make the match exact: without them 电话 would also be found inside
        // 移动电话, which does print.
        QVERIFY(!marked.at(0).contains(u"|身份证号|"_s) && !marked.at(0).contains(u"|电话|"_s));
        QVERIFY(marked.at(0).contains(u"|移动电话|"_s));
        m_window->vsInfo->setColHidden(4, false);
        QVERIFY(print().at(0).startsWith(u"|条码号|证件号|姓名|身份证号|"_s));
        QCOMPARE(g_lPrintCols, 38);
    }

    // Enter answers the print question with OK, all rows; Cancel without a marked row says so.
    void printQuestionDefaultsToAllRows_data() { ravstat::test::addEngineRows(); }
    void printQuestionDefaultsToAllRows()
    {
        QFETCH(Engine, engine);
        QVERIFY(open(engine));
        standInLoaders();
        search(kCertId, u"R001"_s);
        m_window->selectTab(u"Credit"_s);
        BoxRecorder boxes;
        boxes.answer({BoxAnswer::Enter});
        QCOMPARE(print().size(), 3);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().okCancel);
        QVERIFY(!boxes.boxes().first().cancelIsDefault);

        boxes.answer({BoxAnswer::Cancel});
        QCOMPARE(print(), QStringList());
        // One question from the first print, then the question and the notice from the second,
        // make three.
        QCOMPARE(boxes.boxes().size(), 3);
        // The constant has one leading character more than the text the box shows, so it is cut
        // off before comparing.
        QCOMPARE(boxes.texts().last(), info::kNothingMarked.mid(1));
        QVERIFY(!boxes.boxes().last().okCancel);
    }

    // With RAVSTAT_SCREENSHOT_DIR and RAVSTAT_SCREENSHOT_DSN set: the demo's showcase reader on
    // the tabs of loans, reservations, lending rules and details, on that library.
    void screenshots()
    {
        const QString folder = ravstat::test::screenshotFolder();
        if (folder.isEmpty())
            QSKIP("no screenshot folder or library");
        QVERIFY(ravstat::test::connectScreenshotLibrary());
        const QList<QPair<int, QString>> captions = {{0, u"证件号"_s}, {1, u"读者类型"_s}, {3, u"身份证号"_s},
                                                     {4, u"姓名"_s},   {7, u"单位"_s},     {8, u"职业"_s},
                                                     {21, u"年级组"_s}, {29, u"所属部门"_s}, {33, u"学号"_s}};
        for (const auto &[i, caption] : captions)
            g_arrReaderCaptions[i] = caption;
        g_arrReaderCertCaptions[0] = u"条码号"_s;
        // the real loaders, over any stand-ins an earlier test left
        info::reader::addCirculationTabLoaders(frmRedrInfo::tabLoaders());
        info::reader::addAccountTabLoaders(frmRedrInfo::tabLoaders());
        BoxRecorder boxes;
        // Built here and not through open(), which would connect the small test library in place
        // of the screenshot one and reset the captions just set.
        m_window = std::make_unique<frmRedrInfo>();
        m_window->pInitialize();
        QVERIFY(ravstat::test::showForPictures(*m_window));
        search(kCertId, u"R99999901"_s);
        QVERIFY(ravstat::test::grabInfoTabs(*m_window, {u"LendInfo"_s, u"PregInfo"_s, u"Rule"_s, u"PartInfo"_s},
                                            folder));
    }
};

RAVSTAT_TEST(tst_ReaderInfo);
#include "tst_readerinfo.moc"
