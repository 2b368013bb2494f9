// One login attempt in a process of its own, for the tests of attempts made at the same
// moment from many workstations. Arguments: the DSN, the program folder, the worker number
// and the password. Connects, says "ready", waits for a line on its input, tries the login and
// prints the text of every message box it showed, one a line (UTF-8).

#include "core/LibBaseData.h"
#include "core/LibConfig.h"
#include "core/LibLogin.h"
#include "core/LibSession.h"
#include "db/procedures/ServerProcedures.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5)
        return 2;
    db::registerServerProcedures();
    LIB_ReadIniFile(args.at(2));
    g_strDbName = args.at(1);
    if (LIB_DB_Connect() != 0 || LIB_LoadBaseData() != 0)
        return 3;
    LIB_SetLoginWorkstationSource([] { return LoginWorkstation{QString(), QStringLiteral("WS-A"), QString()}; });
    QStringList shown;
    platform::ui::setBeepHook([] {});
    platform::ui::setMessageBoxResponder([&shown](QMessageBox &box) {
        shown << box.text();
        box.accept();
    });

    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    LIB_UserLogin(args.at(3), args.at(4));
    for (const QString &text : shown)
        std::cout << text.toStdString() << '\n';
    std::cout.flush();
    return 0;
}
