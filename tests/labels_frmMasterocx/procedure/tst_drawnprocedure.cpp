// The master-only print procedure of the printer-driver road run with no window,
// through a private cupsd whose queue carries "4x5": a typed print draws one job a
// label with its piece in the barcode and records them, a reprint of a range draws
// the range, and what the runs tell is recorded by a RecordingTalk.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "RecordingTalk.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "labels/common/families/MasterOnlyPrint.h"
#include "SignedIn.h"

#include <QtTest>

class tst_drawnprocedure : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

    static master::Entry entry()
    {
        master::Entry e;
        e.mawb = "16012345675";
        e.title = "CATHAY PACIFIC";
        e.dest = "HKG";
        e.total = "12";
        e.totalOn = true;
        e.startFrom = "1";
        e.qty = "3";
        return e;
    }

private slots:
    void initTestCase() { startCatcherQueues(cups, {&catcher}, {{"Zebra_4x5", &catcher}}, "Zebra_4x5"); }

    void printAndReprintThroughTheSpooler()
    {
        TestInstallation inst;
        signIn();
        ScriptedPrompter prompt;
        RecordingTalk talk;
        const auto master = [&inst](const char* column) {
            return inst.scalar(QString("SELECT %1 FROM PRINTREC WHERE MAWB = '16012345675' ORDER BY rowid").arg(column)).toInt();
        };

        qsizetype before = catcher.jobs().size();
        labels::PrintResult r = master::PrintDrawnTyped(entry(), {}, talk);
        QCOMPARE(r.end, labels::PrintEnd::Printed);
        QVERIFY(r.problems.isEmpty());
        QCOMPARE(r.taken, 3);
        QCOMPARE(r.nextStart, std::optional<qint64>(4));
        QList<QByteArray> jobs = catcher.jobsSince(before, 3);
        QCOMPARE(jobs.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pdfprobe::barcodes(jobs[i]), QStringList{QString("1601234567500%1").arg(i + 1, 3, 10, QChar('0'))});
        QCOMPARE(master("MTPCS"), 3);
        QCOMPARE(master("PRINTONLY_QTY"), 3);

        // Pieces 2 and 3 again, asked once the master check passed, after Yes to the
        // question of a waybill printed before.
        talk.answers = {ui::Answer::Yes};
        int asked = 0;
        before = catcher.jobs().size();
        master::Entry again = entry();
        again.startFrom = "4";
        r = master::PrintDrawnTyped(again, [&asked]() -> std::optional<master::DrawnRange> {
            ++asked;
            return master::DrawnRange{2, 2};
        }, talk);
        QCOMPARE(asked, 1);
        QCOMPARE(r.end, labels::PrintEnd::Printed);
        QCOMPARE(r.taken, 2);
        QVERIFY(!r.nextStart);
        jobs = catcher.jobsSince(before, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(pdfprobe::barcodes(jobs[0]), QStringList{"1601234567500002"});
        QCOMPARE(pdfprobe::barcodes(jobs[1]), QStringList{"1601234567500003"});
        // A reprint does not use up the pieces still to print.
        QCOMPARE(master("MTPCS"), 3);
        QCOMPARE(master("PRINTONLY_QTY"), 3);
        QCOMPARE(talk.questions, QStringList{"This 16012345675 has been printed!!"});
        QVERIFY2(talk.told.isEmpty(), qPrintable(talk.messages().join('\n')));
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join('\n')));
    }
};

QTEST_MAIN(tst_drawnprocedure)
#include "tst_drawnprocedure.moc"
