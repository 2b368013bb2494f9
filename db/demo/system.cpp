// System parameters, staff, rights, workstations, the message catalogue and the log and job
// types.

#include "core/clsMD5Chi.h"
#include "db/demo/DemoContext.h"
#include "db/demo/RowWriter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Stands for a column without a value in the rows of the log types.
const QVariant kNull;

QString agreementText()
{
    // Neighbouring literals are joined into one string, and the closing suffix applies to the
    // whole. Paragraphs are parted only by the written line breaks, so the third clause runs on
    // although it spans two source lines.
    return u"演示大学图书馆读者服务协议\n\n"
             "一、读者应遵守本馆各项规章制度，爱护文献资料和馆内设备设施。\n\n"
             "二、读者证仅限本人使用，不得转借他人；遗失后应及时办理挂失手续。\n\n"
             "三、借阅的文献应按期归还，逾期按本馆规定收取超期费用；"
             "损坏或遗失文献应照价赔偿。\n\n"
             "四、本协议自读者办理读者证之日起生效，解释权归演示大学图书馆。"_s;
}

bool writeParameters(DemoContext &context)
{
    // Values are stored as text, numbers included, which keeps the leading zero of parameter 73.
    // Parameter 74 has to agree with writeWorkers, which stores a digest and not the plain
    // password.
    return writeRows(context, u"sys_comm_para"_s, {u"sys_para_code"_s, u"sys_para_value"_s, u"sys_para_name"_s}, {
        {u"1"_s, u"演示大学图书馆"_s, u"图书馆名称"_s},
        {u"2"_s, u"http://127.0.0.1:8080"_s, u"服务地址"_s},
        {u"16"_s, agreementText(), u"服务协议"_s},
        {u"47"_s, u"1"_s, u"分馆模式"_s},
        {u"70"_s, u"30"_s, u"锁定时间（分钟）"_s},
        {u"71"_s, u"5"_s, u"允许口令错误次数"_s},
        {u"72"_s, u"0"_s, u"重新登录时间（小时）"_s},
        {u"73"_s, u"01106"_s, u"口令规则"_s},
        {u"74"_s, u"1"_s, u"口令加密存储"_s},
        {u"99"_s, u"1.0.0"_s, u"本地版本"_s},
    });
}

// A staff row together with its rights; each entry in rights becomes a user_auth_lst row of its
// own.
struct Worker
{
    // code1 lists department characters and may hold several, as "1 24" does for worker 0006.
    QString no, name, flag, dept, code1, code2;
    QStringList rights;
};

const QList<Worker> &workers()
{
    // Built on the first call and then shared by reference. The rows cover distinct cases: ROOT
    // has no listed rights, 0007 carries flag 0, and 0008 holds 7001 but not 7000. writeWorkload
    // repeats the numbers of the workers who record work, so a changed number or department must
    // be carried over there.
    static const QList<Worker> list = {
        {u"ROOT"_s, u"系统管理员"_s, u"1"_s, u"系统组"_s, u"12345"_s, u"1"_s, {}},
        {u"0001"_s, u"张采访"_s, u"1"_s, u"采编组"_s, u"1"_s, u"1"_s, {u"7000"_s, u"7001"_s}},
        {u"0002"_s, u"李编目"_s, u"1"_s, u"采编组"_s, u"2"_s, u"1"_s, {u"7000"_s}},
        {u"0003"_s, u"王典藏"_s, u"1"_s, u"典藏组"_s, u"3"_s, u"1"_s, {u"7000"_s}},
        {u"0004"_s, u"赵流通"_s, u"1"_s, u"流通组"_s, u"4"_s, u"1"_s, {u"7000"_s}},
        {u"0005"_s, u"钱期刊"_s, u"1"_s, u"期刊组"_s, u"5"_s, u"1"_s, {u"7000"_s}},
        {u"0006"_s, u"孙兼职"_s, u"1"_s, u"流通组"_s, u"1 24"_s, u"0"_s, {u"7000"_s}},
        {u"0007"_s, u"周停用"_s, u"0"_s, u"流通组"_s, u"4"_s, u"1"_s, {u"7000"_s}},
        {u"0008"_s, u"吴无权"_s, u"1"_s, u"典藏组"_s, u"3"_s, u"1"_s, {u"7001"_s}},
    };
    return list;
}

