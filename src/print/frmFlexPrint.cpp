/*
 * Shows the print grid on an editable page with text boxes around it and turns that page into a
 * document for preview and printing. The grid is loaded on the first call of lblInfo, grdOrder or
 * showModal. Menu commands then change the grid, the boxes or the page settings, arrange places
 * the parts anew, and renderDocument builds the paged document from them. Page measures are in
 * twips, and px and tw convert them to and from widget pixels. Outside the transposed form, row 1
 * of the grid holds the source of each column, by which the column commands tell report, MARC and
 * custom columns apart.
 */
#include "print/frmFlexPrint.h"

#include "core/LibMessage.h"
#include "platform/Twips.h"
#include "platform/grid/GridError.h"
#include "platform/grid/OutlineGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/print/PageView.h"
#include "platform/print/PagedDocument.h"
#include "print/FlexPrintExport.h"
#include "print/GridTable.h"
#include "print/MarcColumn.h"
#include "print/PreviewDocument.h"
#include "print/PreviewGrid.h"
#include "print/PrintLayout.h"
#include "print/PrintTable.h"
#include "print/basExportAccess.h"
#include "print/PreviewSetup.h"
#include "print/frmFlexPrtCustom.h"
#include "print/frmFlexPrtNode.h"
#include "print/frmFlexPrtStyle.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

using platform::GridAlignment;
using platform::GridRange;
using platform::HighlightMode;
using platform::OutlineGrid;
using platform::TextStyle;

namespace {

// Set by instance() and cleared by the destructor. The window deletes itself on close, so a
// reference obtained from instance() must not be kept beyond that.
frmFlexPrint *s_instance = nullptr;
// When set, menuDataFont calls this instead of the Qt font dialog; a result without a value counts
// as cancelled.
frmFlexPrint::FontChooser s_fontChooser;

// Measures in twips, 1440 to the inch, so the margin of 680 is about 12 mm.
constexpr double kPageMargin = 680;
constexpr double kBoxGap = 225;
constexpr double kWrapGap = 100;
constexpr double kBlockGap = 200;
// Boxes 0 to 6 have fixed places: 0 is the title, 1 and 2 stand above the grid, 3 and 4 below it,
// and 5 and 6 under those. Boxes added by the user follow from index 7 on; arrange fits their size
// but does not move them, and a saved layout does not include them.
constexpr int kDesignBoxes = 7;
// Pixels kept free on either side of the row-number heading.
constexpr int kHeadingPadding = 4;
// The print-table column that a restore entry of "插入列" brings back.
constexpr char kEntrySource[] = "sourceIndex";
// The hidden mark of a heading box.
constexpr char kBoxHidden[] = "hiddenMark";

// The printable right edge of the page.
class RedLine final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        painter.drawLine(0, 0, 0, height());
    }
};

// Without wrapping and scroll bars the box can take exactly the size of its text, which fitBox
// gives it.
QTextEdit *newTextBox(QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setAcceptRichText(false);
    box->document()->setDocumentMargin(1);
    return box;
}

// The caller passes top and height in twips, as the box itself knows only pixels.
HeadingBox headingBox(const QTextEdit &box, double top, double height)
{
    return {box.toPlainText(), box.font(), box.textColor(), top, height, frmFlexPrint::isMarkedHidden(box)};
}

} // namespace

frmFlexPrint &frmFlexPrint::instance()
{
    if (!s_instance)
        s_instance = new frmFlexPrint;
    return *s_instance;
}

bool frmFlexPrint::exists()
{
    return s_instance != nullptr;
}

void frmFlexPrint::setFontChooser(FontChooser chooser)
{
    s_fontChooser = std::move(chooser);
}

