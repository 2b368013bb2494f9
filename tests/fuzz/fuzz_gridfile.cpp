// libFuzzer target: a grid file from outside as the print set-up reads it: loaded whole and as
// format only into a grid, which then shows it, and read again as the set-up's text file. Any
// bytes must be loaded or refused with the grid's own error within the limits of scripts/fuzz.

#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "platform/grid/GridError.h"
#include "platform/grid/OutlineGrid.h"
#include "print/PrintLayout.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::writeInput(QStringLiteral("setup.txt"), data, size);
    platform::OutlineGrid grid;
    grid.resize(640, 480);
    for (const auto format : {platform::GridFileFormat::FormatOnly, platform::GridFileFormat::Complete}) {
        try {
            grid.loadGrid(file, format);
        } catch (const platform::GridError &) {
        }
    }
    (void)grid.grab();
    LoadGridText(grid, file.chopped(4));
    (void)grid.grab();
    return 0;
}
