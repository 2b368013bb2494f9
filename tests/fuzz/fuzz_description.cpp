// libFuzzer target: a description file from outside read by each of its readers, as far as the
// program reads it: the news list's item, the add-in's header, commands and extension points,
// the theme's header and entries applied to open windows, and the release notes' changes. Any
// bytes must be read or refused within the limits of scripts/fuzz.

#include "FuzzApplication.h"
#include "FuzzInput.h"

#include "addins/AddinPictures.h"
#include "addins/UpdateNotes.h"
#include "addins/cAddin.h"
#include "addins/cTheme.h"
#include "shell/frmNewsManager.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>

namespace {

// Windows by the names the demo themes and the seeds give, with a control of each kind that a
// theme restyles.
struct ThemedWindows
{
    ThemedWindows()
    {
        main.setObjectName(QStringLiteral("frmMain"));
        main.setCentralWidget(new QMdiArea(&main));
        auto *stat = new QWidget;
        stat->setObjectName(QStringLiteral("frmCheckStat1"));
        static_cast<QMdiArea *>(main.centralWidget())->addSubWindow(stat);
        other.setObjectName(QStringLiteral("frmLogin"));
        (new QLabel(&other))->setObjectName(QStringLiteral("lblTitle"));
        (new QPushButton(&other))->setObjectName(QStringLiteral("cmdOk"));
        (new QGroupBox(&other))->setObjectName(QStringLiteral("fraBox"));
    }
    QMainWindow main;
    QWidget other;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication<QApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = fuzz::writeInput(QStringLiteral("item/description.xml"), data, size);

    NewsItem news;
    ReadNewsFile(file, news);

    cAddin addin;
    addin.Initialize(file, true);

    cTheme theme;
    if (theme.Initialize(file)) {
        theme.LoadTheme(); // the entries read before a stop are applied too
        ThemedWindows windows;
        theme.ApplyTheme();
    }

    QList<UpdateItem> changes;
    LoadUpdateFile(file, QStringLiteral("TESTSIGN0001"), changes);
    // an input is a session of its own: the pictures of the session are not kept for the next
    addinPictureReader().clear();
    return 0;
}
