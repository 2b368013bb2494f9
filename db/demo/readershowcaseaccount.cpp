// The showcase reader's card losses, limitations, shelves, credits, account, suggestions
// and reading-room visits, so that every tab of the reader information window beyond the
// loans has rows for him. Nothing random, so no other area's rows change.

#include "db/demo/BookShowcase.h"
#include "db/demo/DemoContext.h"
#include "db/demo/ReaderShowcase.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// The first reader of every demo size: the guarantor named on a finished limitation.
const QString kGuarantor = u"R00000001"_s;

QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

// Date and time are joined without a separator, as in 2020-06-2516:02:11. The time must be given
// as hh:mm:ss with leading zeros, so that sorting the text also sorts by time.
QString at(const QDate &date, const QString &time)
{
    return day(date) + time;
}

// A null value, for columns that stay empty in a row.
const QVariant kNone;
const QString &me = kShowcaseReader;

// A loss that was lifted and the loss of the card that was replaced.
bool writeCardLosses(DemoContext &context, const QDate &today)
{
    // Two days before the replacement is issued in writeReaderShowcase, which uses 45 days where
    // this has 47.
    const QDate lost = today.addYears(-1).addDays(-47);
    const QVariant &none = kNone;
    // Both losses concern the old card. The first was lifted after seven days and has flag 0 with
    // a date of solution; the second has flag 1 and none, since the card never came back into use.
    return writeRows(context, u"cert_loss"_s,
        {u"redr_cert_id"_s, u"lose_date"_s, u"solv_date"_s, u"cert_lose_flag"_s, u"resp_wkr"_s, u"remark"_s},
        {{kShowcaseLostCard, at(today.addYears(-2).addDays(-100), u"10:20:00"_s),
             at(today.addYears(-2).addDays(-93), u"15:00:00"_s), u"0"_s, u"0004"_s, u"在食堂找回"_s},
            {kShowcaseLostCard, at(lost, u"08:45:12"_s), none, u"1"_s, u"0004"_s, u"补办新证"_s}});
}

// A limitation in force on himself and a finished guarantee by another reader.
bool writeLimits(DemoContext &context, const QDate &today)
{
    // The first limitation runs from 10 days before the anchor to 20 days after it, so it is in
    // force on the anchor day and has no worker who ended it. The second ended two years before
    // the anchor and names another reader in f_cert_id, where the first names the reader himself.
    return writeRows(context, u"reader_limit"_s,
        {u"cert_id"_s, u"limit_flag"_s, u"limit_type_code"_s, u"f_cert_id"_s, u"limit_bgn_date"_s,
            u"limit_end_date"_s, u"oper_wkr"_s, u"end_wkr"_s, u"remark"_s, u"oper_date"_s},
        {{me, u"1"_s, u"01"_s, me, day(today.addDays(-10)), day(today.addDays(20)), u"0004"_s, kNone,
             u"多次超期未还"_s, at(today.addDays(-10), u"09:30:00"_s)},
            {me, u"0"_s, u"02"_s, kGuarantor, day(today.addYears(-3)), day(today.addYears(-2)), u"0004"_s,
                u"0006"_s, u"由他人担保借阅特藏"_s, at(today.addYears(-3), u"14:10:05"_s)}});
}

// Two shelves, the first with two books and the second with one. The shelves are written first
// because the books refer to them by class_id.
bool writeShelves(DemoContext &context, const QDate &today)
{
    const QString shelf1 = u"VS99999901"_s, shelf2 = u"VS99999902"_s;
    return writeRows(context, u"virtual_shelf_class"_s, {u"class_id"_s, u"class_name"_s, u"user_id"_s},
            {{shelf1, u"毕业论文参考"_s, me}, {shelf2, u"课余阅读"_s, me}})
        && writeRows(context, u"virtual_shelf_book"_s,
            {u"class_id"_s, u"m_title"_s, u"m_author"_s, u"m_publisher"_s, u"m_pub_year"_s, u"m_call_no"_s,
                u"m_isbn"_s, u"in_date"_s},
            {{shelf1, u"数据库系统概论"_s, u"王珊"_s, u"高等教育出版社"_s, u"2014"_s, kShowcaseCallNo1,
                 u"978-7-04-040664-1"_s, day(today.addDays(-200))},
                {shelf1, u"算法导论"_s, u"科尔曼"_s, u"机械工业出版社"_s, u"2013"_s, u"TP301.6/K32"_s,
                    u"978-7-111-40701-0"_s, day(today.addDays(-150))},
                {shelf2, u"平凡的世界"_s, u"路遥"_s, u"北京十月文艺出版社"_s, u"2012"_s, u"I247.57/L84"_s,
                    u"978-7-5302-1200-4"_s, day(today.addDays(-30))}});
}

