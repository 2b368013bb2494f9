#pragma once

// The one shape of a statistic window: the conditions at the top left, the help frame
// ("说明") at the top right, the result below them and the button bar with "统计", "打印" and
// "退出" at the bottom right. Print stays off until a run has shown a result.

#include <QWidget>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The controls that the report windows hold, declared here once for their headers.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
namespace platform {
class SheetGrid;
}

namespace reports {

class ReportFrame : public QWidget
{
    Q_OBJECT

public:
    // The window's caption and its size at load, in twips (height x width as the system gives
    // them), which is also the smallest size kept.
    ReportFrame(const QString &caption, int heightTwips, int widthTwips, QWidget *parent = nullptr);

    // The window's parts, filled by the window.
    void setConditions(QWidget *conditions);
    // An empty text hides the help frame.
    void setHelpText(const QString &text);
    void setResult(QWidget *result);

    // A further button of the bar, placed before "打印" or before the button given.
    QPushButton *addButton(const QString &caption, const QString &toolTip = QString(), QPushButton *before = nullptr);

    QPushButton *goButton() const { return m_go; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *exitButton() const { return m_exit; }
    // "图表(&G) " before "打印", off until a run has shown a result; it calls showGraph().
    QPushButton *addGraphButton();
    QPushButton *graphButton() const { return m_graph; }
    QLabel *lblhelp() const { return m_help; }

protected:
    // The window's run and print, started by the buttons.
    virtual void subRunStat() = 0;
    virtual void subPrintStat() = 0;
    virtual void showGraph() {}

private:
    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QWidget *m_top = nullptr;
    QGroupBox *m_helpFrame = nullptr;
    QLabel *m_help = nullptr;
    QPushButton *m_go = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_graph = nullptr;
};

} // namespace reports
