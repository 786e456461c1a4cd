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
};
