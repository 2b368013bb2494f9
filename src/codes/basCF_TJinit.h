#pragma once

// The acquisitions code tables: fund sources, vendors, the current worker's vendors, the
// property-number and acceptance-batch prefixes, and the currencies; their look-ups and the
// vendors' discounts. Also the two look-ups of periodical publishers by code.

#include "core/QueryResult.h"

#include <QString>

// Loaded by InitCFCode, in this order.
inline QueryResult g_arrFundSrcTbl;     // fund_src_code, fund_src_name (in use)
inline QueryResult g_arrFundSrcAllTbl;  // fund_src_code, fund_src_name (all)
inline QueryResult g_arrPublTbl;        // publ_code, publ_name, publ_email, discount, calis_vendor_id
inline QueryResult g_arrWorkerPublTbl;  // publ_code, publ_name of the current worker's vendors
inline QueryResult g_arrMaxNumberTbl;   // class_type_code, class_type_name, prop_prefix (trimmed),
                                        // check_batch_prefix, batch_serial_width

// The currencies in use: money_code, money_name, exchange_rate, currency_symbol. Loaded by the
// property-account window when it opens, not at login.
inline QueryResult g_arrMoneyTypeTbl;

// Loads the five acquisitions tables; -1 at the first failed select (nothing is shown, the
// error state stays set), 0 when all are loaded.
int InitCFCode();

// Reloads the current worker's vendors (g_strWorkerNo); -1 with the error state set.
int InitWorkerPubl();

// Loads the currency table; -1 with the error state set.
int InitMoneyType();

// The factor by which amounts of the vendor are multiplied: its discount, or 1 when the vendor
// is unknown or its discount is 0 or empty.
double GetPublDiscount(const QString &publCode);

// Code to name or prefix; a code that the table lacks gives the code itself.
QString strGetMoneyName(const QString &moneyCode);
QString strGetPropPrefix(const QString &classTypeCode);
QString strGetBatchPrefix(const QString &classTypeCode);
QString strGetPublName(const QString &publCode);
QString strGetFundSrcName(const QString &fundSrcCode); // sources no longer in use included
QString strGetQKPublName(const QString &publCode);     // periodical publishers
