/*
 * Keeps replaceable functions for the dialogs that condition panels open, so that a program or a
 * test can supply its own. The setters store a function, and runDialog(), pickLocations(),
 * chooseAdhocTemplate() and askInput() call it. With none stored, the first and last fall back to
 * Qt's own modal dialogs, and the other two return nullopt.
 */
#include "reports/common/ReportDialogs.h"

#include "reports/common/ReportConditions.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>

namespace reports {

namespace {

DialogRunner &dialogRunner()
{
    // A local static is built on first use, so a setter works even while other globals are being
    // initialised.
    static DialogRunner runner;
    return runner;
}

TypedLocationPicker &locationPicker()
{
    static TypedLocationPicker picker;
    return picker;
}

AdhocTemplateSource &adhocSource()
{
    static AdhocTemplateSource source;
    return source;
}

InputAsker &inputAsker()
{
    static InputAsker asker;
    return asker;
}

} // namespace

void setDialogRunner(DialogRunner runner) { dialogRunner() = std::move(runner); }

void runDialog(QDialog &dialog)
{
    if (dialogRunner())
        dialogRunner()(dialog);
    else
        dialog.exec();
}

void setTypedLocationPicker(TypedLocationPicker picker) { locationPicker() = std::move(picker); }

void setLocationPicker(LocationPicker picker)
{
    // An empty picker must clear the slot: wrapped in the lambda below it would look connected,
    // and pickLocations() would call an empty function.
    if (!picker) {
        locationPicker() = {};
        return;
    }
    locationPicker() = [picker = std::move(picker)](const QStringList &preset, const QString &) { return picker(preset); };
}

std::optional<PickedLocations> pickLocations(const QStringList &preset, const QString &operType)
{
    // Without a connected dialog no pick is made.
    return locationPicker() ? locationPicker()(preset, operType) : std::nullopt;
}

void setAdhocTemplateSource(AdhocTemplateSource source) { adhocSource() = std::move(source); }

std::optional<TemplateSets> chooseAdhocTemplate()
{
    // Without a connected dialog the window keeps its template.
    return adhocSource() ? adhocSource()() : std::nullopt;
}

void setInputAsker(InputAsker asker) { inputAsker() = std::move(asker); }

std::optional<QString> askInput(const QString &prompt, const QString &title)
{
    if (inputAsker())
        return inputAsker()(prompt, title);
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, {}, &ok);
    // ok separates a Cancel (nullopt) from an empty text that was confirmed.
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

} // namespace reports
