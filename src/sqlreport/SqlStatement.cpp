#include "sqlreport/SqlStatement.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Whether the quote state after the text is inside a literal ('...') or a quoted name ("...");
// doubled quotes inside one open and close it again, which leaves the state right.
QChar quoteAfter(QStringView text, QChar open)
{
    for (QChar c : text) {
        if (open.isNull()) {
            if (c == u'\'' || c == u'"')
                open = c;
        } else if (c == open) {
            open = QChar();
        }
    }
    return open;
}

} // namespace

QString SqlReportStatement(const QString &editorText)
{
    QString text = editorText;
    text.replace(u"\r\n"_s, u"\n"_s);
    const QStringList lines = text.trimmed().split(u'\n');
    QString statement;
    bool inBlock = false;
    QChar open; // the quote of the block's open literal, if any
    for (const QString &raw : lines) {
        QString line = raw.trimmed();
        if (!inBlock) {
            if (line.left(6).compare(u"SELECT", Qt::CaseInsensitive) != 0)
                continue;
            inBlock = true;
            statement.clear();
            open = QChar();
        } else if (line.isEmpty()) {
            inBlock = false;
            continue;
        }
        open = quoteAfter(line, open);
        while (open.isNull() && line.endsWith(u';'))
            line = line.chopped(1).trimmed();
        statement += line + u"\r\n"_s;
    }
    return statement;
}
