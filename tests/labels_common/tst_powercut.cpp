// A power cut at any moment of a run of prints. A printing process runs with a
// write log of the database folder (every open, write, truncation, sync and
// removal its files saw, and the moment each print's labels were handed to the
// printer); from the log the states the folder's files could be in after the power
// went at a moment are built: everything up to the last sync of each file (and of
// the folder, for files made or removed), then a prefix or a subset of what came
// after, writes torn at 512-byte sectors. Each state is opened as the program
// starts on that workstation again: the database is sound, a print is in its
// history whole or not at all, and the next print starts after every piece that
// reached the printer.
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "core/SchemaUpgrade.h"
#include "core/history/HistoryLookups.h"
#include "db/DeliveredDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>
#include <optional>

namespace {

const QString Mawb = "16012345675";

// One record of the write log (tests/labels_common/write_log_shim.c).
struct LogOp {
    enum Kind : quint32 { Open = 1, Create, Write, Truncate, Sync, DirSync, Unlink, Rename, Close, Mark };
    Kind kind;
    qint32 fd;
    qint64 offset, length;
    QByteArray name, data;
};

QList<LogOp> readLog(const QString& path)
{
    QFile f(path);
    QList<LogOp> ops;
    if (!f.open(QIODevice::ReadOnly)) return ops;
    const QByteArray all = f.readAll();
    qsizetype at = 0;
    while (at + 28 <= all.size()) {
        LogOp op;
        quint32 kind, nameLength;
        std::memcpy(&kind, all.constData() + at, 4);
        std::memcpy(&op.fd, all.constData() + at + 4, 4);
        std::memcpy(&op.offset, all.constData() + at + 8, 8);
        std::memcpy(&op.length, all.constData() + at + 16, 8);
        std::memcpy(&nameLength, all.constData() + at + 24, 4);
        at += 28;
        op.kind = LogOp::Kind(kind);
        op.name = all.mid(at, nameLength);
        at += nameLength;
        if (op.kind == LogOp::Write) {
            op.data = all.mid(at, op.length);
            at += op.length;
        }
        ops << op;
    }
    return ops;
}

// The files of the folder: what the running process saw, and what had reached the
// disk for certain (each file as at its last sync, the folder's names as at its
// last sync), with what came after the last sync, in order.
class FolderModel {
public:
    explicit FolderModel(const QMap<QByteArray, QByteArray>& files)
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            names[it.key()] = contents.size();
            contents << it.value();
        }
        durableNames = names;
        durable = contents;
    }

    void apply(const LogOp& op)
    {
        switch (op.kind) {
        case LogOp::Create:
            names[op.name] = contents.size();
            contents << QByteArray();
            durable << QByteArray();
            fds[op.fd] = names[op.name];
            pending << Pending{-1, names[op.name], op};
            break;
        case LogOp::Open:
            if (!op.name.isEmpty() && names.contains(op.name)) fds[op.fd] = names[op.name];
            break;
        case LogOp::Close: fds.remove(op.fd); break;
        case LogOp::Write:
        case LogOp::Truncate:
            if (!fds.contains(op.fd)) break;
            change(contents[fds[op.fd]], op, {});
            pending << Pending{fds[op.fd], -1, op};
            break;
        case LogOp::Sync:
            if (!fds.contains(op.fd)) break;
            durable[fds[op.fd]] = contents[fds[op.fd]];
            pending.removeIf([i = fds[op.fd]](const Pending& p) { return p.inode == i; });
            break;
        case LogOp::DirSync:
            durableNames = names;
            pending.removeIf([](const Pending& p) { return p.inode < 0; });
            break;
        case LogOp::Unlink:
            names.remove(op.name);
            pending << Pending{-1, -1, op};
            break;
        case LogOp::Rename: {
            const QList<QByteArray> both = op.name.split('\n');
            if (both.size() == 2 && names.contains(both[0])) names[both[1]] = names.take(both[0]);
            pending << Pending{-1, -1, op};
            break;
        }
        case LogOp::Mark: break;
        }
    }

    int pendingCount() const { return int(pending.size()); }

    // The folder after a power cut now: what had reached the disk, and of what came
    // after, the changes `taken` keeps (by position) with the sectors `sector` keeps.
    QMap<QByteArray, QByteArray> crashState(const std::function<bool(int)>& taken,
                                            const std::function<bool(int, int)>& sector) const
    {
        QMap<QByteArray, int> n = durableNames;
        QList<QByteArray> c = durable;
        for (int i = 0; i < pending.size(); ++i) {
            if (!taken(i)) continue;
            const Pending& p = pending[i];
            if (p.inode >= 0) {
                change(c[p.inode], p.op, [&](int s) { return sector(i, s); });
            } else if (p.op.kind == LogOp::Create) {
                n[p.op.name] = p.created;
            } else if (p.op.kind == LogOp::Unlink) {
                n.remove(p.op.name);
            } else if (p.op.kind == LogOp::Rename) {
                const QList<QByteArray> both = p.op.name.split('\n');
                if (both.size() == 2 && n.contains(both[0])) n[both[1]] = n.take(both[0]);
            }
        }
        QMap<QByteArray, QByteArray> out;
        for (auto it = n.cbegin(); it != n.cend(); ++it) out[it.key()] = c.value(it.value());
        return out;
    }

