/*
 * Builds a fixed-size dialog of option buttons and asks for the Access file to export to. The
 * constructor makes one button per option text, and selectedOption reports the checked one by its
 * position in that list. chooseAccessFile shows the save dialog and, if asked, creates the
 * database before it returns the name. An empty name means that no file was chosen, or that
 * creation failed and the dialog was rejected.
 */
#include "accessexport/ExpTargetDialog.h"

#include "accessexport/basExportAccess.h"
#include "core/LibText.h"
#include "platform/ui/SaveFileDialog.h"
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
        auto *option = new QRadioButton(options[i], this);
        option->setObjectName(QStringLiteral("optFile%1").arg(i));
        option->setGeometry(shell::twipsRect(this, 360, top, 2400, 300));
        optFile.push_back(option);
    }
    // front() needs an element, so the caller must pass at least one option.
    optFile.front()->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(shell::twipsRect(this, 3000, 240, 1035, 345));
    cmdCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(shell::twipsRect(this, 3000, 720, 1035, 345));
    // Three options leave top at 240 + 3 * 360 = 1320, for a height of 1440. One or two fall under
    // the minimum of 1200, for a height of 1320, which keeps cmdCancel, ending at 1065, inside.
    setFixedSize(shell::twipsSize(this, 4300, std::max(top, 1200) + 120));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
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
    const QString name = platform::ui::showSaveFileDialog(
                             this, {QStringLiteral("保存结果集"), QString(), filter, QStringLiteral("mdb")})
                             .fileName.trimmed();
    if (name.isEmpty() || !create)
        return name;
    QString error;
    bool created = false;
    {
        // The inner block destroys the cursor object before ShowExportError runs.
        HourglassCursor hourglass;
        created = CreateExportDatabase(name, &error);
    }
    if (created)
        return name;
    ShowExportError(error);
    reject();
    return {};
}
