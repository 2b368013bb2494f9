#include "db/procedures/ServerProcedures.h"
#include "shell/basMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ravstat"));

    db::registerServerProcedures();
    Main();
    return app.exec();
}
