/*
 * Shows a frameless popup with one box for each of two MARC specs and writes the typed text into a
 * grid cell. ShowNote stores the target, places the popup and blocks in exec(); meanwhile the
 * event filter on both boxes turns Enter into confirm() and Escape into reject(). The written flag
 * carries the outcome back to the caller. confirm() uses the grid pointer that ShowNote sets, so
 * it must not run before it.
 */
#include "print/frmFlexPrtNode.h"

#include "platform/Twips.h"
#include "platform/grid/OutlineGrid.h"
#include "print/MarcColumn.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using platform::twipsToPixels;

namespace {

QRect twips(const QWidget *window, int left, int top, int width, int height)
{
    return {twipsToPixels(left, window), twipsToPixels(top, window, Qt::Vertical), twipsToPixels(width, window),
            twipsToPixels(height, window, Qt::Vertical)};
}

} // namespace

frmFlexPrtNode::frmFlexPrtNode(QWidget *parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Flex Cell Note"));
    setFixedSize(twips(this, 0, 0, 1920, 1020).size());
    auto *frmCnt = new QWidget(this);
    frmCnt->setGeometry(rect());
    frmCnt->setAutoFillBackground(true);
    QPalette shadow = frmCnt->palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Dark));
    frmCnt->setPalette(shadow);
    (new QLabel(QStringLiteral("在此输入Marc字段名："), frmCnt))->setGeometry(twips(this, 60, 60, 1860, 240));
    (new QLabel(QStringLiteral("CN_Marc"), frmCnt))->setGeometry(twips(this, 60, 360, 760, 240));
    (new QLabel(QStringLiteral("US_Marc"), frmCnt))->setGeometry(twips(this, 60, 660, 760, 240));
    m_txtCN = new QLineEdit(frmCnt);
    m_txtCN->setGeometry(twips(this, 840, 300, 975, 315));
    m_txtUS = new QLineEdit(frmCnt);
    m_txtUS->setGeometry(twips(this, 840, 600, 975, 315));
    for (QLineEdit *box : {m_txtCN, m_txtUS})
        box->installEventFilter(this);
}

bool frmFlexPrtNode::ShowNote(platform::OutlineGrid &grid, int row, int col)
{
    m_grid = &grid;
    m_row = row;
    m_col = col;
    // Cleared on every opening, because the same popup can be shown again and an earlier Enter
    // must not count as the answer to this one.
    m_written = false;
    const QRect cell = grid.cellRect(row, col);
    const QPoint at = grid.viewport()->mapToGlobal(cell.topLeft());
    move(at + QPoint(twipsToPixels(200, this), twipsToPixels(400, this, Qt::Vertical)));
    m_txtCN->setFocus();
    exec();
    return m_written;
}

bool frmFlexPrtNode::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key at the box, so neither the line edit nor the dialog's own
    // key handling acts on it a second time.
    if ((watched == m_txtCN || watched == m_txtUS) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmFlexPrtNode::confirm()
{
    const QString specs = marcSpecText({m_txtCN->text(), m_txtUS->text()});
    // The cell's data, not its text, picks the branch. The second branch ignores the row the popup
    // was opened on.
    if (m_grid->cellData(m_row, m_col).toString() == kNewField)
        m_grid->setTextMatrix(m_row, m_col, specs);
    else
        m_grid->setTextMatrix(1, m_col, u'$' + specs);
    m_written = true;
    accept();
}
