/*
 * Edits the list of export columns in a grid and stores it in g_arrExpCols on OK. The constructor
 * fills one row per source column; afterwards spdExp_Change locks or opens the three MARC cells of
 * a row as its two combo boxes change, while the toolbar inserts, deletes and swaps rows.
 * cmdOK_Click builds a new list from the rows and replaces the globals only when each row has
 * passed, so a refused entry leaves the former list in place.
 */
#include "print/frmExportField.h"

#include "print/DialogParts.h"
#include "print/basExport.h"
#include "core/LibMessage.h"
#include "marc/BMMarcIdxPara.h"
#include "platform/grid/SheetGrid.h"
#include "shell/WindowTwips.h"

#include <QPushButton>
#include <QStyle>
#include <QToolBar>

using platform::SheetRange;

namespace {

// Grid columns count from 1, and row 0 holds the headings. ColMarcItem, ColCnMarc and ColUsMarc
// must stay consecutive, because several loops run from the first to the last of them.
enum Column { ColName = 1, ColContent = 2, ColMarcItem = 3, ColCnMarc = 4, ColUsMarc = 5 };

// Four blanks stand for "no specification", the same length that isSubfieldSpec asks of an entry.
const QString EmptySpec = QStringLiteral("    ");
// The chooser takes at most this many fields.
constexpr int MaxFields = 51;

// Tests the length alone: "200a" passes, while "200" and an empty cell do not.
bool isSubfieldSpec(const QString &text)
{
    return text.size() == 4;
}

} // namespace

frmExportField::frmExportField(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("导出"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(shell::twipsSize(this, 6840, 3105 - 405));
    tbStandard = new QToolBar(this);
    tbStandard->setGeometry(shell::twipsRect(this, 0, 0, 6840, 420));
    const std::pair<const char *, QStyle::StandardPixmap> buttons[] = {
        {"New", QStyle::SP_FileIcon}, {"Delete", QStyle::SP_TrashIcon},
        {"Up", QStyle::SP_ArrowUp}, {"Down", QStyle::SP_ArrowDown}};
    for (const auto &[key, icon] : buttons) {
        const QString name = QString::fromLatin1(key);
        QAction *action = tbStandard->addAction(style()->standardIcon(icon), name);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, name] { tbStandard_ButtonClick(name); });
    }
    spdExp = new platform::SheetGrid(this);
    spdExp->setObjectName(QStringLiteral("spdExp"));
    spdExp->setGeometry(shell::twipsRect(this, 60, 450, 6720, 1750));
    std::tie(cmdOK, cmdCancel) = addOkCancel(this, {4440, 2280}, {5640, 2280}, {1095, 345});

    // Loading.
    spdExp->setRedraw(false);
    spdExp->setMaxCols(5);
    const QStringList headings = {QStringLiteral("列名"), QStringLiteral("内容"), QStringLiteral("MARC信息"),
                                  QStringLiteral("CN_MARC字段"), QStringLiteral("US_MARC字段")};
    for (int c = 0; c < 5; ++c)
        spdExp->setText(c + 1, 0, headings[c]);
    spdExp->setMaxRows(g_lExpSrcColCount);
    // Entry 0 is the MARC choice, so source column i becomes entry i + 1. That is why row r can
    // preselect entry r below, and why cmdOK_Click subtracts 1 again.
    QStringList contents{QStringLiteral("MARC信息")};
    for (int i = 0; i < g_lExpSrcColCount; ++i)
        contents << g_arrExpSrcCols[i].strHeader;
    spdExp->setComboBoxType(SheetRange::column(ColContent), contents.join(u'\t'), false);
    QStringList items{QStringLiteral("自定义")};
    const auto &cnItems = g_arrMarcItemPara[0];
    // Bounded by the stated count and by the real size of the list, so that a shorter list is not
    // read past its end.
    for (int r = 0; r < g_nMarcIdxParaMax && r < cnItems.size(); ++r) {
        if (!cnItems[r].marc_idx_grp_name.isEmpty())
            items << cnItems[r].marc_idx_grp_name;
    }
    spdExp->setComboBoxType(SheetRange::column(ColMarcItem), items.join(u'\t'), false);
    for (int r = 1; r <= spdExp->maxRows(); ++r) {
        spdExp->setText(ColName, r, g_arrExpSrcCols[r - 1].strHeader);
        spdExp->setComboIndex(ColContent, r, r);
        spdExp->setComboIndex(ColMarcItem, r, 0);
        // Each row starts out with a source column as its content, so its MARC cells do not apply
        // yet.
        for (int c = ColMarcItem; c <= ColUsMarc; ++c)
            setApplies(c, r, false);
    }
    spdExp->setRedraw(true);

    connect(spdExp, &platform::SheetGrid::cellChanged, this, &frmExportField::spdExp_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmExportField::cmdOK_Click);
}

// A cell that does not apply is locked and drawn in white, so that it vanishes.
void frmExportField::setApplies(int col, int row, bool applies)
{
    spdExp->setLocked(SheetRange::cell(col, row), !applies);
    spdExp->setForeColor(SheetRange::cell(col, row), applies ? QColor(Qt::black) : QColor(Qt::white));
}

