/*
 * Keeps the worker and the time of Startup and shows them later in ShowInfo beside the values
 * passed then; the plugin class creates the object by its class key, ignoring case.
 */
#include "addins/sample/SampleAddin.h"

#include <QApplication>
#include <QMessageBox>

void SampleAddin::Startup(const QVariant &workerNo)
{
    m_startWorker = workerNo.toString();
    m_startTime = QDateTime::currentDateTime();
}

void SampleAddin::ShowInfo(const QVariant &workerNo, const QVariant &version,
                           const QVariant &programFolder)
{
    // One arg call fills all five places together, so a "%1" inside a value stays plain text.
    const QString text = QStringLiteral("示例插件自 %1 起已装载（装载时的工作人员：%2）。\n\n"
                                        "当前工作人员：%3\n程序版本：%4\n程序文件夹：%5")
                             .arg(m_startTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                  m_startWorker, workerNo.toString(), version.toString(),
                                  programFolder.toString());
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("示例插件"), text);
}

QObject *SampleAddinPlugin::createObject(const QString &classKey)
{
    if (classKey.compare(u"RavstatSample.Main", Qt::CaseInsensitive) == 0)
        return new SampleAddin;
    return nullptr;
}