frmFlexPrint::frmFlexPrint() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("打印预览"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    m_client = new QWidget(this);
    m_client->setAutoFillBackground(true);
    QPalette shadow = m_client->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    m_client->setPalette(shadow);
    // A resize of the client area is what triggers arrange, by way of eventFilter.
    m_client->installEventFilter(this);
    layout->addWidget(m_client);

    m_frame1 = new QWidget(m_client);
    m_frame1->installEventFilter(this);
    for (int i = 0; i < kDesignBoxes; ++i)
        m_boxes.append(newTextBox(m_frame1));
    QFont titleFont(QStringLiteral("黑体"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    m_boxes[0]->setFont(titleFont);
    m_boxes[0]->setAlignment(Qt::AlignCenter);
    m_grid = new OutlineGrid(m_frame1);
    // The design width, so that the first fill fits the columns to the page before any resize.
    m_grid->resize(px(m_pageSettings.pageWidth() - 2 * kPageMargin), px(6000));
    m_lineScope = new RedLine(m_frame1);
    m_txtAdd = newTextBox(m_frame1);
    m_txtAdd->setLineWrapMode(QTextEdit::WidgetWidth);
    m_txtAdd->setPlainText(QStringLiteral("在这里插入文本"));
    m_txtAdd->hide();
    m_txtAdd->installEventFilter(this);

    m_vpOrder = new platform::print::PageView(m_client);
    m_vpOrder->hide();
    m_vsb = new QScrollBar(Qt::Vertical, m_client);
    m_hsb = new QScrollBar(Qt::Horizontal, m_client);
    // The scroll bars count in twips, so their values are converted before the page is moved by
    // the negative amount.
    connect(m_vsb, &QScrollBar::valueChanged, this, [this](int value) { m_frame1->move(m_frame1->x(), -px(value)); });
    connect(m_hsb, &QScrollBar::valueChanged, this, [this](int value) { m_frame1->move(-px(value), m_frame1->y()); });
    buildMenus(bar);

    connect(m_grid, &OutlineGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, double, double) { gridMouseDown(button); });
    // A highlight of Always tells menuAlign, menuDataFont and menuTextStyle to work on the
    // selection instead of the whole table, so a change of selection has to switch it on.
    connect(m_grid, &OutlineGrid::beforeSelectionChange, this,
            [this](int, int, int, int, bool *) { m_grid->setHighlight(HighlightMode::Always); });
    connect(m_grid, &OutlineGrid::doubleClicked, this, &frmFlexPrint::gridDoubleClick);
    // Headings can always be edited, data cells only in typed columns (no source in row 1).
    connect(m_grid, &OutlineGrid::beforeEdit, this, [this](int row, int col, bool *cancel) {
        if (row != 0 && (col < m_grid->fixedCols() || !m_grid->textMatrix(1, col).isEmpty()))
            *cancel = true;
    });
    // After a drag the columns from 1 on are sized to their contents again. hideMarkedParts comes
    // last, so that columns marked as hidden do not stay visible through the new sizing.
    connect(m_grid, &OutlineGrid::userResized, this, [this](int, int) {
        m_grid->autoSize(1, m_grid->cols() - 1);
        hideMarkedParts(*m_grid);
    });
}

// Clearing the pointer lets instance() build a new window the next time.
frmFlexPrint::~frmFlexPrint()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// Builds the menu bar and the two context menus. The actions kept in members are needed later:
// load hides some of them, setTransposed disables those that read row 1 as column sources, and
// menuCut adds its restore entries to m_menuInsert.
void frmFlexPrint::buildMenus(QMenuBar *bar)
{
    connect(bar->addAction(QStringLiteral("打印机设置(&S)")), &QAction::triggered, this, &frmFlexPrint::menuSetup);
    m_menuChan = bar->addAction(QStringLiteral("输出项设置(&C)"));
    connect(m_menuChan, &QAction::triggered, this, &frmFlexPrint::menuChan);
    connect(bar->addAction(QStringLiteral("页面设置(&A)")), &QAction::triggered, this, &frmFlexPrint::menuPage);
    connect(bar->addAction(QStringLiteral("打印(&P)")), &QAction::triggered, this, &frmFlexPrint::menuPrint);
    connect(bar->addAction(QStringLiteral("打印预览(&V)")), &QAction::triggered, this, &frmFlexPrint::menuPreview);
    QMenu *data = bar->addMenu(QStringLiteral("数据"));
    connect(data->addAction(QStringLiteral("转置")), &QAction::triggered, this, &frmFlexPrint::menuTransPos);
    connect(data->addAction(QStringLiteral("取消转置")), &QAction::triggered, this, &frmFlexPrint::menuExitTransPos);
    QMenu *exports = bar->addMenu(QStringLiteral("导出(&E)"));
    connect(exports->addAction(QStringLiteral("导出文本文件")), &QAction::triggered, this, [this] { ExportGridText(*this); });
    connect(exports->addAction(QStringLiteral("导出Access文件")), &QAction::triggered, this,
            [this] { ExportGridToAccess(grdOrder(), 2, this); });
    connect(exports->addAction(QStringLiteral("导出Excel文件")), &QAction::triggered, this, [this] { ExportPreviewExcel(*this); });
    connect(exports->addAction(QStringLiteral("导出html文件")), &QAction::triggered, this, [this] { ExportPreviewHtml(*this); });
    connect(exports->addAction(QStringLiteral("导出xml文件")), &QAction::triggered, this, [this] { ExportPreviewXml(*this); });
    m_menuCustom = bar->addMenu(QStringLiteral("模板(&M)"));
    m_menuCustom1 = m_menuCustom->addAction(QStringLiteral("保存用户设定"));
    connect(m_menuCustom1, &QAction::triggered, this, &frmFlexPrint::menuCustom1);
    connect(m_menuCustom->addAction(QStringLiteral("按用户模板打印")), &QAction::triggered, this,
            &frmFlexPrint::CustomPrint);

    m_menuGrid = new QMenu(QStringLiteral("表格操作"), this);
    connect(m_menuGrid->addAction(QStringLiteral("升序")), &QAction::triggered, this, &frmFlexPrint::menuAsc);
    connect(m_menuGrid->addAction(QStringLiteral("降序")), &QAction::triggered, this, &frmFlexPrint::menuDesc);
    m_menuGrid->addSeparator();
    QMenu *colAlign = m_menuGrid->addMenu(QStringLiteral("对齐方式"));
    m_menuGrid->addSeparator();
    m_menuInsert = m_menuGrid->addMenu(QStringLiteral("插入列"));
    m_newMarcCol = m_menuInsert->addAction(QStringLiteral("新增Marc子字段"));
    connect(m_newMarcCol, &QAction::triggered, this, &frmFlexPrint::menuNewMarcCol);
    connect(m_menuInsert->addAction(QStringLiteral("自定义列")), &QAction::triggered, this,
            &frmFlexPrint::menuNewCustomCol);
    connect(m_menuGrid->addAction(QStringLiteral("删除列")), &QAction::triggered, this, &frmFlexPrint::menuCut);
    connect(m_menuGrid->addAction(QStringLiteral("重命名")), &QAction::triggered, this, &frmFlexPrint::menuRename);
    connect(m_menuGrid->addAction(QStringLiteral("选中列")), &QAction::triggered, this, &frmFlexPrint::menuSelect);
    m_menuGrid->addSeparator();
    connect(m_menuGrid->addAction(QStringLiteral("合并相同项")), &QAction::triggered, this, &frmFlexPrint::menuUnion);
    connect(m_menuGrid->addAction(QStringLiteral("取消合并相同项")), &QAction::triggered, this,
            &frmFlexPrint::menuDisUnion);

    m_menuDisplay = new QMenu(QStringLiteral("展现样式"), this);
    QMenu *align = m_menuDisplay->addMenu(QStringLiteral("对齐方式"));
    const std::pair<QString, GridAlignment> alignments[] = {{QStringLiteral("左对齐"), GridAlignment::LeftCenter},
                                                            {QStringLiteral("居中对齐"), GridAlignment::CenterCenter},
                                                            {QStringLiteral("右对齐"), GridAlignment::RightCenter}};
    for (const auto &[caption, alignment] : alignments) {
        // The value is copied into the lambda, because the local array is gone by the time the
        // entry is chosen.
        connect(colAlign->addAction(caption), &QAction::triggered, this, [this, a = alignment] { menuColAlign(a); });
        connect(align->addAction(caption), &QAction::triggered, this, [this, a = alignment] { menuAlign(a); });
    }
    QMenu *textStyle = m_menuDisplay->addMenu(QStringLiteral("文本样式"));
    const std::pair<QString, TextStyle> textStyles[] = {{QStringLiteral("平面"), TextStyle::Flat},
                                                        {QStringLiteral("凸出"), TextStyle::Raised},
                                                        {QStringLiteral("凹进"), TextStyle::Inset}};
    for (const auto &[caption, style] : textStyles)
        connect(textStyle->addAction(caption), &QAction::triggered, this, [this, s = style] { menuTextStyle(s); });
    connect(m_menuDisplay->addAction(QStringLiteral("字体")), &QAction::triggered, this, &frmFlexPrint::menuDataFont);
    connect(m_menuDisplay->addAction(QStringLiteral("颜色")), &QAction::triggered, this, &frmFlexPrint::menuGridColor);
    connect(m_menuDisplay->addAction(QStringLiteral("网格线")), &QAction::triggered, this, &frmFlexPrint::menuGridLine);
}

QTextEdit &frmFlexPrint::lblInfo(int index)
{
    ensureLoaded();
    return *m_boxes.at(index);
}

OutlineGrid &frmFlexPrint::grdOrder()
{
    ensureLoaded();
    return *m_grid;
}

// Loads on first use rather than in the constructor, because load reads m_iSimplePrint and
// m_strApp. Both must therefore be set before the first call of an accessor or of showModal.
void frmFlexPrint::ensureLoaded()
{
    if (!m_loaded) {
        // Set before load runs, so that an accessor called in the course of loading does not start
        // it a second time.
        m_loaded = true;
        load();
    }
}

void frmFlexPrint::load()
{
    m_fntText = font();
    m_frame1->setAutoFillBackground(true);
    QPalette white = m_frame1->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_frame1->setPalette(white);
    if (m_iSimplePrint == 1)
        m_newMarcCol->setVisible(false);
    // The name also goes into the file name of a saved layout, so without one the template menu is
    // hidden.
    if (!m_strApp.isEmpty())
        setWindowTitle(QStringLiteral("打印预览") + u'－' + m_strApp);
    else
        m_menuCustom->menuAction()->setVisible(false);
    m_vsb->hide();
    m_hsb->hide();
    // initRawGrid passes this value on when it fills the grid, so it must be set first.
    m_iAddOrder = 1;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    initRawGrid(*m_grid);
    QApplication::restoreOverrideCursor();

    // Under free merging, menuUnion and menuDisUnion can switch the joining of equal neighbours on
    // and off column by column.
    m_grid->setMergeCells(platform::MergeMode::Free);
    m_grid->setColWidthMax(4000);
    resizeFixedColumn();
    m_grid->setRowHeightMin(300);
    m_grid->setScrollBars(platform::ScrollBars::Both);
    m_grid->setAllowUserResizing(true);
    m_pageSettings.marginLeft = kPageMargin;
    m_pageSettings.marginRight = kPageMargin;

    // Both conditions must hold: 50 columns with 20 rows bring the advice to transpose, 50 columns
    // with 60 rows do not.
    if (g_lPrintCols > g_lPrintRows && g_lPrintCols > 45)
        LIB_MsgBox(QStringLiteral("I表格中的列数过多，建议在“数据”菜单中选择转置后再打印"));
}

int frmFlexPrint::showModal()
{
    ensureLoaded();
    // The page inside is laid out by hand, so the window has no size of its own: shown as it
    // is, it would have no width, and X refuses such a window (it never appears). It opens
    // over the whole work area, maximised where a window manager does that.
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    m_grid->setFocus();
    // QDialog::exec honours WA_DeleteOnClose and deletes the window before it returns, so no
    // member may be used after this call.
    return exec();
}

// At 96 dots per inch one pixel is 15 twips, so a measure that has been through pixels is no finer
// than that.
int frmFlexPrint::px(double twips) const
{
    return platform::twipsToPixels(twips, this);
}

double frmFlexPrint::tw(int pixels) const
{
    return std::round(platform::pixelsToTwips(pixels, this));
}

void frmFlexPrint::resizeFixedColumn()
{
    // Never narrower than its heading, which would be cut on both sides.
    const int heading = int(std::ceil(tw(QFontMetrics(m_grid->font()).horizontalAdvance(m_grid->textMatrix(0, 0))
                                         + 2 * kHeadingPadding)));
    // The base width is 315 twips up to 99 grid rows and 400 from 100 on. A heading that needs 520
    // overrides either.
    m_grid->setColWidth(0, std::max(m_grid->rows() > 99 ? 400 : 315, heading));
}

// Sizes a box to its text. The height depends on the width, so the width is settled first and the
// height read from the layout it yields.
void frmFlexPrint::fitBox(QTextEdit &box) const
{
    QTextDocument *document = box.document();
    // A width of -1 lifts the limit set by the last call; otherwise idealWidth would measure lines
    // already broken at the old width.
    document->setTextWidth(-1);
    // Two spare pixels are added, and an empty box still keeps a width of 8.
    const int width = std::max(8, int(std::ceil(document->idealWidth())) + 2);
    document->setTextWidth(width);
    box.resize(width, int(std::ceil(document->size().height())));
}

// Boxes first and first + 1 side by side at top; a box that would start beyond the grid's
// right edge goes under the one before it.
void frmFlexPrint::placeBoxPair(int first, double top)
{
    const QRect grid = m_grid->geometry();
    QTextEdit *left = m_boxes[first];
    QTextEdit *right = m_boxes[first + 1];
    left->move(grid.left(), px(top));
    right->move(left->x() + left->width() + px(kBoxGap), px(top));
    // With the grid at 45 and 700 wide, its right edge is 745. A left box 740 wide and a gap of 15
    // would start the right box at 800, so it wraps to the line below.
    if (grid.left() + grid.width() < right->x())
        right->move(grid.left(), left->y() + left->height() + px(kWrapGap));
}

// Works from top to bottom: page size, scroll bar, title, upper boxes, grid, lower boxes. Each
// part takes its top from the one placed before it, so the steps cannot change places. A client
// width or height of 0 leaves the measures that depend on it as they were.
void frmFlexPrint::arrange()
{
    if (isMinimized())
        return;
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    for (QTextEdit *box : std::as_const(m_boxes))
        fitBox(*box);
    if (clientWidth > 0) {
        m_frame1->resize(px(m_pageSettings.pageWidth()), m_frame1->height());
        m_frame1->move((clientWidth - m_frame1->width()) / 2, m_frame1->y());
        m_vpOrder->resize(clientWidth, m_vpOrder->height());
    }
    if (clientHeight > 0) {
        m_frame1->resize(m_frame1->width(), clientHeight);
        m_vpOrder->resize(m_vpOrder->width(), clientHeight);
    }
    if (m_frame1->width() > clientWidth) {
        const int barHeight = m_hsb->sizeHint().height();
        m_hsb->setGeometry(0, clientHeight - barHeight, clientWidth, barHeight);
        // The range is the part of the page that does not fit, plus the thickness of a bar, in
        // twips like the value itself.
        m_hsb->setRange(0, int(tw(m_frame1->width() - clientWidth + barHeight)));
        m_hsb->setSingleStep(int(tw(barHeight)));
        if (clientWidth > 0)
            m_hsb->setPageStep(int(tw(clientWidth - barHeight)));
        m_hsb->show();
        m_hsb->raise();
        m_frame1->move(0, m_frame1->y());
    } else {
        m_hsb->hide();
    }
    // The bar moves the edit page, which is hidden during the preview, so it goes whatever the
    // width test above decided.
    if (!m_bEditView)
        m_hsb->hide();

    const double left = m_pageSettings.marginLeft;
    const int gridWidth = clientWidth > 0 ? px(tw(m_frame1->width()) - left - m_pageSettings.marginRight)
                                          : m_grid->width();
    int gridHeight = m_grid->height();
    if (clientHeight > 0) {
        // The grid gets what the page height leaves after boxes 0, 1, 5 and 6 and a flat 2000
        // twips. On a very low window that would be negative, hence the limit at 0.
        const int boxes = m_boxes[0]->height() + m_boxes[1]->height() + m_boxes[5]->height() + m_boxes[6]->height();
        gridHeight = std::max(0, m_frame1->height() - boxes - px(2000));
    }
    m_boxes[0]->move(clientWidth > 0 ? (m_frame1->width() - m_boxes[0]->width()) / 2 : m_boxes[0]->x(), px(300));
    const double upperTop = tw(m_boxes[0]->y() + m_boxes[0]->height()) + kBoxGap;
    // The grid takes its left edge and width now, because placeBoxPair compares the boxes with
    // them. Its top has to wait until box 1 is in place, so it is moved once more below.
    m_grid->setGeometry(px(left), m_grid->y(), gridWidth, gridHeight);
    placeBoxPair(1, upperTop);
    m_grid->move(px(left), m_boxes[1]->y() + m_boxes[1]->height() + px(kBlockGap));
    hideMarkedParts(*m_grid);
    resizeFixedColumn();
    subRedLine();
    // The remaining boxes hang from the bottom edge of the grid, so they come after its last move.
    placeBoxPair(3, tw(m_grid->y() + m_grid->height()) + kBlockGap);
    m_boxes[5]->move(m_grid->x(), m_boxes[3]->y() + m_boxes[3]->height() + px(kBlockGap));
    m_boxes[6]->move(m_boxes[5]->x(), m_boxes[5]->y() + m_boxes[5]->height() + px(kBlockGap));
}

void frmFlexPrint::subRedLine()
{
    // The line stands one printable width to the right of the grid: a page of 12000 twips with
    // margins of 680 puts it 10640 twips from the grid's left edge.
    const double printable = m_pageSettings.pageWidth() - m_pageSettings.marginLeft - m_pageSettings.marginRight;
    m_lineScope->setGeometry(m_grid->x() + px(printable), 0, 1, m_frame1->height());
    m_lineScope->raise();
}

bool frmFlexPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize) {
        arrange();
    } else if (watched == m_frame1 && event->type() == QEvent::MouseButtonPress) {
        // A double click starts with an ordinary press, so the position kept here is where the
        // input box opens in the next branch.
        const QPointF at = static_cast<QMouseEvent *>(event)->position();
        m_iMouseX = int(tw(int(at.x())));
        m_iMouseY = int(tw(int(at.y())));
    } else if (watched == m_frame1 && event->type() == QEvent::MouseButtonDblClick) {
        // -1 marks the input as a new text; addHeadingBox creates a box only in that state.
        m_iCurInfo = -1;
        m_txtAdd->setPlainText(QStringLiteral("在这里插入文本"));
        m_txtAdd->setFont(m_fntText);
        m_txtAdd->setTextColor(Qt::black);
        m_txtAdd->setGeometry(px(m_iMouseX), px(m_iMouseY), px(2000), px(255));
        m_txtAdd->show();
        m_txtAdd->setFocus();
        return true;
    } else if (watched == m_txtAdd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter finishes the input. The event is swallowed, or the text box would insert a line
        // break.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addHeadingBox();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmFlexPrint::addHeadingBox()
{
    // Blank text creates no box, but the input box is closed all the same.
    if (m_iCurInfo == -1 && !m_txtAdd->toPlainText().trimmed().isEmpty()) {
        // m_iLastInfo is 0 until a box has been added. With a base of 7 the first added box gets
        // 7, the next one 8.
        m_iLastInfo = (m_iLastInfo == 0 ? m_iInfoBase - 1 : m_iLastInfo) + 1;
        QTextEdit *box = newTextBox(m_frame1);
        box->setFont(m_txtAdd->font());
        box->setTextColor(m_txtAdd->textColor());
        box->setPlainText(m_txtAdd->toPlainText());
        box->setGeometry(m_txtAdd->geometry());
        box->show();
        m_boxes.append(box);
    }
    m_txtAdd->moveCursor(QTextCursor::Start);
    m_txtAdd->hide();
}

void frmFlexPrint::initRawGrid(OutlineGrid &grid)
{
    ::initRawGrid(grid, m_iAddOrder);
}

void frmFlexPrint::initRawGridTransPos(OutlineGrid &grid)
{
    m_iSimplePrint = 1;
    ::initRawGridTransPos(grid, m_iAddOrder);
}

void frmFlexPrint::ProperSize()
{
    ::ProperSize(*m_grid);
}

void frmFlexPrint::RenderPreview()
{
    renderDocument(INT_MAX);
}

// Builds m_document anew from the present state of boxes and grid. The on-screen preview passes 1
// for firstPages, while RenderPreview passes INT_MAX for a run without a limit.
void frmFlexPrint::renderDocument(int firstPages)
{
    PreviewPage page;
    // Top and height come from the widgets themselves, turned back into twips; boxes added by the
    // user are included.
    for (QTextEdit *box : std::as_const(m_boxes))
        page.boxes.append(headingBox(*box, tw(box->y()), tw(box->height())));
    page.table = std::make_shared<GridTable>(*m_grid, rowNameColumns(*m_grid, m_iNameCols, m_bTransposed));
    page.tableTop = tw(m_grid->y());
    page.tableHeight = tw(m_grid->height());
    page.windowFont = font();
    page.pageSettings = m_pageSettings;
    m_document = std::make_shared<platform::print::PagedDocument>(::RenderPreview(page), firstPages);
}

void frmFlexPrint::applyPageSettings()
{
    // renderDocument replaces the document instead of altering it, so a visible preview has to be
    // handed the new one. In the edit view nothing shows it yet.
    if (m_bEditView) {
        RenderPreview();
    } else {
        renderDocument(1);
        m_vpOrder->showDocument(m_document);
    }
    arrange();
    subRedLine();
}

void frmFlexPrint::menuSetup()
{
    if (m_printer.printerSetup(m_pageSettings, this))
        applyPageSettings();
}

void frmFlexPrint::menuPage()
{
    if (m_printer.pageSetup(m_pageSettings, this))
        applyPageSettings();
}

// Renders again before printing, so that changes made since the last preview are on paper too. The
// document is dropped afterwards, as menuPreview builds its own.
void frmFlexPrint::menuPrint()
{
    RenderPreview();
    if (m_document->pageCount() > 0)
        m_printer.print(*m_document, this);
    m_document.reset();
}

// Switches between the edit page and the page view; m_bEditView is true while the page can be
// edited. The preview is rendered at each switch, so it reflects the latest edits. On the way back
// the scroll bar returns only if the page is wider than the client area.
void frmFlexPrint::menuPreview()
{
    if (m_bEditView) {
        m_bEditView = false;
        renderDocument(1);
        m_frame1->hide();
        m_vpOrder->showDocument(m_document);
        m_vpOrder->show();
        m_hsb->hide();
    } else {
        m_bEditView = true;
        m_frame1->show();
        m_vpOrder->hide();
        m_hsb->setVisible(m_frame1->width() > m_client->width());
    }
}

void frmFlexPrint::menuTransPos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    initRawGridTransPos(*m_grid);
    setTransposed(true);
    QApplication::restoreOverrideCursor();
}

