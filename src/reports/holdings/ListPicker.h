#pragma once

// A list of codes to pick from, laid over the result grid while its box is ticked: "全选",
// "全不选", "确定" (refused with a message when nothing is picked) and "取消". The picks stay
// in the list while the picker is hidden.

#include <QFrame>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace reports::holdings {

class ListPicker final : public QFrame
{
    Q_OBJECT

public:
    // emptyMessage: the box shown by "确定" with nothing picked.
    ListPicker(const QString &emptyMessage, QWidget *parent);

    // The names shown, each standing for the code at the same position.
    void fill(const QStringList &names, const QStringList &codes);
    QStringList pickedCodes() const;
    QStringList pickedNames() const;
    // Shown above every other control, over the top left of area.
    void showOver(const QWidget *area);

    QListWidget *list = nullptr;
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdNone = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

signals:
    void accepted();
    void cancelled();

private:
    QString m_emptyMessage;
};

} // namespace reports::holdings
