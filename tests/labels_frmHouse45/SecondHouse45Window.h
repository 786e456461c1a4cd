#pragma once
// A second 4"x5" house window as a maintainer would add one: a design row over the
// language base and the overrides its own print makes (here none); its print,
// reprint and sheet run are the base's. Its switches and remembered values are
// kept under its own name.
#include "labels/common/window/House45Window.h"

class frmHouse45Second : public House45Window {
public:
    explicit frmHouse45Second(QWidget* parent = nullptr)
        : House45Window({.name = "frmHouse45Second", .caption = "Print House Only 4\"x5\" Label"}, parent)
    {
        open();
    }
};

inline void register_frmHouse45Second() { labelwindow::RegisterChildWindow<frmHouse45Second>("frmHouse45Second"); }
