// The print journal: every run is entered before its labels go out and leaves it
// with its history commit; a run left in doubt on this workstation is recorded as
// a print at the next start and told once at the next login; other workstations'
// entries are left alone.
#include "QueryPlans.h"
#include "RecordingTalk.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/SchemaUpgrade.h"
#include "core/history/HistoryLookups.h"
#include "core/history/PrintJournal.h"
#include "platform/disk/ProcessInstance.h"

#include <QProcess>
#include <QTest>

using namespace history;

namespace {

const QString Mawb = "16012345675";

HistoryValues masterRun(qint32 first, qint32 labels)
{
    HistoryValues v;
    v.MAWB = Mawb;
    v.MDEST = "HKG";
    v.SN = labels;
    v.lastPiece = first + labels - 1;
    v.SCRMTPCS = 20;
    return v;
}

int journalRows(const QString& state = "%")
{
    return MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL WHERE STATE LIKE ?", {state}).toInt();
}

qint64 printed() { return MainConnection->scalar("SELECT COALESCE(SUM(SN), 0) FROM PRINTREC").toLongLong(); }

// The instance of a program of this computer that has ended.
QString goneInstance()
{
    QProcess p;
    p.start("true");
    p.waitForStarted();
    const QString instance = process::InstanceOf(p.processId());
    p.waitForFinished();
    return instance.isEmpty() ? ThisWorkstation() + "/-/999999999/1" : instance;
}

// A run of `labels` labels from piece `first` left pending, as a run killed after
// its hand-off leaves it: its entry committed, its rows not. `instance` names the
// program that made it (empty: one that has ended).
void leavePending(const QString& workstation, qint32 first, qint32 labels, const QString& hawb = {},
                  Family family = Family::MasterOnly, Road road = Road::Language, QString instance = {})
{
    QList<JournalWrite> writes;
    {
        WriteCapture capture;
        MainConnection->begin();
        HistoryValues v = masterRun(first, labels);
        v.HAWB = hawb;
        v.startFrom = first;
        RecordRun(family, Run::Print, v, road);
        MainConnection->rollback();
        writes = capture.writes;
    }
    JournalEntry e = EntryOf("frmMaster", writes);
    e.workstation = workstation;
    e.instance = instance.isEmpty() ? goneInstance() : instance;
    AddPendingRun(*MainConnection, e);
}

}  // namespace

class tst_printjournal : public QObject {
    Q_OBJECT
    TestInstallation* inst = nullptr;

private slots:
    void init()
    {
        inst = new TestInstallation;
        CurrentStaffName = "Mary";
    }
    void cleanup()
    {
        MainConnection.reset();
        delete inst;
    }

