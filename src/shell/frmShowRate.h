#pragma once

// The progress window of the long row loops: an animation, the count line, the time left, a
// progress bar and Cancel. The loops drive it through clsProgressBar, never directly.

#include <QProgressBar>
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

// The window's progress bar: its range and position are single-precision numbers, kept as
// set; it shows the position within the range.
class ShowRateBar final : public QProgressBar
{
    Q_OBJECT

public:
    explicit ShowRateBar(QWidget *parent = nullptr);

    float Min() const { return m_min; }
    float Max() const { return m_max; }
    float value() const { return m_value; }
    void setMin(float min);
    void setMax(float max);
    void setValue(float value);

private:
    void refresh();

    float m_min = 0;
    float m_max = 100;
    float m_value = 0;
};

class frmShowRate final : public QWidget
{
    Q_OBJECT

public:
    // Not loaded yet: nothing shows until Form_Load.
    explicit frmShowRate(QWidget *parent = nullptr);

    // Puts the window on top in the middle of the screen, shows it, lets it paint and starts
    // the animation clip. A clip that cannot be played is written to the log file; the window
    // then shows no animation.
    void Form_Load();
    // Stops the animation and closes the window for good.
    void unload();

    QLabel *lblCount;
    QLabel *lblRemain;
    ShowRateBar *prgTime;

signals:
    // Cancel was pressed.
    void CancelOper();

protected:
    // The user cannot close the window.
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *anmMove;
    QLabel *Label2;
    QPushButton *cmdCancel;
    QMovie *m_clip = nullptr;
    bool m_loaded = false;
    bool m_unloading = false;
};
