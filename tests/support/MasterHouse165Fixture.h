#pragma once
// A 4"x1.65" master-with-house window (frmFull165, frmTlFull) on the shared window
// fixture; the other modal dialogs it opens (reprint, file chooser) are answered
// through `dialog`.
#include "MasterHouseWindowFixture.h"

#include <QDialog>
#include <functional>

template <typename Window>
struct MasterHouse165Fixture : MasterHouseWindowFixture<Window> {
    using Base = MasterHouseWindowFixture<Window>;
    using Base::inst;
    std::function<void(QDialog*)> dialog;
    QStringList dialogs;

    MasterHouse165Fixture(const QString& window, void (*registerWindows)()) : Base(window, registerWindows)
    {
        auto roads = std::make_shared<ui::ModalRunner>();
        *roads = ui::setModalRunner([this, roads](QDialog* d) {
            const QString name = d->metaObject()->className();
            if (name == "FrmMsgbox" || name == "frmSelLpt") return (*roads)(d);
            dialogs << name;
            if (!dialog) {
                QTest::qFail(qPrintable("unexpected dialog " + name), __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            dialog(d);
            return d->result();
        });
        runnerBack = [roads] { ui::setModalRunner(*roads); };
    }
    ~MasterHouse165Fixture()
    {
        windows::unload(this->windowName);
        windows::unload("FrmReprint");
        runnerBack();
    }
    std::function<void()> runnerBack;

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
};
