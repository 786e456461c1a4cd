// The one sheet run on its own, without a window or a printer: a row reader of
// scripted rows and a back-end that records what reached it. Which rows reach
// their checks and their job, which messages the clerk sees (the refusals of a
// sheet refused whole held to one), which row ends the run, and what the status
// line and the boxes show meanwhile. Every family's entry runs the same way.
#include "core/Activity.h"
#include "core/RunProgress.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterOnlyEntry.h"

#include <QTest>

using labels::PrintEnd;

namespace {

// One scripted row: "P" prints, "R:text" is refused for what it holds, "S:text" ends
// the run as it is read (with its message), "X" ends it in the rest of its reading,
// "C" is refused by its checks, and the row's job ends "J" cancelled, "T" with the
// printer stopped part way, "H" with the history refused.
sheetrun::RowTaken takeOf(const QString& s, QString& message)
{
    message = s.section(':', 1);
    if (s.startsWith("R:")) return sheetrun::RowTaken::Refused;
    if (s.startsWith("S:")) return sheetrun::RowTaken::EndsRun;
    message.clear();
    return sheetrun::RowTaken::Taken;
}

PrintEnd jobOf(const QString& s)
{
    if (s == "J") return PrintEnd::NotPrinted;
    if (s == "T") return PrintEnd::Stopped;
    if (s == "H") return PrintEnd::HistoryRefused;
    return PrintEnd::Printed;
}

// What a run did: `log` in order ("tell:<message>", "<row>" a job started,
// "<row>-" refused by its checks, "<row>+" the run went on after it).
struct Outcome {
    QStringList log;
    bool walked = false;
    QStringList status;      // the status line as each job started
    bool runningAtJob = true;
    QString lastPainted;     // the waybill in the boxes when they were last painted
    QString entryAtEnd;
};

// A run over `script` with the entries of one family; `key` is the entry's waybill.
template <class Entry, class Key>
Outcome runSheet(const QStringList& script, Key key)
{
    struct Rows final : sheetrun::RowReader<Entry>, sheetrun::Backend<Entry> {
        const QStringList& script;
        Key key;
        Outcome& out;
        int row = -1;
        Rows(const QStringList& script, Key key, Outcome& out) : script(script), key(key), out(out) {}
        int rowCount() const override { return int(script.size()); }
        sheetrun::RowTaken take(int r, Entry& e, QString& message) override
        {
            row = r;
            key(e) = QString::number(r + 1);
            return takeOf(script[r], message);
        }
        bool complete(int r, Entry&) override { return script[r] != "X"; }
        bool passes(Entry&) override
        {
            if (script[row] != "C") return true;
            out.log << QString::number(row + 1) + "-";
            return false;
        }
        PrintEnd print(Entry& e) override
        {
            out.log << key(e);
            out.status << runprogress::StatusText();
            out.runningAtJob = out.runningAtJob && RunInProgress();
            return jobOf(script[row]);
        }
        void rowPrinted(Entry& e, PrintEnd) override { out.log << key(e) + "+"; }
    };
    Outcome out;
    Rows rows(script, key, out);
    Entry entry;
    sheetrun::Screen screen{[&] { out.lastPainted = key(entry); }, [&](const QString& m) { out.log << "tell:" + m; }};
    out.walked = sheetrun::Run<Entry>(rows, rows, entry, screen);
    out.entryAtEnd = key(entry);
    return out;
}

}  // namespace

class tst_sheetrun : public QObject {
    Q_OBJECT

private slots:
    void rowsAndMessages_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("walked");

