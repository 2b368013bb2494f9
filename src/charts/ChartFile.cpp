#include "charts/ChartFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace charts {
namespace {

ChartFileDialogResponder &responder()
{
    // Empty until one is set, and an empty function tests false, so the real dialog is used.
    static ChartFileDialogResponder instance;
    return instance;
}

} // namespace

void setChartFileDialogResponder(ChartFileDialogResponder answer)
{
    responder() = std::move(answer);
}

QString defaultChartFolder(const QString &programFolder)
{
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return program.absoluteFilePath();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

QString askChartFileName(QWidget *owner, const QString &folder)
{
    QString path;
    if (responder()) {
        path = responder()(folder);
    } else {
        path = QFileDialog::getSaveFileName(owner, u"Save Statistic Chart"_s,
                                            QDir(folder).filePath(u"*.BMP"_s),
                                            u"Chart Files (*.BMP)"_s);
    }
    if (path.isEmpty())
        return {};
    // Only a bare name gets the suffix: report becomes report.BMP, while report.bmp stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".BMP"_s;
    return path;
}

bool writeChartPicture(const QImage &picture, const QString &path, QString &failure)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        failure = file.errorString();
        return false;
    }
    if (!picture.save(&file, "BMP")) {
        failure = u"图片无法写成位图"_s;
        // The data went to a temporary file so far; cancelling drops it and leaves an existing
        // target as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        failure = file.errorString();
        return false;
    }
    return true;
}

} // namespace charts
