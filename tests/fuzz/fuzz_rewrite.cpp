// libFuzzer target: the rewrite pass of a statement for both engines. Any text must come
// back rewritten or refused with an error text. Run by scripts/fuzz.

#include "platform/db/Rewrite.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto engine : {platform::db::Engine::Sqlite, platform::db::Engine::Postgres})
        (void)platform::db::rewriteForEngine(sql, engine);
    return 0;
}
