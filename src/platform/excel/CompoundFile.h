#pragma once

// The compound file container (version 3, 512-byte sectors) that holds the stream of an
// Excel 97-2003 workbook: one stream under the root storage.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace platform::excel {

// Writes a container whose root holds the one stream. A stream shorter than the mini-stream
// cut-off (4096 bytes) is padded with zero bytes up to it, so that it lives in ordinary
// sectors. False when the device does not take every byte.
bool writeCompoundFile(QIODevice &out, const QString &streamName, QByteArray stream);

} // namespace platform::excel
