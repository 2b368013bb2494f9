/*
 * Holds one program-wide set of export writers in a function-local static, empty until the setter
 * replaces it whole.
 */
#include "platform/grid/GridExport.h"

namespace platform {

namespace {
GridFileWriters &writers()
{
    static GridFileWriters instance;
    return instance;
}
} // namespace

void setGridFileWriters(GridFileWriters w)
{
    writers() = std::move(w);
}

const GridFileWriters &gridFileWriters()
{
    return writers();
}

} // namespace platform
