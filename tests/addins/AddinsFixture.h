#pragma once

// A program folder with its "addins" folder, its log and a registry of its own, into which a
// test installs add-ins of the recorder library (whose object notes the calls of its method
// Run).

#include "addins/AddinPictures.h"
#include "addins/cAddinsCollection.h"
#include "addins/cRegistry.h"
#include "addins/mRegisterTypeLib.h"
#include "support/LogFolder.h"

#include <QDir>
#include <QFile>

namespace ravstat::test {

using namespace Qt::StringLiterals;

inline const QString RecorderLibrary = QStringLiteral(RAVSTAT_TEST_RECORDER_ADDIN);
inline const QString OtherLibrary = QStringLiteral(RAVSTAT_TEST_OTHER_PLUGIN);

inline bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The description of an add-in that imports the recorder library from its own folder and
// carries one menu item running the command, followed by the extra elements.
inline QString recorderAddin(const QString &id, const QString &command = u"[Interface(Run)]"_s,
                             const QString &extra = {})
{
    return uR"(<?xml version="1.0" encoding="UTF-8"?>
<package id="%1" name="Recorder">
  <Runtime><Import assembly="Recorder.so" class="Recorder.Main"/></Runtime>
  <Extension path="%frmMain%\%MainMenu%\mnuTool">
    <MenuItem id="mnuRec" label="Rec" class="Recorder.Main" Shortcut="%2"/>
  </Extension>
  %3
</package>
)"_s.arg(id, command.toHtmlEscaped(), extra);
}

// A program folder with its "addins" folder, the log and a registry of its own.
class AddinsFixture
{
public:
    AddinsFixture()
    {
        setRegistryFolder(m_log.path() + u"/registry"_s);
        QDir(m_log.path()).mkdir(u"addins"_s);
        // the whole budget of the session's pictures
        addinPictureReader().clear();
    }
    ~AddinsFixture()
    {
        g_oAddins.reset();
        setRegistryFolder({});
    }
    AddinsFixture(const AddinsFixture &) = delete;
    AddinsFixture &operator=(const AddinsFixture &) = delete;

    QString addinsFolder() const { return m_log.path() + u"/addins"_s; }
    LogFolder &log() { return m_log; }

    // Writes the add-in's folder with its description and, when given, a copy of a library.
    QString install(const QString &folder, const QString &description,
                    const QString &library = RecorderLibrary, const QString &libraryName = u"Recorder.so"_s)
    {
        const QString path = addinsFolder() + u'/' + folder;
        QDir().mkpath(path);
        writeFile(path + u"/addin.xml"_s, description);
        if (!library.isEmpty())
            QFile::copy(library, path + u'/' + libraryName);
        return path;
    }

    cAddinsCollection &load()
    {
        g_oAddins = std::make_unique<cAddinsCollection>();
        g_oAddins->ConfigFile = u"addin.xml"_s;
        g_oAddins->LoadAddins(addinsFolder() + u'/');
        return *g_oAddins;
    }

private:
    LogFolder m_log;
};

inline QStringList callsOf(const cAddin &addin)
{
    const cAssembly *library = addin.GetAssemblyByKey(u"recorder.main"_s);
    return library && library->classObject() ? library->classObject()->property("calls").toStringList()
                                             : QStringList{u"no object"_s};
}


} // namespace ravstat::test
