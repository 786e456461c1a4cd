#pragma once
// The last four-digit piece of a waybill, in every window whose Start From box
// shows the master's next piece: Start From shows the next piece whole (10000
// where the waybill is full), a print takes the pieces that still fit, and a PRINT
// whose last piece would be past 9999 is refused with "CAN'T OVER 9999" before
// anything reaches the printer or the history.
#include "RunTable.h"

namespace piecelimit {

inline const char* Mawb = "16012345675";

inline void addColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("printed");    // the highest piece of the waybill's history
    QTest::addColumn<bool>("prints");    // whether one more label still fits
}

// Start From at 9998, 9999 and 10000; `last`: the last piece a run of the window may
// end at.
inline void addRows(const char* window, int last = 9999)
{
    for (int printed : {9997, 9998, 9999})
        QTest::addRow("%s at %d", window, printed + 1) << QString(window) << printed << (printed < last);
}

// Master boxes with the total's Print box unticked (no total checks) and `qty` labels;
// a queue window's house to queue: its first house for one label, its second for two.
inline runs::Entry entryOf(const runs::Family& f, int qty)
{
    runs::Entry e;
    for (const QString& item : f.entry) {
        if (item.startsWith("chkTotalP=")) e << "chkTotalP=[ ]";
        else if (!item.startsWith("txtPQty")) e << item;
    }
    if (f.batch())
        for (const QString& item : f.queue.value(qty - 1))
            if (!item.startsWith("txtPQty")) e << item;
    return e << "txtPQty:=" + QString::number(qty);
}

// PRINT; a queue window queues the house typed first.
inline void print(runs::RunWindow& f, const runs::Family& family)
{
    if (family.batch()) f.click("cmdAdd");
    f.click(family.printButton);
}

inline QString startFrom(QWidget* w) { return w->findChild<QLineEdit*>("txtStartFrom")->text(); }

// PRINT of `qty` labels that must be refused: "CAN'T OVER 9999", nothing sent,
// the history and Start From as they were (a queue window's house still queued).
inline void refused(runs::RunWindow& f, const runs::Family& family, JobCatcher* catcher, int qty)
{
    f.type(entryOf(family, qty));
    const QString shown = startFrom(f.w);
    const QString history = f.installation.scalar(runs::PrintrecKey).toString();
    const QList<int> rows = f.rows();
    f.prompt.clear();
    f.prompt.setLenient(true);
    QCOMPARE(runs::labelsOut(f, catcher, 0, [&] { print(f, family); }), 0);
    QVERIFY2(f.prompt.texts().contains("CAN'T OVER 9999"), qPrintable(f.prompt.texts().join(" | ")));
    QCOMPARE(f.rows(), rows);
    QCOMPARE(f.installation.scalar(runs::PrintrecKey).toString(), history);
    QCOMPARE(f.journal(), 0);
    if (!family.batch()) {
        QCOMPARE(startFrom(f.w), shown);
        return;
    }
    // A queue window plans Start From past its queued houses; the refused house
    // stays queued.
    QCOMPARE(f.installation.scalar(QString("SELECT COUNT(*) FROM %1").arg(family.queueTable)).toInt(), 1);
}

inline void check(JobCatcher* catcher = nullptr)
{
    QFETCH(QString, window);
    QFETCH(int, printed);
    QFETCH(bool, prints);
    bool language = false;
    const runs::Family* family = runs::familyOf(window, &language);
    QVERIFY(family);
    runs::RunWindow f;
    if (language) {
        QString why;
        if (!f.onSerial(&why)) QSKIP(qPrintable("no pseudo-terminal pair: " + why));
    }
    // A waybill printed up to `printed` by the master-only windows.
    f.installation.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, PRINTONLY_QTY, Printed, USER, P_DATE) "
                        "VALUES (?, '', ?, ?, ?, 0, 'Admin', '2026-03-01')",
                        {Mawb, printed, printed, printed});
    QVERIFY2(f.open(*family, language), qPrintable(window + " did not open"));
    // The waybill printed before is asked about at every PRINT; yes, go on.
    f.prompt.setLenient(true);
    f.type(entryOf(*family, 1));
    QCOMPARE(startFrom(f.w), QString::number(printed + 1));
    if (!prints) {
        refused(f, *family, catcher, 1);
        return;
    }
    // The last pieces that fit are printed, and Start From shows the next whole.
    QCOMPARE(runs::labelsOut(f, catcher, 1, [&] { print(f, *family); }), 1);
    QCOMPARE(startFrom(f.w), QString::number(printed + 2));
    if (language) {
        const QString piece = QString::number(printed + 1);
        const QStringList texts = tec::parse(f.printer.printed()).labels.value(0).texts();
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QString& t) { return t.endsWith(piece); }),
                 qPrintable(texts.join(" | ")));
    }
    // Two more would end past 9999.
    refused(f, *family, catcher, 2);
}

}  // namespace piecelimit
