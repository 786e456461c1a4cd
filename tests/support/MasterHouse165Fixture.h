#pragma once
// A 4"x1.65" master-with-house window (frmFull165, frmTlFull) on the shared window
// fixture; the other modal dialogs it opens (reprint, file chooser) are answered
// through `dialog`.
#include "MasterHouseWindowFixture.h"
#include "OtherDialogs.h"

// A forwarder logo as the company database keeps it: two bytes a character.
inline QByteArray logoBytes(const QString& t)
{
    QByteArray b;
    for (QChar c : t) b.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return b;
}

template <typename Window>
struct MasterHouse165Fixture : MasterHouseWindowFixture<Window>, OtherDialogs {
    using Base = MasterHouseWindowFixture<Window>;
    using Base::inst;
    using Base::open;
    using Base::prompt;

    MasterHouse165Fixture(const QString& window, void (*registerWindows)()) : Base(window, registerWindows) {}
    ~MasterHouse165Fixture()
    {
        windows::unload(this->windowName);
        windows::unload("FrmReprint");
    }

    // Columns of the first row of `table` for the demo master and `hawb`, as text
    // ("null" for an empty column).
    QString row(const QString& table, const QString& hawb, const QString& columns) const
    {
        db::Recordset rs = inst.openMain()->query(
            "SELECT " + columns + " FROM " + table + " WHERE MAWB = '16012345675' AND HAWB = ? ORDER BY rowid", {hawb});
        QStringList t;
        if (rs.eof()) return "none";
        for (int i = 0; i < rs.fieldCount(); ++i) t << (rs.value(i).isNull() ? "null" : rs.value(i).toString());
        return t.join(',');
    }

    // Sets a box's text, or a check box ("1" ticks it).
    void set(const QString& name, const QString& value)
    {
        if (QCheckBox* c = this->check(qPrintable(name))) c->setChecked(value == "1");
        else this->box(qPrintable(name))->setText(value);
    }

    // The entries PRINT refuses on the job of fillJob(), in the order of its checks,
    // each with its message and the box that gets the focus ("" where it stays):
    // the boxes to change, as "name=value" pairs. `forwarderBands`: the label places
    // the forwarder by its name's length, so a name too long for it is refused.
    static void refusalRows(bool forwarderBands = true)
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        auto row = [](const char* tag, const QStringList& changes, const QString& message, const QString& focus = {}) {
            QTest::newRow(tag) << changes << message << focus;
        };
        row("master total over 9999", {"txtTotalPCS=9990", "txtExtra=10"}, "Total pcs must not more than <9999>");
        row("house over master", {"txtHtpcs=23"}, "The House Total PCS must less than the Master Total PCS.");
        row("letter in the serial", {"txtAWBNO4=A56"}, "MAWB 1601234A562 is not correct !", "txtAWBNO1");
        row("wrong check digit", {"txtAWBNO3=4"},
            "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !", "txtAWBNO1");
        row("no destination", {"txtDEST=", "txtHdest="}, "THE DESTINATION SHOULD NOT BE BLANK");
        row("no airline", {"txtTitle="}, "THE AIRLINE CODE 160 IS NOT EXIST");
        row("no house number", {"Txthawbno1=", "Txthawbno2="}, "THE H.A.W.B.#  SHOULD NOT BE BLANK");
        row("destination unknown", {"txtDEST=XYZ", "txtHdest=XYZ"}, "THE DESTINATION XYZ IS NOT EXIST");
        row("extra without total", {"txtTotalPCS=", "txtHtpcs=1"},
            "THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT");
        row("master total 0", {"txtTotalPCS=0", "txtHtpcs=1"}, "THE TOTAL PCS OF MASTER'S SHOULD NOT LESS THAN < 1 >");
        row("no quantity", {"txtPQty="}, "PRINTING QTY SHOULD NOT LESS THAN < 1 >");
        row("past piece 9999", {"txtPQty=9999"}, "CAN'T OVER 9999");
        row("house total blank", {"chkHTOTALP=1", "txtHtpcs="}, "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ");
        row("no quantity, master total not printed", {"chkTotalP=0", "txtPQty="},
            "The print Qty  should not be less than < 1 > ! ", "txtPQty");
        if (forwarderBands)
            row("long forwarder", {"txtCom_name=ORIENT FREIGHT INTERNATIONAL CO"}, "THE COMPANY NAME IS TOO LARGE");
        row("command in a value", {"txtDepa=F|}"},
            "The DEPARTURE F|} holds a character the printer would take as a command.");
    }

    // PRINT on the job of fillJob() changed by `changes`: only `message` is shown,
    // nothing is sent or recorded, and the focus goes to `focus` where one is named.
    void printRefused(const QStringList& changes, const QString& message, const QString& focus)
    {
        open();
        this->fillJob();
        this->box("txtPQty")->setFocus();  // the filled waybill moved the focus on to txtDEST
        for (const QString& c : changes) set(c.section('=', 0, 0), c.section('=', 1));
        prompt.expect(message);
        this->clickPrint();
        QVERIFY2(prompt.done(), qPrintable(prompt.texts().join('|')));
        QCOMPARE(prompt.shown().size(), 1);
        QVERIFY(this->road.spool().isEmpty());
        QCOMPARE(this->historyRows(), 0);
        if (!focus.isEmpty()) QCOMPARE(this->focused(), focus);
        QVERIFY(this->template get<QPushButton>("CmdNewPrint")->isEnabled());
    }
};
