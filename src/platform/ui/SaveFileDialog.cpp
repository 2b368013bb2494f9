/*
 * Fills a Qt file dialog from the settings of a CommonDialog and writes the choice back into the
 * same object. Saving and opening both go through show, which either asks the responder or runs
 * the dialog. The two ways share the filter conversion and the default extension, which is blank
 * for opening.
 */
#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace {

SaveDialogResponder &responder()
{
    static SaveDialogResponder instance;
    return instance;
}

// "a|*.x|b|*.y" as the dialog's name filters "a (*.x)", "b (*.y)".
QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A last part without a partner is dropped: "a|*.x;*.y|b" gives only "a (*.x *.y)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.append(parts[i] + u" ("_s + QString(parts[i + 1]).replace(u';', u' ') + u')');
    return filters;
}

QString withDefaultExt(const QString &file, const QString &ext)
{
    // Any suffix counts as an extension: "list.v2" stays as it is, while "list" with "txt" becomes
    // "list.txt".
    if (file.isEmpty() || ext.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + u'.' + ext;
}

} // namespace

void setSaveDialogResponder(SaveDialogResponder r)
{
    responder() = std::move(r);
}

void CommonDialog::ShowSave(QWidget *owner)
{
    show(owner, false);
}

void CommonDialog::ShowOpen(QWidget *owner)
{
    show(owner, true);
}

void CommonDialog::show(QWidget *owner, bool open)
{
    const QStringList filters = nameFilters(Filter);
    const QString defaultExt = open ? QString() : DefaultExt;
    if (responder()) {
        SaveDialogRequest request{DialogTitle, InitDir, filters.join(u";;"_s), defaultExt, OverwritePrompt && !open};
        request.open = open;
        const SaveDialogAnswer answer = responder()(request);
        FileName = withDefaultExt(answer.fileName, defaultExt);
        FilterIndex = answer.filterIndex;
        return;
    }
    QFileDialog dialog(owner, DialogTitle, InitDir);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // FilterIndex 2 selects filters[1]; a value out of range leaves the dialog's own choice.
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    dialog.setDefaultSuffix(defaultExt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // Cleared only after it was preselected, so that a cancelled dialog leaves it empty.
    FileName.clear();
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    FileName = dialog.selectedFiles().constFirst();
    // A filter not found in the list gives -1 and so a FilterIndex of 0.
    FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
}

} // namespace platform::ui
