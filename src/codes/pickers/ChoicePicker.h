#pragma once

// A picker whose choice "确认(&O)" (the default button) takes and "取消(&C)" drops.

#include "codes/pickers/PickerDialog.h"

class QPushButton;

class ChoicePicker : public PickerDialog
{
    Q_OBJECT

public:
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    using PickerDialog::PickerDialog;

    // Makes the two buttons. Called once the picker's other controls are made, so that the
    // buttons follow them in the Tab order.
    void addChoiceButtons();
    // Takes the choice and sets the results, then finishOk(); or keeps the picker open.
    virtual void cmdOK_Click() = 0;
};
