// The engine's runs with no window: each says how it ended and what went wrong as
// values, in the order the clerk is to read them, and shows no box itself.
#include "CommandRecorder.h"
#include "DrawnRecorder.h"
#include "MasterPiecesJob.h"
#include "RecordingTalk.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "labels/common/engine/BatchRun.h"
#include "labels/common/engine/DrawnRun.h"
#include "labels/common/engine/PrintJob.h"
#include "core/PrintHistory.h"
#include "platform/printers/Printers.h"

#include <QTest>

using labels::PrintEnd;
using labels::Problems;

namespace {

// What a run returned: its end, the labels taken, and each problem as
// "title|message" (an empty title: the program's default).
struct Returned {
    // Defaults matter in the nested-job row: if the inner run never happened, its empty told list
    // would still fail the comparison.
    PrintEnd end = PrintEnd::NotPrinted;
    int taken = 0;
    QStringList told;
    // Stays empty for drawn runs. For command runs a missing notice and an empty one both end up
    // as an empty string here.
    QString notice;
};

// Keeps the order of the problems, since the tests compare whole lists. A problem without a title
// gives "|message", so an expected text that starts with "|" also checks that the title is empty.
QStringList toldOf(const Problems& problems)
{
    QStringList told;
    for (const labels::Problem& p : problems) told << p.title + "|" + p.message;
    return told;
}

// A job for the template that commandRun stores: its catalogue knows just the two placeholders
// used there, and both have a value. Rows spoil one thing at a time from this working state.
labels::PrintJob masterJob()
{
    labels::PrintJob j;
    j.profile = labels::RoutineProfile(labels::PrintRoutine::MasterNoralPrint);
    const labels::Catalogue c{{"@DEST", {labels::Effect::fill("dest")}}, {"@PQTY", {labels::Effect::issue("pqty")}}};
    // Each pass gets the same catalogue, so the result does not depend on which pass the run
    // picks.
    for (labels::PrintPass& p : j.profile.passes) p.catalogue = c;
    // The quantity travels inside the issue command and is not the number taken: with pqty 2 the
    // row that sends commands expects taken 1.
    j.values.set("dest", "HKG").set("pqty", "2");
    return j;
}

// Sets up a run that would succeed, lets the caller change the road or the job, then runs it and
// flattens the outcome. The change comes after the defaults so that it can overwrite them, and
// before the run so that the run sees it.
Returned commandRun(const std::function<void(RoadFixture&, labels::PrintJob&)>& change)
{
    RoadFixture road;
    road.setTec("Temp.tmp");
    road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
    labels::PrintJob j = masterJob();
    // The plain row passes an empty function, and calling an empty std::function throws.
    if (change) change(road, j);
    CommandRecorder out;
    labels::SilentTalk noClerk;
    const labels::PrintJobOutcome o = labels::RunPrintJob(j, noClerk, out);
    return {o.status, o.taken, toldOf(o.problems), o.notice.value_or(QString())};
}

// The number item reads the value named n, so drawnRun can make one label fail just by giving it
// an n that is not a number.
drawn::LabelLayout layout()
{
    drawn::LabelLayout l;
    l.name = "one field";
    l.pageMm = QSizeF(50, 30);
    l.items = {drawn::LabelItem::Font(), drawn::LabelItem::Number(1, 5, 9, "n")};
    return l;
}

// Runs three labels whose values are 1, n and 3, so the second is the one a row can spoil. A
// refuseFrom of 2 makes the recorder refuse from the second label on; the rows pass 0 where
// nothing is to be refused.
Returned drawnRun(const QString& n, int refuseFrom)
{
    DrawnRecorder recorder;
    recorder.refuseFrom = refuseFrom;
    recorder.refusal = "Quota limit reached.";
    const QList<drawn::LabelValues> labels{drawn::LabelValues().set("n", "1"), drawn::LabelValues().set("n", n),
                                           drawn::LabelValues().set("n", "3")};
    labels::SilentTalk noClerk;
    const drawn::DrawnRunResult r = drawn::RunDrawnLabels(layout(), labels, recorder, noClerk);
    return {r.status, r.printed, toldOf(r.problems), {}};
}

}  // namespace

// Lets a test table column carry the run itself as a value. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::function<Returned()>)
Q_DECLARE_METATYPE(labels::PrintEnd)

