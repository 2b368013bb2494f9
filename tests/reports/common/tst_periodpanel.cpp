// The period panel driven as a librarian uses it: the state at load, the year arrows, the
// month number, a span confirmed or cancelled in the panel's own two-date dialog, the span
// refused by a window, and the conditions a run takes from it.

#include "reports/common/PeriodOptionPanel.h"
#include "reports/common/PeriodPanel.h"
#include "reports/common/ReportDialogs.h"
#include "shell/frmDateStart.h"
#include "support/BoxRecorder.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using reports::PeriodKind;
using reports::PeriodPanel;

namespace {

// The two-date dialog answered with the dates and the button given.
void answerDates(const QDate &from, const QDate &to, const char *button)
{
    reports::setDialogRunner([=](QDialog &dialog) {
        dialog.findChild<QDateEdit *>(u"DTPicker1(0)"_s)->setDate(from);
        dialog.findChild<QDateEdit *>(u"DTPicker1(1)"_s)->setDate(to);
        dialog.findChild<QPushButton *>(QLatin1StringView(button))->click();
    });
}

QString yearOf(int year)
{
    return QString::number(year) + u"年"_s;
}

} // namespace

class tst_PeriodPanel final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { reports::setDialogRunner({}); }

    void loadStateAndYearArrows()
    {
        PeriodPanel panel({});
        const int year = QDate::currentDate().year();
        QCOMPARE(panel.cobStatType->currentText(), u"年度"_s);
        QCOMPARE(panel.txtYear->text(), yearOf(year));
        QCOMPARE(panel.periodText(), yearOf(year));
        QVERIFY(!panel.cobMonth->isEnabled());
        QVERIFY(panel.sbYear->isEnabled());
        QCOMPARE(panel.cobMonth->currentIndex(), QDate::currentDate().month() - 1);
        QVERIFY(panel.txtStatTime->isHidden());

        // The upper arrow at load: the spinner stays at its top, nothing changes.
        panel.sbYear->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(panel.txtYear->text(), yearOf(year));
        panel.sbYear->setValue(1);
        panel.sbYear->setValue(2);
        QCOMPARE(panel.periodText(), yearOf(year - 2));
        // A jump of several positions moves the year by one.
        panel.sbYear->setValue(0);
        QCOMPARE(panel.txtYear->text(), yearOf(year - 1));
        const std::optional<reports::Period> period = panel.period();
        QVERIFY(period);
        QCOMPARE(period->year, QString::number(year - 1));
        QCOMPARE(reports::periodCondition(reports::PeriodFragments::forColumn(u"lend_hist.lend_date"_s), *period),
                 u" AND substr(lend_hist.lend_date,1,4) = '"_s + QString::number(year - 1) + u"'"_s);
    }

    // Two panels keep their own year positions: steps in one never move the other's year.
    void yearPositionPerPanel()
    {
        PeriodPanel first({});
        PeriodPanel second({});
        const int year = QDate::currentDate().year();
        first.sbYear->setValue(3);
        second.sbYear->setValue(1);
        second.sbYear->setValue(0);
        QCOMPARE(second.txtYear->text(), yearOf(year));
        first.sbYear->setValue(2);
        QCOMPARE(first.txtYear->text(), yearOf(year));
    }

    void monthNumber_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("condition");
        QTest::newRow("1月") << 0 << u"1月"_s << u"-01'"_s;
        QTest::newRow("9月") << 8 << u"9月"_s << u"-09'"_s;
        QTest::newRow("10月") << 9 << u"10月"_s << u"-10'"_s;
        QTest::newRow("12月") << 11 << u"12月"_s << u"-12'"_s;
    }
    void monthNumber()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, condition);
        PeriodPanel panel({});
        const QString year = QString::number(QDate::currentDate().year());
        panel.chooseStatType(1);
        QVERIFY(panel.cobMonth->isEnabled());
        panel.chooseMonth(index);
        QCOMPARE(panel.periodText(), year + u"年"_s + text);
        const std::optional<reports::Period> period = panel.period();
        QVERIFY(period);
        const reports::PeriodFragments unit{u" AND    substr(lend_hist.lend_date,1,4)="_s,
                                            u" AND    substr(lend_hist.lend_date,1,7)="_s, {}, {}};
        QCOMPARE(reports::periodCondition(unit, *period),
                 u" AND    substr(lend_hist.lend_date,1,7)='"_s + year + condition);
    }

    void spanConfirmedAndCancelled()
    {
        PeriodPanel panel({});
        answerDates(QDate(2024, 3, 1), QDate(2024, 3, 31), "cmdOk");
        panel.chooseStatType(2);
        QVERIFY(!panel.sbYear->isEnabled());
        QVERIFY(!panel.cobMonth->isEnabled());
        QVERIFY(!panel.txtStatTime->isHidden());
        QCOMPARE(panel.periodText(), u"2024-03-01 到 2024-03-31"_s);
        std::optional<reports::Period> period = panel.period();
        QVERIFY(period);
        QCOMPARE(reports::periodCondition(reports::PeriodFragments::forColumn(u"C"_s), *period),
                 u" AND substr(C,1,10) >= '2024-03-01' AND substr(C,1,10) <= '2024-03-31'"_s);

        // Another window's dialog changes nothing here.
        PeriodPanel other({});
        answerDates(QDate(2023, 1, 1), QDate(2023, 1, 2), "cmdOk");
        other.chooseStatType(2);
        period = panel.period();
        QVERIFY(period);
        QCOMPARE(period->from, QDate(2024, 3, 1));
        QCOMPARE(period->text, u"2024-03-01 到 2024-03-31"_s);

        // Cancel: the period text shows the dialog's dates, a run does nothing ...
        answerDates(QDate(2024, 5, 2), QDate(2024, 5, 3), "cmdCancel");
        panel.chooseStatType(2);
        QCOMPARE(panel.periodText(), u"2024-05-02 到 2024-05-03"_s);
        QVERIFY(!panel.period());
        // ... unless the window runs with the dates a cancelled dialog left.
        PeriodPanel turnover({u"借阅时间"_s, false, true});
        turnover.chooseStatType(2);
        period = turnover.period();
        QVERIFY(period);
        QCOMPARE(period->to, QDate(2024, 5, 3));

        // Back to the year: the year shows again, the month list is disabled.
        panel.chooseStatType(0);
        QVERIFY(panel.txtStatTime->isHidden());
        QVERIFY(!panel.cobMonth->isEnabled());
        QCOMPARE(panel.periodText(), panel.txtYear->text());
        QVERIFY(panel.period());
    }

    void spanRefused()
    {
        ravstat::test::BoxRecorder boxes;
        PeriodPanel panel({});
        bool byDate = true;
        const QString message = u"I按日期分组统计，不能选时间区间，请重新选择！"_s;
        panel.setSpanRefusal([&] { return byDate; }, message);
        panel.chooseStatType(1);
        bool opened = false;
        reports::setDialogRunner([&](QDialog &) { opened = true; });
        panel.chooseStatType(2);
        QVERIFY(!opened);
        QCOMPARE(panel.kind(), PeriodKind::Month);
        QVERIFY(panel.cobMonth->isEnabled());
        QCOMPARE(boxes.texts(), QStringList{message.mid(1)});

        // A span chosen before the grouping by date was: the run refuses with the same message.
        byDate = false;
        answerDates(QDate(2024, 3, 1), QDate(2024, 3, 31), "cmdOk");
        panel.chooseStatType(2);
        byDate = true;
        QVERIFY(!panel.period());
        QCOMPARE(boxes.texts(), (QStringList{message.mid(1), message.mid(1)}));
    }

    // The stops of a ranking's run: a span not confirmed or reversed, a year after today's.
    void runStops_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("runs");
        const QDate end(2024, 3, 31);
        QTest::newRow("this year") << int(PeriodKind::Year) << u"2024"_s << QDate() << true << true;
        QTest::newRow("next year") << int(PeriodKind::Year) << u"2025"_s << QDate() << true << false;
        QTest::newRow("month of next year") << int(PeriodKind::Month) << u"2025"_s << QDate() << true << false;
        QTest::newRow("span") << int(PeriodKind::Span) << QString() << QDate(2024, 3, 1) << true << true;
        QTest::newRow("one-day span") << int(PeriodKind::Span) << QString() << end << true << true;
        QTest::newRow("reversed span") << int(PeriodKind::Span) << QString() << end.addDays(1) << true << false;
        QTest::newRow("span not confirmed") << int(PeriodKind::Span) << QString() << QDate(2024, 3, 1) << false << false;
    }
    void runStops()
    {
        QFETCH(int, kind);
        QFETCH(QString, year);
        QFETCH(QDate, from);
        QFETCH(bool, confirmed);
        QFETCH(bool, runs);
        const reports::Period period{PeriodKind(kind), year, u"05"_s, from, QDate(2024, 3, 31), {}};
        QCOMPARE(reports::checkedPeriod(period, confirmed, QDate(2024, 6, 1)).has_value(), runs);
    }

    // The option buttons: the texts of each kind, the bounds, the pickers only for the span, and
    // a span that starts after its end kept as it is.
    void optionButtons()
    {
        reports::PeriodOptionPanel panel;
        const QString year = yearOf(QDate::currentDate().year());
        QSignalSpy changes(&panel, &reports::PeriodOptionPanel::changed);
        QCOMPARE(panel.periodText(), year);
        QVERIFY(panel.optYear->isChecked());
        QVERIFY(!panel.DtpBegin->isEnabled() && !panel.cobMonth->isEnabled());

        panel.sbYear->setValue(1);
        panel.sbYear->setValue(2);
        panel.sbYear->setValue(1);
        const QString previous = yearOf(QDate::currentDate().year() - 1);
        QCOMPARE(panel.periodText(), previous);

        panel.optMonth->click();
        panel.cobMonth->setCurrentIndex(4);
        QCOMPARE(panel.periodText(), previous + u" 5月"_s);
        reports::Period period = panel.period();
        QCOMPARE(period.kind, PeriodKind::Month);
        QCOMPARE(period.year + u'-' + period.month, previous.left(4) + u"-05"_s);
        QVERIFY(panel.cobMonth->isEnabled() && !panel.DtpBegin->isEnabled());

        panel.optDate->click();
        panel.DtpBegin->setDate(QDate(2024, 3, 31));
        panel.DTPEnd->setDate(QDate(2024, 3, 1));
        QVERIFY(panel.DtpBegin->isEnabled() && !panel.sbYear->isEnabled());
        QCOMPARE(panel.periodText(), u"2024-03-31至2024-03-01"_s);
        period = panel.period();
        QCOMPARE(period.kind, PeriodKind::Span);
        QCOMPARE(period.from, QDate(2024, 3, 31));
        QCOMPARE(period.to, QDate(2024, 3, 1));
        QCOMPARE(period.text, panel.periodText());
        QVERIFY(changes.count() >= 6);
    }
};

RAVSTAT_TEST(tst_PeriodPanel);
#include "tst_periodpanel.moc"
