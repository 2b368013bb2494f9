/*
 * Turns the fields of the list panel into SQL conditions over indi_acct and a readable text of the
 * same choices. holdingsListConditions() walks through the fields, and small helpers append a
 * clause that starts with " AND " to one of two strings: one over the copies, one over the marc
 * records. At the end the first AND is cut off and the record clauses are wrapped in a sub-select,
 * after which selection() joins both into one where clause. A choice that cannot be used ends the
 * walk with a refusal message instead. The text lists are indexed by the panel's enums, so their
 * order is part of the logic.
 */
#include "reports/holdingslists/HoldingsListConditions.h"

#include "codes/basStat.h"
#include "core/LibQuery.h"
#include "core/LibText.h"
#include "marc/BMIsbn.h"
#include "marc/BMSearchTerm.h"
#include "platform/db/Lexer.h"
#include "reports/common/ReportRun.h"

#include <QRegularExpression>

namespace reports::holdingslists {

using namespace Qt::StringLiterals;

// Indexed by IndexKind and parallel to indexGroups(): an entry added or moved here has to be added
// or moved there too.
const QStringList &indexTexts()
{
    static const QStringList texts{u"题名"_s, u"责任者"_s, u"主题词"_s, u"丛  编"_s, u"标准号"_s,
                                   u"分类号"_s, u"出版社"_s, u"出版年"_s, u"索书号"_s};
    return texts;
}

// The marc_idx group for each entry of indexTexts(). Position 4, the standard number, gives "05",
// the group fileCondition() also searches for ISBNs; position 7, the publication year, gives "11",
// which the year range uses.
const QStringList &indexGroups()
{
    static const QStringList groups{u"02"_s, u"03"_s, u"04"_s, u"10"_s, u"05"_s, u"07"_s, u"09"_s, u"11"_s, u"91"_s};
    return groups;
}

// Indexed by MatchKind; the text goes between the index name and the typed value in the condition
// text.
const QStringList &matchTexts()
{
    static const QStringList texts{u"前方匹配"_s, u"任意匹配"_s, u"完全匹配"_s};
    return texts;
}

const QStringList &rangeTexts()
{
    static const QStringList texts{u"MARC号区间"_s, u"财产号区间"_s, u"条码号区间"_s};
    return texts;
}

const QStringList &batchTexts()
{
    static const QStringList texts{u"工作区"_s, u"验收批次"_s, u"送编批次"_s, u"订购批次"_s};
    return texts;
}

const QStringList &fileTexts()
{
    static const QStringList texts{u"MARC号文件"_s, u"财产号文件"_s, u"条码号文件"_s, u"ISBN号文件"_s};
    return texts;
}

// The stored flag is the position plus 1: "已编" at position 2 is compared as '3'.
const QStringList &useFlagTexts()
{
    static const QStringList texts{u"订购"_s, u"待编"_s, u"已编"_s, u"审校"_s};
    return texts;
}

// The strings are put into the SQL as they are, so an entry has to be a valid comparison operator.
const QStringList &useFlagOps()
{
    static const QStringList ops{u">="_s, u"="_s, u"<="_s};
    return ops;
}

QString HoldingsListConditions::selection() const
{
    // No condition at all gives an empty string, which selects every copy. Otherwise one or both
    // parts follow the "where", and AND is written only between two parts that are both present.
    if (copyCond.isEmpty() && marcCond.isEmpty())
        return {};
    QString where = u" where "_s + copyCond;
    if (!copyCond.isEmpty() && !marcCond.isEmpty())
        where += u" AND "_s;
    return where + marcCond;
}

namespace {

// Year, month and day with fixed widths: texts in this form sort in the order of their dates, so
// they can be compared with >= and <=.
QString day(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd"_s);
}

// Adds the fragment of a code box; false (with the box's message) for a multiple choice
// with nothing picked.
bool addCodeChoice(const CodeChoice &choice, const QString &column, const QString &label, const QString &message,
                   QString &cond, HoldingsListConditions &out)
{
    switch (choice.kind) {
    case CodeChoice::All:
        return true;
    case CodeChoice::One:
        // A single code is quoted here, while the codes of a multiple choice go into the
        // parentheses unchanged and must already form a valid SQL list.
        cond += u" AND "_s + column + u" = "_s + LIB_Quote(choice.codes);
        break;
    case CodeChoice::Many:
        if (choice.codes.isEmpty()) {
            out.refusal = message;
            return false;
        }
        cond += u" AND "_s + column + u" in ("_s + choice.codes + u")"_s;
        break;
    }
    // Reached only when a clause was added, so the text does not mention a box left at all.
    out.condText += label + choice.names;
    return true;
}

void addPrefix(const QString &text, const QString &column, const QString &label, QString &cond, QString &condText)
{
    const QString value = text.trimmed();
    // A blank field sets no condition; a like '%' would instead drop the copies whose column is
    // null.
    if (value.isEmpty())
        return;
    // "A1" becomes like 'A1%'. A % or _ typed by the user keeps its meaning as a wildcard.
    cond += u" AND "_s + column + u" like "_s + LIB_Quote(QString(value + u'%'));
    condText += label + value;
}

void addDates(const DateRange &range, const QString &column, const QString &label, QString &cond, QString &condText)
{
    if (!range.on)
        return;
    // Both days belong to the range.
    cond += u" AND "_s + column + u">= "_s + LIB_Quote(day(range.from)) + u" and "_s + column + u" <= "_s +
            LIB_Quote(day(range.to));
    condText += label + day(range.from) + u"到"_s + day(range.to);
}

QString rangeColumn(RangeKind kind)
{
    switch (kind) {
    case RangeKind::MarcNo: return u"marc_rec_no"_s;
    case RangeKind::PropNo: return u"prop_no"_s;
    case RangeKind::BarCode: return u"bar_code"_s;
    }
    return {};
}

QString batchCondition(BatchKind kind, const QString &batch)
{
    const QString quoted = LIB_Quote(batch);
    switch (kind) {
    // Workspace and order catalogue numbers are not compared with a column of the copies, so they
    // are looked up through workspace_detl and order_record; the other two kinds compare a column
    // directly.
    case BatchKind::Workspace:
        return u" AND marc_rec_no in (select marc_rec_no from workspace_detl where cata_no="_s + quoted + u")"_s;
    case BatchKind::Acceptance: return u" AND chk_batch_no="_s + quoted;
    case BatchKind::Cataloguing: return u" AND move_batch="_s + quoted;
    case BatchKind::OrderCatalogue:
        return u" AND asord_no in (select asord_no from order_record where ASORD_CATA_NO="_s + quoted + u")"_s;
    }
    return {};
}

// The sub-selects over marc_idx here and below name no DISTINCT: IN ignores repeats, and with it
// SQLite walks the whole index by record number instead of seeking by group and term.
QString fileCondition(FileKind kind)
{
    // The numbers come from cont_tmp, which has to hold them by the time the finished SQL is run;
    // nothing here fills it.
    switch (kind) {
    case FileKind::MarcNo: return u" AND marc_rec_no in (select text from cont_tmp) "_s;
    case FileKind::PropNo: return u" AND prop_no in (select text from cont_tmp) "_s;
    case FileKind::BarCode: return u" AND bar_code in (select text from cont_tmp) "_s;
    case FileKind::Isbn:
        // PostgreSQL would expect a large share of the index from the terms' statistics over every
        // group and read all the copies; as one array, the numbers are looked up one by one.
        return u" AND marc_rec_no in (select marc_rec_no from marc_idx where marc_idx_grp='05' and "_s
               + (onPostgres()
                      ? u"marc_idx_cont = any(array(select text from cont_tmp)) )"_s
                      : u"marc_idx_cont in (select text from cont_tmp) )"_s);
    }
    return {};
}

} // namespace

// Pads a number of one to ten digits with zeros, so that comparing as text agrees with comparing
// as numbers: "123" becomes "0000000123". Anything else, an empty text included, is returned
// unchanged.
QString padMarcNo(const QString &number)
{
    static const QRegularExpression digits(u"^\\d{1,10}$"_s);
    return digits.match(number).hasMatch() ? number.rightJustified(10, u'0') : number;
}

QString indexSearchCondition(IndexKind index, MatchKind match, const QString &value)
{
    const QString group = indexGroups().at(int(index));
    const QString term = BM_PrepareSearchTerm(value.toUpper().trimmed(), group);
    // A value of which nothing remains after preparation sets no condition, rather than matching
    // everything or nothing.
    if (term.isEmpty())
        return {};
    const QString op = match == MatchKind::Exact ? u" = "_s : u" Like "_s;
    // For the term ABC the three kinds give ABC%, %ABC% and ABC; op above is chosen to fit,
    // equality for the exact match and Like for the others.
    const auto pattern = [match](const QString &t) -> QString {
        switch (match) {
        case MatchKind::Prefix: return t + u'%';
        case MatchKind::Anywhere: return u'%' + t + u'%';
        case MatchKind::Exact: return t;
        }
        return t;
    };
    // Call numbers are searched in the copies' own call_no column instead of marc_idx. A term with
    // a comma or tilde is left to strGetCallNoCond2(), which gets the bare term, so the match kind
    // has no effect on it.
    if (index == IndexKind::CallNo) {
        const QString p = pattern(term);
        if (!p.contains(u',') && !p.contains(u'~'))
            return u" AND call_no"_s + op + LIB_Quote(p);
        int start = 0;
        // The table name is taken off the column, because the other conditions over the copies
        // name their columns without it.
        return u" AND "_s + LIB_Replace(strGetCallNoCond2(u"indi_acct"_s, term), u"indi_acct.call_no"_s,
                                         u"call_no"_s, start);
    }
    QString second;
    // The converted form of the number is searched as well, so that a record indexed under either
    // form is found. An exact match looks for the typed form only.
    if (index == IndexKind::StandardNo && match != MatchKind::Exact) {
        const QString other = BM_ConvertIsbn(term);
        if (!other.isEmpty())
            second = pattern(other);
    }
    QString cond = u" AND marc_rec_no IN (select marc_rec_no from marc_idx where marc_idx_grp = "_s +
                   LIB_Quote(group) + u" AND "_s;
    if (second.isEmpty())
        return cond + u" marc_idx_cont"_s + op + BM_SqlLiteral(pattern(term)) + u") "_s;
    // The parentheses keep the OR inside the group condition; without them the second pattern
    // would match entries of any index group.
    return cond + u" (marc_idx_cont"_s + op + BM_SqlLiteral(pattern(term)) + u" OR marc_idx_cont"_s + op +
           BM_SqlLiteral(second) + u")) "_s;
}

// Checks that a typed clause stays within the parentheses it will be placed in. "AND (year='1' OR
// year='2')" goes to depth 1 and back to 0 and passes; ") OR (" falls to -1 at its first token and
// is refused, although its parentheses balance in number. A semicolon would end the statement, and
// a comment could swallow the closing parenthesis added after the clause.
bool isSingleClause(const QString &clause)
{
    const QList<platform::db::sql::Token> tokens = platform::db::sql::tokenize(clause);
    int depth = 0;
    for (const auto &token : tokens) {
        if (token.isSymbol(";"_L1))
            return false;
        if (token.isSymbol("("_L1))
            ++depth;
        else if (token.isSymbol(")"_L1) && --depth < 0)
            return false;
        else if (token.kind == platform::db::sql::TokenKind::Comment)
            return false;
    }
    return depth == 0;
}

// Builds the conditions in a fixed order of fields. After a refusal copyCond and marcCond are
// still empty, and selection() would then take in every copy, so refusal has to be checked before
// the result is used.
HoldingsListConditions holdingsListConditions(const HoldingsListPanel &p)
{
    HoldingsListConditions out;

    out.rangeBegin = p.rangeBegin.trimmed().toUpper();
    out.rangeEnd = p.rangeEnd.trimmed().toUpper();
    // Padded before the lengths are compared: 5 and 120 both become ten digits and form a valid
    // range, while property numbers or bar codes of such unequal lengths are refused.
    if (p.range == RangeKind::MarcNo) {
        out.rangeBegin = padMarcNo(out.rangeBegin);
        out.rangeEnd = padMarcNo(out.rangeEnd);
    }
    // A range with one end left open is allowed and skips this check.
    if (!out.rangeBegin.isEmpty() && !out.rangeEnd.isEmpty() && out.rangeBegin.size() != out.rangeEnd.size()) {
        out.refusal = u"E号码的起、止长度需要保持一致！"_s;
        out.refusedAtRange = true;
        return out;
    }

    // Conditions on columns of indi_acct go to copy, those on columns of marc to marc; a clause in
    // the wrong string would name a column its table may not have.
    QString copy;
    QString marc;
    QString &text = out.condText;

    if (p.marcType == MarcType::Cn) {
        marc += u" AND marc_type="_s + LIB_Quote(u"C"_s);
        text += u" MARC类型：CN MARC"_s;
    } else if (p.marcType == MarcType::Us) {
        marc += u" AND marc_type="_s + LIB_Quote(u"U"_s);
        text += u" MARC类型：US MARC"_s;
    }
    if (!p.clsId.isEmpty()) {
        copy += u" AND call_no in (select call_no from call_no_lst where cls_id="_s + LIB_Quote(p.clsId) + u")"_s;
        text += u" 分类法："_s + p.clsName;
    }
    if (!addCodeChoice(p.location, u"dis_location"_s, u" 馆藏地："_s, u"I请选择馆藏地"_s, copy, out) ||
        !addCodeChoice(p.curLoca, u"cur_loca"_s, u" 当前馆藏地："_s, u"I请选择当前馆藏地"_s, copy, out))
        return out;
    // With both boxes at their first entry no clause is written. As soon as one differs, both
    // count: "=" with "待编" gives marc_use_flag='2'.
    if (p.useFlagOp != 0 || p.useFlag != 0) {
        const QString op = useFlagOps().value(p.useFlagOp);
        marc += u" AND marc_use_flag"_s + op + LIB_Quote(QString::number(p.useFlag + 1));
        text += u" MARC状态："_s + op + useFlagTexts().value(p.useFlag);
    }
    if (!addCodeChoice(p.docType, u"doc_type_code"_s, u" 文献类型："_s, u"I请选择文献类型"_s, marc, out) ||
        !addCodeChoice(p.language, u"UPPER(lang_code)"_s, u" 语种："_s, u"I请选择语种"_s, marc, out))
        return out;

    const QString yearBgn = p.yearBgn.trimmed();
    const QString yearEnd = p.yearEnd.trimmed();
    if (!yearBgn.isEmpty() || !yearEnd.isEmpty()) {
        // Each bound ends with its own AND, so that the group condition can follow whichever
        // bounds were given. Both bounds stand in one sub-select and therefore have to hold for
        // the same index entry.
        copy += u" AND marc_rec_no IN (select marc_rec_no from marc_idx where "_s;
        if (!yearBgn.isEmpty()) {
            copy += u" marc_idx_cont>="_s + LIB_Quote(yearBgn) + u" AND "_s;
            text += u" 出版年>="_s + yearBgn;
        }
        if (!yearEnd.isEmpty()) {
            copy += u" marc_idx_cont<="_s + LIB_Quote(yearEnd) + u" AND "_s;
            text += u" 出版年<="_s + yearEnd;
        }
        copy += u" marc_idx_grp='11' ) "_s;
    }
    if (p.bookState == BookState::InLibrary) {
        // The codes are compared as text: '17' and '3C' are still taken in, whereas '18' or '30'
        // lies between them and is left out. The parentheses keep the OR from loosening the other
        // conditions.
        copy += u" AND (book_stat_code <= '17' or book_stat_code >= '3C') "_s;
        text += u" 书刊状态：在馆书目"_s;
    } else if (p.bookState == BookState::One) {
        copy += u" AND book_stat_code = "_s + LIB_Quote(p.bookStateCode);
        text += u" 书刊状态："_s + p.bookStateName;
    }
    if (!addCodeChoice(p.carrier, u"carrier_code"_s, u" 载体类型："_s, u"I请选择载体类型"_s, copy, out) ||
        !addCodeChoice(p.getMode, u"get_mode_code"_s, u" 获得方式："_s, u"I请选择获得方式"_s, copy, out))
        return out;
    addPrefix(p.shelf, u"shelf_no"_s, u" 排架号："_s, copy, text);
    addPrefix(p.year, u"year"_s, u" 年代："_s, copy, text);
    addPrefix(p.vol, u"vol_peri"_s, u" 卷期："_s, copy, text);
    addPrefix(p.attachment, u"attachment"_s, u" 附件："_s, copy, text);
    addPrefix(p.remark, u"remark"_s, u" 说明："_s, copy, text);
    addDates(p.inDate, u"in_date"_s, u" 入藏日期："_s, copy, text);
    if (!addCodeChoice(p.indiWorker, u"resp_wkr"_s, u" 复本修改工号："_s, u"I请选择复本修改工号"_s, copy, out))
        return out;
    addDates(p.cataDate, u"cata_date"_s, u" 编目日期："_s, marc, text);
    if (!addCodeChoice(p.cataWorker, u"cata_oper"_s, u" MARC编目工号："_s, u"I请选择MARC编目工号"_s, marc, out))
        return out;

    if (!p.indexValue.trimmed().isEmpty()) {
        text += indexTexts().value(int(p.index)) + matchTexts().value(int(p.match)) + p.indexValue;
        copy += indexSearchCondition(p.index, p.match, p.indexValue);
    }
    if (!out.rangeBegin.isEmpty() || !out.rangeEnd.isEmpty()) {
        const QString column = rangeColumn(p.range);
        if (!out.rangeBegin.isEmpty())
            copy += u" AND "_s + column + u">="_s + LIB_Quote(out.rangeBegin);
        if (!out.rangeEnd.isEmpty())
            copy += u" AND "_s + column + u"<="_s + LIB_Quote(out.rangeEnd);
        // As text, '1500' lies between '100' and '200'; the length condition keeps such numbers
        // out. MARC numbers of up to ten digits were padded above and need no such condition.
        if (p.range != RangeKind::MarcNo) {
            // If both ends are given their lengths are equal by the check above, so either may be
            // measured.
            const qsizetype length = out.rangeBegin.isEmpty() ? out.rangeEnd.size() : out.rangeBegin.size();
            copy += u" AND length("_s + column + u")="_s + QString::number(length);
        }
        text += u' ' + rangeTexts().value(int(p.range)) + u"："_s + out.rangeBegin + u'-' + out.rangeEnd;
    }
    const QString batch = p.batch.trimmed();
    if (!batch.isEmpty()) {
        copy += batchCondition(p.batchKind, batch);
        text += u' ' + batchTexts().value(int(p.batchKind)) + u"："_s + batch;
    }
    const QString file = p.file.trimmed();
    if (!file.isEmpty()) {
        copy += fileCondition(p.fileKind);
        // The file name serves only the text; the clause itself reads the numbers from cont_tmp.
        text += u' ' + fileTexts().value(int(p.fileKind)) + u"："_s + file;
    }
    if (!p.publCode.isEmpty()) {
        copy += u" AND chk_batch_no in (select chk_batch_no from check_acct where publ_code="_s +
                LIB_Quote(p.publCode.toUpper()) + u")"_s;
        text += u" 书商："_s + p.publName;
    }
    if (!p.invoNo.isEmpty() || !p.invoCode.isEmpty()) {
        // Number and code are tested in one sub-select, so if both are given they must belong to
        // the same invoice row. The AND is written only after a number.
        copy += u" AND chk_batch_no in (select chk_batch_no from batch_invo where "_s;
        if (!p.invoNo.isEmpty())
            copy += u" invo_no="_s + LIB_Quote(p.invoNo);
        if (!p.invoCode.isEmpty())
            copy += (p.invoNo.isEmpty() ? QString() : u" and "_s) + u" invo_code="_s + LIB_Quote(p.invoCode);
        copy += u")"_s;
        text += u" 发票号码："_s + p.invoNo + u" 发票代码："_s + p.invoCode;
    }
    if (p.checkDate.on) {
        copy += u" AND chk_batch_no in (select chk_batch_no from check_acct where chk_batch_date>= "_s +
                LIB_Quote(day(p.checkDate.from)) + u" and chk_batch_date <= "_s + LIB_Quote(day(p.checkDate.to)) +
                u")"_s;
        text += u" 验收日期："_s + day(p.checkDate.from) + u"到"_s + day(p.checkDate.to);
    }
    if (!p.extraSql.trimmed().isEmpty()) {
        if (!isSingleClause(p.extraSql)) {
            out.refusal = u"E附加SQL语句只能是一个条件"_s;
            return out;
        }
        // The typed clause only narrows the copies: it is evaluated inside a sub-select.
        copy += u" AND prop_no IN (select prop_no from indi_acct where 1=1 "_s + p.extraSql + u")"_s;
        text += u" SQL语句"_s;
    }

    // mid(4) cuts the leading " AND" of the first clause, which is why every clause has to begin
    // with exactly these characters. " AND year like '19%'" becomes " year like '19%'".
    if (!copy.isEmpty())
        out.copyCond = copy.mid(4);
    // The clauses over marc are wrapped in a sub-select by record number, so that both parts can
    // stand in one where clause over indi_acct.
    if (!marc.isEmpty())
        out.marcCond = u" marc_rec_no in (select marc_rec_no from marc where "_s + marc.mid(4) + u")"_s;
    return out;
}

} // namespace reports::holdingslists
