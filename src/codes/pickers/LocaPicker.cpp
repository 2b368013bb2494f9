/*
 * Loads the offered locations and keeps the grouping choice; optGroup must be filled before either
 * step, since its pointers are dereferenced unchecked.
 */
#include "codes/pickers/LocaPicker.h"

LocaPicker::LocaPicker(const QString &section, QWidget *parent)
    : ChoicePicker(parent)
    , m_section(section)
{
    setObjectName(section);
}

void LocaPicker::loadLocations(bool inUseOnly)
{
    m_data = pickers::loadLocaPickerData(strOperType, inUseOnly);
    pickers::restoreGroupOptions(m_section, optGroup);
}

void LocaPicker::saveSettings()
{
    pickers::saveGroupOptions(m_section, optGroup);
}
