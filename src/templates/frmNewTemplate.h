#pragma once

// The new-template dialog "新建模板": the name of a new user template and, when the box is
// ticked, the template whose classes and ranges it starts with. It writes nothing; the
// template manager reads it after it has closed.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNewTemplate final : public QDialog
{
    Q_OBJECT

public:
    // Reloads g_arrStatTypeTbl with the "S" and "U" templates and lists their names.
    explicit frmNewTemplate(QWidget *parent = nullptr);

    // The name as typed (not trimmed), set by OK.
    QString templateName() const { return m_strTemplateName; }

    // The close box and Esc: as Cancel.
    void reject() override;

    QLineEdit *txtName;
    QCheckBox *chkNewFromTemp;
    QComboBox *cboTemplate;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void cmdOK_Click();
    void loadTemplateNames();

    QLabel *lblName;
    QString m_strTemplateName;
};
