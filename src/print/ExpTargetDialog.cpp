/*
 * Builds a small dialog from a list of option captions and helps derived classes pick, and if
 * wanted create, the Access file to export into. The options become radio buttons in the order
 * given, and selectedOption returns the index of the checked one. OK runs the derived class's
 * cmdOK_Click.
 */
#include "print/ExpTargetDialog.h"

#include "platform/ui/WaitCursor.h"
#include "print/DialogParts.h"
#include "print/basExportAccess.h"
#include "core/LibText.h"
#include "shell/WindowTwips.h"

#include <QPushButton>
#include <QRadioButton>

ExpTargetDialog::ExpTargetDialog(QWidget *parent, const QString &caption, const QStringList &options)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    int top = 240;
    for (qsizetype i = 0; i < options.size(); ++i, top += 360) {
        optFile.push_back(addOption(this, options[i], QStringLiteral("optFile%1").arg(i), 360, top, 2400));
    }
    // The list of options must hold at least one, since front() of an empty vector is undefined.
    optFile.front()->setChecked(true);
    std::tie(cmdOK, cmdCancel) = addOkCancel(this, {3000, 240}, {3000, 720}, {1035, 345});
    // Three options leave top at 1320 and give a height of 1440 twips; with one or two, the
    // minimum of 1200 keeps room for the buttons and gives 1320.
    setFixedSize(shell::twipsSize(this, 4300, std::max(top, 1200) + 120));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    LIB_CenterForm(this, 0);
}

int ExpTargetDialog::selectedOption() const
{
    for (std::size_t i = 0; i < optFile.size(); ++i) {
        if (optFile[i]->isChecked())
            return int(i);
    }
    return 0;
}

QString ExpTargetDialog::chooseAccessFile(const QString &filter, bool create)
{
    const QString name =
        AskExportFile(this, QStringLiteral("保存结果集"), QString(), filter, QStringLiteral("mdb")).trimmed();
    if (name.isEmpty() || !create)
        return name;
    QString error;
    bool created = false;
    {
        // The inner block ends the life of the wait cursor before an error is shown.
        platform::ui::WaitCursor hourglass;
        created = CreateExportDatabase(name, &error);
    }
    if (created)
        return name;
    ShowExportError(error);
    // The dialog is already closed when the empty name reaches the caller, which has to stop as it
    // does after a cancelled save dialog.
    reject();
    return {};
}
