#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class tst_database : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
private slots:
    void encryptedFileNeedsItsKey()
    {
        const QString p = dir.filePath("enc.db");
        {
            auto c = db::Connection::open(p, "secret", db::Connection::Mode::Create);
            c->execute("CREATE TABLE t (a TEXT)");
            c->execute("INSERT INTO t VALUES (?)", {"hello"});
        }
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("hello"));  // encrypted on disk
        QCOMPARE(db::Connection::open(p, "secret")->scalar("SELECT a FROM t").toString(), QString("hello"));
        try {
            db::Connection::open(p, "wrong");
            QFAIL("a wrong key opened the database");
        } catch (const db::Error& e) {
            QVERIFY(!e.description().isEmpty());
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Connection::open(p));  // no key at all
    }
    void missingFileIsNotCreated()
    {
        const QString p = dir.filePath("missing.db");
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Connection::open(p));
        QVERIFY(!QFile::exists(p));
    }
    void parametersFieldsAndNulls()
    {
        auto c = db::Connection::open(dir.filePath("p.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (Name TEXT COLLATE NOCASE, N INTEGER, X REAL, B BLOB)");
        const QString evil = "O'Brien'); DROP TABLE t; --";
        c->execute("INSERT INTO t VALUES (?, ?, ?, ?)", {evil, 5, 1.5, QByteArray("\x00\x01", 2)});
        c->execute("INSERT INTO t VALUES (?, ?, ?, ?)", {QVariant(), QVariant(), QVariant(), QVariant()});
        db::Recordset rs = c->query("SELECT * FROM t WHERE name = ? OR name IS NULL ORDER BY rowid", {evil.toUpper()});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value("NAME").toString(), evil);  // field names ignore case, text compares without case
        QCOMPARE(rs.value("n").toLongLong(), 5LL);
        QCOMPARE(rs.value("x").toDouble(), 1.5);
        QCOMPARE(rs.value("b").toByteArray(), QByteArray("\x00\x01", 2));
        rs.moveNext();
        QVERIFY(rs.isNull("Name"));
        QCOMPARE(db::text(rs.value("N")), QString());
        rs.moveNext();
        QVERIFY(rs.eof());
        QVERIFY_THROWS_EXCEPTION(db::Error, rs.value("Name"));
        QVERIFY_THROWS_EXCEPTION(db::Error, c->execute("INSERT INTO t (Name) VALUES (?)", {}));
    }
    void transactionRollsBackUnlessCommitted()
    {
        auto c = db::Connection::open(dir.filePath("tx.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (a INTEGER)");
        {
            db::Transaction t(*c);
            c->execute("INSERT INTO t VALUES (1)");
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 0);
        {
            db::Transaction t(*c);
            c->execute("INSERT INTO t VALUES (1)");
            t.commit();
        }
        QCOMPARE(c->scalar("SELECT count(*) FROM t").toInt(), 1);
    }
    void lockedFileReportsBusy()
    {
        const QString p = dir.filePath("lock.db");
        auto a = db::Connection::open(p, {}, db::Connection::Mode::Create, 100);
        a->execute("CREATE TABLE t (a INTEGER)");
        auto b = db::Connection::open(p, {}, db::Connection::Mode::OpenExisting, 100);
        a->begin();
        a->execute("INSERT INTO t VALUES (1)");
        try {
            b->execute("INSERT INTO t VALUES (2)");
            QFAIL("a locked database accepted a write");
        } catch (const db::Error& e) {
            QVERIFY2(e.description().contains("locked"), qPrintable(e.description()));
        }
        a->rollback();
        b->execute("INSERT INTO t VALUES (2)");
    }
    // A read scope reads one state of the file under one shared lock, which other
    // workstations' commits wait for; it lets go before a box waits for the user,
    // at a write of its own (committed at once, as outside the scope) and at the
    // start of a write transaction, and inside a write transaction it is nothing.
    void readScopeLetsGoBeforeAnythingWaits()
    {
        const QString p = dir.filePath("scope.db");
        auto a = db::Connection::open(p, {}, db::Connection::Mode::Create, 50);
        a->execute("CREATE TABLE t (a INTEGER)");
        auto b = db::Connection::open(p, {}, db::Connection::Mode::OpenExisting, 50);
        const auto othersCanCommit = [&] {
            try {
                b->execute("INSERT INTO t VALUES (9)");
                return true;
            } catch (const db::Error&) {
                return false;
            }
        };
        const ui::Prompter before = ui::setPrompter([](const ui::Box&) { return ui::Answer::Ok; });
        const auto restore = qScopeGuard([&] { ui::setPrompter(before); });

        struct Ending {
            const char* name;
            std::function<void(db::ReadScope&)> end;
            bool writtenAtOnce;  // a's own write is seen by the other connection
        };
        const QList<Ending> endings{
            {"a box", [](db::ReadScope&) { ui::MsgBox("A question"); }, false},
            {"a write of its own", [&](db::ReadScope&) { a->execute("INSERT INTO t VALUES (1)"); }, true},
            {"a write transaction", [&](db::ReadScope&) { a->begin(); a->execute("INSERT INTO t VALUES (1)"); a->commit(); }, true},
            {"release", [](db::ReadScope& r) { r.release(); }, false},
        };
        for (const Ending& e : endings) {
            const qint64 rows = b->scalar("SELECT COUNT(*) FROM t").toLongLong();
            db::ReadScope reads(*a);
            QVERIFY2(reads.open() && !a->inTransaction(), e.name);
            QCOMPARE(a->scalar("SELECT COUNT(*) FROM t").toLongLong(), rows);
            QVERIFY2(!othersCanCommit(), e.name);  // the shared lock is held
            QCOMPARE(a->scalar("SELECT COUNT(*) FROM t").toLongLong(), rows);
            e.end(reads);
            QVERIFY2(!reads.open(), e.name);
            QCOMPARE(b->scalar("SELECT COUNT(*) FROM t").toLongLong(), rows + (e.writtenAtOnce ? 1 : 0));
            QVERIFY2(othersCanCommit(), e.name);
        }
        // Inside a write transaction the scope leaves the transaction alone.
        a->begin();
        {
            db::ReadScope reads(*a);
            QVERIFY(!reads.open());
            a->execute("INSERT INTO t VALUES (2)");
        }
        QVERIFY(a->inTransaction());
        a->rollback();
        QCOMPARE(a->scalar("SELECT COUNT(*) FROM t WHERE a = 2").toInt(), 0);
    }
    // A trial works on the rows under the write lock and leaves the file as it
    // was (another connection reads the old rows, and nothing of it is left after
    // the trial, a failed one included); its recorded changes, made again on the
    // same rows, give the same rows without their look-ups; a change committed by
    // another connection in between shows in the data version, the connection's
    // own commits do not.
    void trialChangesAreMadeAgainOnTheSameRows()
    {
        const QString p = dir.filePath("trial.db");
        auto c = db::Connection::open(p, "key", db::Connection::Mode::Create, 100);
        c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, a INTEGER, b TEXT)");
        c->execute("INSERT INTO t (a, b) VALUES (1, 'one')");
        auto other = db::Connection::open(p, "key", db::Connection::Mode::OpenExisting, 100);
        const auto rows = [](db::Connection& k) {
            QStringList out;
            for (const QVariantList& r : k.query("SELECT id, a, b FROM t ORDER BY id").readAll())
                out << r[0].toString() + "/" + r[1].toString() + "/" + r[2].toString();
            return out;
        };
        const QStringList before = rows(*c);
        db::Changes made;
        qint64 version = 0;
        QStringList inTrial;
        {
            db::TrialTransaction trial(*c);
            db::ChangeRecorder recorder(*c);
            // What the changes depend on is read while they are made.
            const int next = c->scalar("SELECT MAX(a) FROM t").toInt() + 1;
            c->execute("INSERT INTO t (a, b) VALUES (?, ?)", {next, "two"});
            c->execute("SAVEPOINT inner");
            c->execute("UPDATE t SET b = 'dropped' WHERE a = 1");
            c->execute("ROLLBACK TO inner");
            c->execute("RELEASE inner");
            c->execute("UPDATE t SET a = a + ? WHERE id = ?", {10, c->lastInsertId()});
            inTrial = rows(*c);
            QCOMPARE(rows(*other), before);  // nothing reached the file
            QVERIFY_THROWS_EXCEPTION(db::Error, other->execute("INSERT INTO t (a) VALUES (9)"));  // the lock is held
            version = c->dataVersion();
            made = recorder.changes();
        }
        QCOMPARE(rows(*c), before);
        QCOMPARE(c->scalar("PRAGMA main.journal_mode").toString(), QString("truncate"));
        QVERIFY(made.complete);
        QCOMPARE(made.statements.size(), 6);  // the look-up is not among them

        // The connection's own commit leaves the version; made again, the same rows.
        c->execute("CREATE TABLE note (x)");
        QCOMPARE(c->dataVersion(), version);
        {
            db::Transaction t(*c);
            c->apply(made);
            t.commit();
        }
        QCOMPARE(rows(*c), inTrial);
        QCOMPARE(rows(*other), inTrial);

        // Another connection's commit changes the version.
        other->execute("INSERT INTO t (a) VALUES (5)");
        c->begin();
        QVERIFY(c->dataVersion() != version);
        c->rollback();

        // A change made through a script is not recorded: the record says so.
        {
            db::ChangeRecorder recorder(*c);
            c->executeScript("DELETE FROM note;");
            QVERIFY(!recorder.changes().complete);
            QVERIFY_THROWS_EXCEPTION(db::Error, c->apply(recorder.changes()));
        }
        // A trial that fails part way leaves nothing either.
        try {
            db::TrialTransaction trial(*c);
            c->execute("DELETE FROM t");
            c->execute("INSERT INTO missing VALUES (1)");
        } catch (const db::Error&) {
        }
        QCOMPARE(rows(*other).size(), 3);
        QVERIFY(!c->inTransaction());
    }
    void statementsArePreparedOnceAndReused()
    {
        auto c = db::Connection::open(dir.filePath("cache.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (a INTEGER, b TEXT)");
        const int before = c->prepareCount();
        for (int i = 0; i < 50; ++i) c->execute("INSERT INTO t VALUES (?, ?)", {i, QString::number(i)});
        for (int i = 0; i < 50; ++i)
            QCOMPARE(c->scalar("SELECT b FROM t WHERE a = ?", {i}).toString(), QString::number(i));
        QCOMPARE(c->prepareCount() - before, 2);

        // Two open record sets of one text each read their own rows.
        db::Recordset first = c->query("SELECT a FROM t WHERE a >= ? ORDER BY a", {10});
        db::Recordset second = c->query("SELECT a FROM t WHERE a >= ? ORDER BY a", {40});
        first.moveNext();
        QCOMPARE(first.value(0).toInt(), 11);
        QCOMPARE(second.value(0).toInt(), 40);

        // A statement given back half read holds no lock: another connection can write.
        { db::Recordset half = c->query("SELECT a FROM t ORDER BY a"); QVERIFY(!half.eof()); }
        first = c->query("SELECT 1");
        second = c->query("SELECT 1");
        auto other = db::Connection::open(dir.filePath("cache.db"), {}, db::Connection::Mode::OpenExisting, 100);
        other->execute("DELETE FROM t WHERE a = 0");

        // A kept statement follows a changed table, and a failed bind leaves it usable.
        c->execute("ALTER TABLE t ADD COLUMN c TEXT DEFAULT 'x'");
        db::Recordset all = c->query("SELECT * FROM t WHERE a = ?", {1});
        QCOMPARE(all.fieldCount(), 3);
        QCOMPARE(all.value("c").toString(), QString("x"));
        QVERIFY_THROWS_EXCEPTION(db::Error, c->scalar("SELECT b FROM t WHERE a = ?", {}));
        QCOMPARE(c->scalar("SELECT b FROM t WHERE a = ?", {7}).toString(), QString("7"));

        // A record set outliving its connection still closes cleanly.
        db::Recordset orphan = c->query("SELECT a FROM t");
        c.reset();
    }
    void modelShowsQuery()
    {
        auto c = db::Connection::open(dir.filePath("m.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE t (Code TEXT, Name TEXT)");
        c->execute("INSERT INTO t VALUES ('160', 'CX'), ('618', 'SQ')");
        db::QueryModel m(c, "SELECT * FROM t WHERE Code <> ? ORDER BY Code", {"x"});
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QString("Name"));
        QCOMPARE(m.value(1, "name").toString(), QString("SQ"));
    }
    // A long query shows at once: the count and the first page are read when it
    // runs, another page when it is shown, and no statement stays open between
    // reads (another connection can write meanwhile).
    void modelReadsPagesAsTheyAreShown()
    {
        auto c = db::Connection::open(dir.filePath("p.db"), {}, db::Connection::Mode::Create);
        c->execute("CREATE TABLE q (ID INTEGER PRIMARY KEY, HAWB TEXT)");
        c->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                   "INSERT INTO q (HAWB) SELECT 'H-' || i FROM n");
        db::QueryModel m(c, "SELECT HAWB, ID FROM q WHERE ID > ? ORDER BY ID DESC", {0});
        QCOMPARE(m.rowCount(), 10000);
        QVERIFY2(m.rowsRead() <= 256, qPrintable(QString::number(m.rowsRead())));
        QCOMPARE(m.index(0, 0).data().toString(), QString("H-10000"));
        QCOMPARE(m.value(9999, "hawb").toString(), QString("H-1"));
        QCOMPARE(m.index(5000, 1).data().toLongLong(), 5000LL);
        QVERIFY2(m.rowsRead() <= 3 * 256, qPrintable(QString::number(m.rowsRead())));
        auto other = db::Connection::open(dir.filePath("p.db"), {}, db::Connection::Mode::OpenExisting, 0);
        QCOMPARE(other->execute("UPDATE q SET HAWB = 'changed' WHERE ID = 1"), 1);
        m.refresh();
        QCOMPARE(m.value(9999, "HAWB").toString(), QString("changed"));
    }
};

QTEST_GUILESS_MAIN(tst_database)
#include "tst_database.moc"
