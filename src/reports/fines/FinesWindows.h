#pragma once

// Registers the windows of the circulation desk's money: compensation, overdue fines and the
// cashier accounts.
void registerFinesWindows();
