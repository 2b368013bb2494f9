/*
 * Turns typed table names and report headings into names for Access tables and fields.
 * AccessFieldNames first makes each heading valid by itself through validName and then numbers the
 * repeats, so the outcome depends on the order of the headings.
 */
#include "print/AccessNames.h"

#include "platform/access/AccessDatabase.h"

namespace {

QString validName(const QString &name, qsizetype position)
{
    QString valid;
    for (const QChar c : name)
        valid += platform::access::isRefusedNameCharacter(c) ? QChar(u'_') : c;
    while (valid.startsWith(u' '))
        valid.remove(0, 1);
    // Checked after the blanks are gone, so a heading of blanks alone in third place also becomes
    // "字段3".
    if (valid.isEmpty())
        valid = QStringLiteral("字段") + QString::number(position + 1);
    return valid.left(platform::access::MaxObjectNameLength);
}

} // namespace

QString ExportTableName(const QString &typed)
{
    return typed.trimmed().toUpper();
}

QString DerivedFieldName(const QString &header)
{
    QString name = header;
    name.replace(u'/', u'_');
    name.remove(u' ');
    return name;
}

QStringList AccessFieldNames(const QStringList &names)
{
    QStringList result;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString base = validName(names[i], i);
        QString name = base;
        // Each try starts again from base, so three equal headings "册" give "册", "册_2" and "册_3",
        // not "册_2_3". The base is shortened by the length of the suffix to keep the whole name
        // within the limit.
        for (int n = 2; result.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = u'_' + QString::number(n);
            name = base.left(platform::access::MaxObjectNameLength - suffix.size()) + suffix;
        }
        Q_ASSERT(platform::access::isValidObjectName(name));
        result << name;
    }
    return result;
}