// The content choice rules over the MARC item, and the item over the two specification cells. A
// source column (index above 0) closes all three. Back at index 0 the item cell opens again, but
// the specification cells open only if the item is 0, the custom one.
void frmExportField::spdExp_Change(int col, int row)
{
    if (col == ColContent) {
        if (spdExp->comboIndex(ColContent, row) > 0) {
            for (int c = ColMarcItem; c <= ColUsMarc; ++c)
                setApplies(c, row, false);
            return;
        }
        setApplies(ColMarcItem, row, true);
        if (spdExp->comboIndex(ColMarcItem, row) == 0) {
            setApplies(ColCnMarc, row, true);
            setApplies(ColUsMarc, row, true);
        }
    } else if (col == ColMarcItem) {
        const bool custom = spdExp->comboIndex(ColMarcItem, row) == 0;
        setApplies(ColCnMarc, row, custom);
        setApplies(ColUsMarc, row, custom);
    }
}

void frmExportField::tbStandard_ButtonClick(const QString &key)
{
    const int row = spdExp->activeRow();
    const int col = spdExp->activeCol();
    spdExp->setRedraw(false);
    if (key == u"New" && spdExp->maxRows() < MaxFields) {
        // Keeps the insertion point between 1 and one past the last row; in an empty grid an
        // active row of 0 becomes 1.
        const int at = std::clamp(row, 1, spdExp->maxRows() + 1);
        spdExp->insertRows(at, 1);
        spdExp->setComboIndex(ColContent, at, 0);
        spdExp->setComboIndex(ColMarcItem, at, 0);
        // Content 0 with item 0 means a custom MARC column, for which all three cells are open.
        for (int c = ColMarcItem; c <= ColUsMarc; ++c)
            setApplies(c, at, true);
        spdExp->setActiveCell(ColName, at);
    } else if (key == u"Delete" && spdExp->maxRows() > 0) {
        spdExp->deleteRows(row, 1);
    } else if (key == u"Up" && row != 1) {
        exchangeRows(row, row - 1);
        spdExp->setActiveCell(col, row - 1);
    } else if (key == u"Down") {
        // On the last row exchangeRows refuses the row beyond it, and the minimum below keeps the
        // active cell where it is.
        exchangeRows(row, row + 1);
        spdExp->setActiveCell(col, std::min(row + 1, spdExp->maxRows()));
    }
    spdExp->setRedraw(true);
}

void frmExportField::exchangeRows(int a, int b)
{
    if (b < 1 || b > spdExp->maxRows())
        return;
    for (const int c : {int(ColName), int(ColCnMarc), int(ColUsMarc)}) {
        const QString text = spdExp->getText(c, a);
        spdExp->setText(c, a, spdExp->getText(c, b));
        spdExp->setText(c, b, text);
    }
    // Combo cells are swapped by index, since the index is what spdExp_Change and cmdOK_Click
    // evaluate.
    for (const int c : {int(ColContent), int(ColMarcItem)}) {
        const int index = spdExp->comboIndex(c, a);
        spdExp->setComboIndex(c, a, spdExp->comboIndex(c, b));
        spdExp->setComboIndex(c, b, index);
    }
    // Lock and text colour are set together by setApplies, so reading the lock is enough to
    // exchange both.
    for (int c = ColMarcItem; c <= ColUsMarc; ++c) {
        const bool appliesA = !spdExp->locked(c, a);
        setApplies(c, a, !spdExp->locked(c, b));
        setApplies(c, b, appliesA);
    }
}

void frmExportField::cmdOK_Click()
{
    QList<ExportColumn> columns(spdExp->maxRows());
    for (int r = 1; r <= spdExp->maxRows(); ++r) {
        ExportColumn &entry = columns[r - 1];
        entry.strHeader = spdExp->getText(ColName, r).trimmed().toUpper();
        entry.marcItem = 0;
        entry.cnMarc = EmptySpec;
        entry.usMarc = EmptySpec;
        // Index 3, for example, stands for g_arrExpSrcCols[2]; such a column keeps marcItem 0 and
        // blank specifications.
        const int source = spdExp->comboIndex(ColContent, r);
        if (source >= 1) {
            entry.lGridCol = g_arrExpSrcCols[source - 1].lGridCol;
            continue;
        }
        // A MARC column has no grid column. With an item above 0 the specifications stay blank;
        // with item 0 both cells must hold four characters, or the dialog stays open.
        entry.lGridCol = 0;
        entry.marcItem = qint16(spdExp->comboIndex(ColMarcItem, r));
        if (entry.marcItem > 0)
            continue;
        for (const int c : {int(ColCnMarc), int(ColUsMarc)}) {
            const QString spec = spdExp->getText(c, r);
            if (!isSubfieldSpec(spec)) {
                LIB_MsgBox(QStringLiteral("输入的不是正确的MARC子字段"));
                return;
            }
            (c == ColCnMarc ? entry.cnMarc : entry.usMarc) = spec;
        }
    }
    // The list and its count are two globals and have to change together.
    g_arrExpCols = columns;
    g_lExpColCount = qint32(columns.size());
    accept();
}
