#include "shell/frmTJLogo.h"

#include "addins/frmLastUpdating.h"

#include "codes/LoginData.h"
#include "core/LibBaseData.h"
#include "core/LibChangePassword.h"
#include "core/LibConfig.h"
#include "core/LibLogin.h"
#include "core/LibLoginParams.h"
#include "core/LibMessage.h"
#include "core/LibPasswordRule.h"
#include "core/LibQuery.h"
#include "core/LibSession.h"
#include "core/LibText.h"
#include "core/LibWorker.h"
#include "platform/Twips.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/DoEvents.h"
#include "platform/ui/MessageBox.h"
#include "shell/ModuleTitle.h"
#include "shell/SessionTimers.h"
#include "shell/SiblingModules.h"
#include "shell/WindowTwips.h"
#include "shell/frmCommonView.h"
#include "shell/frmMain.h"
#include "shell/frmTJLogoPicture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;
using shell::twipsRect;

namespace {

const QString ModeLogin = u"登录"_s;
const QString ModeChangePassword = u"修改密码"_s;
const QString ModeAbout = u"关于"_s;

constexpr int PasswordMaxLength = 30;
constexpr int TypedWorkerMaxLength = 4;
constexpr int EdgeTwips = 50;
constexpr int StatusHeightTwips = 240;
const QColor LinkColor(14, 122, 122);
const QString CopyRightNotice = u"© Ravlen 保留所有权利"_s;

// Everything the login routine sets of the current worker, kept across a repeated login that
// does not complete.
struct CurrentWorker
{
    QString workerNo = g_strWorkerNo;
    QString computerName = g_strComputerName;
    qint16 terminalMode = g_nTerminalMode;
    QString password = g_strWorkerPassword;
    QString location = g_strWorkerLocation;
    QueryResult rights = g_arrUserRights;

    void restore() const
    {
        g_strWorkerNo = workerNo;
        g_strComputerName = computerName;
        g_nTerminalMode = terminalMode;
        g_strWorkerPassword = password;
        g_strWorkerLocation = location;
        g_arrUserRights = rights;
    }
};

QLabel *newLabel(QWidget *window, const QString &name, const QString &text = QString())
{
    auto *label = new QLabel(text, window);
    label->setObjectName(name);
    return label;
}

// A label used as a link: a flat button without focus that the user clicks.
QPushButton *newLink(QWidget *window, const QString &name, const QString &text = QString())
{
    auto *link = new QPushButton(text, window);
    link->setObjectName(name);
    link->setFlat(true);
    link->setAutoDefault(false);
    link->setFocusPolicy(Qt::NoFocus);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(u"QPushButton { border: none; padding: 0; text-align: left; color: rgb(%1, %2, %3); }"
                        "QPushButton:hover { text-decoration: underline; }"_s
                            .arg(LinkColor.red())
                            .arg(LinkColor.green())
                            .arg(LinkColor.blue()));
    return link;
}

QLineEdit *newPasswordBox(QWidget *window, const QString &name)
{
    auto *box = new QLineEdit(window);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(PasswordMaxLength);
    return box;
}

QPushButton *newButton(QWidget *window, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, window);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A control whose design gives only its top left corner takes the size of its text.
void placeAt(QWidget *window, QWidget *control, int left, int top)
{
    control->adjustSize();
    control->move(twipsRect(window, left, top, 0, 0).topLeft());
}

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The main window's repeated login: a login window of its own over the owner.
bool askReLogin(QWidget &owner, const ReLoginRequest &request)
{
    QPointer<frmTJLogo> logo = new frmTJLogo(&owner);
    logo->SetMode(ModeLogin);
    logo->m_bReLogin = true;
    logo->ShowStatus(request.status);
    if (!request.lockedWorker.isEmpty()) {
        logo->SetStatusColor(Qt::red);
        logo->LockWorker(request.lockedWorker);
    }
    g_bDialogOK = false;
    logo->exec();
    // the window may have unloaded itself already
    delete logo.data();
    return g_bDialogOK;
}

// The session timers ask through the login window from the start on.
[[maybe_unused]] const bool reLoginPromptSet = (setReLoginPrompt(askReLogin), true);

} // namespace

