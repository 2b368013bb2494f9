/*
 * Holds the fixed tables behind the window's tabs: the key, caption and grid headings of each tab,
 * and the headings of the copies grid. The loaders write texts by position, so the heading at
 * index i belongs to the text in grid column i + 1, and nothing here checks that the two agree.
 * Keys link a tab to its loader and to the places in the window that treat a tab in its own way.
 * Both lists are built on the first call and then shared by reference.
 */
#include "info/book/BookTabs.h"

namespace info::book {

using namespace Qt::StringLiterals;

// The order matters beyond the look of the tab strip: pInitialize opens the window on the first
// entry's key, and makeListRowCurrent selects tab index 1, here CallNoInfo, for each new record.
// Moving another tab to the front changes both.
const QList<InfoTab> &bookInfoTabs()
{
    // In LendHistory the headings at index 8 and 9 are the lending and return dates; they stand in
    // columns 9 and 10, which cmdRefresh_Click reads for its date range. MarcInfo has no headings,
    // since its text goes to txtMarc instead of the grid. Simple has two, the label and the
    // wrapped value.
    static const QList<InfoTab> tabs{
        {u"BaseInfo"_s, u"基本信息"_s,
         QStringList{u"索书号"_s, u"流通类型"_s, u"借阅等级"_s, u"分类法"_s, u"总复本数"_s, u"在馆复本"_s,
                     u"可借复本"_s, u"借出复本"_s, u"当年流通次数"_s, u"总计流通次数"_s, u"当年阅览次数"_s,
                     u"总计阅览次数"_s, u"当年预约次数"_s, u"总计预约次数"_s}},
        {u"CallNoInfo"_s, u"馆藏情况"_s,
         QStringList{u"索书号"_s, u"馆藏地"_s, u"总复本数"_s, u"在馆复本"_s, u"可借复本"_s, u"已借册数"_s,
                     u"当年借阅次数"_s, u"总计借阅次数"_s, u"年借阅率"_s, u"总借阅率"_s}},
        {u"LendInfo"_s, u"借阅信息"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"读者姓名"_s, u"单位"_s,
                     u"职业"_s, u"借阅日期"_s, u"应还日期"_s, u"续借日期"_s, u"续借次数"_s, u"催还日期"_s,
                     u"催还次数"_s, u"附件"_s, u"经手人"_s, u"借阅规则"_s, u"读者条码号"_s}},
        {u"LendHistory"_s, u"借阅历史"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"读者姓名"_s, u"单位"_s,
                     u"职业"_s, u"借阅日期"_s, u"归还日期"_s, u"超期时间"_s, u"续借日期"_s, u"续借次数"_s,
                     u"催还日期"_s, u"催还次数"_s, u"借书经手人"_s, u"还书经手人"_s, u"借书地"_s, u"还书地"_s,
                     u"MARC记录号"_s, u"分类法代码"_s, u"附件"_s, u"预约标识"_s, u"委托标识"_s, u"复印外借标识"_s,
                     u"借阅规则"_s, u"读者条码号"_s}},
        {u"PregInfo"_s, u"预约情况"_s,
         QStringList{u"索书号"_s, u"馆藏地"_s, u"预约日期"_s, u"保留截止日期"_s, u"到书保留天数"_s, u"证件号"_s,
                     u"读者姓名"_s, u"单位"_s, u"职业"_s, u"当前排列号"_s, u"取书地"_s, u"送书地"_s, u"预约状态"_s,
                     u"读者条码号"_s}},
        {u"PregArri"_s, u"预约到馆"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"读者姓名"_s, u"单位"_s,
                     u"职业"_s, u"到书时间"_s, u"通知时间"_s, u"到书保留截止日期"_s, u"到书保留天数"_s, u"取书地"_s,
                     u"送书地"_s, u"到书状态"_s, u"物流状态"_s, u"经手人"_s, u"读者条码号"_s}},
        {u"LostInfo"_s, u"遗失赔偿"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"读者姓名"_s, u"单位"_s,
                     u"职业"_s, u"操作日期"_s, u"原始价格"_s, u"加工费1"_s, u"加工费2"_s, u"实际赔款额"_s,
                     u"票据号"_s, u"赔偿遗失类型"_s, u"赔偿遗失操作状态"_s, u"经手人"_s, u"说明"_s, u"读者条码号"_s}},
        {u"VoltInfo"_s, u"使用违章"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"读者姓名"_s, u"单位"_s,
                     u"职业"_s, u"违章类型"_s, u"处理日期"_s, u"实际交款额"_s, u"票据号"_s, u"交款时间"_s,
                     u"停借截止日期"_s, u"当前处理状态"_s, u"经手人"_s, u"说明"_s, u"读者条码号"_s}},
        {u"OperateInfo"_s, u"处理情况"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"处理类型"_s, u"处理批次"_s,
                     u"处理日志标识"_s, u"发生日期"_s, u"原状态"_s, u"费用"_s, u"书刊去向"_s, u"经手人"_s,
                     u"说明"_s}},
        {u"AdjustInfo"_s, u"调拨情况"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"调拨日期"_s, u"调拨批次"_s, u"原馆藏地"_s,
                     u"新馆藏地"_s, u"原状态"_s, u"新状态"_s, u"经手人"_s, u"说明"_s}},
        {u"ExceedInfo"_s, u"超期违约"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"读者姓名"_s, u"单位"_s,
                     u"职业"_s, u"借阅时间"_s, u"归还日期"_s, u"应还日期"_s, u"超期时间"_s, u"应交款额"_s,
                     u"实交款额"_s, u"票据号"_s, u"交款日期"_s, u"欠款执行情况"_s, u"经手人"_s, u"说明"_s,
                     u"计时方式"_s, u"读者条码号"_s}},
        {u"ArriInfo"_s, u"即将到馆"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"年代-卷-期"_s, u"书刊状态"_s,
                     u"批次"_s, u"价格"_s, u"载体"_s, u"获得方式"_s, u"附件"_s, u"入藏日期"_s, u"记录变更日期"_s,
                     u"经手人"_s}},
        {u"MarcInfo"_s, u"MARC信息"_s,
         QStringList{}},
        {u"ReleInfo"_s, u"委托情况"_s,
         QStringList{u"索书号"_s, u"馆藏地"_s, u"委托日期"_s, u"保留截止日期"_s, u"申请保留天数"_s, u"委托馆藏地"_s,
                     u"证件号"_s, u"姓名"_s, u"单位"_s, u"职业"_s, u"当前排列号"_s, u"送书地"_s, u"委托状态"_s,
                     u"读者条码号"_s}},
        {u"ReleArri"_s, u"委托到馆"_s,
         QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"证件号"_s, u"姓名"_s, u"单位"_s,
                     u"职业"_s, u"划到时间"_s, u"通知时间"_s, u"划到保留截止日期"_s, u"划到保留天数"_s, u"委托借阅日期"_s,
                     u"委托还书日期"_s, u"委托馆藏地"_s, u"划到馆藏地"_s, u"委托还书馆藏地"_s, u"送书地"_s,
                     u"委托处理标识"_s, u"经手人"_s, u"读者条码号"_s}},
        {u"Simple"_s, u"书目信息"_s,
         QStringList{u"字段名称"_s, u"内容"_s}},
        {u"Transport"_s, u"物流情况"_s,
         QStringList{u"财产号"_s, u"条码号"_s, u"批次号"_s, u"状态"_s, u"送交日期"_s, u"送交经手人"_s,
                     u"送交馆藏地"_s, u"接收日期"_s, u"接收经手人"_s, u"接收馆藏地"_s, u"源校区"_s, u"目标校区"_s,
                     u"批次类型"_s, u"批次状态"_s}},
    };
    return tabs;
}

// Twenty headings in the order in which subShowCallNoInfo appends the fields of a copy. Three
// columns are also addressed by number: 2 and 3, the property number and bar code, to mark the
// searched copy, and 5, the present location, which subSetInfoCols hides. A heading inserted
// before these shifts them.
const QStringList &bookItemHeadings()
{
    static const QStringList headings{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"馆藏地"_s, u"当前所在地"_s, u"年代/卷/期"_s,
                                      u"书刊状态"_s, u"借阅状态"_s, u"价格"_s, u"载体"_s, u"附件"_s, u"排架号"_s, u"入藏日期"_s,
                                      u"当年流通次数"_s, u"总计流通次数"_s, u"首次使用日期"_s, u"最后使用日期"_s, u"记录变更日期"_s,
                                      u"经手人"_s, u"说明"_s};
    return headings;
}

} // namespace info::book
