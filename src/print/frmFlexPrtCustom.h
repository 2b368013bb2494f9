#pragma once
// The output-column setup of the print preview ("订单输出设置"): one setup row per preview
// column with its source, heading, output flag, sort and alignment codes; MARC rows may be
// added, moved and deleted. OK rebuilds the preview from the print hand-over. The setup grid
// is also the record of a user print layout, which subDrawGrid rebuilds the preview from.
#include <QDialog>

class QCheckBox;
class QPushButton;
namespace platform {
class OutlineGrid;
}

class frmFlexPrtCustom final : public QDialog
{
    Q_OBJECT

public:
    // addOrder is the preview's row-number flag, which OK and subDrawGrid set; simplePrint
    // hides the MARC button.
    frmFlexPrtCustom(qint16 &addOrder, bool simplePrint, QWidget *parent);

    platform::OutlineGrid &grdSetup() const { return *m_grdSetup; }
    QCheckBox &chkOrder() const { return *m_chkOrder; }
    QPushButton *cmdNewMarc() const { return m_cmdNewMarc; }
    QPushButton *cmdDel() const { return m_cmdDel; }
    QPushButton *cmdUp() const { return m_cmdUp; }
    QPushButton *cmdDown() const { return m_cmdDown; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    int selectedRow() const { return m_iSelRow; }

    // Fills the setup from the preview's columns; the selection of an earlier opening is
    // dropped, so that no button acts on a row that now holds another column.
    void subReadGrid(platform::OutlineGrid &grid);
    // Rebuilds the preview as a saved layout: only the output rows with a source, in order,
    // rows sorted, row numbers from the header row's flag.
    void subDrawGrid(platform::OutlineGrid &grid);
    // Opens the MARC popup next to cell (row, kSetupSource) of a MARC row.
    void editMarcSpec(int row);

private:
    void subApplyGrid(platform::OutlineGrid &grid);
    void setupMouseDown(Qt::MouseButton button);
    void clearSelection();
    void moveSelectedRow(int step);
    void deleteSelectedRow();
    void newMarcRow();

    qint16 &m_addOrder;
    platform::OutlineGrid *m_grdSetup = nullptr;
    QCheckBox *m_chkOrder = nullptr;
    QPushButton *m_cmdNewMarc = nullptr;
    QPushButton *m_cmdDel = nullptr;
    QPushButton *m_cmdUp = nullptr;
    QPushButton *m_cmdDown = nullptr;
    QPushButton *m_cmdOK = nullptr;
    platform::OutlineGrid *m_preview = nullptr;
    int m_iSelRow = 0;
};