// Credits inside the default frame of two years and before it.
bool writeCredits(DemoContext &context, const QDate &today)
{
    // Two years are 730 or 731 days, so the entry of 729 days ago is just inside the frame and the
    // one of 800 days ago is outside. The points sum to 8, of which 10 were earned and 2 lost;
    // writeCreditTotals would give these as the remaining and the total figure.
    return writeRows(context, u"reader_credit_detl"_s,
        {u"cert_id"_s, u"credit_code"_s, u"credit_num"_s, u"credit_cont"_s, u"credit_date"_s, u"resp_wkr"_s},
        {{me, u"01"_s, 1, u"按时归还《数据库系统概论》"_s, at(today.addDays(-5), u"16:02:11"_s), u"0004"_s},
            {me, u"03"_s, 5, u"荐购《深度学习》被采纳"_s, at(today.addDays(-90), u"10:00:00"_s), u"0001"_s},
            {me, u"02"_s, -2, u"超期归还《算法导论》"_s, at(today.addDays(-400), u"11:30:45"_s), u"0004"_s},
            {me, u"04"_s, 3, u"参加读书月活动"_s, at(today.addDays(-729), u"15:20:00"_s), u"0006"_s},
            {me, u"01"_s, 1, u"按时归还《平凡的世界》"_s, at(today.addDays(-800), u"09:15:00"_s), u"0004"_s}});
}

// Every payment item and means, refunds and a corrected booking among them, and one item
// and one means that no table names.
bool writeAccount(DemoContext &context, const QDate &today)
{
    // One booking, dated by its distance in days from the anchor. The codes and texts are UTF-16
    // literals and become strings only when the row is added.
    struct Payment
    {
        const char16_t *item, *type, *flag;
        double money;
        int daysBack;
        const char16_t *remark;
    };
    // Oldest first. Rows with flag 0 carry a negative amount and cancel an earlier booking, as
    // -39.00 does the 39.00 of ten days before. The deposit of 100.00 and its return also cancel
    // out, in line with the deposit of 0.0 in the reader's row.
    static const Payment payments[] = {
        {u"0", u"0", u"1", 100.00, 1460, u"办证押金"}, {u"1", u"0", u"1", 10.00, 1460, u"办证手续费"},
        {u"9", u"4", u"1", 50.00, 700, u"预付款充值"},  {u"2", u"1", u"1", 5.00, 420, u"污损处理"},
        {u"5", u"2", u"1", 1.20, 400, u"超期违约金"},   {u"6", u"7", u"0", -1.20, 399, u"超期免交冲销"},
        {u"3", u"5", u"1", 39.00, 300, u"遗失赔款"},    {u"4", u"6", u"0", -39.00, 290, u"找回退赔"},
        {u"7", u"3", u"1", 0.00, 280, u"以书赔书"},     {u"A", u"5", u"1", 5.00, 280, u"加工费1"},
        {u"B", u"6", u"1", 2.00, 280, u"加工费2"},      {u"8", u"7", u"1", 3.50, 60, u"复印费"},
        {u"8", u"9", u"1", 1.00, 30, u"资料打印"},      {u"0", u"0", u"0", -100.00, 10, u"退还押金"},
    };
    RowWriter account(context, u"deposit_account_lst"_s,
        {u"cert_id"_s, u"payment_item"_s, u"payment_type"_s, u"payment_flag"_s, u"payment_money"_s, u"payment_time"_s,
            u"bill_no"_s, u"resp_wkr"_s, u"remark"_s});
    // Counts the bookings and gives both the minute and the bill number.
    int bill = 0;
    for (const Payment &p : payments) {
        // The counter is raised in the time and read again in the bill number, which works because
        // a braced list is evaluated from left to right. The ninth booking gets 10:09:00 and
        // ZH000009. The minute also keeps the three bookings of 280 days ago apart, and it limits
        // the table to 59 rows.
        account.add({me, QString::fromUtf16(p.item), QString::fromUtf16(p.type), QString::fromUtf16(p.flag), p.money,
            at(today.addDays(-p.daysBack), u"10:%1:00"_s.arg(++bill, 2, 10, QLatin1Char('0'))),
            u"ZH%1"_s.arg(bill, 6, 10, QLatin1Char('0')), u"0004"_s, QString::fromUtf16(p.remark)});
    }
    return account.finish();
}

