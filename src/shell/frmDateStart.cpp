/*
 * Asks for a start and an end date and hands the answer back through globals: g_vDateFrom as text,
 * g_dtDateTo as a date and g_bDateOK for the outcome. Callers have to read g_bDateOK before using
 * the dates, because the dates are also stored on Cancel and on a refused OK. Both Cancel and the
 * close button of the title bar end in reject(), which clears the flag.
 */
#include "shell/frmDateStart.h"

#include "core/LibText.h"
#include "shell/WindowTwips.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using shell::twipsRect;

namespace {

// Used for display, for storing the start date and for reading it back in cmdOk_Click; the
// comparison there needs the same format on both sides.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

frmDateStart::frmDateStart(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , cmdOk(new QPushButton(QStringLiteral("确定(&O)"), this))
    , cmdCancel(new QPushButton(QStringLiteral("取消(&X)"), this))
{
    setObjectName(QStringLiteral("frmDateStart"));
    setWindowTitle(QStringLiteral("统计时间输入窗口"));
    // the design's 5070 x 2055 include the border and the title bar
    setFixedSize(shell::twipsSize(this, 5070 - 90, 2055 - 420));

    const QString captions[] = {QStringLiteral("起始日期"), QStringLiteral("截止日期")};
    const int tops[] = {360, 960};
    // Index 0 is the start row and 1 the end row. A date box sits 30 twips above its label, at 330
    // for the label at 360 and at 930 for the one at 960.
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(captions[i], this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setGeometry(twipsRect(this, 360, tops[i], 855, 375));
        Label1[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        DTPicker1[i] = new QDateEdit(this);
        DTPicker1[i]->setObjectName(QStringLiteral("DTPicker1(%1)").arg(i));
        DTPicker1[i]->setGeometry(twipsRect(this, 1560, tops[i] - 30, 1815, 315));
        DTPicker1[i]->setDisplayFormat(DateFormat);
        DTPicker1[i]->setCalendarPopup(true);
    }
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(this, 3720, 360, 1095, 330));
    cmdOk->setDefault(true);
    cmdOk->setAutoDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(this, 3720, 885, 1095, 330));

    // The focus begins on the OK button, so pressing Enter at once accepts today for both dates.
    setTabOrder(cmdOk, cmdCancel);
    setTabOrder(cmdCancel, DTPicker1[0]);
    setTabOrder(DTPicker1[0], DTPicker1[1]);
    cmdOk->setFocus();

    connect(cmdOk, &QPushButton::clicked, this, &frmDateStart::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDateStart::cmdCancel_Click);

    // load
    LIB_CenterForm(this, 0);
    // Read once, so that both boxes agree even if midnight passes in between.
    const QDate today = QDate::currentDate();
    DTPicker1[0]->setDate(today);
    DTPicker1[1]->setDate(today);
}

void frmDateStart::storeDates()
{
    g_vDateFrom = DTPicker1[0]->date().toString(DateFormat);
    g_dtDateTo = DTPicker1[1]->date();
}

void frmDateStart::cmdOk_Click()
{
    // Stored before the check, which reads the globals. The same day in both boxes passes as a
    // range of one day; a refused range leaves g_bDateOK as it was.
    storeDates();
    // a start after the end keeps the dialog open
    if (QDate::fromString(g_vDateFrom, DateFormat) > g_dtDateTo)
        return;
    g_bDateOK = true;
    accept();
}

void frmDateStart::cmdCancel_Click()
{
    storeDates();
    // Calls the override below, which clears g_bDateOK.
    reject();
}

// QDialog also comes here when the window is closed from its title bar; in that case the date
// globals keep their earlier values.
void frmDateStart::reject()
{
    g_bDateOK = false;
    QDialog::reject();
}

void frmDateStart::keyPressEvent(QKeyEvent *event)
{
    // QDialog would treat Escape as a rejection. Accepting the event here keeps the dialog open
    // and stops the key from travelling on to a parent.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
