// The readers, their cards, and the choice lists of the reader search that the server side
// keeps from the readers' values.

#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoNames.h"
#include "db/demo/RowWriter.h"
#include "platform/db/Database.h"

#include <QMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// Writes the reader table from the holdings' readers, then their cards, then the choice lists
// selected from the finished reader table. Each reader draws from streams of his own, found by
// adding his index to a stream base, so one reader's draws never shift another's. The joining day
// and the cards are not stored but worked out again wherever they are needed. Both passes must
// therefore visit the readers in the same order with the card counter starting at 0, or the card
// barcode in a reader's row would not match his card rows.
constexpr quint64 kReaderRowStream = 0x7264ULL << 40; // "rd"
constexpr quint64 kCardRowStream = 0x6364ULL << 40;   // "cd"
constexpr quint64 kSinceStream = 0x736eULL << 40;     // "sn"

// The check character of an 18-character identity card number.
QChar idCardCheck(const QString &first17)
{
    // Each of the 17 digits is multiplied by its weight, and the sum modulo 11 picks the
    // character: a sum of 71 leaves 5 and gives 7, while a remainder of 2 gives X. The input must
    // hold at least 17 characters, all digits.
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char16_t checks[] = u"10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (first17.at(i).unicode() - u'0') * weights[i];
    return QChar(checks[sum % 11]);
}

// What a reader's type decides about him. A null value leaves the column empty, and the ages are
// those on the day he joined, not at the anchor.
struct Profile
{
    QVariant occupation, duty, position, education;
    int minAge, maxAge;
};

// The number of draws depends on the type, so a change to one branch also changes the later
// columns of that type's readers, but of no others.
Profile profileOf(const QString &type, DemoRandom &random)
{
    const QVariant null;
    // Picks one of the values; a repeated value is more likely, as the lecturer with three of the
    // seven places. The list must not be empty.
    auto one = [&random](std::initializer_list<const char16_t *> values) {
        const std::vector<const char16_t *> list(values);
        return QVariant(QString::fromUtf16(list[size_t(random.below(int(list.size())))]));
    };
    if (type == u"02")
        return {u"学生"_s, null, null, random.chance(0.2) ? u"博士"_s : u"硕士"_s, 22, 30};
    if (type == u"03")
        return {u"教师"_s, one({u"教授", u"副教授", u"副教授", u"讲师", u"讲师", u"讲师", u"助教"}),
                random.chance(0.1) ? one({u"系主任", u"教研室主任"}) : null,
                random.chance(0.6) ? u"博士"_s : u"硕士"_s, 28, 62};
    if (type == u"04")
        return {u"职工"_s, null, one({u"科员", u"科员", u"科长", u"馆员"}), one({u"本科", u"硕士"}), 23, 60};
    if (type == u"05")
        return {one({u"自由职业", u"公司职员"}), null, null, random.chance(0.5) ? QVariant(u"本科"_s) : null, 20, 65};
    return {u"学生"_s, null, null, u"本科"_s, 17, 23}; // undergraduates and the old type
}

// How long a card is valid: the years of study, ten years for the staff, one for outside readers.
int cardYears(const QString &type)
{
    // Types without a branch, 01 and 09 among them, get the four years of the last line.
    if (type == u"02")
        return 3;
    if (type == u"03" || type == u"04")
        return 10;
    return type == u"05" ? 1 : 4;
}

// The day the reader joined: the registration, or for readers without one a day drawn.
int sinceDay(const DemoContext &context, const DemoHoldings &h, size_t i)
{
    const Reader &reader = h.readers[i];
    // Day 0 stands for no registration.
    if (reader.registeredDay)
        return reader.registeredDay;
    // The stream serves this draw alone, so every call for the same reader gives the same day, on
    // which his birthday, class year and cards all rest.
    DemoRandom random(context.options.seed, kSinceStream + i);
    return random.between(h.calendar.firstDay(), h.calendar.anchorDay() - 30);
}

// One card, with its day of issue as a Julian day and the time of that day in seconds after
// midnight.
struct Card
{
    QString barcode, flag;
    int issued, second;
};

