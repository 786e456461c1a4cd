#pragma once
// A printer-driver label window opened as the program opens it, on the printer-
// driver road; `reprint` acts on FrmReprintocx while it is shown.
#include "DriverWindowBase.h"
#include "core/FrmReprintocx.h"

struct DriverWindowFixture : DriverWindowBase<FrmReprintocx> {
    DriverWindowFixture(const char* name, QList<Step> steps, void (*registerWindows)())
        : DriverWindowBase(name, std::move(steps), registerWindows)
    {
    }

    // The waybill typed box by box, each left with Tab (the check digit too).
    void typeMawb(const QString& prefix, const QString& serial, const QString& digit)
    {
        type("txtAWBNO1", prefix);
        if (focused() == "txtAWBNO1") key("txtAWBNO1", Qt::Key_Tab);
        type("txtAWBNO2", serial);
        if (focused() == "txtAWBNO2") key("txtAWBNO2", Qt::Key_Tab);
        type("txtAWBNO3", digit);
        key("txtAWBNO3", Qt::Key_Tab);
    }
    void set(const QList<QPair<QString, QString>>& values)
    {
        for (const auto& v : values) box(qPrintable(v.first))->setText(v.second);
    }
    QVariant report(const QString& column, const QString& mawb = "16012345675") const
    {
        return inst.scalar("SELECT " + column + " FROM PRINTRECRPT WHERE MAWB = ? ORDER BY rowid", {mawb});
    }
    int historyRows() const
    {
        return inst.scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM PRINTRECBAK) + "
                           "(SELECT COUNT(*) FROM PRINTRECRPT)").toInt();
    }
};
