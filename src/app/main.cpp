#include "db/procedures/ServerProcedures.h"
#include "platform/export/GridFileWriters.h"
#include "shell/basMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravstat"));

    db::registerServerProcedures();
    platform::installGridFileWriters();
    Main();
    return app.exec();
}
