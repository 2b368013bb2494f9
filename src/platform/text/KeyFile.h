#pragma once

// Text files of keys (card barcodes, certificate numbers, MARC numbers, ISBNs) read in one
// pass, piece by piece, never holding much more than one piece: memory and time stay bounded
// whatever the file holds. The file comes from outside: only a regular file is read (see
// platform::openOutsideFile).

#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace platform::text {

// The code page of a file that begins without a byte-order mark.
enum class FileCodePage { Gbk, Utf8 };

class KeyFileReader final
{
public:
    struct Limits
    {
        qsizetype pieceChars; // the longest piece, in characters
        qsizetype pieces;     // the most pieces, blank ones included
    };

    // The pieces are the lines (a CR, an LF or both end one) when the separator is empty,
    // otherwise the texts between separators, line breaks included. A byte-order mark of UTF-8
    // or UTF-16 (either byte order) decides the code page over the one given.
    KeyFileReader(const QString &path, FileCodePage codePage, const QString &separator, Limits limits);

    // The next piece as the file holds it (bytes that are not text of the code page as
    // U+FFFD); false at the end of the file and when the reading stopped, error() telling why:
    // the file is not there or is refused, a piece is too long, or there are too many pieces.
    bool next(QString &piece);
    const QString &error() const { return m_error; }
    // Stops the reading as for a piece longer than chars, naming the piece last handed out:
    // for a bound on what the caller makes of a piece.
    void refuseLastPiece(qsizetype chars);

private:
    bool open();
    bool fill();
    QString decode(QByteArrayView bytes);
    bool take(qsizetype end, qsizetype skip, QString &piece);
    bool fail(const QString &why);

    QString m_path;
    QFile m_file;
    FileCodePage m_codePage;
    QString m_separator;
    Limits m_limits;
    bool m_started = false;
    bool m_atEnd = false;
    std::optional<QStringDecoder> m_unicode; // after a byte-order mark; GBK otherwise
    QByteArray m_gbkLead;                    // a GBK lead byte whose trail byte is still to come
    QString m_text;                          // decoded, not yet handed out from m_at on
    qsizetype m_at = 0;
    qsizetype m_pieces = 0;
    QString m_error;
};

} // namespace platform::text
