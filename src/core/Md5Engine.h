#pragma once

// The digest engine shared by clsMD5Chi and clsMD5: MD5 (RFC 1321) with the system's own
// finishing step. Stored password digests depend on that step: for a message whose length
// modulo 64 is 56, or above 56 once it is longer than 64 bytes, no 0x80 byte is padded and
// the result differs from a standard MD5.
//
// Failures are thrown: std::overflow_error when one update carries more than 32,767 bytes or
// the byte count outgrows its 32-bit range, std::out_of_range when an update reads past its
// buffer. After a failure the instance must be restarted with MD5Init.

#include <QByteArrayView>
#include <QString>

#include <array>

class Md5Engine
{
public:
    // The state words as signed decimal text.
    QString RegisterA() const;
    QString RegisterB() const;
    QString RegisterC() const;
    QString RegisterD() const;

    // The state words as 32 upper-case hexadecimal digits, in RFC 1321 byte order.
    QString GetValues() const;

    void MD5Init();
    void MD5Final();
    // Adds bytes 0 .. InputLen - 1 of InputBuffer. A zero or negative InputLen copies
    // nothing but still changes the byte count.
    void MD5Update(qint32 InputLen, QByteArrayView InputBuffer);

    // Bits becomes Bits mod 32 (sign of Bits); when that is positive, value is rotated left
    // by it, stored back and returned; otherwise value is returned unchanged.
    static qint32 LongLeftRotate(qint32 &value, qint32 &Bits);

protected:
    Md5Engine() = default;
    ~Md5Engine() = default;

    // MD5Init, one update with the bytes, MD5Final, GetValues.
    QString digestBytes(QByteArrayView bytes);
    // The digest of a file's content, read in blocks of 64 bytes; throws
    // std::runtime_error when the file cannot be opened or read.
    QString digestFile(const QString &path);

private:
    void compress(const uchar *block);

    std::array<quint32, 4> m_state{};
    qint32 m_byteCount = 0;
    std::array<uchar, 64> m_buffer{};
};
