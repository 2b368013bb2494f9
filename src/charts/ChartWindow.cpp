/*
 * One window class serves all the chart members: the constructor takes names, caption, menu prefix
 * and size from the member's description. drawChart reads the grid once and hands the data to the
 * canvas; after that the menu only changes how the canvas shows it. Saving and printing both work
 * from the canvas's current picture, so they give the type and look chosen last. Failures are
 * stored as a runtime error together with the name of the procedure; save and print then show
 * them, while drawChart leaves that to its caller.
 */
#include "charts/ChartWindow.h"

#include "charts/ChartCanvas.h"
#include "charts/ChartFile.h"
#include "core/LibError.h"
#include "platform/RuntimeError.h"
#include "platform/Twips.h"
#include "platform/print/PrintDialogs.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace charts {
namespace {

constexpr int Depth3D = 10;
constexpr int RuntimeErrorTypeMismatch = 13;
// What the chart leaves of the window's width and height (twips).
constexpr int ChartMarginWidth = 180;
constexpr int ChartMarginHeight = 800;

} // namespace

ChartWindow::ChartWindow(ChartMember member, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_member(member)
    , m_canvas(new ChartCanvas)
{
    const ChartMemberSpec &spec = chartMemberSpec(member);
    setObjectName(spec.windowName);
    setWindowTitle(spec.caption);
    // Closing destroys the window, so pointers kept elsewhere must be guarded.
    setAttribute(Qt::WA_DeleteOnClose);

    QMenu *file = menuBar()->addMenu(u"文件(&F)"_s);
    file->setObjectName(u"mnuFile"_s);
    QAction *saveItem = file->addAction(u"保存"_s, this, &ChartWindow::save);
    saveItem->setObjectName(u"mnuFileSave"_s);
    QAction *printItem = file->addAction(u"打印"_s, this, &ChartWindow::print);
    printItem->setObjectName(u"mnuFilePrint"_s);
    file->addSeparator();
    QAction *exitItem = file->addAction(u"退出"_s, this, &QWidget::close);
    exitItem->setObjectName(u"mnuFileExit"_s);

    QMenu *graph = menuBar()->addMenu(u"图表(&G)"_s);
    graph->setObjectName(u"mnuGraph"_s);
    auto *looks = new QActionGroup(this);
    m_item2D = graph->addAction(u"二维"_s, this, [this] { setLook3D(false); });
    m_item2D->setObjectName(u"mnuGraph2D"_s);
    m_item3D = graph->addAction(u"三维"_s, this, [this] { setLook3D(true); });
    m_item3D->setObjectName(u"mnuGraph3D"_s);
    // The group makes the two items exclusive, so checking one clears the other.
    for (QAction *item : {m_item2D, m_item3D}) {
        item->setCheckable(true);
        looks->addAction(item);
    }
    m_item2D->setChecked(true);
    graph->addSeparator();
    const QString prefix = spec.chartTypeItemPrefix;
    auto *types = new QActionGroup(this);
    // The order of these calls is also the order of m_typeItems, which the initial check below
    // relies on.
    types->addAction(addTypeItem(graph, prefix + u"Line"_s, u"线形图"_s, ChartType::Line));
    types->addAction(addTypeItem(graph, prefix + u"Bar"_s, u"柱状图"_s, ChartType::Bar));
    types->addAction(addTypeItem(graph, prefix + u"Area"_s, u"饼状图"_s, ChartType::Pie));
    types->addAction(addTypeItem(graph, prefix + u"Step"_s, u"面积图"_s, ChartType::Area));
    // Index 1 is the bar item, matching the type a new canvas starts with. Checking it from code
    // does not trigger the item, so setChartType is not run here.
    m_typeItems.at(1).first->setChecked(true);

    m_canvas->setObjectName(spec.chartName);
    auto *central = new QWidget;
    // No layout manages the canvas; layoutChart places it by hand within the central widget, which
    // also owns it.
    m_canvas->setParent(central);
    setCentralWidget(central);
    if (spec.fixedBorder)
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Twips are 1440 to the inch, so a width of 8775 is 585 pixels at 96 dpi.
    resize(platform::twipsToPixels(spec.designSize.width(), this),
           platform::twipsToPixels(spec.designSize.height(), this, Qt::Vertical));
    // A window that is not shown yet gets its resize event only later, so the first placing is
    // done directly.
    layoutChart();
}

QAction *ChartWindow::addTypeItem(QMenu *menu, const QString &name, const QString &caption,
                                  ChartType type)
{
    QAction *item = menu->addAction(caption, this, [this, type] { setChartType(type); });
    item->setObjectName(name);
    item->setCheckable(true);
    m_typeItems.append({item, type});
    return item;
}

int ChartWindow::drawChart(const platform::SheetGrid &grid, const QString &periodText)
{
    ChartData data;
    QString failure;
    // The data is local and reaches the canvas only after a complete read, so a bad cell leaves
    // the canvas unchanged.
    if (!readChartData(grid, chartMemberSpec(m_member), periodText, data, failure)) {
        platform::setRuntimeError(RuntimeErrorTypeMismatch, failure);
        g_strErrProc = objectName() + u".DrawChart"_s;
        return -1;
    }
    // Sets the starting look: flat bars, with the angles ready for a switch to 3D. The menu checks
    // are not touched; on a new window they already agree with this.
    m_canvas->setChartType(ChartType::Bar);
    m_canvas->setChartData(data);
    m_canvas->setDepth(0);
    m_canvas->setView3D(10, 20);
    return 0;
}

void ChartWindow::save()
{
    const QString path = askChartFileName(
        this, defaultChartFolder(QCoreApplication::applicationDirPath()));
    // An empty path means the user cancelled, which is not an error.
    if (path.isEmpty())
        return;
    QString failure;
    if (!writeChartPicture(m_canvas->picture(), path, failure)) {
        platform::setRuntimeError(platform::RuntimeErrorPermissionDenied,
                                  path + u": "_s + failure);
        g_strErrProc = objectName() + u".mnuFileSave_Click"_s;
        LIB_ShowError();
    }
}

void ChartWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!platform::print::runPrintDialog(platform::print::PrintDialogKind::Print, printer, this))
        return;
    if (!printTo(printer)) {
        platform::setRuntimeError(platform::RuntimeErrorInvalidCall, u"图表打印失败"_s);
        g_strErrProc = objectName() + u".mnuFilePrint_Click"_s;
        LIB_ShowError();
    }
}

