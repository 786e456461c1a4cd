#pragma once
// The picker of the master-with-house label sizes.
#include "LabelMenuWindow.h"

class frmSelFull : public SizePicker {
    Q_OBJECT
public:
    explicit frmSelFull(QWidget* parent = nullptr);
};
