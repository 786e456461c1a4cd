#pragma once
// The administration window. One class shown in three modes, each a window of its
// own name: staff users (frmStaff), printer settings (frmPrnSetting) and the
// print and function options (frmMaintence). Every mode runs the opening steps of
// all four pages but shows only its own tabs.
#include <QWidget>

class QTabWidget;
class StaffPage;
class PrinterPage;
class ScreenSelectPage;
class FunctionsPage;

class frmMaintence : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Staff, PrinterSettings, Configuration };
    explicit frmMaintence(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return windowMode; }
    static QString windowName(Mode mode);

    // Closes the window (its closing steps run, then it is destroyed).
    void closeWindow();

    QTabWidget* STabMaintence;
    StaffPage* staffPage;
    PrinterPage* printerPage;
    ScreenSelectPage* screenSelectPage;
    FunctionsPage* functionsPage;

protected:
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void open();
    Mode windowMode;
};
