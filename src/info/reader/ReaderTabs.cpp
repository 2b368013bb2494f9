/*
 * Holds the fixed layout of the reader window as data: which tabs there are, in which order, and
 * which column headings each one has. The window and the tab loaders share these lists through
 * constant references, so a change here reaches all of them at once. A second, short list names
 * the columns of "PartInfo" that hold personal data; it refers to them by heading text, which ties
 * the two lists together.
 */
#include "info/reader/ReaderTabs.h"

namespace info::reader {

using namespace Qt::StringLiterals;

// Each entry gives the tab's key, its caption and its headings from left to right. The key is the
// plain name by which code refers to a tab, such as "PartInfo", while the caption is the text for
// the user, so a caption can be reworded without touching the key.
const QList<InfoTab> &readerInfoTabs()
{
    // The position of a heading is the position of its column. In "PartInfo" 密码 is the 36th of 39
    // headings; one more heading before it would make it the 37th, and a loader that fills columns
    // by number would have to move with it. Code that looks a heading up needs its exact spelling:
    // "BaseAuth" writes 说    明 with four blanks where other tabs write 说明, and "Deposit" uses
    // full-width brackets.
    static const QList<InfoTab> tabs{
        {u"BaseAuth"_s, u"基本权限"_s,
            QStringList{u"读者类型"_s, u"属 性 一"_s, u"属 性 二"_s, u"属 性 三"_s, u"最大可借阅数"_s,
                u"最大可欠款额"_s, u"最大可预约数"_s, u"预约(委托)保留天数"_s, u"是否检测证件有效期"_s, u"说    明"_s}},
        {u"PartInfo"_s, u"详细信息"_s,
            QStringList{u"条码号"_s, u"证件号"_s, u"姓名"_s, u"身份证号"_s, u"生日"_s, u"性别"_s, u"读者类型"_s,
                u"借阅等级"_s, u"文化程度"_s, u"职业"_s, u"职称"_s, u"职位"_s, u"单位"_s, u"年级组"_s, u"系别"_s,
                u"地址"_s, u"邮编"_s, u"电话"_s, u"移动电话"_s, u"手续费"_s, u"押金"_s, u"预付款"_s, u"通用借书证"_s,
                u"EMail"_s, u"办证日期"_s, u"注册日期"_s, u"生效日期"_s, u"失效日期"_s, u"注销日期"_s, u"违章状态"_s,
                u"欠款状态"_s, u"累计借书"_s, u"当年借书"_s, u"经手人"_s, u"说明"_s, u"密码"_s, u"其他编号"_s,
                u"当前积分"_s, u"总积分"_s}},
        {u"Rule"_s, u"适应规则"_s,
            QStringList{u"适用馆藏地"_s, u"适用流通类型"_s, u"适用系别"_s, u"规则代码"_s, u"名称"_s, u"计时单位"_s,
                u"正常借期"_s, u"限借册数"_s, u"本地最大册数"_s, u"允许预约"_s, u"允许续借"_s, u"最大续借次数"_s,
                u"到期提前续借次数"_s, u"首次续借时间"_s, u"附加续借时间"_s, u"预约到数保留天数"_s, u"最小使用天数"_s,
                u"到期前免催还天数"_s, u"催还后允许再次使用天数"_s, u"允许过期次数"_s, u"首次催还通知时间"_s,
                u"二次催还通知时间"_s, u"三次催还通知时间"_s, u"免罚宽限期"_s, u"首期罚款天数"_s, u"首期罚款单价"_s,
                u"其他罚款单价"_s, u"加工费1"_s, u"加工费2"_s, u"首次催还通知文号"_s, u"二次催还通知文号"_s,
                u"三次催还通知文号"_s, u"预约通知文号"_s, u"保留本数"_s, u"续借起始日"_s, u"规则状态"_s}},
        {u"CertLost"_s, u"证件挂失"_s,
            QStringList{u"条码号"_s, u"挂失日期"_s, u"解挂日期"_s, u"是否已解挂"_s, u"经手人"_s, u"说明"_s}},
        {u"CertInfo"_s, u"办证情况"_s,
            QStringList{u"条码号"_s, u"证件状态"_s, u"办证日期"_s, u"有效起始日"_s, u"有效截止日"_s, u"手续费"_s,
                u"押金"_s, u"预付款"_s, u"经手人"_s}},
        {u"LendInfo"_s, u"书刊借阅"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"借出日期"_s, u"应还日期"_s,
                u"续借日期"_s, u"续借次数"_s, u"催还日期"_s, u"催还次数"_s, u"馆藏地"_s, u"经手人"_s, u"附件"_s,
                u"借阅规则"_s}},
        {u"LendHistoryInfo"_s, u"借阅历史"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"借书日期"_s, u"还书日期"_s,
                u"超期天数"_s, u"续借日期"_s, u"续借次数"_s, u"催还日期"_s, u"催还次数"_s, u"馆藏地"_s, u"借书经手人"_s,
                u"还书经手人"_s, u"借书地"_s, u"还书地"_s, u"MARC号"_s, u"分类法代码"_s, u"附件"_s, u"预约标识"_s,
                u"委托标识"_s, u"复印外借标识"_s, u"借阅规则"_s}},
        {u"VoltInfo"_s, u"违章情况"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"违章类型"_s, u"馆藏地"_s,
                u"处理日期"_s, u"实际交款额"_s, u"票据号"_s, u"交款日期"_s, u"停借截止日期"_s, u"当前处理状态"_s,
                u"经手人"_s, u"说明"_s}},
        {u"ExceedInfo"_s, u"超期违约"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"馆藏地"_s, u"借出日期"_s,
                u"还书日期"_s, u"应还日期"_s, u"超期天数"_s, u"应交款额"_s, u"实交款额"_s, u"续借时间"_s, u"续借次数"_s,
                u"催还时间"_s, u"催还次数"_s, u"票据号"_s, u"交款日期"_s, u"执行标志"_s, u"借阅规则"_s, u"经手人"_s,
                u"说明"_s}},
        {u"PregInfo"_s, u"书刊预约"_s,
            QStringList{u"索书号"_s, u"题名"_s, u"责任者"_s, u"馆藏地"_s, u"预约日期"_s, u"保留截止日期"_s,
                u"到书保留天数"_s, u"预约(历史)排列号"_s, u"取书地"_s, u"送书地"_s, u"预约状态"_s}},
        {u"PregArriInfo"_s, u"预约到馆"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"到书日期"_s, u"通知日期"_s,
                u"到书保留截止日期"_s, u"到书保留天数"_s, u"馆藏地"_s, u"经手人"_s, u"取书地"_s, u"送书地"_s,
                u"物流状态"_s, u"到书状态"_s}},
        {u"LostInfo"_s, u"遗失赔偿"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"馆藏地"_s, u"操作日期"_s,
                u"原始价格"_s, u"加工费1"_s, u"加工费2"_s, u"实际赔款额"_s, u"票据号"_s, u"赔偿遗失类型"_s,
                u"赔偿遗失操作状态"_s, u"经手人"_s, u"说明"_s}},
        {u"ReleInfo"_s, u"书刊委托"_s,
            QStringList{u"索书号"_s, u"题名"_s, u"责任者"_s, u"馆藏地"_s, u"委托日期"_s, u"保留截止日期"_s,
                u"申请保留天数"_s, u"当前排列号"_s, u"委托馆藏地"_s, u"送书地"_s, u"委托状态"_s}},
        {u"ReleArriInfo"_s, u"委托到馆"_s,
            QStringList{u"索书号"_s, u"财产号"_s, u"条码号"_s, u"题名"_s, u"责任者"_s, u"馆藏地"_s, u"到书日期"_s,
                u"通知日期"_s, u"划到保留截止日期"_s, u"划到保留天数"_s, u"委托借阅日期"_s, u"委托还书日期"_s,
                u"委托馆藏地"_s, u"划到馆藏地"_s, u"委托还书地"_s, u"送书地"_s, u"委托处理标志"_s, u"经手人"_s}},
        {u"Deposit"_s, u"账目清单"_s,
            QStringList{u"交费项目"_s, u"交费时间"_s, u"借方（收入）"_s, u"贷方（支出）"_s, u"交费方式"_s, u"票据号"_s,
                u"经手人"_s, u"说明"_s}},
        {u"Limit"_s, u"限制担保"_s,
            QStringList{u"处理状态"_s, u"限制类型"_s, u"证件号"_s, u"姓名"_s, u"起始日期"_s, u"结束日期"_s,
                u"限制经手人"_s, u"结束经手人"_s, u"说明"_s, u"操作时间"_s}},
        {u"Class"_s, u"读者书架"_s,
            QStringList{u"书架名称"_s, u"书架代码"_s, u"题名"_s, u"责任者"_s, u"出版社"_s, u"出版年"_s, u"索书号"_s,
                u"ISBN号"_s, u"创建日期"_s}},
        {u"Credit"_s, u"积分明细"_s,
            QStringList{u"积分类型代码"_s, u"积分名称"_s, u"积分值"_s, u"说明"_s, u"操作日期"_s, u"经手人"_s}},
        {u"Suggest"_s, u"荐购历史"_s,
            QStringList{u"题名"_s, u"责任者"_s, u"出版信息"_s, u"荐购日期"_s, u"荐购状态"_s, u"处理备注"_s}},
        {u"ReadStat"_s, u"读者阅览"_s,
            QStringList{u"阅览类型"_s, u"财产号"_s, u"登到时间"_s, u"登到馆藏地"_s, u"经手人"_s}},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return tabs;
}

// These texts must equal the headings in the "PartInfo" entry character by character; a heading
// renamed there alone would no longer be matched here. They stand there as columns 4, 18, 19 and
// 24, and no other tab uses them. The password column is not in this list, so code that hides or
// leaves out the personal columns has to treat it separately.
const QStringList &readerPersonalHeadings()
{
    static const QStringList headings {u"身份证号"_s, u"电话"_s, u"移动电话"_s, u"EMail"_s};
    return headings;
}

} // namespace info::reader
