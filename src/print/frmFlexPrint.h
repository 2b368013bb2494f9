#pragma once
// The shared print preview. A report fills the print hand-over, sets the public members,
// writes the heading boxes (the first box written loads the window and fills its table) and
// shows the window modally. The window exists at most once; closing it releases it, so the
// next report starts with fresh members.
#include "platform/print/PageSettings.h"
#include "platform/print/Printer.h"

#include <QDialog>
#include <QFont>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class frmFlexPrtCustom;
class frmFlexPrtStyle;
class QMenuBar;
class QScrollBar;
class QTextEdit;
namespace platform {
class OutlineGrid;
enum class GridAlignment;
enum class TextStyle;
namespace print {
class PagedDocument;
class PageView;
}
}

class frmFlexPrint final : public QDialog
{
    Q_OBJECT

public:
    // The window, created at the first use.
    static frmFlexPrint &instance();
    static bool exists();
    ~frmFlexPrint() override;

    // Test seam: answers the font dialog (nullopt = Cancel); empty brings the dialog back.
    using FontChooser = std::function<std::optional<QFont>(const QFont &current)>;
    static void setFontChooser(FontChooser chooser);

    QString m_strApp;
    qint16 m_iSimplePrint = 0;
    qint16 m_iAddOrder = 0;
    // The print table's first columns that name the rows, printed again on every page that
    // continues a table wider than the page.
    qint16 m_iNameCols = 1;

    // Using a box or the grid loads the window.
    QTextEdit &lblInfo(int index);
    platform::OutlineGrid &grdOrder();
    int showModal();

    void initRawGrid(platform::OutlineGrid &grid);
    void initRawGridTransPos(platform::OutlineGrid &grid);
    void ProperSize();
    void subRedLine();
    // Lays the document out on the page component; it stays until the next layout.
    void RenderPreview();
    std::shared_ptr<const platform::print::PagedDocument> document() const { return m_document; }
    platform::print::Printer &printer() { return m_printer; }
    const platform::print::PageSettings &pageSettings() const { return m_pageSettings; }
    bool isEditView() const { return m_bEditView; }

    // Bar commands.
    void menuSetup();
    void menuPage();
    void menuPrint();
    void menuPreview();
    void menuTransPos();
    void menuExitTransPos();
    // "表格操作", on the column last pressed.
    void menuAsc();
    void menuDesc();
    void menuColAlign(platform::GridAlignment alignment);
    void menuCut();
    void menuDisUnion();
    void restoreColumn(QAction *entry);
    // "展现样式", on the selected range or the whole table.
    void menuAlign(platform::GridAlignment alignment);
    void menuDataFont();
    // Column and cell editing.
    void menuChan();
    void menuNewMarcCol();
    void menuNewCustomCol();
    void menuRename();
    void menuSelect();
    void menuUnion();
    void menuTextStyle(platform::TextStyle style);
    void menuGridColor();
    void menuGridLine();
    // Fills a MARC column from each row's record by the specs in its source text.
    void subShowMarc(int col);
    // User print layouts of the report key.
    void menuCustom1();
    void CustomPrint();
    void subSaveTxtStyle(platform::OutlineGrid &setup);
    void subLoadTxtStyle(platform::OutlineGrid &setup);
    void subSavePrtCustom(platform::OutlineGrid &setup);
    bool subLoadPrtCustom(platform::OutlineGrid &setup);
    // The output-column and the style dialog, created at their first use.
    frmFlexPrtCustom &customDialog();
    frmFlexPrtStyle &styleDialog();
    // A heading box with the hidden mark is not printed.
    static bool isMarkedHidden(const QTextEdit &box);
    static void setMarkedHidden(QTextEdit &box, bool hidden);

    QMenu *menuGrid() const { return m_menuGrid; }
    QMenu *menuDisplay() const { return m_menuDisplay; }
    QMenu *menuInsert() const { return m_menuInsert; }
    QMenu *menuCustom() const { return m_menuCustom; }
    QAction *newMarcColumnAction() const { return m_newMarcCol; }
    QAction *columnSetupAction() const { return m_menuChan; }
    QAction *saveLayoutAction() const { return m_menuCustom1; }
    bool isTransposed() const { return m_bTransposed; }
    QWidget *page() const { return m_frame1; }
    QTextEdit *txtAdd() const { return m_txtAdd; }
    QScrollBar *hsb() const { return m_hsb; }
    QWidget *lineScope() const { return m_lineScope; }
    platform::print::PageView *vpOrder() const { return m_vpOrder; }
    int headingBoxCount() const { return int(m_boxes.size()); }
    int mouseRow() const { return m_vMouseRow.toInt(); }
    int mouseCol() const { return m_iMouseCol; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmFlexPrint();
    void buildMenus(QMenuBar *bar);
    void ensureLoaded();
    void load();
    void arrange();
    // The document laid out up to its first pages; the page view lays out the rest.
    void renderDocument(int firstPages);
    // After a page or printer set-up: the layout again, and the page view shows it at once.
    void applyPageSettings();
    void fitBox(QTextEdit &box) const;
    void placeBoxPair(int first, double top);
    void sortColumn(bool descending);
    void insertColumn(const QString &heading);
    void finishColumnInsert();
    void setTransposed(bool transposed);
    void gridDoubleClick();
    void gridMouseDown(Qt::MouseButton button);
    void addHeadingBox();
    void resizeFixedColumn();
    int px(double twips) const;
    double tw(int pixels) const;

    bool m_loaded = false;
    bool m_bEditView = true;
    int m_iMouseX = 0;
    int m_iMouseY = 0;
    int m_iLastInfo = 0;
    int m_iInfoBase = 7;
    int m_iCurInfo = -1;
    QFont m_fntText;
    int m_iRemovedCols = 0;
    QVariant m_vMouseRow;
    int m_iMouseCol = 0;
    bool m_bTransposed = false;

    QWidget *m_client = nullptr;
    QWidget *m_frame1 = nullptr;
    QList<QTextEdit *> m_boxes;
    platform::OutlineGrid *m_grid = nullptr;
    QWidget *m_lineScope = nullptr;
    QTextEdit *m_txtAdd = nullptr;
    platform::print::PageView *m_vpOrder = nullptr;
    QScrollBar *m_vsb = nullptr;
    QScrollBar *m_hsb = nullptr;
    QMenu *m_menuCustom = nullptr;
    QMenu *m_menuGrid = nullptr;
    QMenu *m_menuDisplay = nullptr;
    QMenu *m_menuInsert = nullptr;
    QAction *m_newMarcCol = nullptr;
    QAction *m_menuChan = nullptr;
    QAction *m_menuCustom1 = nullptr;
    frmFlexPrtCustom *m_custom = nullptr;
    frmFlexPrtStyle *m_style = nullptr;

    platform::print::Printer m_printer;
    platform::print::PageSettings m_pageSettings;
    std::shared_ptr<platform::print::PagedDocument> m_document;
};
