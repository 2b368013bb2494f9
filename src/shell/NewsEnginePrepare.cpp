#include "shell/NewsEngine.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>

#include <unistd.h>

QT_BEGIN_NAMESPACE
// Qt's own, which Qt WebEngine sets the same way
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace shell {

void prepareNewsEngine()
{
    // The engine hands its pictures to the view through a global OpenGL context shared with
    // every other. Made with the application object, it would load the OpenGL driver at every
    // start; the one given here is made only when the engine starts (newsProfile).
    qt_gl_set_global_share_context(new QOpenGLContext);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // the engine's account of its graphics at its start is no diagnosis of the program's
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_qs);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace shell
