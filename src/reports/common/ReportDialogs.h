#pragma once

// The dialogs a condition panel opens, each behind one seam: tests answer them, and the
// program connects the several-locations dialog and the ad-hoc template dialog at start-up
// (ReportDialogWiring.h).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;

namespace reports {

struct TemplateSets;

// Shows a modal dialog; the default runs exec().
using DialogRunner = std::function<void(QDialog &dialog)>;
void setDialogRunner(DialogRunner runner);
void runDialog(QDialog &dialog);

// The several-locations dialog: opens with the preset codes ticked (locations of the operation
// type, "3" circulation unless told, "2" holdings); true with the picked codes and their names
// joined by "," after OK, false after Cancel.
struct PickedLocations
{
    QStringList codes;
    QString names;
};
using TypedLocationPicker =
    std::function<std::optional<PickedLocations>(const QStringList &preset, const QString &operType)>;
using LocationPicker = std::function<std::optional<PickedLocations>(const QStringList &preset)>;
void setTypedLocationPicker(TypedLocationPicker picker);
// A picker that answers alike for every operation type.
void setLocationPicker(LocationPicker picker);
std::optional<PickedLocations> pickLocations(const QStringList &preset, const QString &operType = QStringLiteral("3"));

// The ad-hoc template dialog "[自定义]": after OK the template sets of its rows, after Cancel
// nothing (the window keeps its template).
using AdhocTemplateSource = std::function<std::optional<TemplateSets>()>;
void setAdhocTemplateSource(AdhocTemplateSource source);
std::optional<TemplateSets> chooseAdhocTemplate();

// The input box: the answer, or nullopt for Cancel.
using InputAsker = std::function<std::optional<QString>(const QString &prompt, const QString &title)>;
void setInputAsker(InputAsker asker);
std::optional<QString> askInput(const QString &prompt, const QString &title);

} // namespace reports
