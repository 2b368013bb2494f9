// libFuzzer target for the parse step: any bytes must give an answer, never a crash or a
// read outside the text, and a record read must be sound.

#include "marc/BMMarcParse.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    MarcRecord record;
    const QByteArrayView text(reinterpret_cast<const char *>(bytes), qsizetype(size));
    if (BM_ParseMarcText(text, record) != MarcParseError::None)
        return 0;
    if (record.directory.size() != record.field_count + 1 || record.data.isEmpty()
        || record.data.back() != MARC_RECORD_TERMINATOR)
        std::abort();
    for (int i = 0; i < record.field_count; ++i) {
        const MarcDirEntry &entry = record.directory.at(i);
        if (entry.start < 0 || entry.length < 1 || entry.start + entry.length >= record.data.size()
            || record.data.at(entry.start + entry.length - 1) != MARC_FIELD_TERMINATOR)
            std::abort();
    }
    return 0;
}
