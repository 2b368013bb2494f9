// The MARC text of every record (marc_data) and its index terms (marc_idx), built from the
// header columns that writeRecords stored, so that the text and the columns agree.

#include "db/demo/DemoClasses.h"
#include "db/demo/DemoContext.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/RowWriter.h"
#include "marc/BMMarcBuild.h"
#include "platform/db/Database.h"
#include "platform/text/CodePage.h"

#include <map>

using namespace Qt::StringLiterals;

namespace db::demo {

namespace {

// The shift leaves the low 24 bits free for the record's index, which writeMarcText adds to get a
// stream for each record.
constexpr quint64 kMarcTextStream = 0x6d747874ULL << 24; // "mtxt"
// Three pieces of 2000 characters make 6000 characters of text per marc_data row.
constexpr qsizetype kPieceLength = 2000;
constexpr qsizetype kPiecesPerRow = 3;
// Counted in GBK, where a Chinese character takes two bytes, so a term holds 30 of them or 60
// ASCII characters.
constexpr qsizetype kTermBytes = 60;
// Every this many records one has a long subject list, so that its text needs a second row.
constexpr int kLongRecordEvery = 25;
constexpr int kLongSubjectCount = 300;

// One row of marc as text. writeMarcText fills it, and both field builders and the index terms
// work from it.
struct Header
{
    QString number, marcType, language, country, created, title, author, publisher, year, isbn,
        classNumber, heading, docType;
};

// Looks the subject up by class number, in the language of the format. A number not in the list
// gives an empty subject.
QString subjectFor(const Header &header, bool western)
{
    for (const DemoClass &c : demoClassNumbers()) {
        if (c.number == header.classNumber)
            return western ? westernSubject(c.number) : subjectOf(c);
    }
    return {};
}

QString placeOf(const QString &publisher)
{
    static const std::map<QString, QString> places = {
        {u"Springer"_s, u"Berlin"_s}, {u"Wiley"_s, u"Hoboken"_s}, {u"Elsevier"_s, u"Amsterdam"_s},
        {u"Oxford University Press"_s, u"Oxford"_s}, {u"Cambridge University Press"_s, u"Cambridge"_s},
        {u"McGraw-Hill"_s, u"New York"_s}};
    const auto found = places.find(publisher);
    // A publisher not in the table is placed in Beijing, which covers the Chinese ones.
    return found != places.end() ? found->second : u"北京"_s;
}

// Decides whether the number in m_isbn goes into the ISSN field (011 or 022) or the ISBN field
// (010 or 020).
bool isPeriodical(const Header &header)
{
    return header.docType == u"11" || header.docType == u"12";
}

// CNMARC 100 $a: 36 characters of general processing data.
QString cnGeneralData(const Header &header)
{
    // Pads and also cuts to exactly four characters, since the positions after the year are fixed:
    // an empty year becomes four blanks.
    const QString year = header.year.leftJustified(4, u' ', true);
    // The length adds up only for a creation date of the form yyyy-mm-dd: 8 digits, the type
    // letter, 4 for the year and 23 fixed characters make 36.
    return QString(header.created).remove(u'-') + u'd' + year + u"    em y0chiy0120    ea"_s;
}

// USMARC 008: 40 characters of fixed-length data elements.
QString usFixedData(const Header &header)
{
    const QString year = header.year.leftJustified(4, u' ', true);
    // The date loses its century here: 2021-03-05 gives 210305. Then 6 + 1 + 4 + 4 + 3 + 17 + 3 +
    // 2 makes the 40 characters, with country and language forced to three each.
    return QString(header.created).remove(u'-').mid(2) + u's' + year + u"    "_s
        + header.country.toLower().leftJustified(3, u' ', true) + QString(17, u' ')
        + header.language.toLower().leftJustified(3, u' ', true) + u" d"_s;
}

// Builds the CNMARC fields in tag order. The random draws happen in the order of the fields, so
// moving or adding one changes the later values of that record, but not those of other records.
QList<MarcFieldValue> cnFields(const Header &h, DemoRandom &random, bool longRecord)
{
    QList<MarcFieldValue> fields{BM_ControlField(u"001"_s, h.number)};
    // A record of type c carries only its heading, in field 200, and takes no random draws.
    if (h.marcType == u"c") {
        fields << BM_DataField(u"100"_s, QString(), {{u'a', cnGeneralData(h)}})
               << BM_DataField(u"200"_s, u" 0"_s, {{u'a', h.heading}});
        return fields;
    }
    // The empty entries are weights: two draws in five give no subtitle.
    static const QStringList others = {QString(), QString(), u"理论与实践"_s, u"修订本"_s, u"习题与解答"_s};
    static const QStringList series = {u"高等学校教材"_s, u"学术文库"_s, u"现代科学技术丛书"_s};
    const QString subject = subjectFor(h, false);
    fields << BM_DataField(isPeriodical(h) ? u"011"_s : u"010"_s, u"  "_s, {{u'a', h.isbn}})
           << BM_DataField(u"100"_s, u"  "_s, {{u'a', cnGeneralData(h)}})
           << BM_DataField(u"101"_s, u"0 "_s, {{u'a', h.language}})
           << BM_DataField(u"102"_s, u"  "_s, {{u'a', h.country}})
           << BM_DataField(u"200"_s, u"1 "_s,
                           {{u'a', h.title}, {u'e', others.at(random.below(int(others.size())))}, {u'f', h.author}})
           << BM_DataField(u"205"_s, u"  "_s, {{u'a', u"第%1版"_s.arg(random.between(1, 3))}})
           << BM_DataField(u"210"_s, u"  "_s, {{u'a', placeOf(h.publisher)}, {u'c', h.publisher}, {u'd', h.year}})
           << BM_DataField(u"215"_s, u"  "_s, {{u'a', u"%1页"_s.arg(random.between(80, 900))}, {u'd', u"26cm"_s}})
           << BM_DataField(u"225"_s, u"2 "_s, {{u'a', random.chance(0.3) ? series.at(random.below(3)) : QString()}})
           << BM_DataField(u"606"_s, u"0 "_s, {{u'a', subject}});
    // Repeats the same subject with a numbered subdivision, which makes the text long while adding
    // just one distinct 606a term.
    for (int i = 1; longRecord && i <= kLongSubjectCount; ++i)
        fields << BM_DataField(u"606"_s, u"0 "_s, {{u'a', subject}, {u'x', u"专题%1"_s.arg(i)}});
    fields << BM_DataField(u"690"_s, u"  "_s, {{u'a', h.classNumber}, {u'v', u"5"_s}})
           << BM_DataField(u"701"_s, u" 0"_s, {{u'a', h.author}, {u'4', u"著"_s}});
    return fields;
}

// The USMARC counterpart of cnFields, with the same rule on the order of draws and the same long
// subject list, here in field 650.
QList<MarcFieldValue> usFields(const Header &h, DemoRandom &random, bool longRecord)
{
    QList<MarcFieldValue> fields{BM_ControlField(u"001"_s, h.number), BM_ControlField(u"008"_s, usFixedData(h))};
    // The lower case u is the heading-only type; the upper case U goes on to the full record.
    if (h.marcType == u"u") {
        fields << BM_DataField(u"100"_s, u"1 "_s, {{u'a', h.heading}});
        return fields;
    }
    static const QStringList others = {QString(), QString(), u"theory and practice"_s, u"a reader"_s};
    static const QStringList editions = {u"1st ed."_s, u"2nd ed."_s, u"3rd ed."_s};
    static const QStringList series = {u"Lecture notes"_s, u"Graduate texts"_s, u"Studies and monographs"_s};
    const QString subject = subjectFor(h, true);
    fields << BM_DataField(isPeriodical(h) ? u"022"_s : u"020"_s, u"  "_s, {{u'a', h.isbn}})
           << BM_DataField(u"082"_s, u"04"_s, {{u'a', h.classNumber}})
           << BM_DataField(u"100"_s, u"1 "_s, {{u'a', h.author}})
           << BM_DataField(u"245"_s, u"10"_s,
                           {{u'a', h.title}, {u'b', others.at(random.below(int(others.size())))}, {u'c', h.author}})
           << BM_DataField(u"250"_s, u"  "_s, {{u'a', editions.at(random.below(3))}})
           << BM_DataField(u"260"_s, u"  "_s, {{u'a', placeOf(h.publisher)}, {u'b', h.publisher}, {u'c', h.year}})
           << BM_DataField(u"300"_s, u"  "_s, {{u'a', u"%1 p."_s.arg(random.between(80, 900))}, {u'c', u"24 cm"_s}})
           << BM_DataField(u"490"_s, u"0 "_s, {{u'a', random.chance(0.3) ? series.at(random.below(3)) : QString()}})
           << BM_DataField(u"650"_s, u" 0"_s, {{u'a', subject}});
    for (int i = 1; longRecord && i <= kLongSubjectCount; ++i)
        fields << BM_DataField(u"650"_s, u" 0"_s, {{u'a', subject}, {u'x', u"Topic %1"_s.arg(i)}});
    return fields;
}

// The search groups' field specs by MARC type id, as the index parameters name them.
struct IndexGroup
{
    QString group, typeId;
    QStringList specs;
};

// Reads what writeMarcConfig stored in marc_idx_para, so the configuration must be written first.
// Display items, use_type 1, are left out.
QList<IndexGroup> indexGroups(DemoContext &context)
{
    QList<IndexGroup> groups;
    const auto rows = context.db.createDynaset(
        u"select marc_idx_grp, marc_type_id, marc_field from marc_idx_para where use_type = '0' "
        "order by marc_type_id, marc_idx_grp"_s);
    if (!rows) {
        context.error = u"marc_idx_para: "_s + context.db.lastServerErrText();
        return groups;
    }
    // A field list such as 200a,517a becomes two specs, each a three-digit tag and a subfield
    // code.
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext())
        groups.append({rows->value(0).toString(), rows->value(1).toString(),
                       rows->value(2).toString().split(u',', Qt::SkipEmptyParts)});
    return groups;
}

// Matches the formats of marc_idx_para, where odd ids have USMARC fields and even ids CNMARC
// fields. Case matters: U is 1 but u is 3, and a type not listed counts as 0.
QString typeIdOf(const QString &marcType)
{
    static const std::map<QString, QString> ids = {{u"U"_s, u"1"_s}, {u"c"_s, u"2"_s}, {u"u"_s, u"3"_s}};
    const auto found = ids.find(marcType);
    return found != ids.end() ? found->second : u"0"_s;
}

// Upper case and cut to whole characters within the byte limit.
QString indexTerm(const QString &value)
{
    QString term = value.toUpper().trimmed();
    // The limit is in bytes but the cut goes by characters, so no GBK character is split: 40
    // Chinese characters are 80 bytes and are cut to 30.
    while (platform::text::gbkLength(term) > kTermBytes)
        term.chop(1);
    return term;
}

// Takes the terms from the same field list the text is built from, so a term is indexed only if
// its field was given to the record.
void addTerms(RowWriter &terms, const Header &h, const QList<MarcFieldValue> &fields,
              const QList<IndexGroup> &groups)
{
    const QString typeId = typeIdOf(h.marcType);
    for (const IndexGroup &group : groups) {
        if (group.typeId != typeId)
            continue;
        for (const QString &spec : group.specs) {
            // Repeated terms are dropped per spec, not per group: an author found in both 200f and
            // 701a gives two rows, while the 300 equal subjects of a long record give one.
            QStringList seen;
            for (const MarcFieldValue &field : fields) {
                // The length test comes first because the spec's last character is read further
                // down; a spec of another length matches nothing.
                if (spec.size() != 4 || field.tag != spec.left(3))
                    continue;
                for (const MarcSubfieldValue &subfield : field.subfields) {
                    const QString term = indexTerm(subfield.value);
                    if (subfield.code != spec.at(3) || term.isEmpty() || seen.contains(term))
                        continue;
                    seen << term;
                    terms.add({h.number, group.group, spec, term});
                }
            }
        }
    }
}

} // namespace

