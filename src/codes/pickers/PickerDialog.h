#pragma once

// The close of the small modal pickers: OK and Cancel each set the dialog's results and
// unload it; Escape and the close box count as Cancel, so that an opener never reads the
// result of an earlier opening. The dialog deletes itself when it closes: create it with new,
// show it with exec() and read the process-wide results afterwards. It loads when it is first
// shown, centred on the screen.

#include <QDialog>

class PickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PickerDialog(QWidget *parent = nullptr);

    void reject() override;

protected:
    // Reads what the opener set and fills the controls; called once, when the dialog is first
    // shown.
    virtual void load() = 0;
    // Sets the results of a Cancel; called once, by Cancel, Escape or the close box.
    virtual void setCancelResults() = 0;
    // Stores the dialog's per-user settings when it unloads.
    virtual void saveSettings() {}

    // Ends the dialog after OK, its results already set.
    void finishOk();
    // Sets the Cancel results and ends the dialog.
    void finishCancel();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void unload();

    bool m_loaded = false;
    bool m_answered = false;
    bool m_accepted = false;
};
