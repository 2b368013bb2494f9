/*
 * Lets the user pick a department and narrow its work by worker and job type. Choosing a
 * department loads its job types into list 1 and then its workers into list 0. The workers are
 * also kept in m_arrWorkers, from which runConditions takes those selected.
 */
#include "reports/workload/frmJobDetail2.h"

#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "reports/workload/WorkloadCounting.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports::workload;

frmJobDetail2::frmJobDetail2(QWidget *parent)
    : CrewWindow(u"部门工作量统计"_s, 6800, 9600, u"工作部门"_s, {u"选择工作人员"_s, u"选择统计业务"_s},
                 u"截至日期"_s, parent)
{
    spdBook = sheet;
    setHelpText(u"统计给定时间内，某工作部门某些业务类型和工作量类型的工作量."_s);
    // Entry 0 of departmentTexts() is left out, so the box starts with the entry at index 1.
    cobJobType->addItems(departmentTexts().mid(1));
    cobJobType->setCurrentIndex(0);
    choose(cobJobType->currentText());
    goButton()->setEnabled(true);
    printButton()->setEnabled(false);
}

void frmJobDetail2::choose(const QString &department)
{
    // Kept as a member because runConditions passes the same number on as the run's department.
    m_lDeptNo = departmentNumber(department);
    const QString number = LIB_Quote(QString::number(m_lDeptNo));
    g_strSQL = u"SELECT DISTINCT job_name, job_type FROM job_type WHERE substr(job_type,1,1) = "_s + number
        + u" ORDER BY job_type"_s;
    QueryResult jobs;
    if (LIB_DB_Select(g_strSQL, jobs) < 0) {
        LIB_ShowError();
        return;
    }
    if (jobs.recordCount() == 0) {
        LIB_MsgBox(u"该部门无记录!"_s);
        setChoiceEnabled(false);
        LIB_MsgBox(u"ITJ008"_s);
        return;
    }
    setChoiceEnabled(true);
    QList<std::pair<QString, QString>> entries;
    for (int r = 2; r < jobs.recordCount() + 2; ++r)
        entries.push_back({jobs.text(0, r), jobs.text(1, r)});
    fillList(1, entries);

    // code1 can hold several department digits side by side, so department 3 is searched as '%3%'
    // and also finds a worker with "13". This works as long as a department number is a single
    // digit.
    g_strSQL = u"SELECT DISTINCT wkr_name, wkr_no FROM lib_worker WHERE code1 LIKE "_s
        + LIB_Quote(QString(u'%' + QString::number(m_lDeptNo) + u'%')) + u" ORDER BY wkr_no"_s;
    QueryResult workers;
    if (LIB_DB_Select(g_strSQL, workers) < 0) {
        LIB_ShowError();
        return;
    }
    m_arrWorkers.clear();
    QList<std::pair<QString, QString>> list;
    for (int r = 2; r < workers.recordCount() + 2; ++r) {
        m_arrWorkers.push_back({workers.text(1, r), workers.text(0, r)});
        // The list shows number and name, as in "0012(name)", but carries the bare number as data,
        // which runConditions compares.
        list.push_back({workers.text(1, r) + u'(' + workers.text(0, r) + u')', workers.text(1, r)});
    }
    // Filled before the check for no workers, so that the workers of the former department do not
    // stay in the list.
    fillList(0, list);
    if (workers.recordCount() == 0) {
        LIB_MsgBox(u"ITJ008"_s);
        return;
    }
    untickBoth();
}

CrewConditions frmJobDetail2::runConditions()
{
    CrewConditions c;
    c.title = cobJobType->currentText() + u"部门工作量统计"_s;
    c.departments = QString::number(m_lDeptNo);
    const QStringList chosen = selectedData(0);
    // Going through m_arrWorkers rather than the selection gives back the names and keeps the
    // order by worker number.
    for (const WorkerEntry &worker : m_arrWorkers) {
        if (chosen.contains(worker.no))
            c.workers.push_back(worker);
    }
    c.jobTypes = selectedJobTypes();
    return c;
}