// Splits a text over as many rows as it needs, numbered from 1. A text of 7000 characters fills
// row 1 with three pieces, and row 2 holds the last 1000 and two nulls. An empty text adds no row.
void addMarcDataRows(RowWriter &data, const QString &number, const QString &text)
{
    const qsizetype rowLength = kPieceLength * kPiecesPerRow;
    for (qsizetype start = 0, serial = 1; start < text.size(); start += rowLength, ++serial) {
        QList<QVariant> row{number, serial};
        for (qsizetype piece = 0; piece < kPiecesPerRow; ++piece) {
            const qsizetype from = start + piece * kPieceLength;
            // Pieces past the end are written as null and not as empty strings.
            row << (from < text.size() ? QVariant(text.mid(from, kPieceLength)) : QVariant());
        }
        data.add(row);
    }
}

bool writeMarcText(DemoContext &context)
{
    const QList<IndexGroup> groups = indexGroups(context);
    if (groups.isEmpty())
        return false;
    // The order by is needed for a repeatable result: the position of a record seeds its random
    // stream and decides whether it is a long one.
    const auto rows = context.db.createDynaset(
        u"select marc_rec_no, marc_type, lang_code, country_code, create_date, m_title, m_author, "
        "m_publisher, m_pub_year, m_isbn, m_classno, m_heading, doc_type_code from marc order by marc_rec_no"_s);
    if (!rows) {
        context.error = u"marc: "_s + context.db.lastServerErrText();
        return false;
    }
    RowWriter data(context, u"marc_data"_s,
                   {u"marc_rec_no"_s, u"data_serial"_s, u"marc01"_s, u"marc02"_s, u"marc03"_s});
    RowWriter terms(context, u"marc_idx"_s,
                    {u"marc_rec_no"_s, u"marc_idx_grp"_s, u"marc_data_code"_s, u"marc_idx_cont"_s});
    int index = 0;
    for (rows->moveFirst(); !rows->isEof(); rows->moveNext(), ++index) {
        Header h;
        // Must list the members in the order of the select's columns, since the values are
        // assigned by position.
        QString *columns[] = {&h.number, &h.marcType, &h.language, &h.country, &h.created, &h.title, &h.author,
                              &h.publisher, &h.year, &h.isbn, &h.classNumber, &h.heading, &h.docType};
        for (int c = 0; c < int(std::size(columns)); ++c)
            *columns[c] = rows->value(c).toString();
        DemoRandom random(context.options.seed, kMarcTextStream + quint64(index));
        // Picks the records at 3, 28, 53 and so on, counted from 0.
        const bool longRecord = index % kLongRecordEvery == 3;
        // Ignores case, so both U and u take the USMARC path; usFields tells them apart.
        const bool western = h.marcType.compare(u"U"_s, Qt::CaseInsensitive) == 0;
        const QList<MarcFieldValue> fields = western ? usFields(h, random, longRecord) : cnFields(h, random, longRecord);
        // A leader has 24 characters: the first text has them already, the second has 21 and is
        // padded. The blanks at 0 to 4 and 12 to 16 are the places of the record length and the
        // base address in ISO 2709.
        const QString leader = (western ? u"     nam a22     4a 4500"_s : u"     nam0 22     450 "_s)
            .leftJustified(24, u' ');
        const QString text = BM_BuildMarcText(leader, fields);
        // A single record that cannot be built stops the whole step, before either writer is
        // finished.
        if (text.isEmpty()) {
            context.error = u"marc_data: record %1 does not fit ISO 2709"_s.arg(h.number);
            return false;
        }
        addMarcDataRows(data, h.number, text);
        addTerms(terms, h, fields, groups);
    }
    return data.finish() && terms.finish();
}

} // namespace db::demo
