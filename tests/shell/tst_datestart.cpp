/*
 * Drives the dialog that asks for a start and an end date and checks what it leaves in g_bDateOK,
 * g_vDateFrom and g_dtDateTo. showAndAct() runs the dialog modally and plays the user from inside
 * its event loop; the tests hand it the user's steps and compare the globals once it returns.
 * Those globals outlive the dialog, so init() resets them before a test, and answers() then puts
 * in the values of an earlier dialog. The start date comes back as yyyy-MM-dd text, the end date
 * as a QDate.
 */
#include "shell/frmDateStart.h"
#include "support/TestMain.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

enum class Action { Enter, ClickOk, ClickCancel, CloseBox, Escape };

QDateEdit *picker(frmDateStart &dialog, int index)
{
    // The two pickers differ in the number inside their object name: index 0 finds DTPicker1(0),
    // the start date, and index 1 finds DTPicker1(1), the end date.
    return dialog.findChild<QDateEdit *>(QStringLiteral("DTPicker1(%1)").arg(index));
}

QPushButton *button(frmDateStart &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1StringView(name));
}

// Shows the dialog modally as a report window does; the user acts once it is up. Whether it
// was still open after the action is returned; a dialog left open is then closed with its
// close box.
bool showAndAct(const std::function<void(frmDateStart &)> &user,
                const std::function<void()> &whileOpen = {})
{
    frmDateStart dialog;
    bool stayedOpen = false;
    // exec() blocks, so the user's steps are queued before it and run from the dialog's own event
    // loop. The locals captured by reference are still alive then, because exec() has not
    // returned.
    QTimer::singleShot(0, &dialog, [&] {
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("the dialog did not become active");
        user(dialog);
        // An action that closed the dialog has hidden it by now, so visibility tells a refused or
        // ignored action from one that ended the dialog.
        stayedOpen = dialog.isVisible();
        if (stayedOpen) {
            // Runs before close(), because closing changes g_bDateOK and the state left by the
            // action itself could no longer be read.
            if (whileOpen)
                whileOpen();
            dialog.close();
        }
    });
    dialog.exec();
    return stayedOpen;
}

} // namespace

