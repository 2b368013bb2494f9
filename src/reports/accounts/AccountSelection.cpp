/*
 * Turns a choice of batches, property numbers or batch serials into SQL conditions that a report
 * can put into its own statements. The factory methods store the trimmed choice, and copyCondition
 * and batchCondition write it out for a copy's row or for a batch number column. Chosen batches
 * are read from tj_tmp_table, so storeChosenBatches has to fill it before such a statement runs.
 */
#include "reports/accounts/AccountSelection.h"

#include "core/LibError.h"
#include "core/LibOraParams.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "reports/common/ReportRun.h"

using namespace Qt::StringLiterals;

namespace reports::accounts {

namespace {

// PostgreSQL reads a temporary table in the leading process only, which keeps every statement
// that joins it to one process; read once into an array, the numbers reach all its workers, but
// the planner no longer knows how many they are.
QString chosenNumbers(ChosenRead read = ChosenRead::AsArray)
{
    return onPostgres() && read == ChosenRead::AsArray
               ? u"select t.text from unnest(array(select text from tj_tmp_table)) t(text)"_s
               : u"select text from tj_tmp_table"_s;
}

constexpr int kNumberSize = 1800; // as the server package takes its values

} // namespace

// The text is only kept with the selection; the conditions take the numbers from tj_tmp_table.
AccountSelection AccountSelection::chosenBatches(const QString &chosenText)
{
    AccountSelection s;
    s.chosenText = chosenText;
    return s;
}

// Trimming matters beyond the comparison, as the length of the start number becomes part of the
// condition.
AccountSelection AccountSelection::propertyRange(const QString &from, const QString &to, bool anyDocType,
                                                 const QString &docTypeCode)
{
    AccountSelection s;
    s.kind = Kind::PropertyRange;
    s.from = from.trimmed();
    s.to = to.trimmed();
    s.anyDocType = anyDocType;
    s.docTypeCode = docTypeCode;
    return s;
}

AccountSelection AccountSelection::serialRange(const QString &from, const QString &to, const QString &classTypeCode)
{
    AccountSelection s;
    s.kind = Kind::SerialRange;
    s.from = from.trimmed();
    s.to = to.trimmed();
    s.classTypeCode = classTypeCode;
    return s;
}

// Chosen batches have no bounds to check; both kinds of range need both ends.
bool AccountSelection::hasBounds() const
{
    return kind == Kind::ChosenBatches || (!from.isEmpty() && !to.isEmpty());
}

namespace {

// Begins with " in (" so that the caller can put its column in front. An empty class code leaves
// out the class test and takes the batches of every class.
QString serialBatches(const AccountSelection &s)
{
    QString batches = u" in (select s.chk_batch_no from check_acct s where s.chk_year_batch >= "_s + LIB_Quote(s.from)
                      + u" and s.chk_year_batch <= "_s + LIB_Quote(s.to);
    if (!s.classTypeCode.isEmpty())
        batches += u" and s.class_type_code = "_s + LIB_Quote(s.classTypeCode);
    return batches + u')';
}

} // namespace

// Tells whether the condition may name the marc table, in which case the statement has to join it
// under the alias given to copyCondition.
bool AccountSelection::readsRecord() const
{
    return kind == Kind::PropertyRange && !anyDocType;
}

QString AccountSelection::copyCondition(const QString &alias, const QString &marcAlias) const
{
    if (kind == Kind::ChosenBatches)
        return alias + u".chk_batch_no in ("_s + chosenNumbers() + u')';
    if (kind == Kind::SerialRange)
        return alias + u".chk_batch_no"_s + serialBatches(*this);
    // The numbers are compared as text, so the length test is needed: between "A0100" and "A0200"
    // the text order also puts "A01500", which has six characters instead of five.
    QString condition = alias + u".prop_no >= "_s + LIB_Quote(from) + u" and "_s + alias + u".prop_no <= "_s
                        + LIB_Quote(to) + u" and length("_s + alias + u".prop_no) = "_s
                        + QString::number(from.size());
    if (!anyDocType) {
        // An empty code stands for a name the code table does not know: it matches nothing.
        condition += docTypeCode.isEmpty() ? u" and 1 = 0"_s
                                           : u" and "_s + marcAlias + u".doc_type_code = "_s + LIB_Quote(docTypeCode);
    }
    return condition;
}

QString AccountSelection::batchCondition(const QString &column, ChosenRead read) const
{
    if (kind == Kind::ChosenBatches)
        return column + u" in ("_s + chosenNumbers(read) + u')';
    if (kind == Kind::SerialRange)
        return column + serialBatches(*this);
    // A property range reaches its batches through the copies in indi_acct. Both openings end
    // where a condition can follow, and their aliases r and rm have to be those passed to
    // copyCondition.
    return column + (readsRecord() ? u" in (select r.chk_batch_no from indi_acct r, marc rm where r.marc_rec_no = rm.marc_rec_no and "_s
                                   : u" in (select r.chk_batch_no from indi_acct r where "_s)
           + copyCondition(u"r"_s, u"rm"_s) + u')';
}

// Returns 0 when the numbers are stored and -1 otherwise; an empty list gives -1 without a
// message.
int storeChosenBatches(const QStringList &numbers)
{
    if (numbers.isEmpty())
        return -1;
    platform::db::Parameter *values = nullptr;
    const QString name = u"arg1"_s;
    g_strSQL = u" insert into tj_tmp_table(text) values(:arg1) "_s;
    // The array parameter lets one execution insert a row for each number: three numbers give
    // three rows.
    if (LIB_ORA_BindParamArray(values, name, platform::db::ParamInput, platform::db::ServerVarchar2,
                               int(numbers.size()), kNumberSize)
        < 0) {
        LIB_ShowError();
        return -1;
    }
    for (int i = 0; i < numbers.size(); ++i)
        values->setElement(i, numbers.at(i));
    // The result is kept so that the parameter is removed whether or not the insert worked, before
    // an error is shown.
    const int rc = LIB_DB_Execute(g_strSQL);
    LIB_ORA_ParamRemove(name, values);
    if (rc < 0) {
        LIB_ShowError();
        return -1;
    }
    return 0;
}

} // namespace reports::accounts
