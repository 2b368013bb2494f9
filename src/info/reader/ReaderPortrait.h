#pragma once

// The portrait the reader header shows for every reader: a plain outline of a head and
// shoulders, drawn once.

#include <QPixmap>

namespace info::reader {

const QPixmap &defaultReaderPortrait();

} // namespace info::reader
