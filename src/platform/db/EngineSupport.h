#pragma once

// Small pieces that both engines share: how a field name is reported and how a bound value
// is sent.

#include <QString>
#include <QVariant>

namespace platform::db {

// The name with its ASCII letters upper-cased (Chinese column names stay as they are).
QString upperAscii(QString name);

enum class BindKind { Null, Integer, Real, Text, Blob };

// How a parameter value goes to the engine. As on the original server, an empty text is
// NULL. Values of other types go as their text.
BindKind bindKind(const QVariant &value);

} // namespace platform::db
