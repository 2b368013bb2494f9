#pragma once

// What the main-window tests share: the messages and the library's name the main window
// shows, a settings store of its own, and the current worker.

#include "core/LibBaseData.h"
#include "core/LibMessage.h"
#include "core/LibWorker.h"
#include "platform/settings/UserSettings.h"
#include "support/TextTable.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

namespace ravstat::test {

inline const QString ExitQuestion = QStringLiteral("确定要退出统计系统吗？");

// Deletes every window without a parent that is left, and with them their children.
inline void deleteTopLevelWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        if (window && !window->parentWidget())
            delete window.data();
    }
}

class ShellFixture
{
public:
    ShellFixture()
    {
        platform::settings::setStoreFile(settingsFile());
        g_arrMsgTable = textTable({QStringLiteral("MSG_ID"), QStringLiteral("MSG_CONTENT")},
                                  {{QStringLiteral("QCM500"), ExitQuestion}});
        g_arrSysPara = textTable({QStringLiteral("SYS_PARA_CODE"), QStringLiteral("SYS_PARA_VALUE")},
                                 {{QStringLiteral("1"), QStringLiteral("演示大学图书馆")}});
        g_strWorkerNo = QStringLiteral("0001");
        g_strComputerName = QStringLiteral("DEMO-PC");
        g_strWorkerLocation = QStringLiteral("01");
    }
    // Deletes the windows that a test has left.
    ~ShellFixture()
    {
        deleteTopLevelWindows();
        platform::settings::setStoreFile(QString());
    }
    ShellFixture(const ShellFixture &) = delete;
    ShellFixture &operator=(const ShellFixture &) = delete;

    QString settingsFile() const { return m_dir.filePath(QStringLiteral("ravstat.ini")); }

private:
    QTemporaryDir m_dir;
};

} // namespace ravstat::test
