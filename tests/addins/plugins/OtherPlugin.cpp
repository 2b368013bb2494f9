// A plugin of another interface, which the program must not take for an add-in library.

#include <QObject>
#include <QtPlugin>

class OtherPlugin final : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.example.OtherInterface/1" FILE "RecorderAddin.json")
};

#include "OtherPlugin.moc"
