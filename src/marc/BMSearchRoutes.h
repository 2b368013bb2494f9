#pragma once
// The search routes of the route lists, from "BM_MarcIDX.ini" in the cataloguing folder.
#include <QList>
#include <QString>

struct SearchRoute
{
    QString code; // an index group of marc_idx, or a holdings key beginning with "9"
    QString name;
};

inline QList<SearchRoute> g_arrSearchRoutes;
inline qint16 g_nSearchRouteCount = 0;

// Reads section "使用检索途径", keys "001", "002", ... up to the first missing or empty
// one, each "name:code" with an optional ":" part that is ignored; replaces the list. A
// missing file gives no routes. A value without ":" is reported, logged with the file's
// path, and ends the list with the routes read before it.
void BM_LoadSearchRoutes();