void frmFlexPrint::menuExitTransPos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    initRawGrid(*m_grid);
    setTransposed(false);
    QApplication::restoreOverrideCursor();
}

// A transposed table has values in its row 1 and no row keys: reading it into the column
// setup, adding a MARC column or saving it as a layout would build columns from values.
void frmFlexPrint::setTransposed(bool transposed)
{
    m_bTransposed = transposed;
    for (QAction *command : {m_menuChan, m_newMarcCol, m_menuCustom1})
        command->setEnabled(!transposed);
}

void frmFlexPrint::gridMouseDown(Qt::MouseButton button)
{
    // The cell is remembered because the pointer has moved on by the time a menu entry runs. The
    // column commands all work on m_iMouseCol.
    m_vMouseRow = m_grid->mouseRow();
    m_iMouseCol = m_grid->mouseCol();
    if (button != Qt::RightButton) {
        // A press outside column 0 drops the highlight, which sends the style commands back to the
        // whole table until a selection is made again.
        m_grid->setHighlight(m_iMouseCol == 0 ? HighlightMode::Always : HighlightMode::Never);
        return;
    }
    // The column menu belongs to the heading row over a data column; a right click elsewhere
    // brings the display menu.
    QMenu *menu = m_iMouseCol >= m_grid->fixedCols() && m_vMouseRow.toInt() == 0 ? m_menuGrid : m_menuDisplay;
    menu->popup(QCursor::pos());
}

