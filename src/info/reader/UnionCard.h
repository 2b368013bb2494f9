#pragma once

// The look-ups of the union-card service, a web service shared by the libraries of a union:
// the pages "/general/certsearch.php" and "/general/redrsearch.php" under a base address that
// IT sets in ravlen.ini ([UNION-CARD] URL=https://...). Requests go over HTTPS only. Replies
// are GBK text: fields end at character 31, records at 30, reply parts at 29.

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <optional>

class QUrl;

// The service's base address; empty until LoadUnionCardUrl has found one.
inline QString g_strUnionCardUrl;

// Reads the base address from ravlen.ini in the program folder.
void LoadUnionCardUrl();

// The request text's GBK bytes for a query value: letters and digits kept, a blank as "+",
// any other byte as "%" and two hexadecimal digits.
QByteArray UnionCardEncode(const QString &text);

// The transfer of one window: one request at a time, each done within a time limit and a size
// limit. While it waits, a dialog over the window it belongs to (its parent) offers 取消.
class UnionCardTransfer final : public QObject
{
    Q_OBJECT

public:
    // Room for the longest reply of the service: 32,767 records of 27 fields, 38 bytes a field
    // on average.
    static constexpr qint64 MaxReplyBytes = qint64(32) << 20;

    explicit UnionCardTransfer(QObject *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // The whole request, from sending it to the reply's last byte.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // The reply to a GET of the address as text; nothing on any failure, with the reason.
    std::optional<QString> openUrl(const QUrl &url, QString *error);

private:
    QNetworkAccessManager m_network;
    bool m_busy = false;
    int m_timeoutMs = 15000;
};

// The card's details after the two leading fields of the first record, for the kind
// "CERT_ID"; "" after a refusal or a failure (each shown to the user) and while busy.
QString QueryUnionCertInfo(const QString &certId, const QString &kind, UnionCardTransfer &inet);

// The whole first record of a list (1 loans, 2 loan history, 3 fines), its leading fields
// the record count and one not used; "" as above.
QString QueryUnionReaderInfo(const QString &certId, qint16 kind, UnionCardTransfer &inet);
