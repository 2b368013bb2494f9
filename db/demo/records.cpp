// The bibliographic records (the header columns of marc) and their call numbers.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoHoldings.h"
#include "db/demo/DemoNames.h"
#include "db/demo/RowWriter.h"

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// The shift leaves the low 24 bits free for the record's index, which is added to it, so about
// 16.7 million records fit before the numbers run into the next base.
constexpr quint64 kRecordRowStream = 0x6d617263ULL << 24; // "marc"

// The reference points into the list passed in, so that list has to outlive its use; the callers
// here pass static ones. The list must not be empty.
const QString &pick(const QStringList &list, DemoRandom &random)
{
    return list.at(random.below(int(list.size())));
}

QString title(const Record &record, DemoRandom &random)
{
    const DemoClass &c = demoClassNumbers().at(record.classIndex);
    // The empty first entry lets some titles go without a prefix.
    static const QStringList prefixes = {QString(), u"现代"_s, u"实用"_s, u"中国"_s, u"新编"_s,
                                         u"高等"_s, u"当代"_s, u"简明"_s, u"比较"_s};
    static const QStringList suffixes = {u"概论"_s, u"导论"_s, u"教程"_s, u"研究"_s, u"原理"_s,
                                         u"史"_s, u"手册"_s, u"论集"_s, u"基础"_s, u"方法"_s};
    static const QStringList western = {u"Introduction to "_s, u"Principles of "_s, u"Handbook of "_s,
                                        u"Advances in "_s, u"Studies in "_s, u"Foundations of "_s};
    switch (record.kind) {
    case RecordKind::WesternBook: return pick(western, random) + westernSubject(c.number);
    case RecordKind::WesternPeriodical: return u"Journal of "_s + westernSubject(c.number);
    case RecordKind::ChinesePeriodical: return subjectOf(c) + (random.chance(0.5) ? u"学报"_s : u"研究"_s);
    case RecordKind::Thesis: return u"关于"_s + subjectOf(c) + u"若干问题的研究"_s;
    case RecordKind::JapaneseBook: return subjectOf(c) + u"の研究"_s;
    // Chinese books and electronic records end up here. Authority records would too, but
    // writeRecords leaves their title null and doesn't call this function for them.
    default: return pick(prefixes, random) + subjectOf(c) + pick(suffixes, random);
    }
}

QString publisher(bool western, DemoRandom &random)
{
    static const QStringList chinese = {u"清华大学出版社"_s, u"人民出版社"_s, u"科学出版社"_s,
                                        u"高等教育出版社"_s, u"机械工业出版社"_s, u"商务印书馆"_s,
                                        u"中华书局"_s, u"电子工业出版社"_s, u"北京大学出版社"_s};
    static const QStringList foreign = {u"Springer"_s, u"Wiley"_s, u"Elsevier"_s, u"Oxford University Press"_s,
                                        u"Cambridge University Press"_s, u"McGraw-Hill"_s};
    return pick(western ? foreign : chinese, random);
}

// Builds a 13-digit number: a four-digit prefix, eight random digits and a check digit that makes
// it valid.
QString isbn(bool western, DemoRandom &random)
{
    QString digits = western ? u"9780"_s : u"9787"_s;
    for (int i = 0; i < 8; ++i)
        digits += QChar(u'0' + random.below(10));
    // The twelve digits are weighted 1, 3, 1, 3 and so on. For 978700000000 the sum is 9 + 21 + 8
    // + 21 = 59, so the check digit is 10 - 9 = 1. The outer % 10 turns a 10 into 0 when the sum
    // is already a multiple of ten.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    digits += QChar(u'0' + (10 - sum % 10) % 10);
    // The hyphens stand at fixed places, in groups of 3, 1, 3, 5 and 1 digits: the example above
    // becomes 978-7-000-00000-1.
    return digits.left(3) + u'-' + digits.mid(3, 1) + u'-' + digits.mid(4, 3) + u'-' + digits.mid(7, 5)
           + u'-' + digits.mid(12);
}

// Seven random digits are weighted 8 down to 2, and the check digit brings the sum to a multiple
// of 11. For 0000001 the sum is 2 and the check digit 9, giving 0000-0019. A remainder of 1 calls
// for a check value of 10, written as X; a remainder of 0 gives 0.
QString issn(DemoRandom &random)
{
    QString digits;
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = random.below(10);
        digits += QChar(u'0' + d);
        sum += d * (8 - i);
    }
    const int check = (11 - sum % 11) % 11;
    return digits.left(4) + u'-' + digits.mid(4) + (check == 10 ? QChar(u'X') : QChar(u'0' + check));
}