void frmFlexPrint::sortColumn(bool descending)
{
    const int col = m_iMouseCol;
    // The direction is stored as a setting of the column, and sort then runs with UseColSort,
    // which follows the stored settings.
    m_grid->setColSort(col, descending ? platform::SortSetting::GenericDescending
                                       : platform::SortSetting::GenericAscending);
    m_grid->setColSel(col);
    m_grid->sort(platform::SortSetting::UseColSort);
    // Sorting carries the numbers in column 0 along with their rows, so they are written afresh if
    // numbering is on.
    if (m_iAddOrder == 1)
        numberRows(*m_grid);
}

void frmFlexPrint::menuAsc()
{
    sortColumn(false);
}

void frmFlexPrint::menuDesc()
{
    sortColumn(true);
}

// Starts at row 1, so the heading keeps its own alignment; a grid with a heading alone is left as
// it is.
void frmFlexPrint::menuColAlign(GridAlignment alignment)
{
    if (m_grid->rows() > 1)
        m_grid->setCellAlignment(GridRange(1, m_iMouseCol, m_grid->rows() - 1, m_iMouseCol), alignment);
}

void frmFlexPrint::menuCut()
{
    // Removal depends on the source in row 1. A report column is only hidden, marked and moved to
    // the end, and gets an entry in the insert menu that brings it back. A column whose source is
    // empty or starts with "$" is cut off for good.
    const int col = m_iMouseCol;
    const QString source = m_grid->textMatrix(1, col);
    const bool reportColumn = !source.isEmpty() && !source.startsWith(u'$');
    if (reportColumn) {
        // Looks for a number above those still in the menu, starting at 2: entries 2 and 4 lead to
        // 5.
        int index = 2;
        const QList<QAction *> entries = m_menuInsert->actions();
        for (const QAction *entry : entries)
            if (entry->data().isValid())
                index = std::max(index, entry->data().toInt() + 1);
        m_iRemovedCols = index;
        QAction *entry = m_menuInsert->addAction(source);
        entry->setData(index);
        // The index of the source column is kept besides the caption, because two columns may
        // carry the same caption.
        entry->setProperty(kEntrySource, sourceIndex(*m_grid, col));
        connect(entry, &QAction::triggered, this, [this, entry] { restoreColumn(entry); });
    }
    m_grid->setColHidden(col, true);
    m_grid->setColData(col, kHiddenColumn);
    m_grid->moveCol(col, m_grid->cols() - 1);
    // setCols drops columns from the right, so the column had to be moved to the end first.
    if (!reportColumn)
        m_grid->setCols(m_grid->cols() - 1);
}

