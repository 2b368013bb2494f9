/*
 * Registers how the book information window is created and prepared.
 */
#include "info/book/BookInfoWindows.h"

#include "info/book/frmBookInfo.h"
#include "shell/WindowRegistry.h"
#include "shell/frmMain.h"

using namespace Qt::StringLiterals;

void registerBookInfoWindows()
{
    shell::registerWindow(
        u"frmBookInfo"_s, shell::WindowPlacement::Owned, [] { return new frmBookInfo; },
        [](QWidget &window, frmMain &main) {
            // The cast relies on the factory above creating a frmBookInfo. The record number is
            // set before pInitialize() so that initialisation already finds it.
            auto &book = static_cast<frmBookInfo &>(window);
            book.m_strMarcNo = main.m_strBookMarcNo;
            book.pInitialize();
            book.setWindowTitle(u"书刊信息查询"_s);
        });
}