struct Header
{
    QString marcType, docType, language, country;
};

// Only Western and Chinese books draw from random here; the other kinds have fixed codes, and
// authority records alternate by the parity of their index.
Header headerOf(const Record &record, int index, DemoRandom &random)
{
    switch (record.kind) {
    case RecordKind::WesternBook: {
        // The pair for English and US stands twice, which doubles its share to two in six.
        static const QList<QPair<QString, QString>> places = {
            {u"ENG"_s, u"US"_s}, {u"ENG"_s, u"GB"_s}, {u"ENG"_s, u"US"_s}, {u"GER"_s, u"DE"_s},
            {u"FRE"_s, u"FR"_s}, {u"RUS"_s, u"RU"_s}};
        const auto &place = places.at(random.below(int(places.size())));
        return {u"U"_s, u"02"_s, place.first, place.second};
    }
    case RecordKind::JapaneseBook: return {u"C"_s, u"03"_s, u"JPN"_s, u"JP"_s};
    case RecordKind::ChinesePeriodical: return {u"C"_s, u"11"_s, u"CHI"_s, u"CN"_s};
    case RecordKind::WesternPeriodical: return {u"U"_s, u"12"_s, u"ENG"_s, u"US"_s};
    case RecordKind::Thesis: return {u"C"_s, u"21"_s, u"CHI"_s, u"CN"_s};
    case RecordKind::Electronic: return {u"C"_s, u"31"_s, u"CHI"_s, u"CN"_s};
    case RecordKind::Authority:
        // These marc types are in lower case, unlike those of the other kinds, so code that tests
        // the type has to ignore case.
        return index % 2 ? Header{u"u"_s, u"02"_s, u"ENG"_s, u"US"_s} : Header{u"c"_s, u"01"_s, u"CHI"_s, u"CN"_s};
    case RecordKind::ChineseBook: break;
    }
    // Language codes come in either case.
    return {u"C"_s, u"01"_s, random.chance(0.3) ? u"chi"_s : u"CHI"_s, u"CN"_s};
}

// Most records are catalogued ('3'); the others wait for order, are ordered, wait for
// cataloguing or for revision ('0', '1', '2', '4').
QString useFlag(DemoRandom &random)
{
    // The position of a weight is the state it stands for, so the order matters. The weights add
    // up to 100, which gives '3' a share of 88 percent.
    static const std::vector<double> weights = {3, 3, 3, 88, 3};
    return QString::number(random.weighted(weights));
}

} // namespace

