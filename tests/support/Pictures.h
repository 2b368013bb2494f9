#pragma once
// Pictures of windows saved beside the test executable for a person to look at.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QWidget>

namespace ravstat::test {

inline QString savePicture(QWidget &widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!widget.grab().save(path))
        return {};
    qInfo("picture: %s", qPrintable(path));
    return path;
}

// Distinct colours in the picture: a blank or one-colour picture has very few.
inline int colourCount(const QString &path)
{
    const QImage image(path);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace ravstat::test
