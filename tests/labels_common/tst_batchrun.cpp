// The one batch run on its own, without a window or a printer: which rows are
// tried, in which order, what each row's print writes back to the queue through
// the run (inside its history), and which rows the run reports still queued.
#include "RecordingTalk.h"
#include "core/RunProgress.h"
#include "labels/common/engine/BatchRun.h"
#include "core/CoreTestSeams.h"

#include <QTest>

using labels::PrintEnd;

namespace {

struct Row {
    qint64 id = 0;
    QString hawb;
    qint32 pqty = 0;
};

// How the print of one row ends, and the labels the printer took.
struct Script {
    PrintEnd end = PrintEnd::Printed;
    qint32 taken = 0;  // < 0: the print writes nothing (it sent nothing)
};

}  // namespace

Q_DECLARE_METATYPE(QList<Script>)
Q_DECLARE_METATYPE(labels::PrintEnd)

class tst_batchrun : public QObject {
    Q_OBJECT

private slots:
    void rowsTriedAndLeftQueued_data()
    {
        QTest::addColumn<QList<Script>>("script");   // one per queued row A (3), B (2), C (1)
        QTest::addColumn<QString>("tried");          // the rows printed, in order
        QTest::addColumn<QString>("written");        // row:taken/all, as written in their history
        QTest::addColumn<QStringList>("stillQueued");

        const Script none{PrintEnd::NotPrinted, -1};
        QTest::newRow("every house taken")
            << QList<Script>{{PrintEnd::Printed, 3}, {PrintEnd::Printed, 2}, {PrintEnd::Printed, 1}} << "A B C"
            << "A:3/3 B:2/2 C:1/1" << QStringList{};
        QTest::newRow("a refused house stays, the run goes on")
            << QList<Script>{{PrintEnd::Printed, 3}, none, {PrintEnd::Printed, 1}} << "A B C" << "A:3/3 C:1/1"
            << QStringList{"B"};
        QTest::newRow("stopped part way: the labels taken are written, the rest wait")
            << QList<Script>{{PrintEnd::Printed, 3}, {PrintEnd::Stopped, 1}, {PrintEnd::Printed, 1}} << "A B"
            << "A:3/3 B:1/2" << QStringList{"B", "C"};
        QTest::newRow("labels out unrecorded: nothing after is tried")
            << QList<Script>{{PrintEnd::Stopped, -1}, {PrintEnd::Printed, 2}, {PrintEnd::Printed, 1}} << "A" << ""
            << QStringList{"A", "B", "C"};
        QTest::newRow("in doubt with every label recorded: it left the queue, the rows after it wait")
            << QList<Script>{{PrintEnd::Printed, 3}, {PrintEnd::InDoubt, 2}, {PrintEnd::Printed, 1}} << "A B"
            << "A:3/3 B:2/2" << QStringList{"C"};
        QTest::newRow("history refused at the last row")
            << QList<Script>{{PrintEnd::Printed, 3}, {PrintEnd::Printed, 2}, {PrintEnd::HistoryRefused, -1}} << "A B C"
            << "A:3/3 B:2/2" << QStringList{"C"};
    }
    void rowsTriedAndLeftQueued()
    {
        QFETCH(QList<Script>, script);
        QFETCH(QString, tried);
        QFETCH(QString, written);
        QFETCH(QStringList, stillQueued);

        batchrun::Batch<Row> b;
        b.rows = {{1, "A", 3}, {2, "B", 2}, {3, "C", 1}};
        b.pace = {false, 0};
        QString loaded;
        QStringList printed, writes, status;
        b.load = [&](const Row& r) { loaded = r.hawb; };
        b.print = [&](const Row& r, const batchrun::TakenWriter& taken) {
            // The row printed is the one just loaded, shown on the status line.
            status << runprogress::StatusText();
            printed << (loaded == r.hawb ? r.hawb : r.hawb + "(not loaded)");
            const Script& s = script[r.id - 1];
            if (s.taken >= 0) taken(s.taken);
            return s.end;
        };
        b.labelsTaken = [&](const Row& r, qint32 taken, qint32 all) {
            writes << QStringLiteral("%1:%2/%3").arg(r.hawb).arg(taken).arg(all);
        };
        QCOMPARE(batchrun::Run(b, labels::ProgramTalk()), stillQueued);
        QCOMPARE(printed.join(' '), tried);
        QCOMPARE(writes.join(' '), written);
        for (int i = 0; i < status.size(); ++i) QCOMPARE(status[i], QStringLiteral("Row %1 of 3").arg(i + 1));
    }

    // The progress line goes through the run's talk: a line a queued row, then the
    // run's end with the labels its prints sent. The status line is left as it was.
    void progressGoesThroughTheTalk_data()
    {
        QTest::addColumn<PrintEnd>("endOfB");
        QTest::addColumn<QString>("ended");
        QTest::newRow("every house taken") << PrintEnd::Printed << "Run ended: 6 labels to COM1";
        QTest::newRow("stopped at the second house") << PrintEnd::Stopped << "Run ended: 3 labels to COM1";
        QTest::newRow("the second house refused") << PrintEnd::NotPrinted << "Run ended: 4 labels to COM1";
    }
    void progressGoesThroughTheTalk()
    {
        QFETCH(PrintEnd, endOfB);
        QFETCH(QString, ended);
        RecordingTalk talk;
        batchrun::Batch<Row> b;
        b.rows = {{1, "A", 3}, {2, "B", 2}, {3, "C", 1}};
        b.pace = {false, 0};
        b.print = [&](const Row& r, const batchrun::TakenWriter&) {
            const PrintEnd end = r.hawb == "B" ? endOfB : PrintEnd::Printed;
            // As the output road counts what reached a port.
            if (end == PrintEnd::Printed) runprogress::LabelsSent(r.pqty, "COM1", talk);
            return end;
        };
        b.labelsTaken = [](const Row&, qint32, qint32) {};
        labels::ProgramTalk().progress("before the run");
        batchrun::Run(b, talk);
        QCOMPARE(talk.lines, (QStringList{"Row 1 of 3", "Row 2 of 3", "Row 3 of 3", ended}));
        QCOMPARE(runprogress::StatusText(), QString("before the run"));
    }
};

QTEST_GUILESS_MAIN(tst_batchrun)
#include "tst_batchrun.moc"