bool ChartWindow::printTo(QPrinter &printer)
{
    const QImage picture = m_canvas->picture();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // the chart at its on-screen size: pixels of the screen become the printer's dots by the
    // ratio of the two resolutions, shrunk only when the page is smaller
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // With a printer at 1200 dpi and a screen at 96 the scale is 12.5, so a picture 800 pixels
    // wide takes 10000 dots. If the page has only 9600, the width limit lowers the scale to 12.
    qreal scale = qreal(printer.resolution()) / qMax(1, logicalDpiX());
    // One scale serves both directions, which keeps the proportions of the chart.
    scale = std::min({scale, page.width() / qreal(picture.width()),
                      page.height() / qreal(picture.height())});
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
    return painter.end();
}

void ChartWindow::setLook3D(bool threeD)
{
    m_item2D->setChecked(!threeD);
    m_item3D->setChecked(threeD);
    m_canvas->setDepth(threeD ? Depth3D : 0);
}

void ChartWindow::setChartType(ChartType type)
{
    // Sets every item, so the menu also agrees when the type is changed by a call rather than by a
    // click.
    for (const auto &[item, itemType] : std::as_const(m_typeItems))
        item->setChecked(itemType == type);
    m_canvas->setChartType(type);
}

void ChartWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A minimized window has no useful size, so the chart keeps its last geometry until the window
    // is restored.
    if (!isMinimized())
        layoutChart();
}

void ChartWindow::layoutChart()
{
    // The chart keeps its design position and takes its size from the window.
    const ChartMemberSpec &spec = chartMemberSpec(m_member);
    // At 96 dpi the 180 twips are 12 pixels, so a window 585 wide gives a chart 573 wide. A window
    // smaller than the margin gives 0, not a negative size.
    const int width = qMax(0, this->width() - platform::twipsToPixels(ChartMarginWidth, this));
    const int height = qMax(
        0, this->height() - platform::twipsToPixels(ChartMarginHeight, this, Qt::Vertical));
    // The position may be negative: -75 twips puts the left edge 5 pixels outside the central
    // widget at 96 dpi.
    m_canvas->setGeometry(platform::twipsToPixels(spec.chartPosition.x(), this),
                          platform::twipsToPixels(spec.chartPosition.y(), this, Qt::Vertical),
                          width, height);
}

} // namespace charts
