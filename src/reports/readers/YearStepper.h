#pragma once

// A read-only year box with the vertical bar beside it: each change of the bar moves the year
// by exactly one, up when the bar moved towards its top, down otherwise. The bar starts at its
// top, so the year never rises above the year shown at opening. Each stepper keeps its own
// last position.

#include <QWidget>

class QLineEdit;
class QScrollBar;

namespace reports::readers {

class YearStepper final : public QWidget
{
    Q_OBJECT

public:
    YearStepper(int year, QWidget *parent = nullptr);

    QString text() const;
    // The bar moved to position.
    void step(int position);

    QLineEdit *txtYear = nullptr;
    QScrollBar *sbYear = nullptr;

signals:
    void textChanged(const QString &text);

private:
    int m_lastPosition = 0;
};

} // namespace reports::readers
