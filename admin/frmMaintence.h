#pragma once
// The administration window. One class shown in three modes, each a window of its
// own name: staff users (frmStaff), printer settings (frmPrnSetting) and the
// print and function options (frmMaintence). Every mode runs the opening steps of
// all four pages but shows only its own tabs. The window holds the pages; each
// page reads, checks and stores its own rows.
#include <QWidget>
#include <array>

class QTabWidget;
class MaintenancePage;
class StaffPage;
class PrinterPage;
class ScreenSelectPage;
class FunctionsPage;

class frmMaintence : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Staff, PrinterSettings, Configuration };
    explicit frmMaintence(Mode mode, QWidget* parent = nullptr);

    static QString windowName(Mode mode);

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
    // Closes the window (its closing steps run, then it is destroyed).
    void closeWindow();
    Mode windowMode;
    std::array<MaintenancePage*, 4> pages{};  // in the order of their tabs
};
