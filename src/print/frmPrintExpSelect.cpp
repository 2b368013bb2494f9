/*
 * Asks whether a long listing should go to a file, be printed or be dropped, and leaves the answer
 * in the global g_nRetCode. The constructor presets the answer for a closed window, and each
 * button overwrites it through choose().
 */
#include "print/frmPrintExpSelect.h"

#include "core/LibQuery.h"
#include "core/LibText.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

using platform::twipsToPixels;

frmPrintExpSelect::frmPrintExpSelect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("打印输出选择"));
    const auto x = [this](double twips) { return twipsToPixels(twips, this); };
    const auto y = [this](double twips) { return twipsToPixels(twips, this, Qt::Vertical); };
    setFixedSize(x(4710), y(1260));
    m_lblInfo = new QLabel(QStringLiteral("打印这些记录会消耗大量纸张,是否直接输出到文件?\""), this);
    m_lblInfo->setGeometry(x(120), y(120), x(4470), y(360));
    m_cmdExp = new QPushButton(QStringLiteral("输出文件"), this);
    m_cmdPrint = new QPushButton(QStringLiteral("继续打印"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("退出"), this);
    // Each button is paired with its answer. The left edges come out at 360, 1740 and 3120 twips.
    const std::pair<QPushButton *, qint16> buttons[] = {{m_cmdExp, 1}, {m_cmdPrint, 7}, {m_cmdCancel, 2}};
    int left = 360;
    for (const auto &[button, result] : buttons) {
        button->setGeometry(x(left), y(600), x(1200), y(375));
        connect(button, &QPushButton::clicked, this, [this, r = result] { choose(r); });
        left += 1380;
    }
    m_cmdExp->setDefault(true);
    m_cmdExp->setAutoDefault(true);
    // Set before the window is shown, since closing it by the title bar never reaches choose().
    g_nRetCode = 2;
    LIB_CenterForm(this, 0);
}

// Every button accepts, the exit button too, so the dialog's own result does not tell the answers
// apart; callers have to read g_nRetCode.
void frmPrintExpSelect::choose(qint16 result)
{
    g_nRetCode = result;
    accept();
}
