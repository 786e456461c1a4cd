#pragma once
// The picker of the master-only label sizes.
#include "LabelMenuWindow.h"

class frmSelMaster : public SizePicker {
    Q_OBJECT
public:
    explicit frmSelMaster(QWidget* parent = nullptr);
};