void frmFlexPrint::restoreColumn(QAction *entry)
{
    const QString caption = entry->text();
    const int source = entry->property(kEntrySource).toInt();
    for (int c = 1; c < m_grid->cols(); ++c) {
        // A source index above 0 identifies the column by itself; for 0 the caption is compared
        // with the text in row 1.
        if (source > 0 ? sourceIndex(*m_grid, c) == source : m_grid->textMatrix(1, c).trimmed() == caption) {
            m_grid->setColHidden(c, false);
            m_grid->setColData(c, QString());
            m_grid->moveCol(c, m_iMouseCol);
            break;
        }
    }
    m_menuInsert->removeAction(entry);
    // This runs from the action's own triggered signal, so the action may not be deleted at once.
    entry->deleteLater();
    finishColumnInsert();
}

void frmFlexPrint::menuDisUnion()
{
    m_grid->setMergeCol(m_iMouseCol, false);
}

void frmFlexPrint::menuAlign(GridAlignment alignment)
{
    if (m_grid->highlight() == HighlightMode::Always)
        m_grid->setCellAlignment(selectedRange(*m_grid), alignment);
    else if (m_grid->rows() > 1 && m_grid->cols() > 1)
        m_grid->setCellAlignment(GridRange(1, 1, m_grid->rows() - 1, m_grid->cols() - 1), alignment);
}