frmTJLogo::frmTJLogo(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , lblStatus(newLabel(this, u"lblStatus"_s))
    , cboUser(new QComboBox(this))
    , txtPwd(newPasswordBox(this, u"txtPwd"_s))
    , lblUpdate(newLink(this, u"lblUpdate"_s, u"修改密码[F1]"_s))
    , lblExit(newLink(this, u"lblExit"_s, u"退出"_s))
    , imgLogo(newLabel(this, u"imgLogo"_s))
    , shpBorder(new QFrame(this))
    , lblUser(newLabel(this, u"lblUser"_s, u"名称："_s))
    , lblPwd(newLabel(this, u"lblPwd"_s, u"口令："_s))
    , cmdLogin(newButton(this, u"cmdLogin"_s, u"登录"_s))
    , lblNewPwd(newLabel(this, u"lblNewPwd"_s, u"新口令："_s))
    , txtNewPwd(newPasswordBox(this, u"txtNewPwd"_s))
    , lblPwdConfirm(newLabel(this, u"lblPwdConfirm"_s, u"确认口令："_s))
    , txtPwdConfirm(newPasswordBox(this, u"txtPwdConfirm"_s))
    , cmdSave(newButton(this, u"cmdSave"_s, u"确定"_s))
    , cmdCancel(newButton(this, u"cmdCancel"_s, u"取消"_s))
    , lblModule(newLabel(this, u"lblModule"_s))
    , lblVersion(newLabel(this, u"lblVersion"_s))
    , lblWebPage(newLink(this, u"lblWebPage"_s,
                         platform::settings::getSetting(shell::SETTING_MAKER_SITE).toString()))
    , lblCopyRight(newLabel(this, u"lblCopyRight"_s, CopyRightNotice))
    , lblLib(newLabel(this, u"lblLib"_s))
    , lblIssue(newLabel(this, u"lblIssue"_s))
    , lblViewLicense(newLink(this, u"lblViewLicense"_s, u"查看最终用户许可协议"_s))
    , lblViewUpdate(newLink(this, u"lblViewUpdate"_s, u"查看最新更新"_s))
{
    setObjectName(u"frmTJLogo"_s);
    cboUser->setObjectName(u"cboUser"_s);
    cboUser->setEditable(true);
    cboUser->setInsertPolicy(QComboBox::NoInsert);
    shpBorder->setObjectName(u"shpBorder"_s);
    shpBorder->setFrameShape(QFrame::Box);
    shpBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QStringList aboutCaptions{u"版本信息："_s, u"模块名称："_s, u"技术支持："_s,
                                    u"授权用户："_s, u"版权声明："_s, u"模块发布："_s};
    for (qsizetype i = 0; i < aboutCaptions.size(); ++i)
        lblAbout.append(newLabel(this, u"lblAbout%1"_s.arg(i), aboutCaptions.at(i)));

    placeControls();
    // the picture lies under every control
    imgLogo->lower();

    connect(cmdLogin, &QPushButton::clicked, this, &frmTJLogo::cmdLogin_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmTJLogo::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { SetMode(ModeLogin); });
    connect(lblUpdate, &QPushButton::clicked, this, &frmTJLogo::lblUpdate_Click);
    connect(lblExit, &QPushButton::clicked, this, &frmTJLogo::lblExit_Click);
    connect(lblViewLicense, &QPushButton::clicked, this, &frmTJLogo::lblViewLicense_Click);
    connect(lblViewUpdate, &QPushButton::clicked, this, &frmTJLogo::lblViewUpdate_Click);
    connect(lblWebPage, &QPushButton::clicked, this, &frmTJLogo::lblWebPage_Click);
    connect(txtPwd, &QLineEdit::textChanged, this, [this] { cmdLogin->setDefault(true); });
    connect(txtPwd, &QLineEdit::textEdited, this, [this] { m_passwordSource = LoginSource::Typed; });
    connect(txtPwdConfirm, &QLineEdit::textChanged, this, [this] { cmdSave->setDefault(true); });
    // the keys, and F1 above all, reach the window before the control that has the focus
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);

    // Load: the picture grows with the screen's resolution, and the window takes its size.
    using platform::pixelsToTwips;
    const QSizeF picture = shell::logoPictureTwips(pixelsToTwips(1, this),
                                                   pixelsToTwips(1, this, Qt::Vertical));
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(shell::paintLogoPicture());
    imgLogo->setGeometry(twipsRect(this, 0, 0, int(picture.width()), int(picture.height())));
    resize(shell::twipsSize(this, int(picture.width()), int(picture.height()) - EdgeTwips));
    QPalette status = lblStatus->palette();
    status.setColor(QPalette::WindowText, Qt::white);
    lblStatus->setPalette(status);
    lblStatus->setIndent(shell::twipsSize(this, 60, 0).width());
    LIB_CenterForm(this, 0);
    m_bBusy = false;
    SetMode(QString());
}

