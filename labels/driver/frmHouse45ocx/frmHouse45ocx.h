#pragma once
// The 4"x5" house window of the printer-driver road ("Print House Only "4x5"
// Label"): one house waybill with its gross weight, drawn with its barcode on the
// installed printer whose name carries "4x5". Under the print format "Seria/Total"
// the labels carry piece numbers that continue from job to job through the print
// history (Start From), and a printed range can be drawn again through
// frmReprint45ocx, which can also reset the house's counter; under "Total+ Extra"
// every label carries the house total.
#include "HouseWindowocx.h"
#include "core/ReprintCaller.h"
#include "core/history/HouseDrawnReprint.h"

class QRadioButton;

class frmHouse45ocx : public HouseWindowocx, public HouseReprintDrawer {
    Q_OBJECT
public:
    explicit frmHouse45ocx(QWidget* parent = nullptr);
    ~frmHouse45ocx() override;

    QLineEdit* txtGross = nullptr;
    QLabel* LblGrossKg = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtStartFrom = nullptr;
    QRadioButton* OptPrint = nullptr;
    QRadioButton* OptReprint = nullptr;

    // printedpcs, blnPrint, intStrFrom, intRPQty: HouseReprintDrawer.
    // The house total the last print or reprint recorded; 0 while not printed.
    qint32 intHtpcs = 0;
    // "Total+ Extra": kept from an earlier opening while its switch row is missing.
    static inline bool blnOptPrintFormat = false;

    // The reprint's PRINTREC row and its PRINTRECRPT twin (also the batch window's).
    void AddHousLocal(double labelLength, const QString& comName, const QString& hawb, const QString& hdest,
                      const QString& depart, qint32 mtpcs, const history::HouseReprintScreenValues& screenValues,
                      qint32 htpcs, qint32 pqty);
    void AddHousLocalRpt(double labelLength, const QString& comName, const QString& hawb, const QString& hdest,
                         const QString& depart, qint32 mtpcs, const history::HouseReprintScreenValues& screenValues,
                         qint32 htpcs, qint32 pqty);

    // The next piece of the house in the boxes, by its full key, into Start From.
    void LoadNextStartNumber();

    house::HouseEntry entry() const override;

    void cmdPrintNew_Click();

protected:
    QWidget* forwarderFocus() const override;
    bool pickKeepsForwarderOnCancel() const override { return true; }
    void houseKeyMayHaveChanged() override;
    void hawbLeft() override;

private:
    bool quantityChecks(bool reprint);
    void newPrint();
    void reprint();
    // The house key of the last look-up; a leave with another key looks up again.
    QString lookedUp;
    QString keyText() const;
};
