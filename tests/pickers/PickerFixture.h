#pragma once

// What the picker tests share: a library of their own with a few locations, groups, campuses,
// branches and batches whose expected lists are worked out by hand, a settings file of their
// own, and the error state cleared between tests.
//
// Locations offered for operation type "3" (by name, code point order):
//   一〇一室 101 (G1, campus 01, B2), 一号库 01 (G1, 01, B1), 二号库 02 (G2, campus 04, B1),
//   停用室 03 (not in use; G1, 01, B1), 奥克室 O'K (G2, 02, B2),
//   无组室 05 (inactive group G9, campus 09 without a row, B1).
// 典藏室 06 is assigned to operation type "2" only. pytable knows every character of the names
// but 〇: the initials are y〇s, yhk, ehk, tys, aks, wzs.
//
// Workers 0001 张采访, 0002 李编目, 0003 王典藏; vendors P001 新华书店, P002 图书进出口公司,
// P003 报刊发行局, worker 0001's list P002 then P001. Batches around 2024-03-01 to 2024-03-05:
//   workspace: G'Z9 (03-02, 0001), GZ01 (03-01, 0002), GZ02 (03-05, 0001),
//     GZ03 (stamped 2024-03-0514:20:00, 0002), XGZ1 (03-03, 0001); outside: GZ04 (03-06), GZ00 (02-29)
//   order_record: DG01 (P001, two lines of 03-01), DG02 (P002, 03-02 and 03-04)
//   check_acct: YS01 (03-02, P001), YS02 (03-04, P003); goto_batch: DB01 (03-03, 0003)
//   transfer_doc: SB01 (03-01 and 03-03), SB02 (03-02); move_batch_lst: HS01 (03-04)

#include "codes/CodesTestSupport.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

class QTreeWidget;
namespace platform {
class SheetGrid;
}
class QTreeWidgetItem;

namespace ravstat::test {

// A new library of the engine with the rows above; empty on failure.
QString pickerLibrary(Engine engine);

// connectSession, execute and clearErrorState of the code-table tests connect the session,
// run statements and clear the error state.

// Points the settings store at a file of its own while it lives.
class PickerSettings final
{
public:
    PickerSettings();
    ~PickerSettings();
    PickerSettings(const PickerSettings &) = delete;
    PickerSettings &operator=(const PickerSettings &) = delete;

private:
    QTemporaryDir m_dir;
};

// Clicks the row's first cell.
void clickRow(platform::SheetGrid &grid, int row);

// The node of the key ("R", "T...", "L...") or nullptr.
QTreeWidgetItem *findNode(QTreeWidget &tree, const QString &key);
// Ticks or unticks the node as a user does: makes it current and presses the space bar.
void toggleNode(QTreeWidget &tree, const QString &key);
// The keys of the top-level group nodes under the root, in tree order.
QStringList groupKeys(QTreeWidget &tree);
// The keys of the location nodes under the group node, in tree order.
QStringList childKeys(QTreeWidget &tree, const QString &groupKey);
// The keys of the ticked location nodes, in tree order.
QStringList tickedLocations(QTreeWidget &tree);

} // namespace ravstat::test
