/*
 * Asks the union-card service for a card's details or for one of its lists and returns the raw
 * text of the answer. A query goes through firstRecord, which checks the base address, builds the
 * request, hands it to UnionCardTransfer::openUrl and shows any refusal or failure to the user.
 * The transfer looks synchronous to its caller but runs a nested event loop, so its busy flag
 * keeps a second request from starting meanwhile. The base address has to be loaded before the
 * first query.
 */
#include "info/reader/UnionCard.h"

#include "core/LibConfig.h"
#include "core/LibMessage.h"
#include "core/LibText.h"
#include "platform/ProfileFile.h"
#include "platform/text/CodePage.h"
#include "platform/ui/WaitCursor.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QChar FieldEnd(31);
const QChar PartEnd(29);

// The first record of a reply; nothing after a refusal (shown) or a failure (shown).
std::optional<QString> firstRecord(const QString &page, const QString &kind, const QString &certId,
                                   const QString &refusal, UnionCardTransfer &inet)
{
    const QString base = g_strUnionCardUrl.trimmed();
    const QUrl baseUrl(base);
    if (!baseUrl.isValid() || baseUrl.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0 || baseUrl.host().isEmpty()) {
        LIB_MsgBox(u"E通用证服务的地址没有设置，或不是 https 地址：请在 ravlen.ini 的 [UNION-CARD] 中设置 URL。"_s);
        return std::nullopt;
    }
    QByteArray address = baseUrl.toEncoded();
    // The page begins with a slash, so those at the end of the base are dropped and the join has
    // exactly one.
    while (address.endsWith('/'))
        address.chop(1);
    // The kind "CERT_ID" and the number "A 1" travel as CERT%5FID%1FA+1%1D. The address is then
    // parsed as already encoded, so the percent signs are not encoded a second time.
    address += page.toLatin1() + "?strChr=" + UnionCardEncode(kind + FieldEnd + certId + PartEnd);

    QString error;
    const std::optional<QString> reply = inet.openUrl(QUrl::fromEncoded(address, QUrl::StrictMode), &error);
    if (!reply) {
        LIB_MsgBox(refusal + u'\n' + error);
        return std::nullopt;
    }
    QString record = reply->trimmed();
    // Cuts at character 29 only; the records of a list, separated by character 30, stay together
    // in this text.
    record = LIB_SplitFirst(record, PartEnd);
    // The test for a refusal takes fields off a copy, so that the text returned still has its
    // first field. In a refusal that field is -1 and the next one is the reason.
    QString rest = record;
    const QString first = LIB_SplitFirst(rest, FieldEnd);
    if (first == u"-1") {
        LIB_MsgBox(refusal + u'\n' + LIB_SplitFirst(rest, FieldEnd));
        return std::nullopt;
    }
    return record;
}

} // namespace

void LoadUnionCardUrl()
{
    // The path and the file name are joined as they are, so g_arrPaths[0] must be set and end with
    // a separator. The value is not checked until firstRecord uses it.
    g_strUnionCardUrl = platform::readProfileString(g_arrPaths[0] + u"ravlen.ini"_s, u"UNION-CARD", u"URL", 1024);
}

QByteArray UnionCardEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : platform::text::toGbk(text)) {
        // A plain char may be negative for GBK bytes, and its shifted value would then index
        // before the table. Byte 0xD6 gives %D6.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
            out += char(b);
        else if (b == ' ')
            out += '+';
        else
            out += '%' + QByteArray(1, hex[b >> 4]) + hex[b & 15];
    }
    return out;
}

UnionCardTransfer::UnionCardTransfer(QObject *parent) : QObject(parent)
{
}

std::optional<QString> UnionCardTransfer::openUrl(const QUrl &url, QString *error)
{
    // Events still run during the wait below, so a call can arrive inside another one. The error
    // pointer is written without a test and must not be null.
    if (m_busy) {
        *error = u"上一次查询尚未结束"_s;
        return std::nullopt;
    }
    m_busy = true;
    platform::ui::WaitCursor wait;
    QNetworkRequest request(url);
    QNetworkReply *reply = m_network.get(request);
    QByteArray body;
    QString stopped; // why the transfer was ended before its reply was whole
    const auto stop = [reply, &stopped](const QString &why) {
        // The first reason wins. It is stored before the abort, which ends the reply with a
        // general error of its own.
        if (stopped.isEmpty())
            stopped = why;
        reply->abort();
    };
    const QString tooLong = u"通用证服务的答复超过%1MB"_s.arg(MaxReplyBytes >> 20);
    connect(reply, &QNetworkReply::metaDataChanged, this, [&] {
        // Ends an announced oversize before its body is loaded. Without the header the value is 0,
        // and the count of received bytes decides.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MaxReplyBytes)
            stop(tooLong);
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        // Reading one byte past the limit is enough to detect an excess, and body never grows
        // beyond that.
        body += reply->read(MaxReplyBytes + 1 - body.size());
        if (body.size() > MaxReplyBytes)
            stop(tooLong);
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [&] { stop(u"通用证服务在%1秒内没有答复"_s.arg(m_timeoutMs / 1000.0)); });
    deadline.start(m_timeoutMs);

    // The window stays drawn and the user may give up; nothing else is taken meanwhile.
    QProgressDialog waiting(u"正在查询通用证服务..."_s, u"取消"_s, 0, 0, qobject_cast<QWidget *>(parent()));
    waiting.setWindowTitle(u"通用证信息"_s);
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.setMinimumDuration(500);
    waiting.setValue(0);
    connect(&waiting, &QProgressDialog::canceled, this, [&] { stop(u"查询已取消"_s); });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not signal again, and the loop would then never quit.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    waiting.reset();
    if (stopped.isEmpty() && reply->error() == QNetworkReply::NoError)
        body += reply->read(MaxReplyBytes + 1 - body.size());
    std::optional<QString> text;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The stored reason is tested first, as an aborted reply also reports an error and its text
    // would hide the timeout or the cancellation.
    if (!stopped.isEmpty())
        *error = stopped;
    else if (reply->error() != QNetworkReply::NoError)
        *error = reply->errorString();
    else if (status != 200)
        *error = u"HTTP %1"_s.arg(status);
    else if (body.size() > MaxReplyBytes)
        *error = tooLong;
    else
        text = platform::text::fromGbk(body);
    // The handlers hold references to locals of this call, while the reply lives on until the
    // event loop deletes it. A late signal must no longer reach them.
    reply->disconnect(this);
    reply->deleteLater();
    m_busy = false;
    return text;
}

QString QueryUnionCertInfo(const QString &certId, const QString &kind, UnionCardTransfer &inet)
{
    // Returns without a message, since the query already running reports its own outcome.
    if (inet.isBusy())
        return QString();
    std::optional<QString> record =
        firstRecord(u"/general/certsearch.php"_s, kind, certId, u"E获取通用证信息失败!"_s, inet);
    if (!record)
        return QString();
    // Called for their effect on the record: each call takes one leading field off.
    LIB_SplitFirst(*record, FieldEnd);
    LIB_SplitFirst(*record, FieldEnd);
    return *record;
}

QString QueryUnionReaderInfo(const QString &certId, qint16 kind, UnionCardTransfer &inet)
{
    if (inet.isBusy())
        return QString();
    // Keeps the leading fields, because the caller reads the record count from them.
    return firstRecord(u"/general/redrsearch.php"_s, QString::number(kind), certId, u"E获取信息失败!"_s, inet)
        .value_or(QString());
}
