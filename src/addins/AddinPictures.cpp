/*
 * Reads pictures through one function-local static reader, built on the first call, so that later
 * calls draw on the same session and folder limits.
 */
#include "addins/AddinPictures.h"

platform::PictureReader &addinPictureReader()
{
    static platform::PictureReader reader({addinpictures::SessionBytes, addinpictures::SessionTime},
                                          {addinpictures::FolderBytes, addinpictures::FolderTime});
    return reader;
}

QPixmap readAddinPicture(const QString &folder, const QString &file, const QSize &shownAt)
{
    return addinPictureReader().read(file, {folder, addinpictures::ShownPixels, shownAt});
}
