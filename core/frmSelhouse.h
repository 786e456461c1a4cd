#pragma once
// The picker of the house label sizes; a size button leaves the print menu closed for the label window.
#include "LabelMenuWindow.h"

class frmSelhouse : public SizePicker {
    Q_OBJECT
public:
    explicit frmSelhouse(QWidget* parent = nullptr);
};
