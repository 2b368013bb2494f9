/*
 * Shows the licence text in a fixed-size, read-only window and prints it on request. The
 * constructor fills the text from the system parameter, LoadDocument can replace it with a file's
 * text, and printing takes whatever the text box holds at that moment.
 */
#include "shell/frmCommonView.h"

#include "addins/mUtility.h"
#include "core/LibBaseData.h"
#include "platform/OutsideFile.h"
#include "platform/text/CodePage.h"
#include "shell/WindowTwips.h"

#include <QPushButton>
#include <QTextEdit>

using shell::twipsRect;

namespace {

// A twip is 1/1440 inch, so 1400 twips are a little under one inch, about 24.7 mm.
constexpr int PrintMargin = 1400; // twips, on every side
constexpr int AgreementParameter = 16;

} // namespace

frmCommonView::frmCommonView(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , rtxtLicense(new QTextEdit(this))
    , cmdPrint(new QPushButton(QStringLiteral("打印(&P)"), this))
    , cmdOk(new QPushButton(QStringLiteral("确定"), this))
{
    // The window flags leave out the close button, so the user leaves through the default button,
    // with Enter, or with Escape, which QDialog handles.
    setObjectName(QStringLiteral("frmCommonView"));
    setWindowTitle(QStringLiteral("Ravlen 最终用户许可协议"));
    setFixedSize(shell::twipsSize(this, 4695, 5280));
    rtxtLicense->setObjectName(QStringLiteral("rtxtLicense"));
    rtxtLicense->setGeometry(twipsRect(this, 60, 75, 4590, 4755));
    rtxtLicense->setReadOnly(true);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(twipsRect(this, 60, 4905, 1035, 300));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(this, 3615, 4905, 1035, 300));
    cmdOk->setDefault(true);

    connect(cmdPrint, &QPushButton::clicked, this, &frmCommonView::cmdPrint_Click);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    // load
    rtxtLicense->setPlainText(LIB_GetSysPara(AgreementParameter).toString());
}

void frmCommonView::LoadDocument(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    // No value means that the file was not read, and the text shown before stays. The bytes are
    // decoded as GBK, so a file in another encoding such as UTF-8 would show wrong Chinese
    // characters. Setting plain text keeps markup in the file from being interpreted.
    const std::optional<QByteArray> bytes = platform::readOutsideFile(fileName, {});
    if (bytes)
        rtxtLicense->setPlainText(platform::text::fromGbk(*bytes));
}

void frmCommonView::cmdPrint_Click()
{
    // a cancelled or failed print leaves the viewer as it is
    PrintRichText(*rtxtLicense, PrintMargin, PrintMargin, PrintMargin, PrintMargin, windowTitle(),
                  QString(), this);
}