// Suggestions and recommendations in every state that their flags give.
bool writeSuggestionStates(DemoContext &context, const QDate &today)
{
    const QVariant &none = kNone;
    // The suggestions go from one with all three flags set, through one that is only ordered, to a
    // fresh one whose flags and reason are null rather than 0. The recommendations differ mainly
    // in order_reply_flag, with 0, 3 and 2, and each reason text fits its flags.
    return writeRows(context, u"suggest"_s,
            {u"serial"_s, u"cert_id"_s, u"sug_date"_s, u"m_title"_s, u"m_author"_s, u"m_publisher"_s, u"repeat_flag"_s,
                u"order_flag"_s, u"dc_reply_flag"_s, u"reason"_s},
            {{99999901, me, day(today.addDays(-400)), u"深度学习"_s, u"古德费洛"_s, u"人民邮电出版社"_s, u"1"_s,
                 u"1"_s, u"1"_s, u"已到馆"_s},
                {99999902, me, day(today.addDays(-120)), u"统计学习方法"_s, u"李航"_s, u"清华大学出版社"_s, u"0"_s,
                    u"1"_s, u"0"_s, u"已下订单"_s},
                {99999903, me, day(today.addDays(-8)), u"机器学习"_s, u"周志华"_s, u"清华大学出版社"_s, none, none,
                    none, none}})
        && writeRows(context, u"recm_doc"_s,
            {u"cert_id"_s, u"recm_date"_s, u"m_title"_s, u"m_author"_s, u"m_publisher"_s, u"repeat_flag"_s,
                u"order_reply_flag"_s, u"dc_reply_flag"_s, u"reason"_s},
            {{me, day(today.addDays(-200)), u"计算机网络"_s, u"谢希仁"_s, u"电子工业出版社"_s, u"1"_s, u"0"_s, u"0"_s,
                 u"馆藏已有"_s},
                {me, day(today.addDays(-60)), u"编译原理"_s, u"阿霍"_s, u"机械工业出版社"_s, u"0"_s, u"3"_s, u"0"_s,
                    u"书商缺货"_s},
                {me, day(today.addDays(-20)), u"操作系统概念"_s, u"西尔伯沙茨"_s, u"高等教育出版社"_s, u"0"_s, u"2"_s,
                    u"0"_s, u"转采访组"_s}});
}

bool writeReadingRoom(DemoContext &context, const QDate &today)
{
    // The first book was used at 09:10 on the day of the latest visit, in the same room and after
    // the arrival at 08:31. The use of 25 days ago has no visit on its day.
    return writeRows(context, u"reader_stat"_s, {u"cert_id"_s, u"read_date_time"_s, u"location_f"_s, u"resp_wkr"_s},
            {{me, at(today.addDays(-3), u"08:31:02"_s), u"ZW02"_s, u"0004"_s},
                {me, at(today.addDays(-17), u"14:05:40"_s), u"QK01"_s, u"0006"_s},
                {me, at(today.addDays(-40), u"19:12:00"_s), u"GJ01"_s, u"0004"_s}})
        && writeRows(context, u"reader_book_stat"_s,
            {u"cert_id"_s, u"prop_no"_s, u"date_time"_s, u"location_f"_s, u"resp_wkr"_s},
            {{me, u"C9999901"_s, at(today.addDays(-3), u"09:10:00"_s), u"ZW02"_s, u"0004"_s},
                {me, u"C9999903"_s, at(today.addDays(-25), u"10:45:30"_s), u"ZW02"_s, u"0004"_s}});
}

} // namespace

// Adds only rows that hang on the reader and cards of writeReaderShowcase, whose numbers they
// repeat. The parts run in turn and the first failure skips the rest.
bool writeReaderShowcaseAccount(DemoContext &context)
{
    // The anchor takes the place of the system date, so the same options give the same rows on any
    // day.
    const QDate today = context.options.anchor;
    return writeCardLosses(context, today) && writeLimits(context, today) && writeShelves(context, today)
        && writeCredits(context, today) && writeAccount(context, today) && writeSuggestionStates(context, today)
        && writeReadingRoom(context, today);
}

} // namespace db::demo
