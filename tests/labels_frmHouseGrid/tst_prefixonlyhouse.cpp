// The Save of every printer-language batch window on a house waybill that is only
// the configured prefix "KVR-": typed with nothing after the prefix, or a queued row
// picked and its typed part emptied. Each window refuses it with the house check's
// blank-HAWB message and saves nothing; a picked row keeps what it held.
#include "../labels_frmFullGrid/GridFixture.h"
#include "HouseGridFixture.h"

#include <QPushButton>

namespace {

// Types a house of 5 pieces, 5 labels, to HKG from FRA into the house fields of
// `f`'s window (its forwarder already in the fields) and presses Save.
template <typename Fixture>
void saveHouse(Fixture& f, const QString& typedPart, const QString& qty = "5")
{
    f.box("Txthawbno2")->setText(typedPart);
    f.box("txtHdest")->setText("HKG");
    f.box("txtHtpcs")->setText("5");
    f.box("txtDepa")->setText("FRA");
    f.box("txtPQty")->setText(qty);
    QTest::mouseClick(f.template get<QPushButton>("cmdAdd"), Qt::LeftButton);
}

// The window of `f` open, its forwarder (and master) typed: Save on "KVR-" alone,
// typed or on a picked row, gives the house check's message; `table` holds the queue.
template <typename Fixture>
void prefixOnlyRefused(Fixture& f, bool picked, const QString& table)
{
    auto queued = [&] {
        return f.inst.scalar("SELECT group_concat(HAWB || ':' || PQTY, ' ') FROM (SELECT * FROM " + table +
                             " ORDER BY ID)")
            .toString();
    };
    QCOMPARE(f.box("Txthawbno1")->text(), QString("KVR-"));
    if (picked) {
        saveHouse(f, "A1");
        QCOMPARE(queued(), QString("KVR-A1:5"));
        f.pick(0);
        QCOMPARE(f.box("Txthawbno2")->text(), QString("A1"));
        f.box("Txthawbno2")->clear();
        f.box("txtPQty")->setText("3");
        f.prompt.expect("THE HAWB SHOULD NOT BE BLANK !");
        QTest::mouseClick(f.template get<QPushButton>("cmdAdd"), Qt::LeftButton);
    } else {
        f.prompt.expect("THE HAWB SHOULD NOT BE BLANK !");
        saveHouse(f, "  ");
    }
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
    QCOMPARE(f.prompt.shown().size(), 1);
    QCOMPARE(queued(), picked ? QString("KVR-A1:5") : QString());
}

}  // namespace

class tst_prefixonlyhouse : public QObject {
    Q_OBJECT
private slots:
    void prefixOnlyHouseRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("picked");
        for (const char* w : {"frmHouse45Grid", "frmHouse43Grid", "frmHouse42Grid", "frmHouse41Grid", "frmFullGrid"}) {
            QTest::addRow("%s typed", w) << QString(w) << false;
            QTest::addRow("%s picked", w) << QString(w) << true;
        }
    }
    void prefixOnlyHouseRefused()
    {
        QFETCH(QString, window);
        QFETCH(bool, picked);
        if (window == "frmFullGrid") {
            GridFixture f;
            QVERIFY(f.openFromPicker());
            f.master();
            prefixOnlyRefused(f, picked, "tmp_hawb");
        } else {
            HouseGridFixture f(window);
            QVERIFY(f.openFromPicker());
            f.box("txtCom_name")->setText("ORIENT FREIGHT");
            prefixOnlyRefused(f, picked, "tmp_househawb");
        }
    }
};

QTEST_MAIN(tst_prefixonlyhouse)
#include "tst_prefixonlyhouse.moc"
