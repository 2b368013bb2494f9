#pragma once

// The developer's test window "数据测试": on loading it exercises bound parameters,
// re-runnable queries and statements against the open database and shows each name it reads.
// It creates and drops the table part_nos, so it is built only with the developer tools and is
// run against a scratch database, never the library's.

#include <QStringList>
#include <QWidget>

class frmtest final : public QWidget
{
    Q_OBJECT

public:
    explicit frmtest(QWidget *parent = nullptr);

    // The certificate numbers whose readers' names the first exercise reads.
    static QStringList certificateNumbers();

    // The two exercises of the window's load; each stops at the first failing call, which it
    // reports. true when the exercise ran to its end.
    bool exerciseSelects();
    bool exerciseStatements();

    // The steps of the second exercise.
    bool createPartNos();
    bool fillPartNos();
    bool dropPartNos();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showName(const QString &name);
    bool m_loaded = false;
};
