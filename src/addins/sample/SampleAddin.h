#pragma once

// The sample add-in of the demo program folder: it notes the worker when the main window
// opens and shows what the program handed it when its item of the tool menu is chosen.

#include "addins/AddinPlugin.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>

class SampleAddin final : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void Startup(const QVariant &workerNo);
    Q_INVOKABLE void ShowInfo(const QVariant &workerNo, const QVariant &version,
                              const QVariant &programFolder);

private:
    QString m_startWorker;
    QDateTime m_startTime;
};

class SampleAddinPlugin final : public QObject, public AddinPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AddinPlugin_iid FILE "SampleAddin.json")
    Q_INTERFACES(AddinPlugin)

public:
    QObject *createObject(const QString &classKey) override;
};
