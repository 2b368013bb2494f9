/*
 * Exercises looking up message texts by code and showing them in a message box. Small in-memory
 * tables stand in for the message catalogue and the system parameters, and they are reloaded into
 * the globals before each test. Lookup cases compare the finished text. Box cases create a
 * BoxRecorder, call LIB_MsgBox and then compare what was recorded, or the returned number, with
 * the expected row.
 */
#include "core/LibBaseData.h"
#include "core/LibMessage.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"
#include "support/TextTable.h"

#include <QTest>

using namespace ravstat::test;

// BoxAnswer travels through a test data column, which stores its values in a QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(ravstat::test::BoxAnswer)

namespace {

// Expected as the title of the boxes; it is stored under parameter code 01.
const QString Library = QStringLiteral("演示大学图书馆");

void loadCatalogue()
{
    // The doubled backslashes leave a literal backslash and letter in the stored text, so the
    // lookup has to turn them into a line break. Markers appear in both cases, %S and %s, to cover
    // each spelling.
    g_arrMsgTable = textTable({QStringLiteral("MSG_ID"), QStringLiteral("MSG_CONTENT")},
                              {{QStringLiteral("ITJ999"), QStringLiteral("第%S行\\N请检查")},
                               {QStringLiteral("ITJ998"), QStringLiteral("%s和%S")},
                               {QStringLiteral("ITJ997"), QStringLiteral("甲\\n乙\\N丙")},
                               {QStringLiteral("ECM504"), QStringLiteral("您没有使用该功能[%S]的权限！")},
                               {QStringLiteral("QCM500"), QStringLiteral("确定要退出统计系统吗？")},
                               {QStringLiteral("ABC"), QStringLiteral("短%S")},
                               {QStringLiteral("ABD"), QStringLiteral("短")}});
    g_arrSysPara = textTable({QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")},
                             {{QStringLiteral("01"), Library}});
}

} // namespace

class TestLibMessage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a test may empty the
    // tables without affecting the next one.
    void init() { loadCatalogue(); }
    void cleanupTestCase()
    {
        g_arrMsgTable = QueryResult();
        g_arrSysPara = QueryResult();
    }

