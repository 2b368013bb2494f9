/*
 * Builds the common window as a vertical stack: a top row of conditions and help, the result, and
 * a row of buttons. The constructor makes the top row and the buttons, and a derived window then
 * puts its own widgets in through setConditions and setResult. A click on a button moves the focus
 * to the frame and then calls the virtual method that the derived window supplies. The print and
 * graph buttons start disabled and nothing here enables them, so the window does that itself
 * through printButton() and graphButton().
 */
#include "reports/common/ReportFrame.h"

#include "platform/grid/ColumnFit.h"
#include "shell/WindowTwips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports {

ReportFrame::ReportFrame(const QString &caption, int heightTwips, int widthTwips, QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setWindowTitle(caption);
    // Closing destroys the window, so it has to be created with new, and a pointer kept to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = shell::twipsSize(this, widthTwips, heightTwips);
    resize(size);
    setMinimumSize(size);

    m_top = new QWidget(this);
    auto *top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    m_helpFrame = new QGroupBox(u"说明"_s, m_top);
    auto *helpLayout = new QVBoxLayout(m_helpFrame);
    m_help = new QLabel(m_helpFrame);
    m_help->setWordWrap(true);
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpLayout->addWidget(m_help);
    // shown once the window gives it a text
    m_helpFrame->hide();
    top->addWidget(m_helpFrame, 1);
    m_layout->addWidget(m_top);

    auto *buttons = new QHBoxLayout;
    m_buttons = buttons;
    buttons->addStretch(1);
    m_go = new QPushButton(u"统计(&S) "_s, this);
    m_go->setToolTip(u"统计"_s);
    m_print = new QPushButton(u"打印(&P) "_s, this);
    m_print->setToolTip(u"打印"_s);
    m_print->setEnabled(false);
    m_exit = new QPushButton(u"退出(&E) "_s, this);
    m_exit->setToolTip(u"退出"_s);
    for (QPushButton *button : {m_go, m_print, m_exit}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    m_layout->addLayout(buttons);
    connect(m_go, &QPushButton::clicked, this, [this] {
        // Taking the focus from the field being edited lets its focus-out handling finish before
        // the run reads the conditions.
        setFocus();
        subRunStat();
        // Widths and window size depend on what the run put into the result, so both adjustments
        // come after it.
        platform::widenResultColumns(*this);
        platform::growToShowResult(*this);
    });
    connect(m_print, &QPushButton::clicked, this, [this] {
        setFocus();
        subPrintStat();
    });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton *ReportFrame::addButton(const QString &caption, const QString &toolTip, QPushButton *before)
{
    auto *button = new QPushButton(caption, this);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    // Without `before`, the first added button takes index 2, where print stood behind the stretch
    // (0) and the run button (1), and print moves to 3. For a widget that is not in the bar
    // indexOf gives -1, which appends the button at the end.
    m_buttons->insertWidget(m_buttons->indexOf(before ? before : m_print), button);
    return button;
}

QPushButton *ReportFrame::addGraphButton()
{
    // A repeated call returns the existing button, so its click is connected only once.
    if (m_graph)
        return m_graph;
    m_graph = addButton(u"图表(&G) "_s, u"图表"_s);
    m_graph->setEnabled(false);
    connect(m_graph, &QPushButton::clicked, this, [this] {
        setFocus();
        showGraph();
    });
    return m_graph;
}

void ReportFrame::setConditions(QWidget *conditions)
{
    // The cast relies on the constructor having given m_top a QHBoxLayout. Stretch 0 against the
    // help frame's 1 leaves spare width to the help text.
    static_cast<QHBoxLayout *>(m_top->layout())->insertWidget(0, conditions, 0);
}

void ReportFrame::setHelpText(const QString &text)
{
    m_help->setText(text);
    m_helpFrame->setVisible(!text.isEmpty());
}

void ReportFrame::setResult(QWidget *result)
{
    // Index 1 lies between the top row and the buttons, and stretch 1 gives the result the spare
    // height.
    m_layout->insertWidget(1, result, 1);
}

} // namespace reports
