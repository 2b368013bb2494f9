#pragma once
// Colours and grid lines of the preview's table. iMode 0 shows the colour rows and the line
// rows below them, any other value only the line rows; OK applies every row either way.
#include <QColor>
#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
namespace platform {
class OutlineGrid;
}

class frmFlexPrtStyle final : public QDialog
{
    Q_OBJECT

public:
    frmFlexPrtStyle(platform::OutlineGrid &preview, QWidget *parent);

    // Test seam: answers the colour chooser (nullopt = Cancel); empty brings the chooser back.
    using ColorChooser = std::function<std::optional<QColor>()>;
    static void setColorChooser(ColorChooser chooser);

    qint16 iMode = 0;

    platform::OutlineGrid &grdColor() const { return *m_grdColor; }
    QLabel *lblHelp() const { return m_lblHelp; }
    QPushButton *cmdOK() const { return m_cmdOK; }

    // The colour chooser of a colour row.
    void chooseColor(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void activate();
    void apply();

    platform::OutlineGrid &m_preview;
    platform::OutlineGrid *m_grdColor = nullptr;
    QLabel *m_lblHelp = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QColor m_shownBorder;
};
