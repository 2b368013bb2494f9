/*
 * Reads the locations and their grouping tables, builds the location tree from them and keeps the
 * grouping option in the user settings. loadLocaPickerData fills one LocaPickerData, and
 * fillLocaTree can then rebuild the tree for another grouping without a new query. The numeric
 * values of LocaGrouping tie the parts together, as they pick both the grouping table and the
 * location column that is matched against it.
 */
#include "codes/pickers/LocaPickerData.h"

#include "codes/pickers/QuotedList.h"
#include "core/LibBaseData.h"
#include "core/LibError.h"
#include "core/LibQuery.h"
#include "platform/settings/UserSettings.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace pickers {

namespace {

// The item data role that holds a node's key, written by addNode and read back by nodeKey.
constexpr int KeyRole = Qt::UserRole;

// The pictures of the image list imlLoca by key.
QIcon locaIcon(const QString &key)
{
    QStyle *style = QApplication::style();
    if (key == u"head")
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    if (key == u"virtual")
        return style->standardIcon(QStyle::SP_DirIcon);
    // Every other key, such as "real" for the location nodes, gets the file icon.
    return style->standardIcon(QStyle::SP_FileIcon);
}

QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                         const QString &image, bool checkable)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    item->setIcon(0, locaIcon(image));
    // Setting a check state is what makes the tree draw a box; the other branch sets none and
    // drops the flag as well.
    if (checkable)
        item->setCheckState(0, Qt::Unchecked);
    else
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    return item;
}

// Indexed like the option arrays; the same strings serve as setting keys and as object names of
// the buttons.
const QString kOptionKeys[3] = {u"optGroup0"_s, u"optGroup1"_s, u"optGroup2"_s};
constexpr bool kOptionDefaults[3] = {true, false, false};

} // namespace

LocaPickerData loadLocaPickerData(const QString &operType, bool inUseOnly)
{
    LocaPickerData data;
    QStringList selects;
    // The column order is fixed by LocaGrouping: group_id, location_property and branch_id must
    // stay columns 2, 3 and 4.
    selects << u"SELECT location,location_name,group_id,location_property,branch_id FROM location_lst "
               "WHERE "_s
                + (inUseOnly ? u"loca_use='1' AND "_s : QString())
                + u"location IN (SELECT location FROM location_sort WHERE oper_type="_s + LIB_Quote(operType)
                + u") ORDER BY location_name"_s;
    selects << u"SELECT group_id,group_name FROM loca_group WHERE use_flag='1' ORDER BY group_id "_s
            << u"SELECT campus_code,campus_name FROM campus ORDER BY campus_code "_s
            << u"SELECT branch_id,branch_name FROM branch WHERE use_flag='1' ORDER BY branch_id "_s;
    // Paired with selects by position, so a new or moved select needs the same change here.
    QueryResult *targets[] = {&data.locations, &data.groupings[0], &data.groupings[1], &data.groupings[2]};
    for (int i = 0; i < 4; ++i) {
        if (LIB_DB_Select(selects[i], *targets[i]) < 0) {
            LIB_ShowError();
            break;
        }
    }
    return data;
}