private:
    struct Pending {
        int inode;    // the file changed; -1: a change of the folder's names
        int created;  // the file a name was made for
        LogOp op;
    };
    // A write or truncation; a write keeps only the 512-byte sectors `keep` names
    // (all of them without it).
    static void change(QByteArray& file, const LogOp& op, const std::function<bool(int)>& keep)
    {
        if (op.kind == LogOp::Truncate) {
            file.resize(op.offset, '\0');
            return;
        }
        const qint64 end = op.offset + op.data.size();
        int s = 0;
        for (qint64 at = op.offset; at < end; ++s) {
            const qint64 next = qMin(end, (at / 512 + 1) * 512);
            if (!keep || keep(s)) {
                if (file.size() < next) file.resize(next, '\0');
                std::memcpy(file.data() + at, op.data.constData() + (at - op.offset), size_t(next - at));
            }
            at = next;
        }
    }
    QMap<QByteArray, int> names, durableNames;
    QList<QByteArray> contents, durable;
    QMap<int, int> fds;
    QList<Pending> pending;
};

QMap<QByteArray, QByteArray> filesOf(const QString& folder)
{
    QMap<QByteArray, QByteArray> out;
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) out[QFile::encodeName(fi.fileName())] = f.readAll();
    }
    return out;
}

QByteArray digestOf(const QMap<QByteArray, QByteArray>& files)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        h.addData(it.key());
        h.addData(QByteArray::number(it.value().size()));
        h.addData(it.value());
    }
    return h.result();
}

struct StateCheck {
    QString fault;       // empty: sound
    qint64 recorded = 0; // the highest piece the history counts after the start
};

// The program starts on a folder in this state: opened, its schema checked, this
// workstation's runs in doubt recorded.
StateCheck startOn(const QString& folder, const QMap<QByteArray, QByteArray>& files)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(folder + "/" + QFile::decodeName(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size()) return {"cannot write the state"};
    }
    StateCheck check;
    try {
        MainConnection = db::Connection::open(folder + "/" + delivered::MainFile, TestInstallation::Key);
        if (MainConnection->scalar("PRAGMA integrity_check").toString() != "ok") check.fault = "integrity check failed";
        UpgradeMainDatabase(*MainConnection);
        CurrentStaffName = "Admin";
        ScriptedPrompter prompter;
        prompter.setLenient(true);
        ResolveRunsInDoubt();
        check.recorded = history::NextStartPiece(*MainConnection, Mawb) - 1;
        // The waybill's counter row and its report row hold the same prints.
        const qint64 reported =
            MainConnection->scalar("SELECT COALESCE(SUM(SN), 0) FROM PRINTRECRPT WHERE MAWB = ?", {Mawb}).toLongLong();
        if (reported != check.recorded)
            check.fault = QString("pieces up to %1 counted, %2 reported").arg(check.recorded).arg(reported);
        if (MainConnection->scalar("SELECT COUNT(*) FROM PRINTJOURNAL WHERE STATE = 'pending'").toInt() != 0)
            check.fault = "a run left pending";
        if (!prompter.shown().isEmpty()) check.fault = "start-up said: " + prompter.texts().join('|');
    } catch (const std::exception& e) {
        check.fault = QString("start-up failed: ") + e.what();
    }
    MainConnection.reset();
    return check;
}

}  // namespace

