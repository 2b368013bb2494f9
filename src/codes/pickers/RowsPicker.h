#pragma once

// A picker of several rows of a grid: "全选" and "全不选" before "确认(&O)" and "取消(&C)".

#include "codes/pickers/ChoicePicker.h"

namespace platform {
class SheetGrid;
}

class RowsPicker : public ChoicePicker
{
    Q_OBJECT

public:
    QPushButton *cmdSelAll = nullptr;
    QPushButton *cmdUnSelAll = nullptr;

protected:
    using ChoicePicker::ChoicePicker;

    // Makes the four buttons, the first two over every row of rows. Called once the picker's
    // other controls are made, so that the buttons follow them in the Tab order.
    void addRowButtons(platform::SheetGrid &rows);
};
