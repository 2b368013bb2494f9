#pragma once

// One class of an add-in library: its object, created by class key when the add-in loads and
// kept for the run, whose methods the add-in's commands call by name; or, without a library,
// the program that a program command starts.

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

// Hands a failure of an add-in command to the central error reporter, which shows it; the
// program goes on.
void ReportAddinFailure(const QString &description);

class cAssembly final
{
public:
    cAssembly() = default;
    ~cAssembly();
    cAssembly(const cAssembly &) = delete;
    cAssembly &operator=(const cAssembly &) = delete;

    QString AssemblyFile;
    QString ClassName;
    QString ProgName;

    // Creates the class's object from the library registered under ClassName, which must be
    // this library file. When there is none, registers the file (the object then comes at the
    // next load); false, with a message, when that fails too.
    bool LoadAssemblyLibrary(const QString &libraryFile);
    bool UnRegisteLibrary();
    // Drops the object; nothing for none.
    void Release();
    // The object, or nullptr before a load or after Release.
    QObject *classObject() const { return m_object.get(); }

    // Arguments are elements 1 to n of Argv (element 0 carries none). Calls the object's method
    // of that name with n QVariant arguments, n from 0 to 5; more, or a failing call, is
    // reported. Nothing without an object.
    void CallProcessByName(const QString &ProcName, const QVariantList &Argv);
    // Starts ProgName with the texts of the arguments as its arguments, without a shell, and
    // does not wait for it. A program that cannot be started is reported.
    void RunExecute(const QVariantList &Argv);

private:
    std::unique_ptr<QObject> m_object;
};