// Workstations and their locations; the generating machine joins the first two.
QList<QPair<QString, QString>> workstations(const DemoContext &context)
{
    QList<QPair<QString, QString>> list = {{u"DEMO-PC"_s, u"ZW01"_s}, {u"DEMO-EAST"_s, u"DY01"_s}};
    // The comparison is exact, case included. Without it a machine named DEMO-PC would be listed
    // twice and yield duplicate station and binding rows.
    const bool known = std::any_of(list.cbegin(), list.cend(),
                                   [&](const auto &station) { return station.first == context.workstation; });
    // An empty name adds nothing, so the list has two entries, or three when the machine has a new
    // name.
    if (!context.workstation.isEmpty() && !known)
        list.append({context.workstation, u"ZW01"_s});
    return list;
}

// Fills four tables in one pass. The digest is computed once from the password in the options, so
// all the workers share the same one.
bool writeWorkers(DemoContext &context)
{
    // System parameter 74 is "1": passwords are stored as their digest.
    const QString password = clsMD5Chi().Md5_String_Calc(context.options.password);
    RowWriter staff(context, u"lib_worker"_s,
                    {u"wkr_no"_s, u"wkr_name"_s, u"password"_s, u"wkr_flag"_s, u"wkr_dept"_s,
                     u"code1"_s, u"code2"_s});
    RowWriter rights(context, u"user_auth_lst"_s, {u"wkr_no"_s, u"modu_code"_s});
    RowWriter bindings(context, u"user_comp_lst"_s, {u"wkr_no"_s, u"comp_name"_s});
    RowWriter stations(context, u"loca_comp_lst"_s, {u"comp_name"_s, u"location"_s});

    // The list is taken once and used for both tables, so a worker is bound only to stations that
    // also have a location row.
    const auto stationList = workstations(context);
    for (const auto &station : stationList)
        stations.add({station.first, station.second});
    for (const Worker &w : workers()) {
        staff.add({w.no, w.name, password, w.flag, w.dept, w.code1, w.code2});
        for (const QString &module : w.rights)
            rights.add({w.no, module});
        // ROOT gets no binding rows. The eight others are bound to every station, which makes 16
        // rows with two stations and 24 with three.
        if (w.no != u"ROOT"_s) {
            for (const auto &station : stationList)
                bindings.add({w.no, station.first});
        }
    }
    // Evaluation stops at the first writer whose finish fails, and the later ones are then not
    // finished.
    return staff.finish() && rights.finish() && bindings.finish() && stations.finish();
}

bool writeMessages(DemoContext &context)
{
    // %S and \\N are stored as markers for the reader of the text. The doubled backslash puts a
    // backslash and an N into the table, two characters and no line break.
    return writeRows(context, u"msg_mst"_s, {u"msg_id"_s, u"msg_content"_s}, {
        {u"ECM002"_s, u"系统运行出错，请与系统管理员联系！"_s},
        {u"ECM010"_s, u"数据重复，不能保存！"_s},
        {u"ECM011"_s, u"该记录已被其他数据引用，不能删除！"_s},
        {u"ECM012"_s, u"数据库操作失败，详细信息已写入日志文件。"_s},
        {u"ECM204"_s, u"无效的过程调用或参数！"_s},
        {u"ECM205"_s, u"数值溢出！"_s},
        {u"ECM206"_s, u"程序运行出错，详细信息已写入日志文件。"_s},
        {u"ECM500"_s, u"工号不存在！"_s},
        {u"ECM501"_s, u"该工号已停用！"_s},
        {u"ECM502"_s, u"口令错误，请重新输入！"_s},
        {u"ECM503"_s, u"本工作站未与该工号绑定，不能登录！"_s},
        {u"ECM504"_s, u"您没有使用该功能[%S]的权限！"_s},
        {u"ECM508"_s, u"该工号没有越权处理权限！"_s},
        {u"ECM510"_s, u"两次输入的新口令不一致！"_s},
        {u"QCM500"_s, u"确定要退出统计系统吗？"_s},
        {u"QCM501"_s, u"确定要退出登录吗？"_s},
        {u"WCF011"_s, u"文件已存在，是否覆盖？"_s},
        {u"ITJ006"_s, u"没有符合条件的记录！"_s},
        {u"ITJ007"_s, u"没有符合条件的有效读者！"_s},
        {u"ITJ008"_s, u"没有可选的数据！"_s},
        {u"ETJ005"_s, u"起止年份输入不正确！\\N截止年份不能早于起始年份。"_s},
        {u"ETJ006"_s, u"区间上限输入不正确！"_s},
        {u"ETJ007"_s, u"天数区间输入不正确！"_s},
        {u"EQK132"_s, u"没有符合条件的订购记录！"_s},
        {u"EQK683"_s, u"该年度没有订户！"_s},
        {u"EBM003"_s, u"请输入检索条件！"_s},
        {u"IBM001"_s, u"没有找到符合条件的记录。"_s},
        {u"ELT101"_s, u"没有该证件号的读者！"_s},
        {u"ELT201"_s, u"没有符合条件的读者！"_s},
        {u"ELT205"_s, u"没有该条码号的读者证！"_s},
        // Both markers in one text, for the message box's own cases.
        {u"ITJ999"_s, u"第%S行\\N请检查"_s},
    });
}