void frmTJLogo::placeControls()
{
    placeAt(this, lblUser, 3630, 1140);
    cboUser->setGeometry(twipsRect(this, 4320, 1065, 1620, 300));
    placeAt(this, lblPwd, 3645, 1590);
    txtPwd->setGeometry(twipsRect(this, 4320, 1515, 1605, 300));
    cmdLogin->setGeometry(twipsRect(this, 5145, 1980, 780, 285));
    placeAt(this, lblUpdate, 4245, 180);
    placeAt(this, lblExit, 5580, 180);
    placeAt(this, lblNewPwd, 3435, 1140);
    txtNewPwd->setGeometry(twipsRect(this, 4320, 1065, 1605, 300));
    placeAt(this, lblPwdConfirm, 3255, 1590);
    txtPwdConfirm->setGeometry(twipsRect(this, 4320, 1515, 1605, 300));
    cmdSave->setGeometry(twipsRect(this, 4320, 1980, 780, 285));
    cmdCancel->setGeometry(twipsRect(this, 5145, 1980, 780, 285));
    const int aboutTops[] = {630, 375, 885, 1575, 1140, 2025};
    for (qsizetype i = 0; i < lblAbout.size(); ++i)
        placeAt(this, lblAbout.at(i), 2790, aboutTops[i]);
    placeAt(this, lblModule, 3840, 375);
    placeAt(this, lblVersion, 3855, 630);
    placeAt(this, lblWebPage, 3855, 885);
    placeAt(this, lblCopyRight, 3855, 1140);
    placeAt(this, lblLib, 3855, 1575);
    placeAt(this, lblIssue, 3855, 2025);
    placeAt(this, lblViewLicense, 2535, 2850);
    placeAt(this, lblViewUpdate, 4755, 2850);
    lblStatus->resize(lblStatus->width(), shell::twipsSize(this, 0, StatusHeightTwips).height());
}

void frmTJLogo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// The frame runs along the picture's edge, the window takes the frame's size, and the status
// line lies along the bottom.
void frmTJLogo::Form_Resize()
{
    if (isMinimized())
        return;
    const int edge = shell::twipsSize(this, EdgeTwips, EdgeTwips).height();
    imgLogo->move(0, 0);
    shpBorder->setGeometry(0, 0, imgLogo->width(), imgLogo->height());
    if (size() != shpBorder->size())
        resize(shpBorder->size());
    lblStatus->setGeometry(imgLogo->x(), height() - lblStatus->height() - edge,
                           imgLogo->width() - shell::twipsSize(this, EdgeTwips, 0).width(),
                           lblStatus->height());
}

void frmTJLogo::SetMode(const QString &mode)
{
    m_strMode = mode;
    const bool login = mode == ModeLogin;
    const bool change = mode == ModeChangePassword;
    const bool about = mode == ModeAbout;

    lblUpdate->setVisible(login);
    lblExit->setText(u"退出"_s);
    lblExit->setVisible(login && !m_bWorkerLocked);
    for (QWidget *control : {static_cast<QWidget *>(lblUser), static_cast<QWidget *>(lblPwd),
                             static_cast<QWidget *>(cboUser), static_cast<QWidget *>(txtPwd),
                             static_cast<QWidget *>(cmdLogin)})
        control->setVisible(login);
    for (QWidget *control : {static_cast<QWidget *>(lblNewPwd), static_cast<QWidget *>(lblPwdConfirm),
                             static_cast<QWidget *>(txtNewPwd), static_cast<QWidget *>(txtPwdConfirm),
                             static_cast<QWidget *>(cmdSave), static_cast<QWidget *>(cmdCancel)})
        control->setVisible(change);
    for (QLabel *caption : std::as_const(lblAbout))
        caption->setVisible(about);
    for (QWidget *control : {static_cast<QWidget *>(lblModule), static_cast<QWidget *>(lblVersion),
                             static_cast<QWidget *>(lblWebPage), static_cast<QWidget *>(lblCopyRight),
                             static_cast<QWidget *>(lblLib), static_cast<QWidget *>(lblViewLicense),
                             static_cast<QWidget *>(lblViewUpdate), static_cast<QWidget *>(lblIssue)})
        control->setVisible(about);

    txtNewPwd->clear();
    txtPwdConfirm->clear();
    m_bCloseOnLostFocus = about;
    // the about box is named as the program's message boxes are
    setWindowTitle(about ? LIB_MsgBoxTitle()
                         : shell::ProductTitle + QString::number(shell::programMajorVersion()) + u'.'
                               + QString::number(shell::programMinorVersion()) + u"登录 - "_s + shell::ModuleWord);
    if (about) {
        lblModule->setText(QCoreApplication::applicationName());
        lblVersion->setText(QString::number(shell::programMajorVersion()) + u'.'
                            + QString::number(shell::programMinorVersion()) + u'.'
                            + QString::number(shell::programRevision()));
        lblLib->setText(LIB_GetSysPara(1).toString());
        lblIssue->setText(shell::ReleaseDate.toString());
        for (QLabel *value : {lblModule, lblVersion, lblLib, lblIssue})
            value->adjustSize();
    }
    // the first box of the mode takes the focus
    if (change)
        txtNewPwd->setFocus();
    else if (login)
        (cboUser->isEnabled() ? static_cast<QWidget *>(cboUser) : txtPwd)->setFocus();
}

