#pragma once

// The browser engine behind the news centre's pane. Pages are parsed and laid out in the
// engine's renderer processes, never in the program's own. The engine is given no file: address:
// a web-page item's files are served by the program through a URL scheme of its own, each read
// through the gate for files from outside (a regular file beneath the item's folder, within a
// bound per file and per page), and every request of another scheme but http and https is
// blocked.

#include <QString>
#include <QUrl>

class QWebEngineProfile;

namespace shell {

namespace newsbounds {
// what one file of an item's page may hold, and all the files served for one showing of it
inline constexpr qint64 FileBytes = 16 << 20;
inline constexpr qint64 PageBytes = 64 << 20;
} // namespace newsbounds

// Settles the engine's start: run before the application object is made. The engine's sandbox
// cannot start for root, so there alone it starts without. (In the program itself; what follows
// is the browser's library.)
void prepareNewsEngine();

// The one profile of the news centre, off the record, made at its first use, when the program's
// scheme is registered.
QWebEngineProfile &newsProfile();

// The address of the page of the item in folder, whose files are served until
// releaseNewsFolder is given that address.
QUrl serveNewsFolder(const QString &folder);
void releaseNewsFolder(const QUrl &page);

} // namespace shell