// The reader's cards, oldest first: one each, and for some readers an older, lost one.
// Barcodes are numbered across all readers: *number counts them.
QList<Card> cardsOf(const DemoContext &context, const DemoHoldings &h, size_t i, int *number)
{
    const Reader &reader = h.readers[i];
    DemoRandom random(context.options.seed, kCardRowStream + i);
    const int since = sinceDay(context, h, i);
    // Readers 3, 23, 43 and so on have two cards.
    const int count = i % 20 == 3 ? 2 : 1;
    QList<Card> cards;
    for (int k = 0; k < count; ++k) {
        const bool older = k + 1 < count;
        Card card;
        // The first card dates from the joining day. A replacement follows 30 to 700 days later
        // but never after the anchor, so for a recent reader it falls on the anchor day itself.
        card.issued = count == 1 || older ? since : std::min(h.calendar.anchorDay(), since + random.between(30, 700));
        // A reader with two cards uses up two numbers: reader 3 has K00000004 and K00000005, and
        // reader 4 goes on with K00000006.
        card.barcode = u"K%1"_s.arg(++*number, 8, 10, QLatin1Char('0'));
        // The replaced card is always 2. The last card is 0 if the reader was removed, otherwise
        // rarely 3 and mostly 1.
        card.flag = older ? u"2"_s : reader.removedDay ? u"0"_s : random.chance(0.01) ? u"3"_s : u"1"_s;
        card.second = random.between(8 * 3600, 17 * 3600);
        cards << card;
    }
    return cards;
}

// A failed query gives an empty map and no error; writeReaders then uses its default name for
// every department.
QMap<QString, QString> departmentNames(platform::db::Database &db)
{
    QMap<QString, QString> names;
    if (const auto rows = db.createDynaset(u"select dep_id, dep_name from department"_s)) {
        for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
            names.insert(rows->value(0).toString(), rows->value(1).toString());
    }
    return names;
}

} // namespace

// tmp_itemlist: the distinct values that are not blank of the columns the reader search
// offers as lists, by list type.
bool writeChoiceLists(DemoContext &context)
{
    const QList<QPair<QString, QString>> lists = {{u"11"_s, u"code01"_s}, {u"12"_s, u"occupation"_s},
                                                  {u"13"_s, u"duty"_s}, {u"14"_s, u"position"_s},
                                                  {u"15"_s, u"dept"_s}};
    for (const auto &list : lists) {
        // The column name is put into the text because SQL cannot bind identifiers; it comes from
        // the fixed list above. Type 15, for example, takes the distinct values of dept.
        const QString sql = u"insert into tmp_itemlist (itemtype, itemcontent) select distinct '%1', %2 "
                            "from reader where trim(%2) is not null order by 2"_s.arg(list.first, list.second);
        if (!context.db.executeSql(sql)) {
            context.error = u"tmp_itemlist: "_s + context.db.lastServerErrText();
            return false;
        }
    }
    return true;
}