class tst_jobproblems : public QObject {
    Q_OBJECT
private slots:
    // Each row stores a function rather than a result, so the run starts only in the test body,
    // after the prompter that watches for boxes exists.
    void runsReturnWhatWentWrong_data()
    {
        QTest::addColumn<std::function<Returned()>>("run");
        QTest::addColumn<PrintEnd>("end");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("notice");
        using Road = RoadFixture;
        using Job = labels::PrintJob;
        // The general line that the failing drawn rows expect first, ahead of the line that names
        // the label.
        const QString printError = "print error|print error,please check!";
        QTest::newRow("commands sent")
            << std::function<Returned()>([] { return commandRun({}); }) << PrintEnd::Printed << 1 << QStringList()
            << "DATA SEND TO Temp.tmp";
        // The change calls setTec a second time, over the setting commandRun made, with a
        // resolution that none of the passes covers.
        QTest::newRow("no pass for the resolution")
            << std::function<Returned()>([] { return commandRun([](Road& r, Job&) { r.setTec("Temp.tmp", "B472"); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::NoPassMessage("B472")} << "";
        QTest::newRow("empty template")
            << std::function<Returned()>([] { return commandRun([](Road& r, Job&) { r.setTemplate("master", ""); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::EmptyTemplateMessage("master")} << "";
        // Filled in unchecked, this value would end the RC001 command at its "|}" and open a new
        // one at "{C". The whole job is refused and nothing counts as taken.
        QTest::newRow("a value that would be a command")
            << std::function<Returned()>(
                   [] { return commandRun([](Road&, Job& j) { j.values.set("dest", "HKG|}{C"); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::CommandCharacterMessage("HKG|}{C")} << "";
        // The issue command has four digits for the quantity, so 9999 is the largest and 10000 is
        // refused.
        QTest::newRow("a quantity the printer cannot count")
            << std::function<Returned()>([] { return commandRun([](Road&, Job& j) { j.values.set("pqty", "10000"); }); })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::QuantityMessage("10000")} << "";
        QTest::newRow("a job started while one runs")
            << std::function<Returned()>([] {
                   // Filled from inside the outer run by reference. The result of the outer run is
                   // dropped, as the row checks only what the second job was told.
                   Returned inner;
                   commandRun([&inner](Road&, Job& j) {
                       // This hook runs while the outer job is still under way, so the job started
                       // in it must be refused. The inner job is a fresh masterJob that would
                       // otherwise be in order, which leaves the running job as the reason.
                       j.profile.afterPasses = [&inner] {
                           labels::SilentTalk noClerk;
                           const labels::PrintJobOutcome o = labels::RunPrintJob(masterJob(), noClerk);
                           inner = {o.status, o.taken, toldOf(o.problems), o.notice.value_or(QString())};
                       };
                   });
                   return inner;
               })
            << PrintEnd::NotPrinted << 0 << QStringList{"|" + labels::JobRunningMessage()} << "";
        QTest::newRow("drawn labels taken")
            << std::function<Returned()>([] { return drawnRun("2", 0); }) << PrintEnd::Printed << 3 << QStringList()
            << "";
        // Label 1 was already taken when label 2 was refused, so the end is Stopped with 1 taken,
        // not NotPrinted.
        QTest::newRow("drawn label 2 refused")
            << std::function<Returned()>([] { return drawnRun("2", 2); }) << PrintEnd::Stopped << 1
            << QStringList{printError, "print error|Label 2 of 3 was not printed: Quota limit reached."} << "";
        // Label 1 is good, yet none is taken: a label that cannot be composed holds back the whole
        // run, unlike a refusal by the printer, which leaves the earlier labels printed.
        QTest::newRow("drawn label 2 not composed")
            << std::function<Returned()>([] { return drawnRun("2a", 0); }) << PrintEnd::NotPrinted << 0
            << QStringList{printError, "print error|Label 2 of 3: n holds \"2a\", which is not a number."}
            << "";
        // Goes through PrintDrawnLabels, which finds the printer by the size tag instead of being
        // handed a recorder. The one label has no n, but the missing printer is the only problem
        // told.
        QTest::newRow("no printer with the size tag")
            << std::function<Returned()>([] {
                   labels::SilentTalk noClerk;
                   const drawn::DrawnRunResult r =
                       drawn::PrintDrawnLabels("9x9", layout(), {drawn::LabelValues()}, noClerk);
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
        // Has to exist before the run, or a box shown during it would not be recorded.
        ScriptedPrompter prompter;
        const Returned r = run();
        // QCOMPARE leaves the test at its first mismatch, so comparing the texts first makes a
        // wrong run report its messages and not just its end.
        QCOMPARE(r.told, told);
        QCOMPARE(r.end, end);
        QCOMPARE(r.taken, taken);
        QCOMPARE(r.notice, notice);
        // The engine itself shows nothing: not a box, not the sent notice.
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
    }

    // The job keeps what its back-end tells in order. A notice of composing that
    // the job goes on after reaches the window's seam before anything goes out,
    // or leads the result when the window gives none.
    void theJobTellsInOrder_data()
    {
        QTest::addColumn<bool>("composes");
        QTest::addColumn<bool>("seam");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<PrintEnd>("end");
        // With no seam the notice is held back and put ahead of the stop in the result, so the
        // order of events is kept.
        QTest::newRow("no seam") << true << false << QStringList{"hand"} << QStringList{"|notice", "|stopped at 2"}
                                 << PrintEnd::Stopped;
        // The seam has already told the notice, so the result must not repeat it.
        QTest::newRow("seam") << true << true << QStringList{"seam: notice", "hand"} << QStringList{"|stopped at 2"}
                              << PrintEnd::Stopped;
        // When composing fails the seam is not called and nothing is handed over. The notice and
        // the refusal come back together in the result.
        QTest::newRow("refused with a seam")
            << false << true << QStringList() << QStringList{"|notice", "|refused"} << PrintEnd::NotPrinted;
    }
    void theJobTellsInOrder()
    {
        QFETCH(bool, composes);
        QFETCH(bool, seam);
        QFETCH(QStringList, events);
        QFETCH(QStringList, told);
        QFETCH(PrintEnd, end);
        // A back-end that composes with a notice, or refuses with the notice and a reason, and
        // whose hand-off stops after one of three labels.
        struct Scripted final : labels::LabelBackend {
            bool composes = true;
            QStringList events;
            labels::Composed compose() override
            {
                // The single string becomes the message and leaves the title empty, as the
                // expected "|notice" shows.
                labels::Composed c{composes, {{"notice"}}};
                if (!composes) c.told << labels::Problem{"refused"};
                return c;
            }
            int labels() const override { return 3; }
            labels::HandOff hand(const std::function<bool()>& take) override
            {
                // Noted on entry, in the same list the seam writes to, so one comparison proves
                // that the notice came before the hand-off.
                events << "hand";
                take();
                return {1, true, 0, {{"stopped at 2"}}};
            }
        } backend;
        backend.composes = composes;
        ScriptedPrompter prompter;
        const labels::Tell toSeam = [&backend](const Problems& p) {
            for (const labels::Problem& one : p) backend.events << "seam: " + one.message;
        };
        labels::SilentTalk noClerk;
        // An empty Tell stands for a window that gives no seam.
        const labels::LabelJobResult r = labels::RunLabelJob(backend, noClerk, {}, seam ? toSeam : labels::Tell());
        QCOMPARE(backend.events, events);
        QCOMPARE(toldOf(r.problems), told);
        QCOMPARE(r.status, end);
        QVERIFY(prompter.shown().isEmpty());
    }

    // The drawn run tells a start that moved through the talk it was given and
    // returns the refusal; no label reaches the printer and no box comes up.
    void drawnRunTellsAMovedStart()
    {
        const QString mawb = "16012345675";
        RoadFixture road;
        // Another print took pieces 1 and 2 since the window showed start 1.
        QVERIFY(WritePrintHistory(MasterPiecesJob(mawb, 1, 2).history));
        DrawnRecorder recorder;
        RecordingTalk talk;
        ScriptedPrompter prompter;
        // The last argument builds the history record from the number taken, still with start 1 as
        // the window showed it. Pieces 1 and 2 are already recorded, so the next free start is 3
        // and the run must refuse.
        const drawn::DrawnRunResult r = drawn::RunDrawnLabels(
            layout(), {drawn::LabelValues().set("n", "1")}, recorder, talk,
            [mawb](int taken) { MasterPiecesJob(mawb, 1, taken).history(); });
        QCOMPARE(r.status, PrintEnd::HistoryRefused);
        QCOMPARE(talk.starts, QList<qint64>{3});
        QCOMPARE(toldOf(r.problems), QStringList{"|" + StartMovedMessage("waybill " + mawb, 1, 3)});
        // The refusal comes before the first label is offered, not after some have gone out.
        QCOMPARE(recorder.offered, 0);
        // The message travels in the result alone; telling it through the talk as well would show
        // it to the clerk twice.
        QVERIFY(talk.told.isEmpty());
        QVERIFY(prompter.shown().isEmpty());
    }

    // A batch says which houses it left queued; a batch that left none says nothing.
    void stillQueued()
    {
        // An empty list gives no problem at all, rather than a message with no houses in it.
        QVERIFY(!batchrun::StillQueued({}));
        const auto told = batchrun::StillQueued({"KVR-1", "KVR-3"});
        QVERIFY(told);
        QCOMPARE(told->message, QString("These houses were not printed and stay queued: KVR-1, KVR-3"));
        QCOMPARE(told->icon, ui::Icon::None);
    }
};

QTEST_MAIN(tst_jobproblems)
#include "tst_jobproblems.moc"
