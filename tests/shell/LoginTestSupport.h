#pragma once

// What the tests of the start-up and of the login window share: the texts that the status
// line shows, the ends of the program that LIB_Exit would make, a settings store of their own
// for the main window, and the windows of the program.

#include "ShellFixture.h"

#include "core/LibSession.h"
#include "platform/settings/UserSettings.h"
#include "shell/frmMain.h"
#include "shell/frmTJLogo.h"
#include "support/DemoLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace ravstat::test {

// Every text that a status line of a login window showed, in order, as it was painted; an
// empty line is no text.
class StatusWatcher final : public QObject
{
public:
    StatusWatcher() { qApp->installEventFilter(this); }
    ~StatusWatcher() override { qApp->removeEventFilter(this); }

    const QStringList &texts() const { return m_texts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"lblStatus") {
            const QString text = static_cast<QLabel *>(watched)->text();
            if (!text.isEmpty() && (m_texts.isEmpty() || m_texts.constLast() != text))
                m_texts.append(text);
        }
        return false;
    }

private:
    QStringList m_texts;
};

// The exit codes of the ends of the program asked for while it lives; the process goes on.
class ExitRecorder
{
public:
    ExitRecorder() { LIB_SetExitHandler([this](int code) { m_codes.append(code); }); }
    ~ExitRecorder() { LIB_SetExitHandler({}); }
    ExitRecorder(const ExitRecorder &) = delete;
    ExitRecorder &operator=(const ExitRecorder &) = delete;

    const QList<int> &codes() const { return m_codes; }

private:
    QList<int> m_codes;
};

// The main window's settings in a folder of their own, and the ends of the program that a
// test does not expect; closes and deletes every window left.
class WindowsFixture
{
public:
    WindowsFixture()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        platform::settings::setStoreFile(m_dir.filePath(QStringLiteral("ravstat.ini")));
        g_bDialogOK = false;
    }
    ~WindowsFixture()
    {
        deleteTopLevelWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::settings::setStoreFile(QString());
    }
    WindowsFixture(const WindowsFixture &) = delete;
    WindowsFixture &operator=(const WindowsFixture &) = delete;

    const QList<int> &exits() const { return m_exits.codes(); }

private:
    QTemporaryDir m_dir;
    ExitRecorder m_exits;
};

template<typename T>
T *control(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1StringView(name));
}

// The open window of the class, or nullptr; deleted windows are gone first.
template<typename T>
T *openWindow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<T *>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Types the worker and the password into the login window, as the user does.
inline void typeLogin(frmTJLogo &logo, const QString &workerNo, const QString &password)
{
    logo.cboUser->clearEditText();
    QTest::keyClicks(logo.cboUser, workerNo);
    logo.txtPwd->clear();
    QTest::keyClicks(logo.txtPwd, password);
}

inline void click(QWidget &window, const char *name)
{
    QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
}

} // namespace ravstat::test