void frmFlexPrint::menuDataFont()
{
    std::optional<QFont> chosen;
    if (s_fontChooser) {
        chosen = s_fontChooser(m_grid->font());
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, m_grid->font(), this);
        if (ok)
            chosen = font;
    }
    if (!chosen)
        return;
    // Only family, bold, italic and size are taken over; an underline or strikeout from the dialog
    // is left out.
    QFont font(chosen->family());
    font.setBold(chosen->bold());
    font.setItalic(chosen->italic());
    font.setPointSizeF(chosen->pointSizeF());
    if (m_grid->highlight() == HighlightMode::Always)
        m_grid->setCellFont(selectedRange(*m_grid), font);
    else
        m_grid->setFont(font);
    m_grid->autoSize(1, m_grid->cols() - 1);
    hideMarkedParts(*m_grid);
}

// The mark is a property of its own and does not change whether the widget is visible on the edit
// page. headingBox hands it to the document, and subSaveTxtStyle stores it. A box that was never
// marked counts as shown.
bool frmFlexPrint::isMarkedHidden(const QTextEdit &box)
{
    return box.property(kBoxHidden).toBool();
}

void frmFlexPrint::setMarkedHidden(QTextEdit &box, bool hidden)
{
    box.setProperty(kBoxHidden, hidden);
}

// Built on first use and then reused, with this window as its parent. menuChan therefore brings
// m_iAddOrder up to date before asking for the dialog.
frmFlexPrtCustom &frmFlexPrint::customDialog()
{
    if (!m_custom)
        m_custom = new frmFlexPrtCustom(m_iAddOrder, m_iSimplePrint == 1, this);
    return *m_custom;
}

