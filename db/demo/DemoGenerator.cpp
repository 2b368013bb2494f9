#include "db/demo/DemoGenerator.h"

#include "db/demo/DemoContext.h"
#include "db/schema/SchemaInstaller.h"
#include "platform/db/Database.h"

#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace db::demo {

bool parseDemoSize(const QString &text, DemoSize *size)
{
    static const QList<QPair<QString, DemoSize>> names = {
        {u"tiny"_s, DemoSize::Tiny}, {u"small"_s, DemoSize::Small}, {u"large"_s, DemoSize::Large}};
    for (const auto &name : names) {
        if (name.first == text) {
            *size = name.second;
            return true;
        }
    }
    return false;
}

bool generateDemoLibrary(platform::db::Database &db, const DemoOptions &options, QString *error)
{
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!options.anchor.isValid())
        return failed(u"the anchor date is not valid"_s);
    if (!installSchema(db, error))
        return false;

    const QString station = options.workstation.isEmpty() ? QSysInfo::machineHostName() : options.workstation;
    DemoContext context{db, options, station.toUpper(), {}};
    if (!db.beginTrans())
        return failed(db.lastServerErrText());
    const bool written = writeSystem(context) && writeCodes(context) && writeMarcConfig(context)
        && writeTemplates(context) && writeItemLists(context);
    if (!written) {
        db.rollback();
        return failed(context.error);
    }
    if (!db.commitTrans())
        return failed(db.lastServerErrText());
    if (!db.executeSql(u"ANALYZE"_s))
        return failed(u"ANALYZE: "_s + db.lastServerErrText());
    return true;
}

} // namespace db::demo
