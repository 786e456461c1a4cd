#pragma once
// The 4"x5" house window of the printer-driver road ("Print House Only "4x5"
// Label"): one house waybill with its gross weight, drawn with its barcode on the
// installed printer whose name carries "4x5". Under the print format "Seria/Total"
// the labels carry piece numbers that continue from job to job through the print
// history (Start From), and a printed range can be drawn again through
// frmReprint45ocx, which can also reset the house's counter; under "Total+ Extra"
// every label carries the house total.
#include "labels/common/window/House45Windowocx.h"

class frmHouse45ocx : public House45Windowocx {
    Q_OBJECT
public:
    explicit frmHouse45ocx(QWidget* parent = nullptr);
};

void register_labels_frmHouse45ocx();
