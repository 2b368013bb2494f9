// libFuzzer target: a profile file from outside as each reader of one takes it: "ravlen.ini" into
// the connection values (the DSN, the accounts, the passwords unscrambled) and the union-card
// address, "LT_reader.ini" into the reader field captions, "BM_MarcIDX.ini" into the search
// routes. Any bytes must be read or refused within the limits of scripts/fuzz.

#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "codes/basLT_TJinit.h"
#include "core/LibConfig.h"
#include "info/reader/UnionCard.h"
#include "marc/BMSearchRoutes.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::writeInput(QStringLiteral("ravlen.ini"), data, size);
    fuzz::writeInput(QStringLiteral("CFG/LT/LT_reader.ini"), data, size);
    fuzz::writeInput(QStringLiteral("CFG/BM/BaseParam/BM_MarcIDX.ini"), data, size);

    LIB_ReadIniFile(fuzz::workFolder());
    LoadUnionCardUrl();
    LoadReaderFieldCaptions();
    BM_LoadSearchRoutes();
    return 0;
}
