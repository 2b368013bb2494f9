#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace platform::ui {

namespace {

SaveFileResponder &responder()
{
    static SaveFileResponder instance;
    return instance;
}

} // namespace

SaveFileAnswer showSaveFileDialog(QWidget *owner, const SaveFileRequest &request)
{
    if (responder())
        return responder()(request);
    const QStringList parts = request.filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString pattern = QStringLiteral("(") + parts.at(i + 1) + u')';
        filters << (description.endsWith(pattern) ? description : description + u' ' + pattern);
    }
    QFileDialog dialog(owner, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

void setSaveFileResponder(SaveFileResponder responder_)
{
    responder() = std::move(responder_);
}

} // namespace platform::ui