frmFlexPrtStyle &frmFlexPrint::styleDialog()
{
    if (!m_style)
        m_style = new frmFlexPrtStyle(*m_grid, this);
    return *m_style;
}

void frmFlexPrint::menuChan()
{
    if (m_bTransposed)
        return;
    // Column 0 carries the row numbers, so its visibility decides whether numbering counts as on.
    m_iAddOrder = m_grid->colHidden(0) ? 0 : 1;
    frmFlexPrtCustom &dialog = customDialog();
    dialog.subReadGrid(*m_grid);
    dialog.exec();
}

void frmFlexPrint::menuGridColor()
{
    // One dialog serves two commands, and iMode must be set before exec: 0 for colours here, 1 for
    // grid lines in menuGridLine.
    styleDialog().iMode = 0;
    styleDialog().exec();
}

void frmFlexPrint::menuGridLine()
{
    styleDialog().iMode = 1;
    styleDialog().exec();
}

// A column headed so at the end, moved to the column last pressed; it has no source yet.
void frmFlexPrint::insertColumn(const QString &heading)
{
    const int end = m_grid->cols();
    m_grid->setCols(end + 1);
    m_grid->setTextMatrix(0, end, heading);
    m_grid->setTextMatrix(1, end, QString());
    // 0 stands for "no column of the print table"; restoreColumn treats only values above 0 as an
    // index.
    setSourceIndex(*m_grid, end, 0);
    // A press in a fixed column must not place the new one there: with one fixed column and
    // m_iMouseCol 0 it goes to column 1.
    m_grid->moveCol(end, std::max(m_iMouseCol, m_grid->fixedCols()));
}

void frmFlexPrint::finishColumnInsert()
{
    m_grid->autoSize(1, m_grid->cols() - 1);
    paintHeadingRow(*m_grid);
}

void frmFlexPrint::menuNewMarcCol()
{
    if (m_bTransposed)
        return;
    insertColumn(QStringLiteral("新增Marc子字段"));
    // The same expression as in insertColumn, so it names the place where the new column now
    // stands. The two must be changed together.
    const int col = std::max(m_iMouseCol, m_grid->fixedCols());
    frmFlexPrtNode popup(this);
    if (popup.ShowNote(*m_grid, 1, col)) {
        subShowMarc(col);
    } else {
        // Esc or a click elsewhere: the table as it was before the insertion, no record read
        m_grid->moveCol(col, m_grid->cols() - 1);
        m_grid->setCols(m_grid->cols() - 1);
    }
    finishColumnInsert();
}

void frmFlexPrint::menuNewCustomCol()
{
    insertColumn(QStringLiteral("自定义列"));
    // Opens the whole grid for editing, but the beforeEdit handler still refuses data cells whose
    // column has a source in row 1. The new column has none, so it can be typed into.
    m_grid->setEditable(platform::Editable::KeyboardMouse);
    finishColumnInsert();
}

void frmFlexPrint::gridDoubleClick()
{
    const int row = m_grid->mouseRow();
    const int col = m_grid->mouseCol();
    if (row != 0 || col < m_grid->fixedCols())
        return;
    const QString source = m_grid->textMatrix(1, col).trimmed();
    // The leading "$" marks a MARC column. Its present specifications are put into the popup as a
    // starting point, and the column is filled again when the popup closes.
    if (!source.startsWith(u'$'))
        return;
    const MarcSpecs specs = marcSpecsOfSource(source);
    frmFlexPrtNode popup(this);
    popup.txtCN()->setText(specs.cn);
    popup.txtUS()->setText(specs.us);
    popup.ShowNote(*m_grid, 0, col);
    subShowMarc(col);
}

void frmFlexPrint::subShowMarc(int col)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString source = m_grid->textMatrix(1, col);
    m_grid->setRedraw(platform::RedrawMode::Off);
    fillMarcColumn(*m_grid, col, marcSpecsOfSource(source.trimmed()));
    // The prefix is what menuCut and gridDoubleClick recognise a MARC column by. The test keeps a
    // second filling from adding another one.
    if (!source.trimmed().startsWith(u'$'))
        m_grid->setTextMatrix(1, col, u'$' + source);
    m_grid->setRedraw(platform::RedrawMode::Buffered);
    m_grid->autoSize(1, m_grid->cols() - 1);
    QApplication::restoreOverrideCursor();
}

void frmFlexPrint::menuRename()
{
    m_grid->select(0, m_iMouseCol);
    m_grid->editCell();
    // what the user types replaces the heading
    m_grid->setEditSelStart(0);
    m_grid->setEditSelLength(int(m_grid->editText().size()));
}

void frmFlexPrint::menuSelect()
{
    m_grid->setHighlight(HighlightMode::Always);
    // Rows 0 and 1 hold heading and source, so the selection starts at row 2, and with two rows or
    // fewer there is nothing to select.
    if (m_grid->rows() > 2)
        m_grid->select(2, m_iMouseCol, m_grid->rows() - 1, m_iMouseCol);
}

void frmFlexPrint::menuUnion()
{
    m_grid->setMergeCol(m_iMouseCol, true);
}

void frmFlexPrint::menuTextStyle(TextStyle style)
{
    if (m_grid->highlight() == HighlightMode::Always) {
        m_grid->setCellTextStyle(selectedRange(*m_grid), style);
    } else {
        m_grid->setTextStyle(style);
        m_grid->setTextStyleFixed(style);
    }
}

