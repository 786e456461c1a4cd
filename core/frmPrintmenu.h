#pragma once
// "Print Label": the user's starting point after login. Each job button closes the
// print menu and opens the job's label-size picker (on the printer-driver road
// "Print Master with House" opens its 4"x5" window directly); "Sign Out" ends the
// login and brings back the login window.
#include "LabelMenuWindow.h"

class frmPrintmenu : public LabelMenuWindow {
    Q_OBJECT
public:
    explicit frmPrintmenu(QWidget* parent = nullptr);

protected:
    void chosen(const PickerRoute& route) override;
    void lastButton() override;
};