    void getMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The first six characters, ITJ999, are the code and the rest, 12, is the argument that
        // replaces %S.
        QTest::newRow("argument and line break") << QStringLiteral("ITJ99912")
                                                 << QStringLiteral("第12行\n请检查");
        // With nothing after the code the marker is still removed, leaving no %S in the text.
        QTest::newRow("no argument") << QStringLiteral("ITJ999") << QStringLiteral("第行\n请检查");
        QTest::newRow("module code") << QStringLiteral("ECM5047001")
                                     << QStringLiteral("您没有使用该功能[7001]的权限！");
        // One argument fills one marker: A replaces %s and the later %S stays. The line-break row
        // below follows the same rule.
        QTest::newRow("lower-case %s, only the first replaced")
            << QStringLiteral("ITJ998A") << QStringLiteral("A和%S");
        QTest::newRow("lower-case \\n, only the first replaced")
            << QStringLiteral("ITJ997") << QStringLiteral("甲\n乙\\N丙");
        // A text that matches no code is returned whole, its first letter included; dropping that
        // letter is left to the message box.
        QTest::newRow("literal") << QStringLiteral("E请选择馆藏地") << QStringLiteral("E请选择馆藏地");
        QTest::newRow("code compared with case") << QStringLiteral("qcm500")
                                                 << QStringLiteral("qcm500");
        // ABC and ABD differ only in the marker. The three-letter code whose text has %S comes
        // back as the code itself, while the one without a marker is resolved.
        QTest::newRow("short text with an argument marker") << QStringLiteral("ABC")
                                                            << QStringLiteral("ABC");
        QTest::newRow("short text without marker") << QStringLiteral("ABD") << QStringLiteral("短");
        QTest::newRow("empty") << QString() << QString();
    }
    void getMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LIB_GetMessage(text), expected);
    }

    void getMessageWithoutCatalogue()
    {
        // With an empty catalogue the code and its argument come back unsplit.
        g_arrMsgTable = QueryResult();
        QCOMPARE(LIB_GetMessage(QStringLiteral("ITJ99912")), QStringLiteral("ITJ99912"));
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("okCancel");
        QTest::addColumn<bool>("cancelIsDefault");
        QTest::addColumn<bool>("beep");
        // The first letter picks the icon, buttons and beep, and is cut from a text that is not in
        // the catalogue.
        QTest::newRow("E literal") << QStringLiteral("E请选择馆藏地") << QStringLiteral("请选择馆藏地")
                                   << int(QMessageBox::Critical) << false << false << true;
        QTest::newRow("I code") << QStringLiteral("ITJ99912") << QStringLiteral("第12行\n请检查")
                                << int(QMessageBox::Information) << false << false << false;
        QTest::newRow("E code with module") << QStringLiteral("ECM5047001")
                                            << QStringLiteral("您没有使用该功能[7001]的权限！")
                                            << int(QMessageBox::Critical) << false << false << true;
        // W and Q offer Cancel as the default button.
        QTest::newRow("W code missing from the catalogue")
            << QStringLiteral("WCF011") << QStringLiteral("CF011") << int(QMessageBox::Warning)
            << true << true << true;
        QTest::newRow("Q code") << QStringLiteral("QCM500") << QStringLiteral("确定要退出统计系统吗？")
                                << int(QMessageBox::Question) << true << true << true;
        // S shares the question icon with Q but makes OK the default.
        QTest::newRow("S literal") << QStringLiteral("S网络非正常中断，重新连接数据库？")
                                   << QStringLiteral("网络非正常中断，重新连接数据库？")
                                   << int(QMessageBox::Question) << true << false << true;
        // Kind letters are upper case only. Otherwise the text is shown whole with the critical
        // icon and no beep.
        QTest::newRow("lower-case e is no kind")
            << QStringLiteral("e请选择馆藏地") << QStringLiteral("e请选择馆藏地")
            << int(QMessageBox::Critical) << false << false << false;
        QTest::newRow("no kind letter") << QStringLiteral("与数据库连接失败，启动失败！")
                                        << QStringLiteral("与数据库连接失败，启动失败！")
                                        << int(QMessageBox::Critical) << false << false << false;
        QTest::newRow("empty text") << QString() << QString() << int(QMessageBox::Critical)
                                    << false << false << false;
    }
    void kinds()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, icon);
        QFETCH(bool, okCancel);
        QFETCH(bool, cancelIsDefault);
        QFETCH(bool, beep);

        BoxRecorder recorder;
        // No answer was set on the recorder, and 1 is expected for every kind, even where Cancel
        // is the default.
        QCOMPARE(LIB_MsgBox(text), 1);
        QCOMPARE(recorder.boxes().size(), 1);
        const ShownBox &box = recorder.boxes().first();
        QCOMPARE(box.title, Library);
        QCOMPARE(box.text, shown);
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.okCancel, okCancel);
        QCOMPARE(box.cancelIsDefault, cancelIsDefault);
        QCOMPARE(box.beeped, beep);
        QCOMPARE(recorder.beeps(), beep ? 1 : 0);
    }

    void answers_data()
    {
        // The result is 1 for OK and 2 for Cancel. Enter takes the default button, so it gives 2
        // for Q and W but 1 for S.
        QTest::addColumn<QString>("text");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<int>("expected");
        const QString q = QStringLiteral("QCM500");
        const QString s = QStringLiteral("S数据库连接失败，重新连接数据库？");
        const QString w = QStringLiteral("WCF011");
        QTest::newRow("Q, OK") << q << BoxAnswer::Ok << 1;
        QTest::newRow("Q, Cancel") << q << BoxAnswer::Cancel << 2;
        QTest::newRow("Q, Esc") << q << BoxAnswer::Escape << 2;
        QTest::newRow("Q, Enter") << q << BoxAnswer::Enter << 2;
        QTest::newRow("W, Enter") << w << BoxAnswer::Enter << 2;
        QTest::newRow("S, Enter") << s << BoxAnswer::Enter << 1;
        QTest::newRow("S, Esc") << s << BoxAnswer::Escape << 2;
        // An E box has no Cancel button, so Esc still returns 1.
        QTest::newRow("E, Esc") << QStringLiteral("E条码号重复!") << BoxAnswer::Escape << 1;
    }
    void answers()
    {
        QFETCH(QString, text);
        QFETCH(BoxAnswer, answer);
        QFETCH(int, expected);
        BoxRecorder recorder;
        // The answer is set before the call because LIB_MsgBox returns only once the box has been
        // answered.
        recorder.answer({answer});
        QCOMPARE(LIB_MsgBox(text), expected);
    }

    void beforeBaseDataIsLoaded()
    {
        // Both tables are emptied again after init() filled them. A box must still appear, with an
        // empty title, the code without its kind letter as text, and the icon that E selects.
        g_arrMsgTable = QueryResult();
        g_arrSysPara = QueryResult();
        BoxRecorder recorder;
        QCOMPARE(LIB_MsgBox(QStringLiteral("ECM012")), 1);
        QCOMPARE(recorder.boxes().size(), 1);
        QCOMPARE(recorder.boxes().first().title, QString());
        QCOMPARE(recorder.boxes().first().text, QStringLiteral("CM012"));
        QCOMPARE(int(recorder.boxes().first().icon), int(QMessageBox::Critical));
    }
};

RAVSTAT_TEST(TestLibMessage);
#include "tst_libmessage.moc"