void frmFlexPrint::menuCustom1()
{
    if (m_bTransposed)
        return;
    const QString name = layoutFileName(m_strApp);
    const QString formatFolder = layoutFolder(kLayoutFormatFolder);
    if (!ensureFolder(formatFolder))
        return;
    try {
        // A layout is stored under one name in two folders: here the format of the preview grid,
        // below the complete setup grid with box styles and page settings.
        m_grid->saveGrid(formatFolder + name, platform::GridFileFormat::FormatOnly);
        frmFlexPrtCustom &dialog = customDialog();
        OutlineGrid &setup = dialog.grdSetup();
        // The setup grid is read from the preview first; the box styles are then appended as an
        // extra column, and both must be in it before it is saved.
        dialog.subReadGrid(*m_grid);
        subSaveTxtStyle(setup);
        subSavePrtCustom(setup);
        const QString setupFolder = layoutFolder(kLayoutSetupFolder);
        if (!ensureFolder(setupFolder))
            return;
        setup.saveGrid(setupFolder + name, platform::GridFileFormat::Complete);
        SaveGridText(setup, setupFolder + name);
    } catch (const platform::GridError &) {
        // a save that fails ends without a message; what was written stays
    }
}

void frmFlexPrint::CustomPrint()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString name = layoutFileName(m_strApp);
    const QString formatFile = layoutFolder(kLayoutFormatFolder) + name;
    const QString setupFile = layoutFolder(kLayoutSetupFolder) + name;
    // The whole layout is read and checked against the present table first, so that a
    // missing, damaged or foreign layout leaves the preview as it was.
    bool usable = false;
    try {
        OutlineGrid format;
        format.loadGrid(formatFile, platform::GridFileFormat::FormatOnly);
        OutlineGrid setup;
        setup.loadGrid(setupFile, platform::GridFileFormat::Complete);
        // The page settings are tried on a copy, so m_pageSettings stays untouched if the layout
        // is refused.
        platform::print::PageSettings page = m_pageSettings;
        // The order matters: the texts are loaded into the setup grid before it is compared with
        // the print table, and a failed step ends the chain.
        usable = LoadGridText(setup, setupFile) && layoutFitsPrintTable(setup)
              && platform::print::applyPageSettingsText(page, setup.cellData(0, 0).toString());
    } catch (const platform::GridError &) {
        usable = false;
    }
    if (!usable) {
        // Taken back before the message, which would otherwise appear under a wait cursor.
        QApplication::restoreOverrideCursor();
        platform::ui::showMessageBox(QCoreApplication::applicationName(), QStringLiteral("配置文件不存在或被破坏"),
                                     platform::ui::MessageBoxStyle{});
        return;
    }
    // The files are loaded a second time, now into the live grids, since the check used temporary
    // ones.
    m_grid->loadGrid(formatFile, platform::GridFileFormat::FormatOnly);
    frmFlexPrtCustom &dialog = customDialog();
    OutlineGrid &setup = dialog.grdSetup();
    setup.loadGrid(setupFile, platform::GridFileFormat::Complete);
    LoadGridText(setup, setupFile);
    dialog.subDrawGrid(*m_grid);
    setTransposed(false);
    // Box styles and page settings have to be in place before arrange, which measures the boxes
    // and reads page width and margins.
    subLoadTxtStyle(setup);
    subLoadPrtCustom(setup);
    arrange();
    m_grid->autoSize(1, m_grid->cols() - 1);
    QApplication::restoreOverrideCursor();
}

// Appends a hidden column to the setup grid in which row i keeps text, font and colour of box i.
// subLoadTxtStyle relies on this column being the last.
void frmFlexPrint::subSaveTxtStyle(OutlineGrid &setup)
{
    const int col = setup.cols();
    setup.setCols(col + 1);
    setup.setColHidden(col, true);
    // Seven rows are needed, one per box; a setup grid with 5 rows gets the hidden rows 5 and 6.
    for (int r = setup.rows(); r < kDesignBoxes; ++r) {
        setup.setRows(r + 1);
        setup.setRowHidden(r, true);
    }
    for (int i = 0; i < kDesignBoxes; ++i) {
        const QTextEdit &box = *m_boxes.at(i);
        // For a hidden box the mark is stored in place of its text.
        setup.setTextMatrix(i, col, isMarkedHidden(box) ? kHiddenBox : box.toPlainText());
        setup.setCellFont(GridRange(i, col), box.font());
        setup.setCellForeColor(GridRange(i, col), box.textColor());
    }
    setup.setRowData(0, int(m_iAddOrder));
}

void frmFlexPrint::subLoadTxtStyle(OutlineGrid &setup)
{
    // Only the title takes its text from the layout. The other boxes keep their present text and
    // receive font, colour and hidden mark.
    const int col = setup.cols() - 1;
    m_boxes[0]->setPlainText(setup.textMatrix(0, col));
    for (int i = 0; i < kDesignBoxes; ++i) {
        QTextEdit &box = *m_boxes[i];
        const QFont font = setup.cellFont(i, col);
        const QColor color = setup.cellForeColor(i, col);
        box.setFont(font);
        // With everything selected, font and colour apply to the existing text. They are set again
        // after the cursor has gone to the start, so that text typed there looks the same.
        box.selectAll();
        box.setCurrentFont(font);
        box.setTextColor(color);
        box.moveCursor(QTextCursor::Start);
        box.setCurrentFont(font);
        box.setTextColor(color);
        setMarkedHidden(box, setup.textMatrix(i, col) == kHiddenBox);
    }
}

void frmFlexPrint::subSavePrtCustom(OutlineGrid &setup)
{
    // The page settings travel as text in the data of cell (0, 0), separate from the text the cell
    // shows.
    setup.setCellData(GridRange(0, 0), platform::print::pageSettingsText(m_pageSettings));
}

// CustomPrint has already applied the same text to a copy with success, so it does not look at the
// result here.
bool frmFlexPrint::subLoadPrtCustom(OutlineGrid &setup)
{
    return platform::print::applyPageSettingsText(m_pageSettings, setup.cellData(0, 0).toString());
}