    // The reservation keeps nothing of the run's rows and writes none of them: its
    // commit writes no more pages than its entry alone takes, however many rows and
    // indexes the run's history changes, and no row is written. The rows worked out
    // by reading alone give the entry the pieces (and each write the outcome) that
    // writing them gives, whether the rows are found or added.
    void aReservationWritesOnlyItsEntry_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("printedBefore");  // labels of an earlier print of the waybill or house
        QTest::addColumn<int>("startFrom");      // master with house: the start typed (0: after the highest)
        const int master = int(Family::MasterOnly), pair = int(Family::MasterHouse), house = int(Family::House);
        QTest::newRow("master, a new waybill") << master << int(Run::Print) << 0 << 0;
        QTest::newRow("master, its counter row found") << master << int(Run::Print) << 4 << 0;
        QTest::newRow("master, older print on the day's row") << master << int(Run::OlderPrint) << 4 << 0;
        QTest::newRow("master, reprint") << master << int(Run::Reprint) << 4 << 0;
        QTest::newRow("master with house, a new pair") << pair << int(Run::Print) << 0 << 1;
        QTest::newRow("master with house, the pair found, start typed") << pair << int(Run::Print) << 4 << 5;
        QTest::newRow("master with house, start after the highest") << pair << int(Run::Print) << 4 << 0;
        QTest::newRow("house, printed before") << house << int(Run::Print) << 4 << 0;
    }
    void aReservationWritesOnlyItsEntry()
    {
        QFETCH(int, family);
        QFETCH(int, run);
        QFETCH(int, printedBefore);
        QFETCH(int, startFrom);
        const Family f = Family(family);
        const auto values = [f](qint32 first, qint32 labels, qint32 start) {
            HistoryValues v = masterRun(first, labels);
            if (f != Family::MasterOnly) v.HAWB = "H1";
            if (f == Family::House) v.MAWB.clear();
            v.HDEST = "HKG";
            v.COM_NAME = "ORIENT";
            v.startFrom = start;
            v.PQTY = first + labels;  // a house row keeps the house's next piece
            return v;
        };
        if (printedBefore > 0)
            QVERIFY(WritePrintHistory([&] { RecordRun(f, Run::Print, values(1, printedBefore, startFrom > 0 ? 1 : 0)); }));
        HistoryValues v = values(printedBefore + 1, 3, startFrom);
        if (Run(run) == Run::Reprint) {
            v.Printed = true;
            v.reprint_qty = 3;
        }
        const auto rows = [&] { RecordRun(f, Run(run), v); };
        // What writing the rows gives, and what reading them alone gives.
        QList<JournalWrite> written, rehearsed;
        for (const bool rehearse : {false, true}) {
            WriteCapture capture(rehearse);
            MainConnection->begin();
            rows();
            const int changes = MainConnection->scalar("SELECT total_changes()").toInt();
            MainConnection->rollback();
            (rehearse ? rehearsed : written) = capture.writes;
            if (rehearse) QCOMPARE(MainConnection->scalar("SELECT total_changes()").toInt(), changes);
        }
        QCOMPARE(rehearsed.size(), written.size());
        for (qsizetype i = 0; i < written.size(); ++i) {
            QCOMPARE(rehearsed[i].rows, written[i].rows);
            QCOMPARE(rehearsed[i].outcome.lastPiece, written[i].outcome.lastPiece);
            QCOMPARE(rehearsed[i].outcome.added, written[i].outcome.added);
        }
        const JournalEntry expected = EntryOf(QString(), written);
        const qint64 before = MainConnection->scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM "
                                                     "PRINTRECBAK) + (SELECT COUNT(*) FROM PRINTRECRPT)").toLongLong();
        PendingPrintHistory pending;
        const PageWrites reservation(*MainConnection);
        QVERIFY(pending.reserve(rows));
        const int reservationPages = reservation.count();
        QCOMPARE(MainConnection->scalar("SELECT (SELECT COUNT(*) FROM PRINTREC) + (SELECT COUNT(*) FROM PRINTRECBAK) + "
                                        "(SELECT COUNT(*) FROM PRINTRECRPT)").toLongLong(),
                 before);
        const QList<JournalEntry> entries = JournalEntries(*MainConnection, ThisWorkstation());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].firstPiece, expected.firstPiece);
        QCOMPARE(entries[0].lastPiece, expected.lastPiece);
        QCOMPARE(entries[0].labels, expected.labels);
        // The same entry committed alone.
        const PageWrites alone(*MainConnection);
        {
            db::Transaction t(*MainConnection);
            AddPendingRun(*MainConnection, entries[0]);
            t.commit();
        }
        QVERIFY2(reservationPages <= alone.count(),
                 qPrintable(QString("the reservation wrote %1 pages, its entry alone %2").arg(reservationPages).arg(alone.count())));
        QVERIFY(pending.commit());
        // The commit writes them (the older print keeps only its pieces, not its labels).
        QCOMPARE(printed(), qint64(printedBefore + (Run(run) == Run::OlderPrint ? 0 : 3)));
    }

    // However a run ends, the journal holds nothing of it afterwards; the history
    // holds the labels the printer took. While the labels go out the run holds no
    // lock and has written no row: only its entry, which names its pieces.
    void aRunThatEndsLeavesNoEntry_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("recorded");
        QTest::newRow("all taken") << "commit" << 5;
        QTest::newRow("nothing went out") << "release" << 0;
        QTest::newRow("the printer stopped at label 3") << "fewer" << 2;
        QTest::newRow("the history refused") << "refused" << 0;
    }
    void aRunThatEndsLeavesNoEntry()
    {
        QFETCH(QString, ending);
        QFETCH(int, recorded);
        ScriptedPrompter prompter;
        {
            PendingPrintHistory pending;
            if (ending == "refused") {
                QVERIFY(!pending.reserve([] { throw db::Error("The waybill has no such print."); }));
                QCOMPARE(pending.problems().size(), 1);
                QCOMPARE(pending.problems()[0].message, PrintHistoryRefusedMessage("The waybill has no such print."));
            } else {
                QVERIFY(pending.reserve([] { RecordRun(Family::MasterOnly, Run::Print, masterRun(1, 5)); }));
                QVERIFY(!MainConnection->inTransaction());
                QCOMPARE(printed(), qint64(0));
                // The entry names what may come out from here on, with the program that prints it.
                const QList<JournalEntry> entries = JournalEntries(*MainConnection, ThisWorkstation());
                QCOMPARE(entries.size(), 1);
                QCOMPARE(entries[0].mawb, Mawb);
                QCOMPARE(entries[0].firstPiece, 1);
                QCOMPARE(entries[0].lastPiece, 5);
                QCOMPARE(entries[0].labels, 5);
                QCOMPARE(entries[0].instance, process::ThisInstance());
                QVERIFY(pending.runLine().contains("Waybill " + Mawb + ": pieces 1 to 5"));
                if (ending == "fewer")
                    pending.writeInstead([] { RecordRun(Family::MasterOnly, Run::Print, masterRun(1, 2)); });
                if (ending != "release") QVERIFY(pending.commit());
            }
        }
        QVERIFY(prompter.done());
        QCOMPARE(journalRows(), 0);
        QCOMPARE(printed(), qint64(recorded));
        QCOMPARE(NextStartPiece(*MainConnection, Mawb), qint64(recorded + 1));
    }

    // Runs on their way out elsewhere keep their pieces: the next start of their
    // waybill or house, its labels for the total checks and the reprint bounds
    // count them, and a reservation whose pieces another print took since its
    // window showed them is refused with the start it must take now.
    // The entry names the window whose print it is, as the print's talk tells it;
    // a print no window runs names none.
    void theEntryNamesThePrintsWindow()
    {
        struct WindowsTalk : RecordingTalk {
            QString name;
            QString windowName() const override { return name; }
        };
        WindowsTalk talk;
        talk.name = "frmMaster165";
        PendingPrintHistory fromWindow, fromNone;
        QVERIFY(fromWindow.reserve([] { RecordRun(Family::MasterOnly, Run::Print, masterRun(1, 2)); }, &talk));
        QVERIFY(fromNone.reserve([] { RecordRun(Family::MasterOnly, Run::Print, masterRun(3, 2)); }));
        const QList<JournalEntry> entries = JournalEntries(*MainConnection, ThisWorkstation());
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].window, QString("frmMaster165"));
        QVERIFY(entries[1].window.isEmpty());
        QVERIFY(fromWindow.runLine().contains("frmMaster165"));
        fromWindow.release();
        fromNone.release();
    }

    void pendingRunsKeepTheirPieces()
    {
        leavePending("another-workstation", 1, 3, {}, Family::MasterOnly, Road::Language, "elsewhere/-/1/1");
        QCOMPARE(NextStartPiece(*MainConnection, Mawb), qint64(4));
        QCOMPARE(WaybillLabels(*MainConnection, Mawb), std::optional<qint64>(3));
        // A house on its way out: its next piece is past the pieces it takes.
        HistoryValues h;
        h.HAWB = "KVR-1";
        h.HDEST = "SIN";
        h.COM_NAME = "ORIENT";
        h.USER = "Mary";
        h.SN = 4;
        h.MTPCS = 4;
        h.PQTY = 5;  // pieces 1 to 4, the next is 5
        {
            WriteCapture capture;
            MainConnection->begin();
            WriteRun(*MainConnection, Family::House, Run::Print, h);
            MainConnection->rollback();
            JournalEntry e = EntryOf("frmHouse45", capture.writes);
            e.workstation = "another-workstation";
            e.instance = "elsewhere/-/1/1";
            AddPendingRun(*MainConnection, e);
        }
        QCOMPARE(NextHousePiece(*MainConnection, "KVR-1", "SIN", "Mary", "ORIENT"), 5);
        QCOMPARE(NextHousePiece(*MainConnection, "KVR-1", "SIN", "John", "ORIENT"), 1);

        // This window showed start 1 before the other run was reserved.
        RecordingTalk talk;
        PendingPrintHistory stale;
        QVERIFY(!stale.reserve([] { RecordRun(Family::MasterOnly, Run::Print, masterRun(1, 2)); }, &talk));
        QCOMPARE(stale.problems().size(), 1);
        QCOMPARE(stale.problems()[0].message, StartMovedMessage("waybill " + Mawb, 1, 4));
        QCOMPARE(talk.starts, QList<qint64>{4});
        PendingPrintHistory next;
        QVERIFY(next.reserve([] { RecordRun(Family::MasterOnly, Run::Print, masterRun(4, 2)); }));
        QVERIFY(next.commit());
        QCOMPARE(NextStartPiece(*MainConnection, Mawb), qint64(6));
        QCOMPARE(journalRows("pending"), 2);
    }

    // At start the runs in doubt of this workstation are written as prints, so the
    // next print starts after their pieces; the next login is told once which
    // waybill, house and pieces they were. Another workstation's entry stays.
    void runsInDoubtAreRecordedAtStartAndToldAtLogin()
    {
        leavePending(ThisWorkstation(), 1, 4, "H1");
        leavePending("another-workstation", 5, 3);
        // Another program of this computer (a second account) still printing.
        leavePending(ThisWorkstation(), 8, 2, {}, Family::MasterOnly, Road::Language, process::ThisInstance());
        QCOMPARE(journalRows("pending"), 3);

        QCOMPARE(ResolveRunsInDoubt(), 1);
        QCOMPARE(printed(), qint64(4));
        QCOMPARE(journalRows("pending"), 2);
        // The pieces of the runs still pending stay reserved.
        QCOMPARE(NextStartPiece(*MainConnection, Mawb), qint64(10));
        QCOMPARE(MainConnection->scalar("SELECT USER FROM PRINTREC").toString(), QString("Mary"));
        QCOMPARE(journalRows("resolved"), 1);
        // A second start records nothing twice.
        QCOMPARE(ResolveRunsInDoubt(), 0);
        QCOMPARE(printed(), qint64(4));

        ScriptedPrompter prompter;
        prompter.expect("The program ended while these labels were being printed");
        TellRunsInDoubt();
        QCOMPARE(prompter.shown().size(), 1);
        const QString notice = prompter.shown()[0].text;
        QVERIFY2(notice.contains("Waybill " + Mawb + ", house H1: pieces 1 to 4 (4 labels"), qPrintable(notice));
        QVERIFY2(notice.contains("reprint the missing ones"), qPrintable(notice));
        QVERIFY(!notice.contains("pieces 5 to 7"));
        QVERIFY(!notice.contains("pieces 8 to 9"));
        TellRunsInDoubt();
        QCOMPARE(prompter.shown().size(), 1);
        // The other workstation's run is its own to resolve.
        const QList<JournalEntry> other = JournalEntries(*MainConnection, "another-workstation");
        QCOMPARE(other.size(), 1);
        QCOMPARE(other[0].state, QString("pending"));
        QCOMPARE(other[0].firstPiece, 5);
    }

    // The drawn windows' runs left in doubt are recorded with their own rows too.
    void drawnRunsInDoubtAreRecordedAtStart_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("master only") << int(Family::MasterOnly) << QString()
                                     << QStringList{"PRINTREC", "PRINTRECRPT"};
        QTest::newRow("master with house") << int(Family::MasterHouse) << QString("H1")
                                           << QStringList{"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"};
    }
    void drawnRunsInDoubtAreRecordedAtStart()
    {
        QFETCH(int, family);
        QFETCH(QString, hawb);
        QFETCH(QStringList, tables);
        leavePending(ThisWorkstation(), 3, 4, hawb, Family(family), Road::Drawn);
        QCOMPARE(ResolveRunsInDoubt(), 1);
        QCOMPARE(printed(), qint64(4));
        QCOMPARE(NextStartPiece(*MainConnection, Mawb), qint64(7));
        for (const QString& table : tables)
            QCOMPARE(MainConnection->scalar("SELECT COUNT(*) FROM " + table).toInt(), 1);
    }

    // An older database gets the journal in an upgrade that keeps every row.
    void olderDatabaseGetsTheJournal()
    {
        MainConnection->execute("DROP TABLE PRINTJOURNAL");
        MainConnection->execute("INSERT INTO PRINTREC (MAWB, SN) VALUES (?, 3)", {Mawb});
        // The four steps before the journal.
        MainConnection->execute("PRAGMA user_version = 4");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(MainConnection->scalar("PRAGMA user_version").toInt(), MainSchemaVersion());
        QCOMPARE(printed(), qint64(3));
        QCOMPARE(journalRows(), 0);
        // A journal of the form before entries named their program: a pending
        // entry of this workstation that names none is resolved at the next start.
        MainConnection->execute("DROP TABLE PRINTJOURNAL");
        MainConnection->execute(
            "CREATE TABLE PRINTJOURNAL (ID INTEGER PRIMARY KEY AUTOINCREMENT, STATE TEXT NOT NULL DEFAULT 'pending', "
            "WINDOW TEXT, MAWB TEXT, HAWB TEXT, USER TEXT, WORKSTATION TEXT, FIRST_PIECE INTEGER, "
            "LAST_PIECE INTEGER, LABELS INTEGER, WRITES TEXT, CREATED TEXT)");
        MainConnection->execute("INSERT INTO PRINTJOURNAL (MAWB, WORKSTATION, FIRST_PIECE, LAST_PIECE, LABELS, WRITES) "
                                "VALUES (?, ?, 4, 5, 2, '[]')", {Mawb, ThisWorkstation()});
        MainConnection->execute("PRAGMA user_version = 7");
        UpgradeMainDatabase(*MainConnection);
        QCOMPARE(MainConnection->scalar("PRAGMA user_version").toInt(), MainSchemaVersion());
        QCOMPARE(NextStartPiece(*MainConnection, Mawb), qint64(6));
        QCOMPARE(ResolveRunsInDoubt(), 1);
    }

    // The waybill's highest piece off its piece index is the highest of its rows
    // with a row without a piece counting 0, whatever the rows hold.
    void highestPieceOfTheWaybill_data()
    {
        QTest::addColumn<QString>("pieces");
        QTest::newRow("no row") << "";
        QTest::newRow("no piece") << "NULL";
        QTest::newRow("pieces") << "3, 12, 7";
        QTest::newRow("pieces and none") << "NULL, 4, NULL";
        QTest::newRow("below zero") << "-2, -5";
        QTest::newRow("below zero and none") << "-2, NULL";
        QTest::newRow("text among numbers") << "9, '5a', NULL";
    }
    void highestPieceOfTheWaybill()
    {
        QFETCH(QString, pieces);
        MainConnection->execute("INSERT INTO PRINTREC (MAWB, MTPCS) VALUES ('61800000010', 99)");
        for (const QString& p : pieces.split(", ", Qt::SkipEmptyParts))
            MainConnection->execute("INSERT INTO PRINTREC (MAWB, MTPCS) VALUES (?, " + p + ")", {Mawb});
        const QVariant rows = MainConnection->scalar("SELECT MAX(COALESCE(MTPCS, 0)) FROM PRINTREC WHERE MAWB = ?", {Mawb});
        const QVariant seek = HighestPiece(*MainConnection, Mawb);
        QCOMPARE(seek.isNull(), rows.isNull());
        QCOMPARE(seek.toString(), rows.toString());
    }
};

QTEST_MAIN(tst_printjournal)
#include "tst_printjournal.moc"
