// libFuzzer target: the loading of a grid file. Any input must be refused with the grid's
// own error or loaded; nothing else may happen. Built by scripts/fuzz-gridfile.

#include "platform/grid/GridError.h"
#include "platform/grid/OutlineGridModel.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // pictures need it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!doc.isObject())
        return 0;
    for (const bool complete : {true, false}) {
        try {
            platform::OutlineGridModel model;
            model.fromJson(doc.object(), complete);
        } catch (const platform::GridError &) {
        }
    }
    return 0;
}
