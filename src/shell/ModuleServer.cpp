/*
 * Lets one process bring another's main window forward through a local socket. Both sides derive
 * the socket name from the window title, the caller sends one request line, and the server raises
 * its window when that exact line arrives. No reply is sent, so success for the caller means that
 * the request was written.
 */
#include "shell/ModuleServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace shell {

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
constexpr int ConnectTimeoutMs = 1000;

} // namespace

// Equal titles give equal names, which is all that joins the two sides. 16 hex digits are kept of
// the digest.
QString moduleServerName(const QString &windowTitle)
{
    // in the user's private runtime folder; the title's digest keeps the name short
    const QByteArray digest =
        QCryptographicHash::hash(windowTitle.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("ravlen-") + QString::fromLatin1(digest));
}

bool raiseRunningModule(const QString &windowTitle)
{
    QLocalSocket socket;
    socket.connectToServer(moduleServerName(windowTitle));
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    socket.write(RaiseRequest);
    const bool sent = socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

ModuleServer::ModuleServer(QWidget &mainWindow, const QString &windowTitle)
    : m_mainWindow(&mainWindow)
{
    const QString name = moduleServerName(windowTitle);
    {
        // The probe must come before removeServer, which would otherwise take the socket name away
        // from a running instance. It sends no line, so the instance that answers does not raise
        // its window.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(ConnectTimeoutMs))
            return; // another instance of the module answers already
    }
    // what a module that ended without closing its socket left
    QLocalServer::removeServer(name);
    // The access option takes effect when listening starts, so it is set first.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(name);
    connect(&m_server, &QLocalServer::newConnection, this, &ModuleServer::answer);
}

ModuleServer::~ModuleServer()
{
    m_server.close();
}

void ModuleServer::answer()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // The request may have arrived before readyRead was connected, and no further signal need
        // come for it.
        readRequest(socket);
    }
}

void ModuleServer::readRequest(QLocalSocket *socket)
{
    // An incomplete line stays buffered until more data brings another call.
    if (!socket->canReadLine())
        return;
    if (socket->readLine() != RaiseRequest || !m_mainWindow)
        return;
    // Raising alone does not restore a minimised window.
    if (m_mainWindow->isMinimized())
        m_mainWindow->showNormal();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

} // namespace shell