void frmTJLogo::ShowStatus(const QString &text)
{
    lblStatus->setText(text);
    lblStatus->repaint();
}

void frmTJLogo::SetStatusColor(const QColor &color)
{
    QPalette palette = lblStatus->palette();
    palette.setColor(QPalette::WindowText, color);
    lblStatus->setPalette(palette);
}

void frmTJLogo::SetCommandLinePassword(const QString &password)
{
    // a stored digest is longer than a typed password may be
    txtPwd->setMaxLength(qMax(PasswordMaxLength, int(password.size())));
    txtPwd->setText(password);
    m_passwordSource = LoginSource::CommandLine;
}

void frmTJLogo::LockWorker(const QString &workerNo)
{
    m_bWorkerLocked = true;
    cboUser->setEditText(workerNo);
    cboUser->setEnabled(false);
    lblExit->hide();
    lblUpdate->hide();
    txtPwd->setFocus();
}

void frmTJLogo::cmdLogin_Click()
{
    if (m_bBusy)
        return;
    m_bBusy = true;
    platform::ui::doEvents();
    ShowStatus(u"正在登录..."_s);
    setCursor(Qt::WaitCursor);
    g_bDialogOK = false;

    // A login from the command line may run where nobody sees its boxes: a refusal is also
    // written to standard error and the log.
    std::optional<LIB_MessageEcho> echo;
    if (m_passwordSource == LoginSource::CommandLine)
        echo.emplace(u"命令行登录被拒绝（工号 %1）："_s.arg(cboUser->currentText().trimmed().toUpper()));

    // A repeated login changes the current worker only when it completes.
    const CurrentWorker before;
    const auto refuse = [&] {
        if (m_bReLogin)
            before.restore();
        m_bBusy = false;
        unsetCursor();
    };

    if (CheckLogin() < 0) {
        refuse();
        ShowStatus(u"用户登录"_s);
        return;
    }
    if (mustChangePassword()) {
        refuse();
        lblUpdate_Click();
        SetStatusColor(Qt::red);
        ShowStatus(u"请重新设置密码，"_s + LIB_PasswordRuleText());
        if (echo)
            echo->write(lblStatus->text());
        return;
    }
    if (!LIB_CheckRight(u"7000"_s, true)) {
        refuse();
        ShowStatus(m_bReLogin ? u"用户重新登录"_s : u"用户登录"_s);
        cboUser->setFocus();
        return;
    }

    echo.reset();
    if (!m_bReLogin) {
        ShowStatus(u"初始化统计模块的基本数据..."_s);
        g_nRetCode = qint16(LoadFirstLoginData());
        if (g_nRetCode < 0) {
            LIB_Exit(1);
            return;
        }
        ShowStatus(u"用户成功登录，正在初始化主窗体..."_s);
        unsetCursor();
        showMainWindow();
    } else if (g_strWorkerNo != before.workerNo) {
        // the tables of the worker before do not belong to the new one; a failure is reported
        LoadReLoginData();
    }
    g_bDialogOK = true;
    leave();
}

