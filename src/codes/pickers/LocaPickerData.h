#pragma once

// What the two location pickers share: the locations offered for an operation type with the
// three grouping tables, the tree of locations by group, campus or branch, and the stored
// grouping option.

#include "core/QueryResult.h"

#include <QHash>
#include <QString>

#include <array>

class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pickers {

// The grouping kinds: also the location column that names a location's group.
enum LocaGrouping { GroupByGroup = 2, GroupByCampus = 3, GroupByBranch = 4 };

struct LocaPickerData
{
    // 0 location, 1 location_name, 2 group_id, 3 location_property, 4 branch_id; by name.
    QueryResult locations;
    // Per grouping kind - 2: code in column 0, name in column 1.
    std::array<QueryResult, 3> groupings;

    int locationCount() const { return locations.hasGrid() ? locations.recordCount() : 0; }
    QString code(int record) const { return locations.text(0, record + 1); }
    QString name(int record) const { return locations.text(1, record + 1); }
};

// The locations assigned to the operation type (only those in use when inUseOnly) and the
// grouping tables; the first failing select is reported through LIB_ShowError and the rest
// are skipped.
LocaPickerData loadLocaPickerData(const QString &operType, bool inUseOnly);

struct LocaTreeOptions
{
    bool checkable = false;
    // The node "T04" "赠送交换" after the campus nodes, for the campus grouping.
    bool giftExchangeNode = false;
    // Quoted codes of the locations to tick.
    QString checkedCodes;
};

// Rebuilds the tree: the root "R" with the library's name, a node "T" + code per group that
// holds an offered location, and per location a node "L" + code under its group's node (none
// when its group has no node).
// Returns the location nodes by code.
QHash<QString, QTreeWidgetItem *> fillLocaTree(QTreeWidget &tree, const LocaPickerData &data,
                                               LocaGrouping grouping, const LocaTreeOptions &options);

// The node's key ("R", "T..." or "L...").
QString nodeKey(const QTreeWidgetItem &item);

// The grouping options "optGroup0" to "optGroup2" of the window's settings section: restored
// in order (defaults True, False, False) and saved as "True" or "False".
void restoreGroupOptions(const QString &section, const std::array<QRadioButton *, 3> &options);
void saveGroupOptions(const QString &section, const std::array<QRadioButton *, 3> &options);
// The grouping of the selected option: option 0 groups, option 1 campuses, otherwise branches.
LocaGrouping selectedGrouping(const std::array<QRadioButton *, 3> &options);

// An option button's stored value; restoring False unticks a ticked button.
void restoreOption(QRadioButton &option, const QString &section, const QString &key, bool byDefault);
void saveOption(const QRadioButton &option, const QString &section, const QString &key);

// Makes the grouping options of a picker: "虚拟分组", "校区" and "分馆", the last shown only in
// branch mode (system parameter 47 "1").
std::array<QRadioButton *, 3> makeGroupOptions(QWidget *parent);

} // namespace pickers
