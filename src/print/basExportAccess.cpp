#include "print/basExportAccess.h"

#include "core/LibLog.h"
#include "core/LibMessage.h"

// This build has no writer of Access files: the request is reported as failed, never as saved.
void SaveResultToAccess(platform::SheetGrid &, const QString &file)
{
    LIB_WriteLogFile(QStringLiteral("SaveResultToFile"),
                     QStringLiteral("No Access writer in this build; nothing was written to ") + file);
    LIB_MsgBox(QStringLiteral("ECM206"));
}
