// The engine's runs with no window: each says how it ended and what went wrong as
// values, in the order the clerk is to read them, and shows no box itself.
#include "CommandRecorder.h"
#include "DrawnRecorder.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/engine/PrintJob.h"
#include "platform/printers/Printers.h"

#include <QTest>

using labels::PrintEnd;
using labels::Problems;

namespace {

// What a run returned: its end, the labels taken, and each problem as
// "title|message" (an empty title: the program's default).
struct Returned {
    PrintEnd end = PrintEnd::NotPrinted;
    int taken = 0;
    QStringList told;
    QString notice;
};

QStringList toldOf(const Problems& problems)
{
    QStringList told;
    for (const labels::Problem& p : problems) told << p.title + "|" + p.message;
    return told;
}

labels::PrintJob masterJob()
{
    labels::PrintJob j;
    j.profile = labels::RoutineProfile(labels::PrintRoutine::MasterNoralPrint);
    const labels::Catalogue c{{"@DEST", {labels::Effect::fill("dest")}}, {"@PQTY", {labels::Effect::issue("pqty")}}};
    for (labels::PrintPass& p : j.profile.passes) p.catalogue = c;
    j.values.set("dest", "HKG").set("pqty", "2");
    return j;
}

Returned commandRun(const std::function<void(RoadFixture&, labels::PrintJob&)>& change)
{
    RoadFixture road;
    road.setTec("Temp.tmp");
    road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
    labels::PrintJob j = masterJob();
    if (change) change(road, j);
    CommandRecorder out;
    const labels::PrintJobOutcome o = labels::RunPrintJob(j, out);
    return {o.status, o.taken, toldOf(o.problems), o.notice.value_or(QString())};
}

drawn::LabelLayout layout()
{
    drawn::LabelLayout l;
    l.name = "one field";
    l.pageMm = QSizeF(50, 30);
    l.items = {drawn::LabelItem::Font(), drawn::LabelItem::Number(1, 5, 9, "n")};
    return l;
}

Returned drawnRun(const QString& n, int refuseFrom)
{
    DrawnRecorder recorder;
    recorder.refuseFrom = refuseFrom;
    recorder.refusal = "Quota limit reached.";
    const QList<drawn::LabelValues> labels{drawn::LabelValues().set("n", "1"), drawn::LabelValues().set("n", n),
                                           drawn::LabelValues().set("n", "3")};
    const drawn::DrawnRunResult r = drawn::RunDrawnLabels(layout(), labels, recorder);
    return {r.status, r.printed, toldOf(r.problems), {}};
}

}  // namespace

Q_DECLARE_METATYPE(std::function<Returned()>)
Q_DECLARE_METATYPE(labels::PrintEnd)

class tst_jobproblems : public QObject {
    Q_OBJECT
private slots:
    void runsReturnWhatWentWrong_data()
    {
        QTest::addColumn<std::function<Returned()>>("run");
        QTest::addColumn<PrintEnd>("end");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("notice");
        using Road = RoadFixture;
        using Job = labels::PrintJob;
        const QString printError = "print error|print error,please check!";
        QTest::newRow("commands sent")
            << std::function<Returned()>([] { return commandRun({}); }) << PrintEnd::Printed << 1 << QStringList()
            << "DATA SEND TO Temp.tmp";
        QTest::newRow("no pass for the resolution")
            << std::function<Returned()>([] { return commandRun([](Road& r, Job&) { r.setTec("Temp.tmp", "B472"); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::NoPassMessage("B472")} << "";
        QTest::newRow("empty template")
            << std::function<Returned()>([] { return commandRun([](Road& r, Job&) { r.setTemplate("master", ""); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::EmptyTemplateMessage("master")} << "";
        QTest::newRow("a value that would be a command")
            << std::function<Returned()>(
                   [] { return commandRun([](Road&, Job& j) { j.values.set("dest", "HKG|}{C"); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::CommandCharacterMessage("HKG|}{C")} << "";
        QTest::newRow("a quantity the printer cannot count")
            << std::function<Returned()>([] { return commandRun([](Road&, Job& j) { j.values.set("pqty", "10000"); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::QuantityMessage("10000")} << "";
        QTest::newRow("a job started while one runs")
            << std::function<Returned()>([] {
                   Returned inner;
                   commandRun([&inner](Road&, Job& j) {
                       j.profile.afterPasses = [&inner] {
                           const labels::PrintJobOutcome o = labels::RunPrintJob(masterJob());
                           inner = {o.status, o.taken, toldOf(o.problems), o.notice.value_or(QString())};
                       };
                   });
                   return inner;
               })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::JobRunningMessage()} << "";
        QTest::newRow("drawn labels taken")
            << std::function<Returned()>([] { return drawnRun("2", 0); }) << PrintEnd::Printed << 3 << QStringList()
            << "";
        QTest::newRow("drawn label 2 refused")
            << std::function<Returned()>([] { return drawnRun("2", 2); }) << PrintEnd::Stopped << 1
            << QStringList{printError, "print error|Label 2 of 3 was not printed: Quota limit reached."} << "";
        QTest::newRow("drawn label 2 not composed")
            << std::function<Returned()>([] { return drawnRun("2a", 0); }) << PrintEnd::NotPrinted << 0
            << QStringList{printError, "print error|Label 2 of 3: n holds \"2a\", which is not a number."}
            << "";
        QTest::newRow("no printer with the size tag")
            << std::function<Returned()>([] {
                   const drawn::DrawnRunResult r = drawn::PrintDrawnLabels("9x9", layout(), {drawn::LabelValues()});
                   return Returned{r.status, r.printed, toldOf(r.problems), {}};
               })
            << PrintEnd::NotPrinted << 0 << QStringList{"printer error|Printer not exist"} << "";
    }
    void runsReturnWhatWentWrong()
    {
        QFETCH(std::function<Returned()>, run);
        QFETCH(PrintEnd, end);
        QFETCH(int, taken);
        QFETCH(QStringList, told);
        QFETCH(QString, notice);
        ScriptedPrompter prompter;
        const Returned r = run();
        QCOMPARE(r.told, told);
        QCOMPARE(r.end, end);
        QCOMPARE(r.taken, taken);
        QCOMPARE(r.notice, notice);
        // The engine itself shows nothing: not a box, not the sent notice.
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
    }

    // A batch says which houses it left queued; a batch that left none says nothing.
    void stillQueued()
    {
        QVERIFY(!batchrun::StillQueued({}));
        const auto told = batchrun::StillQueued({"KVR-1", "KVR-3"});
        QVERIFY(told);
        QCOMPARE(told->message, QString("These houses were not printed and stay queued: KVR-1, KVR-3"));
        QCOMPARE(told->icon, ui::Icon::None);
    }
};

QTEST_MAIN(tst_jobproblems)
#include "tst_jobproblems.moc"
