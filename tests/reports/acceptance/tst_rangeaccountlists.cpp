// The property-account lists of a range and their dialog, on the hand-counted batches of
// AccountFixture.h (serials S001 B2, S002 B1 of class C1; S003 B3, S004 B4 of class C2).

#include "../accounts/AccountFixture.h"

#include "core/LibBaseData.h"
#include "core/LibQuery.h"
#include "print/PrintTable.h"
#include "print/frmFlexPrint.h"
#include "reports/acceptance/RangeAccountLists.h"
#include "reports/acceptance/frmPrintAcct.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace reports::acceptance;
using reports::accounts::AccountSheet;
using ravstat::test::Engine;

namespace {

// Makes one string of each row, so a comparison covers all its cells and a failure shows the row
// in readable form.
QStringList joined(const AccountSheet &sheet)
{
    QStringList rows;
    for (const QStringList &row : sheet.rows)
        rows << row.join(u'|');
    return rows;
}

// The ledger classes with their prefixes, and a class whose code is a document type's.
bool connectRangeLibrary(Engine engine)
{
    // The steps run in this order and stop at the first failure. The changed rows serve certain
    // tests: the prefixes A00 and S00 and the padded ' Q ' feed dialogPresets(), and status 38 on
    // A01000 gives copyRegister() its one status word. InitCFCode() comes last, when the tables
    // have their final content.
    return ravstat::test::connectAccountLibrary(engine)
           && LIB_DB_Execute(u"update max_number set prop_prefix = 'A00', check_batch_prefix = 'S00' "
                             u"where class_type_code = 'C1'"_s) == 0
           && LIB_DB_Execute(u"insert into max_number values ('11', '期刊类', ' Q ', 'QS', 4)"_s) == 0
           && LIB_DB_Execute(u"update indi_acct set book_stat_code = '38' where prop_no = 'A01000'"_s) == 0
           && InitCFCode() == 0;
}

// P9 appears as a bare code in the place where the other batches have a vendor name. B099 and B100
// form a run, while B1000 stands apart because its number is wider.
const QString kB2 = u"B2|2025-05-12|S001|P9|2025-05-12;INV3;￥15.00|1|1|26.50|10.00|"
                    u"B0001 , B099 ～ B100 , B1000 , C0002||2|7|12.20"_s;
// Two invoices share one cell, separated by a line break. A00999 to A01001 is still one run, since
// the width stays the same when the number carries over.
const QString kB1 = u"B1|2025-05-10|S002|新华书店|2025-05-10;INV1;￥.50\r\n2025-05-11;INV2;￥12.50|2|4|160.00|64.00|"
                    u"A00101 ～ A00103 , A00105 , A00107 , A00999 ～ A01001|首批|1|7|9.60"_s;
// A correction with negative amounts, which lowers the totals. The spellings .00 and 0.00 differ
// from column to column and are compared as text, so they must stay as they are.
const QString kB3 = u"B3|2025-05-20|S003|新华书店||0|0|.00|-5.00||更正|1|1|-2.00"_s;
const QString kB4 = u"B4|2025-06-01|S004|新华书店|2025-06-01;INV4;￥1.00|0|0|.00|0.00|||0|0|.00"_s;

} // namespace

