/*
 * Reads the user's font settings into globals and applies them to single controls.
 */
#include "core/LibUserFont.h"

#include <QWidget>

void LIB_LoadUserFont()
{
    g_strFontName = platform::settings::getSetting(SETTING_FONT_NAME).toString();
    g_strFontSize = platform::settings::getSetting(SETTING_FONT_SIZE).toString();
    g_bFontBold = platform::settings::getSetting(SETTING_FONT_BOLD).toBool();
}

void LIB_SetUserFont(QWidget *control)
{
    QFont font = control->font();
    if (!g_strFontName.isEmpty())
        font.setFamily(g_strFontName);
    bool ok = false;
    const double size = g_strFontSize.toDouble(&ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    // Bold has no unloaded state: before LIB_LoadUserFont has run, g_bFontBold is false and a bold
    // control loses its weight.
    font.setBold(g_bFontBold);
    control->setFont(font);
}
