#pragma once

// The frame of the two location pickers: the operation type whose locations they offer, the
// locations read when the picker loads, the tree of them with the grouping options "虚拟分组",
// "校区" and "分馆", and the grouping kept in the picker's settings section.

#include "codes/pickers/ChoicePicker.h"
#include "codes/pickers/LocaPickerData.h"

#include <QString>

#include <array>

class QRadioButton;
class QTreeWidget;

class LocaPicker : public ChoicePicker
{
    Q_OBJECT

public:
    // The operation type whose locations are offered, "0" to "4".
    QString strOperType;
    // The choice handed in, as it was when the picker loaded.
    QString strOriLocaList;

    // Made by the picker, in its order of controls.
    QTreeWidget *trvLoca = nullptr;
    std::array<QRadioButton *, 3> optGroup{};

protected:
    LocaPicker(const QString &section, QWidget *parent);

    // Reads the locations offered (only those in use when inUseOnly) and restores the grouping.
    void loadLocations(bool inUseOnly);
    // The grouping.
    void saveSettings() override;

    const QString m_section;
    pickers::LocaPickerData m_data;
};