bool writeReaders(DemoContext &context, const DemoHoldings &h)
{
    const DemoCalendar &cal = h.calendar;
    const QMap<QString, QString> departments = departmentNames(context.db);
    RowWriter readers(context, u"reader"_s,
                      {u"cert_id"_s, u"name"_s, u"id_card"_s, u"sex"_s, u"birthday"_s, u"redr_type_code"_s,
                       u"lend_grd"_s, u"r_dep_id"_s, u"dept"_s, u"occupation"_s, u"duty"_s, u"position"_s,
                       u"education"_s, u"code01"_s, u"code06"_s, u"code08"_s, u"address"_s, u"postcode"_s,
                       u"tele"_s, u"mobile"_s, u"email"_s, u"deposit"_s, u"obligate"_s, u"redr_reg_day"_s,
                       u"redr_del_day"_s, u"redr_flag"_s, u"volt_flag"_s, u"debt_flag"_s,
                       u"total_lend_qty"_s, u"year_lend_qty"_s, u"credit_num"_s, u"credit_total_num"_s});
    RowWriter cards(context, u"reader_cert"_s,
                    {u"redr_cert_id"_s, u"cert_id"_s, u"cert_flag"_s, u"oper_date"_s, u"bgn_date"_s,
                     u"end_date"_s, u"charge"_s, u"resp_wkr"_s});
    const QVariant null;
    int cardNumber = 0;
    for (size_t i = 0; i < h.readers.size(); ++i) {
        const Reader &reader = h.readers[i];
        // Draws for this row only; the joining day and the cards have their own streams and do not
        // disturb it.
        DemoRandom random(context.options.seed, kReaderRowStream + i);
        const Profile profile = profileOf(reader.type, random);
        const bool student = reader.type == u"01" || reader.type == u"02" || reader.type == u"09";
        const QDate start = QDate::fromJulianDay(sinceDay(context, h, i));
        // Counted back from the joining day: the drawn age in years and up to 364 days more, so
        // nobody joins younger than his type's minimum age.
        const QDate born = start.addYears(-random.between(profile.minAge, profile.maxAge)).addDays(-random.below(365));
        const bool removed = reader.removedDay != 0;
        // The last card is the current one, and there is always at least one. The call also moves
        // the counter on for the next reader.
        const QString valid = cardsOf(context, h, i, &cardNumber).constLast().barcode;
        // The class year is held between the first year of the history and the anchor's year, even
        // for a reader who joined earlier.
        const int grade = std::clamp(start.year(), cal.yearOf(cal.historyStart()), cal.anchorYear());
        // Six digits of region, eight of birth date and three of sequence make the 17 that
        // idCardCheck needs; the modulo keeps the sequence at three digits.
        const QString idStart = u"110108"_s + born.toString(u"yyyyMMdd"_s) + u"%1"_s.arg(int(i % 1000), 3, 10, QLatin1Char('0'));
        // Rounded to two decimals. The debt flag of the row is derived from this amount, so the
        // two agree.
        const double owed = random.chance(0.03) ? std::round((0.5 + random.real() * 19.5) * 100) / 100 : 0.0;
        const QString department = departments.value(reader.department, u"计算机学院"_s);
        // A few units were typed as one blank; the reader statistics clear them.
        const QVariant unit = i % 701 == 11 ? QVariant(u" "_s)
                              : reader.type == u"05" ? QVariant(u"校外单位"_s)
                                                     : QVariant(department);
        // The values of a braced list are evaluated from left to right, so the draws follow the
        // column order and moving a column changes the data. The two credit figures start at 0 and
        // are set by writeCreditTotals from the credit entries.
        readers.add({reader.certId, chineseName(random), QString(idStart + idCardCheck(idStart)),
                     random.chance(0.04) ? null : QVariant(random.chance(0.5) ? u"M"_s : u"F"_s),
                     born.toString(u"yyyy-MM-dd"_s), reader.type,
                     reader.type == u"03" ? u"2"_s : random.chance(0.01) ? u"3"_s : u"1"_s, reader.department,
                     unit, profile.occupation, profile.duty, profile.position, profile.education,
                     student ? QVariant(u"%1级"_s.arg(grade)) : null,
                     student ? QVariant(u"S%1"_s.arg(int(i) + 1, 8, 10, QLatin1Char('0'))) : null, valid,
                     random.chance(0.6) ? QVariant(u"北京市海淀区学院路%1号"_s.arg(random.between(1, 200))) : null,
                     u"100083"_s, random.chance(0.3) ? QVariant(u"010-8231%1"_s.arg(random.between(1000, 9999))) : null,
                     random.chance(0.8) ? QVariant(u"13%1"_s.arg(random.between(100000000, 999999999))) : null,
                     random.chance(0.5) ? QVariant(QString(reader.certId.toLower() + u"@example.edu.cn"_s)) : null,
                     reader.type == u"05" ? 100.0 : 0.0, owed,
                     reader.registeredDay ? QVariant(cal.dayText(reader.registeredDay)) : null,
                     removed ? QVariant(cal.dayText(reader.removedDay)) : null, removed ? u"0"_s : u"1"_s,
                     random.chance(0.01) ? u"1"_s : u"0"_s, owed > 0 ? u"1"_s : u"0"_s, reader.totalLoans,
                     reader.yearLoans, 0, 0});
    }
    if (!readers.finish())
        return false;

    // After the readers they belong to.
    cardNumber = 0;
    // Same order and same start of the counter as above, so cardsOf gives the same barcodes again.
    for (size_t i = 0; i < h.readers.size(); ++i) {
        const Reader &reader = h.readers[i];
        for (const Card &card : cardsOf(context, h, i, &cardNumber)) {
            const QDate issued = QDate::fromJulianDay(card.issued);
            cards.add({card.barcode, reader.certId, card.flag, cal.dateTimeText(card.issued, card.second),
                       cal.dayText(card.issued), issued.addYears(cardYears(reader.type)).toString(u"yyyy-MM-dd"_s),
                       reader.type == u"05" ? 20.0 : 10.0, u"0004"_s});
        }
    }
    // The lists are written only if the cards were, and they select from reader, whose rows were
    // finished before.
    return cards.finish() && writeChoiceLists(context);
}

} // namespace db::demo