// Two passes over the same records: first the marc rows, then their call numbers, tied together by
// recordNumber of the same index.
bool writeRecords(DemoContext &context, const DemoHoldings &h)
{
    const DemoCalendar &cal = h.calendar;
    RowWriter marc(context, u"marc"_s,
                   {u"marc_rec_no"_s, u"marc_type"_s, u"doc_type_code"_s, u"lang_code"_s, u"country_code"_s,
                    u"marc_use_flag"_s, u"cata_oper"_s, u"create_oper"_s, u"cata_date"_s, u"create_date"_s,
                    u"opac_flag"_s, u"catalog_level"_s, u"m_call_no"_s, u"m_title"_s, u"m_author"_s,
                    u"m_publisher"_s, u"m_pub_year"_s, u"m_isbn"_s, u"m_classno"_s, u"m_heading"_s});
    RowWriter calls(context, u"call_no_lst"_s,
                    {u"marc_rec_no"_s, u"call_no"_s, u"cls_id"_s, u"circ_type_code"_s, u"lend_grd"_s,
                     u"year_circ_times"_s, u"total_circ_times"_s, u"year_read_times"_s, u"total_read_times"_s,
                     u"year_preg_times"_s, u"total_preg_times"_s});

    // The edge rows: the first Chinese books carry no document type, an unknown language and
    // an unknown country; the first Western book has no state.
    QList<int> chinese;
    int firstWestern = -1;
    // Stops as soon as three Chinese books and one Western book are found. A smaller collection
    // just leaves some of these edge rows out.
    for (size_t r = 0; r < h.records.size() && (chinese.size() < 3 || firstWestern < 0); ++r) {
        if (h.records[r].kind == RecordKind::ChineseBook && chinese.size() < 3)
            chinese << int(r);
        else if (h.records[r].kind == RecordKind::WesternBook && firstWestern < 0)
            firstWestern = int(r);
    }

    const QVariant null;
    for (size_t r = 0; r < h.records.size(); ++r) {
        const Record &record = h.records[r];
        const int index = int(r);
        // Each record has a generator of its own, so a change in what one record draws leaves the
        // others as they were. Within a record the order of the draws counts: moving one changes
        // the values after it for the same seed.
        DemoRandom random(context.options.seed, kRecordRowStream + r);
        const QString number = recordNumber(index);
        Header header = headerOf(record, index, random);
        const bool westernRecord = header.marcType.compare(u"U"_s, Qt::CaseInsensitive) == 0;
        QVariant docType = header.docType;
        // The default of -1 equals no index, so a missing edge row matches no record.
        if (chinese.value(0, -1) == index)
            docType = null;
        if (chinese.value(1, -1) == index)
            header.language = u"KOR"_s;
        if (chinese.value(2, -1) == index)
            header.country = u"KR"_s;
        // The empty state is stored as null further down. It differs from '0' and '1', so that
        // record still gets a cataloguing date.
        const QString state = index == firstWestern ? QString() : useFlag(random);
        const bool catalogued = state != u"0" && state != u"1";
        // Cataloguing follows creation by up to 10 days but not past the anchor day: created 3
        // days before it with a draw of 8, a record is catalogued on the anchor day itself.
        const int cataloguedDay = std::min(cal.anchorDay(), record.createdDay + random.between(0, 10));

        const bool authority = record.kind == RecordKind::Authority;
        // Drawn for authority records too, where the name goes into m_heading instead of m_author.
        const QString author = westernRecord ? westernName(random) : chineseName(random);
        // Periodicals keep their ISSN in this same column; theses and authority records leave it
        // null.
        QVariant isbnValue;
        if (record.kind == RecordKind::ChinesePeriodical || record.kind == RecordKind::WesternPeriodical)
            isbnValue = issn(random);
        else if (!authority && record.kind != RecordKind::Thesis)
            isbnValue = isbn(westernRecord, random);
        // The class is what stands before the first slash: TP312/45 gives TP312. Without a slash
        // it is the whole call number.
        const QString classNumber = record.callNo.section(u'/', 0, 0);
        marc.add({number, header.marcType, docType, header.language, header.country,
                  state.isEmpty() ? null : QVariant(state), u"0002"_s, random.chance(0.5) ? u"0001"_s : u"0002"_s,
                  catalogued ? QVariant(cal.dayText(cataloguedDay)) : null, cal.dayText(record.createdDay),
                  random.chance(0.9) ? u"1"_s : u"0"_s, u"1"_s,
                  authority ? null : QVariant(record.callNo), authority ? null : QVariant(title(record, random)),
                  authority ? null : QVariant(author), authority ? null : QVariant(publisher(westernRecord, random)),
                  authority ? null : QVariant(QString::number(cal.yearOf(record.createdDay) - random.between(0, 3))),
                  isbnValue, authority ? null : QVariant(classNumber), authority ? QVariant(author) : null});

    }
    if (!marc.finish())
        return false;

    // After the records they name.
    for (size_t r = 0; r < h.records.size(); ++r) {
        const Record &record = h.records[r];
        if (record.kind == RecordKind::Authority)
            continue;
        const QString number = recordNumber(int(r));
        // The order of the tests decides: a thesis gets '03' even without copies, and any other
        // record without copies gets '02', like an electronic one.
        const QString circulation = record.kind == RecordKind::Thesis ? u"03"_s
            : record.kind == RecordKind::Electronic || record.copyCount == 0 ? u"02"_s
                                                                              : u"01"_s;
        // The loans of the record are credited to its first call number. The second one, below,
        // starts at zero, so they aren't counted twice.
        calls.add({number, record.callNo, u"01"_s, circulation, u"1"_s, record.yearLoans, record.totalLoans,
                   0, 0, 0, 0});
        if (!record.secondCallNo.isEmpty())
            calls.add({number, record.secondCallNo, u"02"_s, circulation, u"1"_s, 0, 0, 0, 0, 0, 0});
    }
    return calls.finish();
}

} // namespace db::demo
