#pragma once

// The condition panel of the operation-log windows: the date range, the business, the
// operation type (log type), the worker or service channel and the workstation, with their
// fill steps and the conditions they add to a query of LOG_DETL a joined with LOG_TYPE b.

#include <QObject>
#include <QStringList>

#include <array>

class QComboBox;
class QDateEdit;
class QWidget;

namespace platform {
class SheetGrid;
}

namespace reports::workload {

// Columns 0 to lastCol fitted to their texts, each at least as wide as its heading, which the
// fit alone would clip.
void fitLogColumns(platform::SheetGrid &grid, int lastCol);

// "采访" 1 ... "系统" 6, "统计" 7; "0" for any other text.
QString GetBusinessCode(const QString &business);
// The business of a log type by its first character; "" for any other.
QString GetBusinessName(const QString &logType);
// The code of a combo item "code    name": the text before the blanks, trimmed.
QString itemCode(const QString &item);

class LogPanel final : public QObject
{
    Q_OBJECT

public:
    explicit LogPanel(QWidget *parent);

    // The four fills of the window's load, in order.
    void fillAll();
    void FillBusinessTypes();
    void FillOperTypes();
    void FillWorkers();
    void FillComputers();

    // " AND ..." for the business, operation type, worker and workstation chosen; with
    // operationOverBusiness a chosen operation type replaces the business condition.
    QString conditions(bool operationOverBusiness) const;
    // "yyyy-mm-dd到yyyy-mm-dd" of the pickers.
    QString periodText() const;
    // The seven print heading lines of the panel as it stands, under the caption.
    QStringList printHeadings(const QString &caption) const;
    QString from() const;
    QString to() const;

    std::array<QDateEdit *, 2> DTPicker1{};
    QComboBox *cboType = nullptr;
    QComboBox *cboTypeDetail = nullptr;
    QComboBox *cboWkr = nullptr;
    QComboBox *cboCpt = nullptr;

signals:
    // An operation type was chosen (also "[不限]", also by a fill).
    void operationChosen();
};

} // namespace reports::workload
