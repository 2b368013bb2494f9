#pragma once

// Anonymous blocks "Begin NAME(args); end;" and "Begin PKG.NAME(:A,:B); End;", in any case
// and with blanks anywhere. Arguments are literals ('text' with doubled apostrophes,
// numbers, NULL; '' is NULL) or bind markers.

#include "platform/db/Procedures.h"

#include <optional>

namespace platform::db {

struct BlockCall
{
    QString name; // as written: "xt_log_detl", "TJ_SORT.GetGroupData"
    QList<ProcedureCall::Argument> arguments;
};

// True when the text is an anonymous block: its first word is BEGIN.
bool isBlock(QStringView sql);

// The procedure call of a block; nothing when the block has any other form.
std::optional<BlockCall> parseBlock(QStringView sql);

} // namespace platform::db
