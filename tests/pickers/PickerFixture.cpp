#include "PickerFixture.h"

#include "platform/grid/SheetGrid.h"
#include "db/schema/SchemaInstaller.h"
#include "platform/settings/UserSettings.h"

#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace ravstat::test {

namespace {

QStringList fixtureRows()
{
    QStringList rows = {
        u"insert into sys_comm_para values ('1', '演示大学图书馆', '馆名')"_s,
        u"insert into sys_comm_para values ('47', '1', '分馆模式')"_s,
        u"insert into loca_group values ('G1', '借阅区', '1')"_s,
        u"insert into loca_group values ('G2', '阅览区', '1')"_s,
        u"insert into loca_group values ('G3', '典藏区', '1')"_s,
        u"insert into loca_group values ('G9', '停用分组', '0')"_s,
        u"insert into campus values ('01', '本部校区')"_s,
        u"insert into campus values ('02', '东校区')"_s,
        u"insert into branch values ('B1', '总馆', '1')"_s,
        u"insert into branch values ('B2', '东院分馆', '1')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag) values ('0001', '张采访', '1')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag) values ('0002', '李编目', '1')"_s,
        u"insert into lib_worker (wkr_no, wkr_name, wkr_flag) values ('0003', '王典藏', '1')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P001', '新华书店')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P002', '图书进出口公司')"_s,
        u"insert into publish_busi (publ_code, publ_name) values ('P003', '报刊发行局')"_s,
        u"insert into publish_sort_wkr values ('P002', '0', '0001', 1)"_s,
        u"insert into publish_sort_wkr values ('P001', '0', '0001', 2)"_s,
        u"insert into workspace values ('G''Z9', '2024-03-02', '0001')"_s,
        u"insert into workspace values ('GZ01', '2024-03-01', '0002')"_s,
        u"insert into workspace values ('GZ02', '2024-03-05', '0001')"_s,
        u"insert into workspace values ('GZ03', '2024-03-0514:20:00', '0002')"_s,
        u"insert into workspace values ('XGZ1', '2024-03-03', '0001')"_s,
        u"insert into workspace values ('GZ04', '2024-03-06', '0003')"_s,
        u"insert into workspace values ('GZ00', '2024-02-29', '0003')"_s,
        u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date) values ('A1', 'DG01', 'P001', '2024-03-01')"_s,
        u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date) values ('A2', 'DG01', 'P001', '2024-03-01')"_s,
        u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date) values ('A3', 'DG02', 'P002', '2024-03-02')"_s,
        u"insert into order_record (asord_no, asord_cata_no, publ_code, ord_date) values ('A4', 'DG02', 'P002', '2024-03-04')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('YS01', '2024-03-02', 'P001')"_s,
        u"insert into check_acct (chk_batch_no, chk_batch_date, publ_code) values ('YS02', '2024-03-04', 'P003')"_s,
        u"insert into goto_batch (batch_no, deal_date, wkr_no) values ('DB01', '2024-03-03', '0003')"_s,
        u"insert into transfer_doc values ('SB01', '2024-03-01', '2024-03-01')"_s,
        u"insert into transfer_doc values ('SB01', '2024-03-03', '2024-03-03')"_s,
        u"insert into transfer_doc values ('SB02', '2024-03-02', '2024-03-02')"_s,
        u"insert into move_batch_lst values ('HS01', '2024-03-04')"_s,
    };
    struct Location
    {
        QString code, name, campus, inUse, group, branch, operType;
    };
    const Location locations[] = {
        {u"101"_s, u"一〇一室"_s, u"01"_s, u"1"_s, u"G1"_s, u"B2"_s, u"3"_s},
        {u"01"_s, u"一号库"_s, u"01"_s, u"1"_s, u"G1"_s, u"B1"_s, u"3"_s},
        {u"02"_s, u"二号库"_s, u"04"_s, u"1"_s, u"G2"_s, u"B1"_s, u"3"_s},
        {u"03"_s, u"停用室"_s, u"01"_s, u"0"_s, u"G1"_s, u"B1"_s, u"3"_s},
        {u"O''K"_s, u"奥克室"_s, u"02"_s, u"1"_s, u"G2"_s, u"B2"_s, u"3"_s},
        {u"05"_s, u"无组室"_s, u"09"_s, u"1"_s, u"G9"_s, u"B1"_s, u"3"_s},
        {u"06"_s, u"典藏室"_s, u"01"_s, u"1"_s, u"G3"_s, u"B1"_s, u"2"_s},
    };
    const QStringList readings = {u"一yi"_s, u"号hao"_s, u"库ku"_s, u"二er"_s, u"室shi"_s, u"停ting"_s,
                                  u"用yong"_s, u"奥ao"_s, u"克ke"_s, u"无wu"_s, u"组zu"_s, u"典dian"_s, u"藏cang"_s};
    for (const QString &reading : readings)
        rows << u"insert into pytable values ('%1', '%2', 1)"_s.arg(reading.left(1), reading.mid(1));
    for (const Location &l : locations) {
        rows << u"insert into location_lst (location, location_name, location_property, loca_use, group_id, "
                "branch_id) values ('%1', '%2', '%3', '%4', '%5', '%6')"_s
                    .arg(l.code, l.name, l.campus, l.inUse, l.group, l.branch)
             << u"insert into location_sort values ('%1', '%2', 1)"_s.arg(l.code, l.operType);
    }
    return rows;
}

} // namespace

QString pickerLibrary(Engine engine)
{
    const QString dsn = createFreshDatabase(engine);
    auto db = dsn.isEmpty() ? nullptr : openDatabase(dsn);
    if (!db)
        return QString();
    QString error;
    if (!db::installSchema(*db, &error)) {
        qWarning("schema: %s", qPrintable(error));
        return QString();
    }
    for (const QString &sql : fixtureRows()) {
        if (!db->executeSql(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(db->lastServerErrText()));
            return QString();
        }
    }
    return dsn;
}

PickerSettings::PickerSettings()
{
    platform::settings::setStoreFile(m_dir.filePath(u"settings.ini"_s));
}

PickerSettings::~PickerSettings()
{
    platform::settings::setStoreFile(QString());
}

void clickRow(platform::SheetGrid &grid, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(1, row).center());
}

QTreeWidgetItem *findNode(QTreeWidget &tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void toggleNode(QTreeWidget &tree, const QString &key)
{
    QTreeWidgetItem *node = findNode(tree, key);
    QVERIFY2(node, qPrintable(key));
    tree.setCurrentItem(node);
    QTest::keyClick(tree.viewport(), Qt::Key_Space);
}

QStringList groupKeys(QTreeWidget &tree)
{
    QStringList keys;
    QTreeWidgetItem *root = tree.topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        keys << root->child(i)->data(0, Qt::UserRole).toString();
    return keys;
}

QStringList childKeys(QTreeWidget &tree, const QString &groupKey)
{
    QStringList keys;
    QTreeWidgetItem *group = findNode(tree, groupKey);
    for (int i = 0; group && i < group->childCount(); ++i)
        keys << group->child(i)->data(0, Qt::UserRole).toString();
    return keys;
}

QStringList tickedLocations(QTreeWidget &tree)
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QString key = (*it)->data(0, Qt::UserRole).toString();
        if (key.startsWith(u'L') && (*it)->checkState(0) == Qt::Checked)
            keys << key;
    }
    return keys;
}

} // namespace ravstat::test
