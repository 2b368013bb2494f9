#pragma once

// How the family's modules find each other's main window: each main window answers on a
// local socket named after its title (familyWindowTitle: the product title, the version and
// the module word), private to the user. A module that connects asks it to come forward.

#include <QLocalServer>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalSocket;

namespace shell {

// The socket of the main window with this title.
QString moduleServerName(const QString &windowTitle);

// Asks the running main window with this title to come to the front; false when no running
// module answers under it.
bool raiseRunningModule(const QString &windowTitle);

// Brings the main window forward whenever another module (or this one) asks for it. Listens
// while it lives, unless another running program already answers under the title.
class ModuleServer final : public QObject
{
    Q_OBJECT

public:
    ModuleServer(QWidget &mainWindow, const QString &windowTitle);
    ~ModuleServer() override;

    bool isListening() const { return m_server.isListening(); }

private:
    void answer();
    void readRequest(QLocalSocket *socket);

    QPointer<QWidget> m_mainWindow;
    QLocalServer m_server;
};

} // namespace shell
