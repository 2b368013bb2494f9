#pragma once

// The condition lists both fund windows offer, each entry with its code as item data and the
// entry without a condition (an empty code) first.

class QComboBox;
class QWidget;

namespace reports::funds {

// "<所有馆藏地>" and the subscribers in their order.
QComboBox *subscriberBox(QWidget *parent);
// "<不限定类目>" and the ledger classes in code order.
QComboBox *classTypeBox(QWidget *parent);

} // namespace reports::funds
