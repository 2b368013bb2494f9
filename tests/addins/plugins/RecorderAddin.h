#pragma once

// A test add-in whose object notes every call of its method Run, with the texts of its
// arguments, in its property "calls" (an object argument as "object:<name>", an empty value
// as "-"). Its method Fail throws.

#include "addins/AddinPlugin.h"

#include <QStringList>
#include <QVariant>

class RecorderObject final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls MEMBER m_calls)

public:
    Q_INVOKABLE void Run() { note({}); }
    Q_INVOKABLE void Run(const QVariant &a) { note({a}); }
    Q_INVOKABLE void Run(const QVariant &a, const QVariant &b) { note({a, b}); }
    Q_INVOKABLE void Run(const QVariant &a, const QVariant &b, const QVariant &c) { note({a, b, c}); }
    Q_INVOKABLE void Run(const QVariant &a, const QVariant &b, const QVariant &c, const QVariant &d)
    {
        note({a, b, c, d});
    }
    Q_INVOKABLE void Run(const QVariant &a, const QVariant &b, const QVariant &c, const QVariant &d,
                         const QVariant &e)
    {
        note({a, b, c, d, e});
    }
    Q_INVOKABLE void Fail();

private:
    void note(const QVariantList &arguments);

    QStringList m_calls;
};

class RecorderPlugin final : public QObject, public AddinPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AddinPlugin_iid FILE "RecorderAddin.json")
    Q_INTERFACES(AddinPlugin)

public:
    QObject *createObject(const QString &classKey) override;
};
