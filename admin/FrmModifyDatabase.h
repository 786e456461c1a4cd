#pragma once
// The reference-data window: airlines (with their printer logos), destination
// codes and forwarders (with their six printer logos), a page each. Opened from
// the main window or by a label window that hid itself to let a Superior add a
// missing code; the label windows that wait for it are shown again when it closes.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

class QTabWidget;

namespace admin {
class AirlinePage;
class DestinationPage;
class ForwarderPage;
class ReferencePage;
}  // namespace admin

class FrmModifyDatabase : public QWidget {
    Q_OBJECT
public:
    explicit FrmModifyDatabase(QWidget* parent = nullptr);
    ~FrmModifyDatabase() override;

    // Runs the activation steps (also run whenever the window becomes active).
    void activate();

    QTabWidget* STabModifyDatabase;
    admin::AirlinePage* airlinePage;          // "AirLine"
    admin::DestinationPage* destinationPage;  // "Airport Code"
    admin::ForwarderPage* forwarderPage;      // "Company Name"

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void tabSwitched(int tab);
    void closingSteps();

    std::array<admin::ReferencePage*, 3> pages{};  // in the order of their tabs
    QStringList waitingCallers;  // label windows hidden for this window
    bool closed = false;
    QWidget* watchedFrame = nullptr;
    QPointer<QWidget> lastActiveChild;  // the work area's last active child window
};
