/*
 * Runs a picker from its first show to its close. OK and Cancel both go through unload, and
 * closeEvent saves the settings and ends the modal loop with the matching result. m_answered keeps
 * the Cancel results from being set twice or over those of an OK.
 */
#include "codes/pickers/PickerDialog.h"

#include "core/LibText.h"

#include <QCloseEvent>

PickerDialog::PickerDialog(QWidget *parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void PickerDialog::reject()
{
    finishCancel();
}

void PickerDialog::finishOk()
{
    m_answered = true;
    m_accepted = true;
    unload();
}

void PickerDialog::finishCancel()
{
    if (!m_answered)
        setCancelResults();
    m_answered = true;
    unload();
}

void PickerDialog::unload()
{
    QWidget *self = this;
    LIB_UnloadForm(self);
}

void PickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    // Set before load() runs, so a show event during loading cannot start it again.
    m_loaded = true;
    LIB_CenterForm(this, 0);
    load();
}

void PickerDialog::closeEvent(QCloseEvent *event)
{
    if (!m_answered) {
        setCancelResults();
        m_answered = true;
    }
    saveSettings();
    // done() ends a modal loop; QDialog's own close handling would call reject() again
    done(m_accepted ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
}
