/*
 * Lets the user pick a work group and narrow its work by department and job type. Choosing a group
 * reads its workers, gathers the department digits from their codes and then loads the job types
 * of those departments. The workers and digits found are kept as members, and runConditions hands
 * them on with the job types chosen.
 */
#include "reports/workload/frmJobDetail.h"

#include "core/LibError.h"
#include "core/LibMessage.h"
#include "core/LibQuery.h"
#include "reports/workload/WorkloadCounting.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace reports::workload;

frmJobDetail::frmJobDetail(QWidget *parent)
    : CrewWindow(u"小组工作量统计"_s, 6200, 9500, u"工作小组"_s, {u"选择业务类型"_s, u"选择工作量类型"_s},
                 u"截止日期"_s, parent)
{
    spdJobDetail = sheet;
    setHelpText(u"统计给定时间内，某工作小组某些业务类型和工作量类型的工作量."_s);
    g_strSQL = u"SELECT DISTINCT wkr_dept FROM lib_worker WHERE wkr_dept IS NOT NULL"_s;
    QueryResult groups;
    if (LIB_DB_Select(g_strSQL, groups) < 0) {
        LIB_ShowError();
        return;
    }
    // Query rows are read from 2 and columns from 0, so 3 records stand in rows 2 to 4.
    for (int r = 2; r < groups.recordCount() + 2; ++r)
        cobJobType->addItem(groups.text(0, r).trimmed());
    if (cobJobType->count() > 0) {
        cobJobType->setCurrentIndex(0);
        // The first group is loaded here so that the lists match the box from the start.
        choose(cobJobType->currentText());
    }
    printButton()->setEnabled(false);
}

void frmJobDetail::choose(const QString &group)
{
    g_strSQL = u"SELECT wkr_name, wkr_no, code1 FROM lib_worker WHERE wkr_dept = "_s + LIB_Quote(group)
        + u" ORDER BY wkr_no"_s;
    QueryResult workers;
    if (LIB_DB_Select(g_strSQL, workers) < 0) {
        LIB_ShowError();
        return;
    }
    if (workers.recordCount() == 0) {
        LIB_MsgBox(u"该小组无工作人员!"_s);
        setChoiceEnabled(false);
        LIB_MsgBox(u"ITJ008"_s);
        return;
    }
    setChoiceEnabled(true);
    m_arrWorkers.clear();
    m_strDepts.clear();
    for (int r = 2; r < workers.recordCount() + 2; ++r) {
        // The query gives the name in column 0 and the number in column 1, while a WorkerEntry
        // takes the number first.
        m_arrWorkers.push_back({workers.text(1, r), workers.text(0, r)});
        // Only the department digits 1 to 5 name a department.
        for (const QChar c : workers.text(2, r)) {
            // Codes "31" and "14" in turn give "314": a digit already found is skipped.
            if (c >= u'1' && c <= u'5' && !m_strDepts.contains(c))
                m_strDepts += c;
        }
    }
    // Without a digit there is no condition to put between the parentheses of the job type query,
    // so the department list is emptied and the query left out.
    if (m_strDepts.isEmpty()) {
        fillList(0, {});
        return;
    }
    QList<std::pair<QString, QString>> departments;
    // The digit itself is the index into departmentTexts(), and it is kept as the entry's data for
    // confirm to read back.
    for (const QChar c : m_strDepts)
        departments.push_back({departmentTexts().at(c.digitValue()), QString(c)});
    fillList(0, departments);
    if (LoadJobTypes(m_strDepts))
        untickBoth();
}

// Departments "13" ask for job types whose first character is 1 or 3. The list is replaced only
// when rows came back, so an error or an empty result leaves its former entries.
bool frmJobDetail::LoadJobTypes(const QString &departments)
{
    QStringList conditions;
    for (const QChar d : departments)
        conditions << u"substr(job_type,1,1) = "_s + LIB_Quote(QString(d));
    g_strSQL = u"SELECT job_name, job_type FROM job_type WHERE ("_s + conditions.join(u" OR "_s)
        + u") ORDER BY job_type"_s;
    QueryResult jobs;
    if (LIB_DB_Select(g_strSQL, jobs) < 0) {
        LIB_ShowError();
        return false;
    }
    if (jobs.recordCount() == 0) {
        LIB_MsgBox(u"ITJ008"_s);
        return false;
    }
    QList<std::pair<QString, QString>> entries;
    for (int r = 2; r < jobs.recordCount() + 2; ++r)
        entries.push_back({jobs.text(0, r), jobs.text(1, r)});
    fillList(1, entries);
    return true;
}

// Confirming list 0, the departments, reloads the job types for the departments selected there and
// selects them all. The result is true even when that load fails.
bool frmJobDetail::confirm(int index)
{
    if (index == 0 && LoadJobTypes(selectedData(0).join(QString())))
        lstSel[1]->selectAll();
    return true;
}

CrewConditions frmJobDetail::runConditions()
{
    CrewConditions c;
    c.title = cobJobType->currentText() + u"小组工作量统计"_s;
    c.departments = m_strDepts;
    c.workers = m_arrWorkers;
    // A group without departments counts no job type, whatever the list still shows.
    if (lstSel[0]->count() > 0)
        c.jobTypes = selectedJobTypes();
    return c;
}
