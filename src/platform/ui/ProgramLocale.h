#pragma once

// The program's language: its locale, and Qt's own texts (the standard buttons of message
// boxes and dialogs, the context menus of text boxes) from the translations that come with Qt.

#include <QLocale>

class QTranslator;

namespace platform::ui {

// Makes the locale the default and installs Qt's translations for it into the application,
// which owns them. The installed translator, or nullptr when Qt has none for the locale (its
// own texts then stay in English).
QTranslator *setProgramLocale(const QLocale &locale);

} // namespace platform::ui
