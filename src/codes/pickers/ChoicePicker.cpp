/*
 * Builds the confirm and cancel buttons, wiring the first to the derived picker's cmdOK_Click and
 * the second to finishCancel.
 */
#include "codes/pickers/ChoicePicker.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

void ChoicePicker::addChoiceButtons()
{
    cmdOK = new QPushButton(u"确认(&O)"_s, this);
    cmdCancel = new QPushButton(u"取消(&C)"_s, this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &ChoicePicker::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ChoicePicker::finishCancel);
}
