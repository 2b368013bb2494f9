#pragma once
// The popup in which the user types the two specs of a MARC column: one for CNMARC records,
// one for USMARC records. Enter writes them into the target cell and closes the popup; Esc
// or a click elsewhere closes it without writing.
#include <QDialog>

class QLineEdit;
namespace platform {
class OutlineGrid;
}

class frmFlexPrtNode final : public QDialog
{
    Q_OBJECT

public:
    explicit frmFlexPrtNode(QWidget *parent = nullptr);

    // The callers fill the boxes before ShowNote.
    QLineEdit *txtCN() const { return m_txtCN; }
    QLineEdit *txtUS() const { return m_txtUS; }

    // Places the popup a little right of and below the cell and shows it modally. On Enter a
    // target cell whose data is "NewField" (the setup grid) gets "CN;US.", any other target
    // the source "$CN;US." in row 1 of its column. Returns whether Enter wrote the specs.
    bool ShowNote(platform::OutlineGrid &grid, int row, int col);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();

    QLineEdit *m_txtCN = nullptr;
    QLineEdit *m_txtUS = nullptr;
    platform::OutlineGrid *m_grid = nullptr;
    int m_row = 0;
    int m_col = 0;
    bool m_written = false;
};