class tst_powercut : public QObject {
    Q_OBJECT
private slots:
    // Prints of two labels each; the power goes at every hand-off and at moments
    // in between. A folder whose journal is removed at each commit (the engine's
    // own default) is shown to lose a reservation that way, so the states do find
    // that fault; the program's own settings lose none.
    void powerCutAtAnyMoment_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("prints");
        const int many = qEnvironmentVariableIntValue("KELVANE_POWER_CUT_PRINTS");
        QTest::newRow("the program's settings") << QString() << (many > 0 ? many : 4);
        QTest::newRow("journal removed at each commit") << QString("DELETE") << 2;
    }
    void powerCutAtAnyMoment()
    {
        QFETCH(QString, journal);
        QFETCH(int, prints);
        RoadFixture road;
        road.setTec("temp.tmp");
        road.setTemplate("master", "{C|}{RC001;@DEST|}{XS;I,@PQTY|}");
        MainConnection.reset();
        CompanyConnection.reset();
        const QString folder = QDir(road.installation.databaseFolder()).absolutePath();
        const QString log = road.installation.path("write.log");
        const QMap<QByteArray, QByteArray> before = filesOf(folder);

        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LD_PRELOAD", WRITE_LOG_SHIM);
        env.insert("KELVANE_WRITE_LOG_DIR", folder);
        env.insert("KELVANE_WRITE_LOG", log);
        if (!journal.isEmpty()) env.insert("KELVANE_JOURNAL_MODE", journal);
        helper.setProcessEnvironment(env);
        helper.start(PRINT_HELPER, {road.installation.programFolder(), folder + "/" + delivered::MainFile,
                                    TestInstallation::Key, QString::number(prints), "pieces"});
        QVERIFY2(helper.waitForFinished(60000), helper.readAllStandardError().constData());
        const QByteArray said = helper.readAllStandardOutput();
        QVERIFY2(helper.exitCode() == 0 && said.count("committed ") == prints,
                 (said + helper.readAllStandardError()).constData());
        // The last piece each print handed to the printer, by print.
        QMap<int, qint64> lastOut;
        for (const QByteArray& line : said.split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            if (w.size() == 4 && w[0] == "sending") lastOut[w[1].toInt()] = w[3].toLongLong();
        }
        QCOMPARE(lastOut.size(), prints);

        const QList<LogOp> ops = readLog(log);
        QVERIFY(!ops.isEmpty());
        // What a print costs: the syncs between one hand-off and the next, and the time.
        int syncs = 0, marks = 0;
        qint64 firstMarkNs = 0, lastMarkNs = 0;
        for (const LogOp& op : ops) {
            if (op.kind == LogOp::Mark) {
                if (++marks == 1) firstMarkNs = op.length;
                lastMarkNs = op.length;
            } else if (marks >= 1 && marks < prints && (op.kind == LogOp::Sync || op.kind == LogOp::DirSync)) {
                ++syncs;
            }
        }
        if (prints > 1)
            qInfo("a print: %.1f syncs, %.1f ms", double(syncs) / (prints - 1),
                  double(lastMarkNs - firstMarkNs) / 1e6 / (prints - 1));
        // Each of a print's two commits syncs its journal twice, the database once and
        // the journal's truncation once; the folder is not synced again for a journal
        // that has stood in it since the folder was last synced.
        if (journal.isEmpty() && prints > 1)
            QVERIFY2(syncs <= 8 * (prints - 1), qPrintable(QString("%1 syncs over %2 prints").arg(syncs).arg(prints - 1)));
        // The moments: each hand-off, and after each sync and commit's last step
        // in between, a few at random.
        QList<int> moments;
        for (int i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == LogOp::Mark) moments << i;
            else if (QRandomGenerator::global()->bounded(100) < 3) moments << i;
        }
        FolderModel model(before);
        QSet<QByteArray> seen;
        const QString stateFolder = road.installation.path("state");
        int states = 0, faults = 0, reservationsLost = 0;
        qint64 labelsOut = 0, labelsRecorded = 0, twice = 0;
        QStringList faultTexts;
        int next = 0;
        qint64 highestOut = 0;
        auto& random = *QRandomGenerator::global();
        for (int moment : moments) {
            for (; next <= moment; ++next) {
                model.apply(ops[next]);
                if (ops[next].kind == LogOp::Mark) highestOut = lastOut.value(int(ops[next].offset));
            }
            const int after = model.pendingCount();
            QList<std::pair<std::function<bool(int)>, std::function<bool(int, int)>>> ways;
            const auto all = [](int) { return true; };
            const auto whole = [](int, int) { return true; };
            ways << std::pair{std::function<bool(int)>([](int) { return false; }), std::function<bool(int, int)>(whole)};
            ways << std::pair{std::function<bool(int)>(all), std::function<bool(int, int)>(whole)};
            if (after > 0) {
                const int cut = int(random.bounded(after));
                const int tornSectors = int(random.bounded(3));
                ways << std::pair{std::function<bool(int)>([cut](int i) { return i <= cut; }),
                                  std::function<bool(int, int)>([cut, tornSectors](int i, int s) {
                                      return i < cut || s < tornSectors;
                                  })};
                QList<bool> keep, keepSector;
                for (int i = 0; i < after; ++i) keep << (random.bounded(2) == 1);
                for (int i = 0; i < 64; ++i) keepSector << (random.bounded(2) == 1);
                ways << std::pair{std::function<bool(int)>([keep](int i) { return keep[i]; }),
                                  std::function<bool(int, int)>([keepSector](int i, int s) {
                                      return keepSector[(i * 7 + s) % 64];
                                  })};
            }
            for (const auto& [taken, sector] : ways) {
                const QMap<QByteArray, QByteArray> files = model.crashState(taken, sector);
                // The same files are judged again once more labels are out: a state met
                // before a hand-off loses nothing then, and may lose that hand-off's pieces.
                const QByteArray state = digestOf(files) + ' ' + QByteArray::number(highestOut);
                if (seen.contains(state)) continue;
                seen.insert(state);
                ++states;
                const StateCheck check = startOn(stateFolder, files);
                labelsOut += highestOut;
                labelsRecorded += qMin(check.recorded, highestOut);
                if (check.recorded < highestOut) {
                    ++reservationsLost;
                    twice += highestOut - check.recorded;
                }
                if (!check.fault.isEmpty()) {
                    ++faults;
                    faultTexts << check.fault;
                }
            }
        }
        qInfo("power cuts: %d states over %d prints (%s): %lld labels out, %lld recorded, %lld pieces printed twice",
              states, prints, journal.isEmpty() ? "the program's settings" : qPrintable("journal " + journal),
              labelsOut, labelsRecorded, twice);
        QVERIFY2(faults == 0, qPrintable(faultTexts.join('\n')));
        if (journal.isEmpty()) {
            QCOMPARE(twice, qint64(0));
        } else {
            QVERIFY2(reservationsLost > 0, "the states never brought a removed journal back");
        }
    }
};

QTEST_MAIN(tst_powercut)
#include "tst_powercut.moc"
