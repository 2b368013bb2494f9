// libFuzzer target: a key file from outside as its imports read it: the reader list into the
// condition elements of the reader look-up (one key a line, or between separators; certificate
// numbers or card barcodes), and the holdings list's number file into the numbers stored (as
// ISBNs, each with its other form). Any bytes must be read or refused within the limits of
// scripts/fuzz.

#include "FuzzInput.h"

#include "info/reader/ReaderListImport.h"
#include "reports/holdingslists/HoldingsListPanel.h"
#include "reports/holdingslists/HoldingsListRun.h"

using namespace reports::holdingslists;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::writeInput(QStringLiteral("keys.txt"), data, size);

    // one key a line and between separators, the two kinds of key
    for (const auto &[separator, prefix] : {std::pair{QString(), READER_KEY_CERT}, std::pair{QStringLiteral(","), READER_KEY_CARD}}) {
        QString error;
        for (const QString &key : ReadReaderKeys(file, separator, prefix, &error))
            (void)ReaderKeyCondition(prefix, key);
    }

    // ISBNs, each stored with its other form: the most a number file makes of a line
    qsizetype stored = 0;
    readNumberFile(file, FileKind::Isbn, QStringLiteral("GBK"), [&stored](const QStringList &numbers) { stored += numbers.size(); });
    return 0;
}