qint16 frmTJLogo::CheckLogin()
{
    cboUser->setEditText(cboUser->currentText().trimmed().toUpper());
    if (LIB_UserLogin(cboUser->currentText(), txtPwd->text(), m_passwordSource) < 0) {
        txtPwd->setFocus();
        return -1;
    }
    return 0;
}

// The password that a sibling module hands on is the stored value, a digest where digests are
// stored; the rule is for passwords, not for their digests.
bool frmTJLogo::mustChangePassword() const
{
    const bool storedDigest = m_passwordSource == LoginSource::CommandLine && LIB_PasswordsAsDigest()
        && txtPwd->text() == g_strWorkerPassword;
    return !storedDigest && !LIB_CheckPasswordRule(txtPwd->text());
}

void frmTJLogo::lblUpdate_Click()
{
    if (m_bBusy)
        return;
    if (cboUser->currentText().isEmpty() && txtPwd->text().isEmpty()) {
        platform::ui::showMessageBox(u"提示"_s, u"请输入正确的名称以及口令！"_s,
                                     {platform::ui::MessageIcon::Exclamation});
        return;
    }
    // the check is no login: during a repeated login the worker before stays the current one
    const CurrentWorker before;
    const qint16 checked = CheckLogin();
    if (m_bReLogin)
        before.restore();
    if (checked == 0)
        SetMode(ModeChangePassword);
}

void frmTJLogo::cmdSave_Click()
{
    if (!LIB_ChangePassword(cboUser->currentText(), txtNewPwd->text(), txtPwdConfirm->text()))
        return;
    txtPwd->setText(txtNewPwd->text().trimmed());
    m_passwordSource = LoginSource::Typed;
    SetMode(ModeLogin);
}

void frmTJLogo::lblExit_Click()
{
    if (m_bBusy || m_bWorkerLocked)
        return;
    if (LIB_MsgBox(u"QCM501"_s) == 2)
        return;
    const bool endProgram = !m_bReLogin;
    m_bLeaving = true;
    QWidget *window = this;
    LIB_UnloadForm(window);
    if (endProgram)
        LIB_Exit(0);
}

void frmTJLogo::lblViewLicense_Click()
{
    m_bCloseOnLostFocus = false;
    frmCommonView viewer(this);
    viewer.LoadDocument(QString());
    viewer.exec();
    m_bCloseOnLostFocus = true;
}

void frmTJLogo::lblViewUpdate_Click()
{
    m_bCloseOnLostFocus = false;
    frmLastUpdating viewer(this);
    viewer.m_Signature = platform::settings::getSetting(SETTING_UPDATE_SIGNATURE).toString();
    viewer.m_LoadPath = g_arrPaths[0] + UpdateNotesFolder;
    viewer.exec();
    m_bCloseOnLostFocus = true;
}

void frmTJLogo::lblWebPage_Click()
{
    shell::openMakerHomePage();
}

void frmTJLogo::leave()
{
    m_bLeaving = true;
    close();
}

void frmTJLogo::reject()
{
    if (m_bLeaving || m_strMode == ModeAbout)
        QDialog::reject();
}

void frmTJLogo::closeEvent(QCloseEvent *event)
{
    if (m_bLeaving || m_strMode == ModeAbout)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmTJLogo::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_bCloseOnLostFocus)
        close();
}

void frmTJLogo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        lblUpdate_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmTJLogo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == txtPwd) {
        QTimer::singleShot(0, txtPwd, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (key.key() == Qt::Key_F1) {
        lblUpdate_Click();
        return true;
    }
    if (watched == cboUser || watched == cboUser->lineEdit())
        return cboUser_KeyPress(key);
    if (watched == txtPwd && isEnter(key)) {
        cmdLogin_Click();
        return true;
    }
    return false;
}

// True when the key is swallowed: at most four characters can be typed into the worker box,
// unless some of its text is selected to be typed over; backspace and "." always pass.
bool frmTJLogo::cboUser_KeyPress(const QKeyEvent &event)
{
    const QString text = event.text();
    if (event.key() == Qt::Key_Backspace || text == u".")
        return false;
    if (isEnter(event)) {
        if (cboUser->currentText().isEmpty())
            return false;
        txtPwd->setFocus();
        return true;
    }
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return !cboUser->lineEdit()->hasSelectedText()
        && cboUser->currentText().trimmed().size() >= TypedWorkerMaxLength;
}
