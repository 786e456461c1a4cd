#pragma once
// The 4"x5" house window of the printer-driver road ("Print House Only "4x5"
// Label"): one house waybill with its gross weight, drawn with its barcode on the
// installed printer whose name carries "4x5". Under the print format "Seria/Total"
// the labels carry piece numbers that continue from job to job through the print
// history (Start From), and a printed range can be drawn again through
// frmReprint45ocx, which can also reset the house's counter; under "Total+ Extra"
// every label carries the house total.
#include "House45Windowocx.h"

class frmHouse45ocx : public House45Windowocx {
    Q_OBJECT
public:
    explicit frmHouse45ocx(QWidget* parent = nullptr);
    ~frmHouse45ocx() override;

    // The next piece of the house in the boxes, by its full key, into Start From.
    void LoadNextStartNumber();

    void cmdPrintNew_Click();

protected:
    QWidget* forwarderFocus() const override;
    bool pickKeepsForwarderOnCancel() const override { return true; }
    void houseKeyMayHaveChanged() override;
    void hawbLeft() override;

private:
    // The house key of the last look-up; a leave with another key looks up again.
    QString lookedUp;
    QString keyText() const;
};
