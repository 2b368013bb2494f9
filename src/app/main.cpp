#include "db/procedures/ServerProcedures.h"
#include "reports/circulation/CirculationWindows.h"
#include "shell/basMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravstat"));

    db::registerServerProcedures();
    registerCirculationWindows();
    Main();
    return app.exec();
}
