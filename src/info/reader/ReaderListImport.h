#pragma once

// Reader lists from a text file: the file of card barcodes or certificate numbers that the
// reader search restricts itself to. The keys go to the server in one call, which leaves the
// certificate numbers of the matching readers in the work table lt_tmp_table for the rest of
// the caller's transaction.

#include "platform/ui/SaveFileDialog.h"

#include <QString>
#include <QStringList>

#include <array>

class QRadioButton;
class QWidget;

// What the import of a reader list is given and what the format dialog answers into: the
// window the list is read for fills it in; the import calls nothing of that window.
struct ReaderListOwner
{
    // The window that owns the dialogs.
    QWidget *listWindow = nullptr;
    // True once the format dialog was confirmed with a usable format.
    bool r_blnOpen = false;
    // The separator of the keys; "" for one key per line.
    QString r_strInput;
    // The file dialog of the window.
    platform::ui::CommonDialog dlgOpen;
    // 0 "证件号": the file holds certificate numbers; 1 "条码号": card barcodes.
    std::array<QRadioButton *, 2> optOut{};
};

// The window the import works for while it runs.
inline ReaderListOwner *g_oReaderListOwner = nullptr;

// The statement the keys are conditions of.
QString ReaderListBaseSql();
inline const QString READER_KEY_CARD = QStringLiteral(" READER_CERT.redr_cert_id = ");
inline const QString READER_KEY_CERT = QStringLiteral(" READER.cert_id = ");

// The size of an element of the server call's condition array.
constexpr int ReaderConditionElementSize = 1800;
// What a reader list may hold: as many lines (or pieces) as a reader search lists readers,
// each key's condition element within its size.
constexpr qsizetype ReaderListKeys = 32767;

// The keys of a reader list file, read in one pass (GBK, or what a byte-order mark names): one
// per line when separator is "", otherwise the pieces between the separators (a separator of
// any length; line breaks belong to the pieces). Each key is trimmed of blanks and line breaks
// and upper-cased; empty ones are dropped, repeated ones kept. Nothing, with the reason in
// *error, when the file cannot be read, holds more lines or pieces than a list may (blank ones
// count), or a key's condition element with that prefix (ReaderKeyCondition) would be longer
// than the element size.
QStringList ReadReaderKeys(const QString &path, const QString &separator, const QString &prefix, QString *error);

// The condition element of one key: " AND ( " + prefix + the quoted key + " ) ".
QString ReaderKeyCondition(const QString &prefix, const QString &key);

// Has the server store the readers of the keys: 0, or -1 after the failure was reported
// (an empty key list is refused without a message).
qint16 CallGetReaderData(const QString &statement, const QStringList &keys, const QString &prefix);

// Asks for the format and the file of g_oReaderListOwner, reads the keys (GBK) and stores the
// matching readers. True when they are stored; false when a dialog was cancelled, the file
// held no keys or could not be read, or the server call failed (each failure reported).
bool LoadReaderListFromFile();
