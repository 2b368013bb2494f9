#pragma once

// A stub of the union-card service on 127.0.0.1 over HTTPS (its certificate in this folder),
// which the process trusts while the stub lives. It answers GETs by page: the reply text (GBK),
// or a dropped connection for a null text; or, as the delivery says, a reply that trickles in
// or one that never ends. Every reply ends by itself: a trickle after its bytes or a bounded
// number of ticks, an endless one after a bounded number of bytes.

#include "platform/text/CodePage.h"

#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace ravstat::test {

class UnionCardStub : public QObject
{
public:
    enum class Delivery {
        Whole,   // the reply at once
        Trickle, // one byte of the reply a tick
        Stream,  // streamBytes of records, sent as fast as they are taken
    };

    // folder: where stub-server.crt and stub-server.key lie.
    explicit UnionCardStub(const QString &folder)
    {
        QFile certFile(folder + QStringLiteral("/stub-server.crt"));
        QFile keyFile(folder + QStringLiteral("/stub-server.key"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            qFatal("the stub service's certificate is missing");
        const QSslCertificate cert(&certFile, QSsl::Pem);
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(cert);
        server.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
        m_server.setSslConfiguration(server);
        QSslConfiguration client = QSslConfiguration::defaultConfiguration();
        m_clientBefore = client;
        client.addCaCertificate(cert);
        QSslConfiguration::setDefaultConfiguration(client);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection()))
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    ~UnionCardStub() override { QSslConfiguration::setDefaultConfiguration(m_clientBefore); }

    QString baseUrl() const { return QStringLiteral("https://localhost:%1").arg(m_server.serverPort()); }

    QHash<QString, QString> replies; // page -> reply
    QStringList requests;            // path and query as sent
    Delivery delivery = Delivery::Whole;
    int tickMs = 100;                // Trickle: the time between two bytes
    int mostTicks = 600;             // Trickle: the connection closes after this many bytes
    qint64 streamBytes = 0;          // Stream: the body's size
    bool declareLength = false;      // Stream: with a Content-Length header

private:
    void serve(QSslSocket *socket)
    {
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            m_pending[socket] += socket->readAll();
            if (!m_pending[socket].contains("\r\n\r\n"))
                return;
            const QByteArray target = m_pending.take(socket).split(' ').value(1);
            requests << QString::fromLatin1(target);
            const QString reply = replies.value(QString::fromLatin1(target.split('?').value(0)));
            if (delivery == Delivery::Stream) {
                stream(socket);
                return;
            }
            if (reply.isNull()) {
                socket->abort();
                return;
            }
            const QByteArray body = platform::text::toGbk(reply);
            socket->write(head(body.size()));
            if (delivery == Delivery::Whole) {
                socket->write(body);
                socket->disconnectFromHost();
                return;
            }
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, socket, [this, socket, body, sent] {
                if (*sent < body.size() && *sent < mostTicks)
                    socket->write(body.mid((*sent)++, 1));
                else
                    socket->disconnectFromHost();
            });
            timer->start(tickMs);
        });
    }

    static QByteArray head(qint64 length)
    {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
        if (length >= 0)
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        return head + "\r\n";
    }

    // Loan records, each of 15 fields, made as the socket takes them.
    void stream(QSslSocket *socket)
    {
        socket->write(head(declareLength ? streamBytes : -1) + "32767\x1fx\x1f");
        QByteArray record;
        for (int f = 0; f < 15; ++f)
            record += "C0012345\x1f";
        record.back() = '\x1e';
        auto left = std::make_shared<qint64>(streamBytes);
        const auto more = [socket, record, left] {
            while (*left > 0 && socket->bytesToWrite() < (qint64(1) << 20)) {
                QByteArray chunk = record.repeated(64).left(*left);
                *left -= chunk.size();
                socket->write(chunk);
            }
            if (*left <= 0)
                socket->disconnectFromHost();
        };
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
        more();
    }

    QSslServer m_server;
    QSslConfiguration m_clientBefore;
    QHash<QSslSocket *, QByteArray> m_pending;
};

} // namespace ravstat::test
