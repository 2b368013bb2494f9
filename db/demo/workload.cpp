// The staff's recorded work of the last year before the anchor: every worker records the job
// types of the departments they belong to on most working days, a few rows carry the time of
// day, and some rows name a job code that the job types do not hold. The desks' loans, returns
// and renewals are what the circulation recorded: each desk worker's count of the day.

#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

constexpr quint64 kWorkStream = 0x776b72ULL << 24; // "wkr"

// loans, returns and renewals: counted from the circulation
const QStringList kDeskJobs = {u"401"_s, u"402"_s, u"403"_s};

struct Recorder
{
    QString no;
    QString departments; // department-number characters, as lib_worker.code1
};

} // namespace

bool writeWorkload(DemoContext &context)
{
    QStringList codes;
    const auto jobTypes = context.db.createDynaset(u"select job_type from job_type order by job_type"_s);
    if (!jobTypes) {
        context.error = u"job_type: "_s + context.db.lastServerErrText();
        return false;
    }
    for (jobTypes->moveFirst(); !jobTypes->isEof(); jobTypes->moveNext())
        codes << jobTypes->value(0).toString();
    codes << u"699"_s; // no such job type: counted by no sheet
    const QList<Recorder> recorders = {{u"0001"_s, u"1"_s}, {u"0002"_s, u"2"_s}, {u"0003"_s, u"3"_s},
                                       {u"0004"_s, u"4"_s}, {u"0005"_s, u"5"_s}, {u"0006"_s, u"124"_s},
                                       {u"0008"_s, u"3"_s}};
    RowWriter work(context, u"wkr_job_qty"_s,
                   {u"wkr_no_f"_s, u"job_type"_s, u"oper_date"_s, u"kind"_s, u"volume"_s, u"amount"_s});
    const QDate last = context.options.anchor;
    DemoRandom random(context.options.seed, kWorkStream);
    for (QDate day = context.workloadStart(); day <= last; day = day.addDays(1)) {
        if (day.dayOfWeek() == 7)
            continue;
        for (const Recorder &recorder : recorders) {
            for (const QString &code : codes) {
                if (!recorder.departments.contains(code.at(0)) && !(code == u"699"_s && recorder.no == u"0006"_s))
                    continue;
                if (kDeskJobs.contains(code))
                    continue;
                if (!random.chance(0.35))
                    continue;
                const int titles = random.between(1, 20);
                const int volumes = titles + random.below(2 * titles);
                const double money = random.between(100, 50000) / 100.0;
                const QString date = random.chance(0.3)
                    ? day.toString(u"yyyy-MM-dd"_s) + u" %1:%2:00"_s.arg(random.between(8, 21), 2, 10, QChar(u'0'))
                                                           .arg(random.below(60), 2, 10, QChar(u'0'))
                    : day.toString(u"yyyy-MM-dd"_s);
                work.add({recorder.no, code, date, titles, volumes, money});
            }
        }
    }
    return work.finish();
}

bool writeCirculationWorkload(DemoContext &context)
{
    // The log holds each loan, return and renewal of the year once, under the desk worker.
    return runStatement(context, u"wkr_job_qty"_s,
                        u"insert into wkr_job_qty (wkr_no_f, job_type, oper_date, kind, volume, amount) "
                        u"select wkr_no, case log_type when '41001' then '401' when '41002' then '402' else '403' end, "
                        u"log_date, count(distinct marc_rec_no), count(*), 0 from log_detl "
                        u"where log_type in ('41001', '41002', '41003') and log_date >= :from group by wkr_no, log_type, log_date"_s,
                        {{u"from"_s, context.workloadStart().toString(u"yyyy-MM-dd"_s)}});
}

} // namespace db::demo