bool writeLogTypes(DemoContext &context)
{
    // The three data names label data1 to data3 of a log_detl row: for 41003 they are the due date
    // and the renewal count. writeCirculationWorkload turns 41001, 41002 and 41003 into the jobs
    // 401, 402 and 403, so these codes must stay in step with its statement.
    return writeRows(context, u"log_type"_s,
                     {u"log_type"_s, u"log_name"_s, u"data_name1"_s, u"data_name2"_s, u"data_name3"_s}, {
        {u"10001"_s, u"订购"_s, kNull, kNull, kNull},
        {u"20001"_s, u"编目保存"_s, kNull, kNull, kNull},
        {u"30001"_s, u"调拨"_s, kNull, kNull, kNull},
        {u"41001"_s, u"借书"_s, kNull, kNull, kNull},
        {u"41002"_s, u"还书"_s, kNull, kNull, kNull},
        {u"41003"_s, u"续借"_s, u"应还日期"_s, u"续借次数"_s, kNull},
        {u"41004"_s, u"预约"_s, kNull, kNull, kNull},
        {u"50001"_s, u"期刊记到"_s, kNull, kNull, kNull},
        {u"60042"_s, u"登录"_s, u"模块"_s, u"说明"_s, kNull},
        {u"70001"_s, u"新建分类模板"_s, u"模板号"_s, u"模板名称"_s, kNull},
        {u"70003"_s, u"删除分类模板"_s, u"模板号"_s, u"模板名称"_s, kNull},
    });
}

// writeWorkload reads this table back, so it must be written first. There the first digit of a
// code is matched with a worker's departments, 101 going to department 1. It also adds 699 as a
// code without a type, which therefore must not appear here.
bool writeJobTypes(DemoContext &context)
{
    // At least one code of every job kind; 420 belongs to none and counts nothing.
    return writeRows(context, u"job_type"_s, {u"job_type"_s, u"job_name"_s}, {
        {u"101"_s, u"订购"_s},
        {u"102"_s, u"验收"_s},
        {u"106"_s, u"登到"_s},
        {u"108"_s, u"催缺"_s},
        {u"201"_s, u"编目"_s},
        {u"206"_s, u"加工"_s},
        {u"210"_s, u"审校"_s},
        {u"301"_s, u"典藏分配"_s},
        {u"302"_s, u"调拨"_s},
        {u"401"_s, u"借书"_s},
        {u"402"_s, u"还书"_s},
        {u"403"_s, u"续借"_s},
        {u"404"_s, u"预约"_s},
        {u"405"_s, u"委托"_s},
        {u"406"_s, u"收费"_s},
        {u"407"_s, u"赔偿"_s},
        {u"413"_s, u"办证"_s},
        {u"414"_s, u"挂失"_s},
        {u"420"_s, u"其他"_s},
        {u"422"_s, u"阅览"_s},
        {u"501"_s, u"期刊记到"_s},
        {u"502"_s, u"期刊装订"_s},
    });
}

} // namespace

bool writeSystem(DemoContext &context)
{
    // Each step runs only if the one before it succeeded, so tables after a failure are left
    // unwritten.
    return writeParameters(context) && writeWorkers(context) && writeMessages(context)
        && writeLogTypes(context) && writeJobTypes(context);
}

} // namespace db::demo