QHash<QString, QTreeWidgetItem *> fillLocaTree(QTreeWidget &tree, const LocaPickerData &data,
                                               LocaGrouping grouping, const LocaTreeOptions &options)
{
    // Keeps slots on the tree from running for every node that is cleared, added or ticked during
    // the rebuild.
    const QSignalBlocker blocker(&tree);
    tree.clear();
    auto *root = addNode(nullptr, u"R"_s, LIB_GetSysPara(1).toString(), u"head"_s, options.checkable);
    tree.addTopLevelItem(root);
    // Expansion is a state of the view, so it takes effect only once the item belongs to the tree.
    root->setExpanded(true);

    QHash<QString, QTreeWidgetItem *> groups;
    // GroupByCampus is 3 and GroupByGroup 2, so campuses come from groupings[1].
    const QueryResult &table = data.groupings[grouping - GroupByGroup];
    const int groupCount = table.hasGrid() ? table.recordCount() : 0;
    for (int r = 1; r <= groupCount; ++r) {
        // Records count from 1 and are read one row further down: record 1 is at row 2.
        const QString code = table.text(0, r + 1);
        if (groups.contains(code))
            continue;
        QTreeWidgetItem *node = addNode(root, u"T"_s + code, table.text(1, r + 1), u"virtual"_s, options.checkable);
        node->setExpanded(true);
        groups.insert(code, node);
    }
    // A campus "04" from the table keeps its own node. The added one stays only if some location
    // has "04" in its campus column, because empty groups are removed below.
    if (grouping == GroupByCampus && options.giftExchangeNode && !groups.contains(u"04"_s))
        groups.insert(u"04"_s, addNode(root, u"T04"_s, u"赠送交换"_s, u"virtual"_s, options.checkable));

    QHash<QString, QTreeWidgetItem *> locations;
    for (int r = 1; r <= data.locationCount(); ++r) {
        const QString code = data.code(r);
        // The grouping value is the column number here. An unknown group gives a null pointer and
        // the location is left out; of records with the same code the first one placed counts.
        QTreeWidgetItem *group = groups.value(data.locations.text(grouping, r + 1));
        if (!group || locations.contains(code))
            continue;
        QTreeWidgetItem *node = addNode(group, u"L"_s + code, data.name(r), u"real"_s, options.checkable);
        if (options.checkable && quotedListContains(options.checkedCodes, code))
            node->setCheckState(0, Qt::Checked);
        locations.insert(code, node);
    }
    // a group without an offered location offers nothing to pick
    for (QTreeWidgetItem *group : std::as_const(groups)) {
        // Deleting an item also takes it out of its parent. The hash is left with a dangling
        // pointer, so groups must not be used after this loop.
        if (group->childCount() == 0)
            delete group;
    }
    return locations;
}

QString nodeKey(const QTreeWidgetItem &item)
{
    return item.data(0, KeyRole).toString();
}

void restoreOption(QRadioButton &option, const QString &section, const QString &key, bool byDefault)
{
    const QString stored =
        platform::settings::getSetting(section, key, byDefault ? u"True"_s : u"False"_s).toString();
    // Any stored text other than "True", in whatever case, counts as off.
    const bool on = stored.compare(u"True"_s, Qt::CaseInsensitive) == 0;
    if (on) {
        option.setChecked(true);
    } else if (option.isChecked()) {
        // an exclusive option button can only be cleared outside its group
        option.setAutoExclusive(false);
        option.setChecked(false);
        option.setAutoExclusive(true);
    }
}

void saveOption(const QRadioButton &option, const QString &section, const QString &key)
{
    platform::settings::saveSetting(section, key, option.isChecked() ? u"True"_s : u"False"_s);
}

void restoreGroupOptions(const QString &section, const std::array<QRadioButton *, 3> &options)
{
    // The order matters when several options are stored as True: among buttons that exclude each
    // other the last one restored stays ticked.
    for (int i = 0; i < 3; ++i)
        restoreOption(*options[i], section, kOptionKeys[i], kOptionDefaults[i]);
}

void saveGroupOptions(const QString &section, const std::array<QRadioButton *, 3> &options)
{
    for (int i = 0; i < 3; ++i)
        saveOption(*options[i], section, kOptionKeys[i]);
}

LocaGrouping selectedGrouping(const std::array<QRadioButton *, 3> &options)
{
    if (options[0]->isChecked())
        return GroupByGroup;
    if (options[1]->isChecked())
        return GroupByCampus;
    // Also reached when no option is ticked, as after restoring three False values.
    return GroupByBranch;
}

std::array<QRadioButton *, 3> makeGroupOptions(QWidget *parent)
{
    // The common parent is what makes the three buttons exclude each other.
    std::array<QRadioButton *, 3> options = {new QRadioButton(u"虚拟分组"_s, parent),
                                             new QRadioButton(u"校区"_s, parent),
                                             new QRadioButton(u"分馆"_s, parent)};
    for (int i = 0; i < 3; ++i)
        options[i]->setObjectName(kOptionKeys[i]);
    // The button is only hidden, never left out, because restoring, saving and selectedGrouping go
    // through the array without null checks.
    options[2]->setVisible(LIB_GetSysPara(47).toString() == u"1");
    return options;
}

} // namespace pickers