// Lets an Action travel through the QVariant cells of the test table. The macro specialises a Qt
// template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestDateStart : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a flag or date left by
    // one dialog cannot satisfy the checks of the next.
    void init()
    {
        g_bDateOK = false;
        g_vDateFrom.clear();
        g_dtDateTo = QDate();
    }

    void opensOnTodayWithOkFocused()
    {
        const QDate today = QDate::currentDate();
        // A failing QCOMPARE in here returns from the lambda alone: Return is then not sent,
        // showAndAct() closes the dialog itself, and the comparisons after it still run.
        showAndAct([&](frmDateStart &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("统计时间输入窗口"));
            QCOMPARE(picker(dialog, 0)->date(), today);
            QCOMPARE(picker(dialog, 1)->date(), today);
            QCOMPARE(QApplication::focusWidget(), button(dialog, "cmdOk"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(g_bDateOK, true);
        QCOMPARE(g_vDateFrom, today.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(g_dtDateTo, today);
    }

    // The keyboard goes OK, Cancel, start date, end date; Tab walks through the fields of a
    // date before it leaves the picker.
    void tabOrder()
    {
        showAndAct([](frmDateStart &dialog) {
            QStringList order;
            QWidget *last = nullptr;
            // With three fields in a date the fourth name is found on the sixth pass: OK, Cancel,
            // three stops in the start picker, then the end picker. The limit of 12 ends the loop
            // when a control is out of reach.
            for (int i = 0; i < 12 && order.size() < 4; ++i) {
                QWidget *focus = QApplication::focusWidget();
                // Climbs from the focused widget to the control that carries a known name, so
                // focus on an inner part of a picker counts as the picker. Repeated stops in the
                // same control are dropped by the comparison with last.
                while (focus && !focus->objectName().startsWith(u"cmd")
                       && !focus->objectName().startsWith(u"DTPicker1"))
                    focus = focus->parentWidget();
                if (focus && focus != last)
                    order << focus->objectName();
                last = focus;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, (QStringList{QStringLiteral("cmdOk"), QStringLiteral("cmdCancel"),
                                         QStringLiteral("DTPicker1(0)"),
                                         QStringLiteral("DTPicker1(1)")}));
            dialog.close();
        });
    }

    // The results after the user has picked two dates and acted, from the values an earlier
    // dialog left (OK on 2020-01-01 .. 2020-01-31, or a Cancel).
    void answers_data()
    {
        // The first four columns are the input, the last four what is expected afterwards. Rows
        // stream their values in this order, so a new column needs a value at the same place in
        // every row.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("earlierOk");
        QTest::addColumn<bool>("stayedOpen");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("dateFrom");
        QTest::addColumn<QDate>("dateTo");

        const QDate mar5(2024, 3, 5);
        const QDate mar6(2024, 3, 6);
        const QString earlierFrom = QStringLiteral("2020-01-01");
        const QDate earlierTo(2020, 1, 31);
        QTest::newRow("OK over a period") << mar5 << mar6 << Action::ClickOk << false << false
                                          << true << QStringLiteral("2024-03-05") << mar6;
        QTest::newRow("OK on equal dates") << mar5 << mar5 << Action::ClickOk << false << false
                                           << true << QStringLiteral("2024-03-05") << mar5;
        QTest::newRow("Enter on OK") << mar5 << mar6 << Action::Enter << false << false << true
                                     << QStringLiteral("2024-03-05") << mar6;
        QTest::newRow("Cancel writes the dates") << mar5 << mar6 << Action::ClickCancel << true
                                                 << false << false
                                                 << QStringLiteral("2024-03-05") << mar6;
        QTest::newRow("close box after an earlier OK")
            << mar5 << mar6 << Action::CloseBox << true << false << false << earlierFrom
            << earlierTo;
        // Esc leaves the dialog open, hence true for stayedOpen. The expected flag is still false,
        // because showAndAct() then closes the dialog, which clears the earlier OK and leaves the
        // 2020 dates alone.
        QTest::newRow("Esc does nothing") << mar5 << mar6 << Action::Escape << true << true
                                          << false << earlierFrom << earlierTo;
    }
    void answers()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(Action, action);
        QFETCH(bool, earlierOk);
        QFETCH(bool, stayedOpen);
        QFETCH(bool, ok);
        QFETCH(QString, dateFrom);
        QFETCH(QDate, dateTo);

        // Replaces the reset made by init(), so that dates left alone (2020) can be told from
        // dates written by this dialog (2024).
        g_bDateOK = earlierOk;
        g_vDateFrom = QStringLiteral("2020-01-01");
        g_dtDateTo = QDate(2020, 1, 31);
        const bool open = showAndAct([&](frmDateStart &dialog) {
            picker(dialog, 0)->setDate(from);
            picker(dialog, 1)->setDate(to);
            switch (action) {
            case Action::Enter:
                // Sent straight to the button, so this row does not depend on where the focus is;
                // opensOnTodayWithOkFocused() covers that.
                QTest::keyClick(button(dialog, "cmdOk"), Qt::Key_Return);
                break;
            case Action::ClickOk:
                QTest::mouseClick(button(dialog, "cmdOk"), Qt::LeftButton);
                break;
            case Action::ClickCancel:
                QTest::mouseClick(button(dialog, "cmdCancel"), Qt::LeftButton);
                break;
            case Action::CloseBox:
                dialog.close();
                break;
            case Action::Escape:
                QTest::keyClick(picker(dialog, 0), Qt::Key_Escape);
                break;
            }
        });
        QCOMPARE(open, stayedOpen);
        QCOMPARE(g_bDateOK, ok);
        QCOMPARE(g_vDateFrom, dateFrom);
        QCOMPARE(g_dtDateTo, dateTo);
    }

    // OK with the start after the end: the dialog stays open without a message and keeps
    // the flag, but holds the two picked dates; leaving it then by its close box clears the
    // flag of the earlier OK.
    void startAfterEndIsRefused()
    {
        g_bDateOK = true;
        // Starts as false, so the comparison with true below also fails if the dialog closed at
        // once and the second callback did not run.
        bool flagWhileOpen = false;
        QString fromWhileOpen;
        QDate toWhileOpen;
        const bool open = showAndAct(
            [](frmDateStart &dialog) {
                picker(dialog, 0)->setDate(QDate(2024, 3, 6));
                picker(dialog, 1)->setDate(QDate(2024, 3, 5));
                QTest::mouseClick(button(dialog, "cmdOk"), Qt::LeftButton);
            },
            [&] {
                flagWhileOpen = g_bDateOK;
                fromWhileOpen = g_vDateFrom;
                toWhileOpen = g_dtDateTo;
            });
        QVERIFY(open);
        QCOMPARE(flagWhileOpen, true);
        QCOMPARE(fromWhileOpen, QStringLiteral("2024-03-06"));
        QCOMPARE(toWhileOpen, QDate(2024, 3, 5));
        QCOMPARE(g_bDateOK, false);
    }
};

RAVSTAT_TEST(TestDateStart);
#include "tst_datestart.moc"