// Calls the list functions directly and compares their sheets, then drives the dialog that offers
// them. The same batches run through several tests, so a change to the fixture or to
// connectRangeLibrary() shifts the figures in more than one of them.
class tst_RangeAccountLists final : public QObject
{
    Q_OBJECT

private slots:
    // A batch whose vendor the vendor table lacks stays listed under its code; bounds are
    // trimmed; the totals add the rows as shown.
    void summaryRegister_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("classType"); // empty: any
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("amounts");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            // The class leaves out B3, although its serial S003 lies in the range. Rows follow the
            // serial and not the batch number, so B2 comes before B1. The totals add these two
            // rows: 26.50 + 160.00 = 186.5, 10.00 + 64.00 = 74 and 12.20 + 9.60 = 21.80.
            QTest::addRow("%s one class", name)
                << engine << u" S001"_s << u"S003 "_s << u"C1"_s << QStringList{kB2, kB1}
                << u"  本次统计共计：2批，3种，5册。"_s
                << u"  固定资产：186.5元， 实付码洋：74元。不记财产：3 种，14 册， 总价：21.80"_s;
            // B3 brings the negative amounts in: 74 - 5 = 69 and 21.80 - 2.00 = 19.80. B4 adds a
            // batch but no copies or money.
            QTest::addRow("%s every class", name)
                << engine << u"S001"_s << u"S004"_s << QString() << QStringList{kB2, kB1, kB3, kB4}
                << u"  本次统计共计：4批，3种，5册。"_s
                << u"  固定资产：186.5元， 实付码洋：69元。不记财产：4 种，15 册， 总价：19.80"_s;
        }
    }
    void summaryRegister()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, classType);
        QVERIFY(connectRangeLibrary(engine));
        // The last argument is just the wording for the title, where it reappears in brackets; the
        // class code before it does the filtering.
        const auto sheet = PrintRangeSummaryRegister(from, to, classType, u"类"_s);
        // No sheet comes back when there is nothing to list, so this has to be checked before the
        // sheet is used below.
        QVERIFY(sheet);
        QCOMPARE(sheet->headings.size(), 14);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        QFETCH(QString, amounts);
        QCOMPARE(joined(*sheet), rows);
        QCOMPARE(sheet->info[5], totals);
        QCOMPARE(sheet->info[6], amounts);
        QCOMPARE(sheet->info[0], LIB_GetSysPara(1).toString() + u"(类)总括登录帐清单"_s);
        QCOMPARE(sheet->app, u"总括登录帐"_s);
    }

    // A run on the numbers only when they run on as whole numbers; a title's copies of
    // another prefix or width are folded.
    void titleRegister_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("docType"); // empty: any
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("closing");
        for (Engine engine : ravstat::test::testEngines()) {
            const char *name = ravstat::test::engineName(engine);
            // The price is that of one copy, the total counts copies: 3 x 30.00 + 2 x 20.00 + 3 x
            // 10.00 = 160.00. A00105 and A00107 are listed singly because A00106 is missing
            // between them.
            QTest::addRow("%s range", name)
                << engine << u"A00101"_s << u"A01001"_s << QString()
                << QStringList{u"2025-05-10|A00101 - A00103|数据结构|严蔚敏|清华大学出版社|2011|30.00|3"_s,
                               u"2025-05-10|A00105 , A00107|红楼梦|曹雪芹|人民文学出版社|1982|20.00|2"_s,
                               u"2025-05-10|A00999 - A01001|读者|读者杂志社|读者出版集团|2025|10.00|3"_s}
                << u"本批清单共 3 种，8 册，总书价:160.00 元。"_s;
            // Copies of one title share a row even across prefixes, but B0001 and C0002 do not
            // make a run. The total is 2 x 12.50 + 0.50 = 25.50.
            QTest::addRow("%s prefix change", name)
                << engine << u"B0001"_s << u"C0002"_s << QString()
                << QStringList{u"2025-05-12|B0001 , C0002|数据结构|严蔚敏|清华大学出版社|2011|12.50|2"_s,
                               u"2025-05-12|B1000|红楼梦|曹雪芹|人民文学出版社|1982|0.50|1"_s}
                << u"本批清单共 2 种，3 册，总书价:25.50 元。"_s;
            // The same range as the first case, narrowed to one document type: three copies at
            // 10.00.
            QTest::addRow("%s one type", name)
                << engine << u"A00101"_s << u"A01001"_s << u"11"_s
                << QStringList{u"2025-05-10|A00999 - A01001|读者|读者杂志社|读者出版集团|2025|10.00|3"_s}
                << u"本批清单共 1 种，3 册，总书价:30.00 元。"_s;
        }
    }
    void titleRegister()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, docType);
        QFETCH(QStringList, rows);
        QFETCH(QString, closing);
        QVERIFY(connectRangeLibrary(engine));
        // The flag stands for "any type", so it has to agree with the type passed after it.
        const auto sheet = PrintRangeIndiByTitle(from, to, docType.isEmpty(), docType);
        QVERIFY(sheet);
        QCOMPARE(sheet->headings.size(), 8);
        QCOMPARE(joined(*sheet), rows);
        QCOMPARE(sheet->info[6], closing);
        QCOMPARE(sheet->app, u"个别财产帐(按种)"_s);
    }

    // A periodical type adds the year and the volume; only the codes of copies that left the
    // collection have a status word.
    void copyRegister_data() { ravstat::test::addEngineRows(); }
    void copyRegister()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectRangeLibrary(engine));
        // The range ends at A00105, which belongs to it: three copies at 30.00 and one at 20.00
        // make the 110.00 checked below.
        const auto books = PrintRangeIndiByCopy(u"A00101"_s, u"A00105"_s, true, QString());
        QVERIFY(books);
        QCOMPARE(books->headings, (QStringList{u"登录日期"_s, u"财产号"_s, u"书名"_s, u"作者"_s, u"出版社"_s,
                                               u"出版年"_s, u"人民币价格"_s, u"馆藏地"_s, u"状态"_s}));
        // value() yields an empty string if there are fewer rows, so a short sheet fails the
        // comparison instead of reading past its end.
        QCOMPARE(joined(*books).value(3), u"2025-05-10|A00105|红楼梦|曹雪芹|人民文学出版社|1982|20.00|总馆|"_s);
        QCOMPARE(books->info[6], u"本批清单共 4 本，总书价:110.00 元。"_s);

        // The periodical type takes the sheet from 9 to 11 columns, with year and volume placed
        // before the location.
        const auto periodicals = PrintRangeIndiByCopy(u"A00101"_s, u"A01001"_s, false, u"11"_s);
        QVERIFY(periodicals);
        QCOMPARE(periodicals->headings.size(), 11);
        QCOMPARE(joined(*periodicals),
                 (QStringList{u"2025-05-10|A00999|读者|读者杂志社|读者出版集团|2025|10.00|2025|v.1|总馆|"_s,
                              u"2025-05-10|A01000|读者|读者杂志社|读者出版集团|2025|10.00|2025|v.1|总馆|丢失"_s,
                              u"2025-05-10|A01001|读者|读者杂志社|读者出版集团|2025|10.00|2025|v.1|总馆|"_s}));
        // The keys run parallel to the rows, one for each copy, so a record repeats as often as it
        // has copies.
        QCOMPARE(periodicals->keys, (QStringList{u"M3"_s, u"M3"_s, u"M3"_s}));
        QCOMPARE(periodicals->info[6], u"本批清单共 3 本，总书价:30.00 元。"_s);
    }

    // Items of the serial range's batches of any class, by record; amounts are sets x price.
    void nonPropertyList_data() { ravstat::test::addEngineRows(); }
    void nonPropertyList()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectRangeLibrary(engine));
        const auto sheet = PrintRangeNonPropertyList(u"S001"_s, u"S003"_s);
        QVERIFY(sheet);
        QCOMPARE(sheet->headings.size(), 8);
        // The second cell is sets times copies, so the rows count 6 + 1 + 1 + 6 + 1 = 15. The
        // amounts, 7.50 + 2.10 - 2.00 + 7.50 + 4.70, come to 19.80, the same sum that the summary
        // register shows for non-property items. One location appears as its code L9 rather than a
        // name.
        QCOMPARE(joined(*sheet), (QStringList{u"2025-05-11|3 * 2|||||7.50|分馆"_s, u"2025-05-11|1 * 1|||||2.10|L9"_s,
                                              u"2025-05-21|1 * 1|||||-2.00|总馆"_s, u"2025-05-13|3 * 2|||||7.50|总馆"_s,
                                              u"2025-05-13|1 * 1|||||4.70|总馆"_s}));
        // The order is that of the records, which is why 21 May stands before 13 May.
        QCOMPARE(sheet->keys, (QStringList{u"M1"_s, u"M1"_s, u"M1"_s, u"M2"_s, u"M9"_s}));
        QCOMPARE(sheet->info[6], u"本批清单共 15 册，总书价: 19.80"_s);
    }

    // Nothing to show, and nothing said: a blank bound, or a range without rows.
    void nothingShown_data() { ravstat::test::addEngineRows(); }
    void nothingShown()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectRangeLibrary(engine));
        // Set up before the calls, so that a message from one of them would be recorded.
        ravstat::test::BoxRecorder boxes;
        // A blank bound and a range without rows give the same empty result, so a caller cannot
        // tell them apart. The bound is blank at the start here and at the end in the title list
        // below.
        QVERIFY(!PrintRangeSummaryRegister(u"  "_s, u"S004"_s, QString(), u"[不限]"_s));
        QVERIFY(!PrintRangeSummaryRegister(u"X1"_s, u"X9"_s, QString(), u"[不限]"_s));
        QVERIFY(!PrintRangeIndiByTitle(u"A00101"_s, u" "_s, true, QString()));
        QVERIFY(!PrintRangeIndiByCopy(u"Z0001"_s, u"Z9999"_s, true, QString()));
        QVERIFY(!PrintRangeNonPropertyList(QString(), u"S004"_s));
        QVERIFY(boxes.texts().isEmpty());
    }

    // The dialog: its lists, the presets of the bounds and their 10-byte limit.
    void dialogPresets_data() { ravstat::test::addEngineRows(); }
    void dialogPresets()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectRangeLibrary(engine));
        frmPrintAcct dialog;
        QCOMPARE(dialog.lblCbo->text(), u"总帐类目："_s);
        QCOMPARE(dialog.cboClassType->count(), 4);
        QCOMPARE(dialog.cboClassType->itemText(3), u"[不限]"_s);
        // The dialog opens on the first class and not on "any", and has already filled the start
        // with that class's batch prefix.
        QCOMPARE(dialog.cboClassType->currentText(), u"期刊类"_s);
        QCOMPARE(dialog.txtFrom->text(), u"QS"_s);
        // The signal is emitted by hand because QComboBox sends activated() for a user's choice
        // and not for setCurrentIndex().
        emit dialog.cboClassType->activated(1);
        QCOMPARE(dialog.txtFrom->text(), u"S00"_s);
        QCOMPARE(dialog.txtTo->text(), u"S00"_s);
        QVERIFY(!dialog.chkKind->isEnabled());

        // Changing the list swaps the classes for document types, selects "any" and clears the old
        // preset, which belonged to another kind of number.
        dialog.optSel[frmPrintAcct::IndividualRegister]->click();
        QCOMPARE(dialog.lblCbo->text(), u"文献类型："_s);
        QCOMPARE(dialog.lblDomain->title(), u"个别财产号"_s);
        QCOMPARE(dialog.cboClassType->currentText(), u"[不限]"_s);
        QCOMPARE(dialog.txtFrom->text(), QString());
        QVERIFY(dialog.chkKind->isEnabled());
        // a type whose code a ledger class has takes its trimmed property prefix, another its code
        emit dialog.cboClassType->activated(1);
        QCOMPARE(dialog.txtFrom->text(), u"Q"_s);
        emit dialog.cboClassType->activated(0);
        QCOMPARE(dialog.txtTo->text(), u"01"_s);

        // Keyboard focus needs a visible window, and the typing and focus steps below depend on
        // it.
        dialog.show();
        QLineEdit &from = *dialog.txtFrom;
        from.clear();
        from.setFocus();
        // The eleventh letter is refused, since ten bytes are reached.
        QTest::keyClicks(&from, u"ABCDEFGHIJK"_s);
        QCOMPARE(from.text(), u"ABCDEFGHIJ"_s);
        // Nine letters and one Chinese character of two bytes make 11, so the character is dropped
        // whole and not cut in half. In the next text four characters and two letters make exactly
        // 10 and stay.
        from.setText(u"ABCDEFGHI数"_s);
        QCOMPARE(from.text(), u"ABCDEFGHI"_s);
        from.setText(u"数据结构AB"_s);
        QCOMPARE(from.text(), u"数据结构AB"_s);
        dialog.txtTo->clear();
        dialog.txtTo->setFocus();
        // Entering the empty end field copies the start into it. Focus may arrive only after some
        // events, so the comparison is retried for a while.
        QTRY_COMPARE(dialog.txtTo->text(), u"数据结构AB"_s);
    }

    // OK shows the chosen list and closes after its preview; a list without rows leaves the
    // dialog open.
    void dialogPrints_data() { ravstat::test::addEngineRows(); }
    void dialogPrints()
    {
        QFETCH(Engine, engine);
        QVERIFY(connectRangeLibrary(engine));
        frmPrintAcct dialog;
        dialog.show();
        dialog.txtFrom->setText(u"X1"_s);
        dialog.txtTo->setText(u"X2"_s);
        dialog.cmdOK->click();
        QVERIFY(dialog.isVisible());

        // The list is chosen before the bounds are typed, because switching it resets them.
        dialog.optSel[frmPrintAcct::NonPropertyList]->click();
        dialog.txtFrom->setText(u"S001"_s);
        dialog.txtTo->setText(u"S002"_s);
        QString title;
        int rows = 0;
        // Queued ahead of the click, which does not return until the preview is closed. The title
        // and the row count are read while the preview still shows the list.
        QTimer::singleShot(0, [&] {
            title = frmFlexPrint::instance().lblInfo(0).toPlainText();
            rows = int(g_lPrintRows);
            frmFlexPrint::instance().close();
        });
        dialog.cmdOK->click();
        QCOMPARE(title, LIB_GetSysPara(1).toString() + u"不记财产清单"_s);
        // The five rows of nonPropertyList() without the correction from S003, which lies outside
        // this range.
        QCOMPARE(rows, 4);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

RAVSTAT_TEST(tst_RangeAccountLists);
#include "tst_rangeaccountlists.moc"