        const QString all3 = "tell:" + labels::AllRowsRefused("bad name", 3);
        QTest::newRow("every row printed") << QStringList{"P", "P", "P"}
                                           << QStringList{"1", "1+", "2", "2+", "3", "3+"} << true;
        QTest::newRow("a sheet refused whole for one reason: one message")
            << QStringList{"R:bad name", "R:bad name", "R:bad name"} << QStringList{all3} << true;
        QTest::newRow("one row, refused") << QStringList{"R:bad name"} << QStringList{"tell:bad name"} << true;
        QTest::newRow("refused rows, then a printed one: their one message before it")
            << QStringList{"R:bad name", "R:bad name", "P"}
            << QStringList{"tell:" + labels::RowsRefused("bad name", 2), "3", "3+"} << true;
        QTest::newRow("refused for two reasons: one message a reason, in order")
            << QStringList{"R:bad name", "R:bad code", "R:bad code", "R:bad name"}
            << QStringList{"tell:bad name", "tell:" + labels::RowsRefused("bad code", 2), "tell:bad name"} << true;
        QTest::newRow("after a printed row, rows refused for one reason: one message")
            << QStringList{"P", "R:bad name", "R:bad name", "R:bad name"}
            << QStringList{"1", "1+", "tell:" + labels::RowsRefused("bad name", 3)} << true;
        QTest::newRow("between printed rows: one message, before the next row")
            << QStringList{"P", "R:bad name", "R:bad name", "P"}
            << QStringList{"1", "1+", "tell:" + labels::RowsRefused("bad name", 2), "4", "4+"} << true;
        QTest::newRow("after a printed row, a single refusal as it is")
            << QStringList{"P", "R:bad name"} << QStringList{"1", "1+", "tell:bad name"} << true;
        QTest::newRow("a row that ends the run as it is read: the held refusals first")
            << QStringList{"R:bad name", "S:Invalid MAWB#12", "P"}
            << QStringList{"tell:bad name", "tell:Invalid MAWB#12"} << false;
        QTest::newRow("a row that ends the run in the rest of its reading")
            << QStringList{"P", "X", "P"} << QStringList{"1", "1+"} << false;
        QTest::newRow("refused by its checks: no job, the run goes on")
            << QStringList{"C", "P"} << QStringList{"1-", "1+", "2", "2+"} << true;
        QTest::newRow("a job the clerk declined: the run goes on")
            << QStringList{"J", "P"} << QStringList{"1", "1+", "2", "2+"} << true;
        QTest::newRow("the printer stopped part way: the rows after it wait")
            << QStringList{"P", "T", "P"} << QStringList{"1", "1+", "2"} << false;
        QTest::newRow("the history refused: the rows after it wait")
            << QStringList{"H", "P"} << QStringList{"1"} << false;
        QTest::newRow("an empty sheet") << QStringList{} << QStringList{} << true;
    }
    void rowsAndMessages()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, log);
        QFETCH(bool, walked);

        // The same walk for the entries of every family.
        const Outcome house = runSheet<house::HouseEntry>(script, [](house::HouseEntry& e) -> QString& { return e.hawb; });
        const Outcome pair =
            runSheet<masterhouse::Entry>(script, [](masterhouse::Entry& e) -> QString& { return e.mawb; });
        const Outcome master = runSheet<master::Entry>(script, [](master::Entry& e) -> QString& { return e.mawb; });
        for (const Outcome* o : {&house, &pair, &master}) {
            QCOMPARE(o->log, log);
            QCOMPARE(o->walked, walked);
            QVERIFY(o->runningAtJob);
        }
        QVERIFY(!RunInProgress());
    }

    void statusLineAndBoxesFollowTheRows()
    {
        const Outcome o = runSheet<house::HouseEntry>({"P", "R:bad name", "P"},
                                                      [](house::HouseEntry& e) -> QString& { return e.hawb; });
        QCOMPARE(o.status, (QStringList{"Row 1 of 3", "Row 3 of 3"}));
        // The boxes are painted with the last row when the run ends, and the entry keeps it.
        QCOMPARE(o.lastPainted, QString("3"));
        QCOMPARE(o.entryAtEnd, QString("3"));
    }
};

QTEST_GUILESS_MAIN(tst_sheetrun)
#include "tst_sheetrun.moc"
