#include "addins/cAssembly.h"

#include "addins/AddinPlugin.h"
#include "addins/mRegisterTypeLib.h"
#include "core/LibError.h"
#include "platform/RuntimeError.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QPluginLoader>
#include <QProcess>

namespace {

constexpr int MaxArguments = 5;
constexpr qint32 MethodCallFailed = 438;

bool sameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// The object of the class from the library, when the class key is registered for this very
// file; a library registered elsewhere under the same key is never loaded.
std::unique_ptr<QObject> createClassObject(const QString &classKey, const QString &libraryFile)
{
    if (!sameFile(RegisteredAddinLibrary(classKey), libraryFile))
        return nullptr;
    QPluginLoader loader(QFileInfo(libraryFile).canonicalFilePath());
    auto *plugin = qobject_cast<AddinPlugin *>(loader.instance());
    if (!plugin)
        return nullptr;
    return std::unique_ptr<QObject>(plugin->createObject(classKey));
}

// The method of that name taking as many QVariant parameters that the object's own class
// declares; the methods it inherits (deleteLater, destroyed, ...) are no commands of the add-in.
QMetaMethod ownMethod(const QObject &object, const QString &name, qsizetype parameters)
{
    QByteArray signature = name.toUtf8() + '(';
    for (qsizetype i = 0; i < parameters; ++i)
        signature += i == 0 ? "QVariant" : ",QVariant";
    signature += ')';
    const QMetaObject &meta = *object.metaObject();
    const int index = meta.indexOfMethod(QMetaObject::normalizedSignature(signature.constData()).constData());
    return index >= meta.methodOffset() ? meta.method(index) : QMetaMethod();
}

bool invoke(QObject *object, const QMetaMethod &method, const QVariantList &a)
{
    switch (a.size()) {
    case 0:
        return method.invoke(object, Qt::DirectConnection);
    case 1:
        return method.invoke(object, Qt::DirectConnection, Q_ARG(QVariant, a[0]));
    case 2:
        return method.invoke(object, Qt::DirectConnection, Q_ARG(QVariant, a[0]), Q_ARG(QVariant, a[1]));
    case 3:
        return method.invoke(object, Qt::DirectConnection, Q_ARG(QVariant, a[0]), Q_ARG(QVariant, a[1]),
                             Q_ARG(QVariant, a[2]));
    case 4:
        return method.invoke(object, Qt::DirectConnection, Q_ARG(QVariant, a[0]), Q_ARG(QVariant, a[1]),
                             Q_ARG(QVariant, a[2]), Q_ARG(QVariant, a[3]));
    default:
        return method.invoke(object, Qt::DirectConnection, Q_ARG(QVariant, a[0]), Q_ARG(QVariant, a[1]),
                             Q_ARG(QVariant, a[2]), Q_ARG(QVariant, a[3]), Q_ARG(QVariant, a[4]));
    }
}

void showError(const QString &text)
{
    platform::ui::MessageBoxStyle style;
    style.icon = platform::ui::MessageIcon::Stop;
    platform::ui::showMessageBox(QStringLiteral("错误提示"), text, style);
}

} // namespace

void ReportAddinFailure(const QString &description)
{
    platform::setRuntimeError(MethodCallFailed, description);
    LIB_ShowError();
}

cAssembly::~cAssembly() = default;

bool cAssembly::LoadAssemblyLibrary(const QString &libraryFile)
{
    m_object = createClassObject(ClassName, libraryFile);
    if (m_object)
        return true;
    if (RegisterComLibrary(libraryFile, true))
        return true;
    showError(QStringLiteral("装载") + ClassName + QStringLiteral("对象失败！"));
    return false;
}

bool cAssembly::UnRegisteLibrary()
{
    return RegisterComLibrary(AssemblyFile, false);
}

void cAssembly::Release()
{
    m_object.reset();
}

void cAssembly::CallProcessByName(const QString &ProcName, const QVariantList &Argv)
{
    if (!m_object)
        return;
    const QVariantList arguments = Argv.mid(1);
    if (arguments.size() > MaxArguments) {
        ReportAddinFailure(ClassName + u'.' + ProcName + QStringLiteral(": 参数多于")
                           + QString::number(MaxArguments) + QStringLiteral("个，命令未执行"));
        return;
    }
    const QMetaMethod method = ownMethod(*m_object, ProcName, arguments.size());
    bool called = false;
    try {
        called = method.isValid() && invoke(m_object.get(), method, arguments);
    } catch (const std::exception &error) {
        ReportAddinFailure(ClassName + u'.' + ProcName + QStringLiteral(": ")
                           + QString::fromLocal8Bit(error.what()));
        return;
    }
    if (!called)
        ReportAddinFailure(ClassName + QStringLiteral(" 没有带") + QString::number(arguments.size())
                           + QStringLiteral("个参数的方法 ") + ProcName);
}

void cAssembly::RunExecute(const QVariantList &Argv)
{
    QStringList arguments;
    for (qsizetype i = 1; i < Argv.size(); ++i)
        arguments.append(Argv[i].toString());
    QProcess process;
    process.setProgram(ProgName);
    process.setArguments(arguments);
    if (!process.startDetached())
        ReportAddinFailure(QStringLiteral("外部调用执行失败！") + ProgName + QStringLiteral(": ")
                           + process.errorString());
}
