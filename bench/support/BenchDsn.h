#pragma once

// The DSN a benchmark was given on its command line, with a relative SQLite path taken from
// the working directory (the program itself would look beside its executable). Empty, after
// a message on stderr, when there is no DSN or the SQLite file does not exist.

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>

inline QString benchDsn(const QString &given, bool mayCreate = false)
{
    const QString dsn = given.trimmed();
    if (dsn.isEmpty()) {
        std::fprintf(stderr, "--dsn is required: sqlite:<file> or postgresql://...\n");
        return {};
    }
    const QString prefix = QStringLiteral("sqlite:");
    if (!dsn.startsWith(prefix, Qt::CaseInsensitive))
        return dsn;
    const QString path = QDir::current().absoluteFilePath(dsn.mid(prefix.size()));
    if (!mayCreate && !QFileInfo::exists(path)) {
        std::fprintf(stderr, "no SQLite database at %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return {};
    }
    return prefix + path;
}
