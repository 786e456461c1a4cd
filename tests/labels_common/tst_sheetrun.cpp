// The one sheet run on its own, without a window or a printer: a row reader of
// scripted rows and a back-end that records what reached it. Which rows reach
// their checks and their job, which messages the clerk sees (the refusals of a
// sheet refused whole held to one), which row ends the run, and what the status
// line and the boxes show meanwhile. Every family's entry runs the same way.
#include "RecordingTalk.h"
#include "core/Activity.h"
#include "core/RunProgress.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/common/engine/SheetRun.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterOnlyEntry.h"
#include "core/CoreTestSeams.h"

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
    // The run's progress line is the program's status line.
    out.walked = sheetrun::Run<Entry>(rows, rows, labels::ProgramTalk(), entry, screen);
    out.entryAtEnd = key(entry);
    return out;
}

// A run over `script` through a family's print procedure (the house entry's): "P"
// prints, "C:text" is refused by the procedure's checks with `text`, "N" is declined
// without a word, "T" stops part way and "H" has its history refused (each with a
// problem of that name), "Q" asks the clerk through its talk and prints, "R:text" is
// refused as it is read. The log holds "tell:<message>" (what the run tells),
// "show:<messages>" (a result shown whole), "ask:<question>" (asked through the
// talk), "<row>" (the procedure ran) and "<row>+" (the run went on after it).
QStringList runProcedure(const QStringList& script, bool& walked)
{
    struct Rows final : sheetrun::RowReader<house::HouseEntry> {
        const QStringList& script;
        explicit Rows(const QStringList& script) : script(script) {}
        int rowCount() const override { return int(script.size()); }
        sheetrun::RowTaken take(int r, house::HouseEntry& e, QString& message) override
        {
            e.hawb = QString::number(r + 1);
            e.pqty = script[r];
            return takeOf(script[r], message);
        }
    } rows(script);
    QStringList log;
    struct Talk final : labels::SilentTalk {
        QStringList& log;
        explicit Talk(QStringList& log) : log(log) {}
        ui::Answer ask(const labels::Problem& q, ui::Buttons) override
        {
            log << "ask:" + q.message;
            return ui::Answer::Yes;
        }
    } talk(log);
    const sheetrun::RowPrintTalk<house::HouseEntry> procedure = [&log](house::HouseEntry& e, labels::PrintTalk& t) {
        log << e.hawb;
        const QString s = e.pqty;
        labels::PrintResult r;
        if (s == "Q" && t.ask({"print it?"}, ui::Buttons::YesNo) == ui::Answer::Yes) r.end = PrintEnd::Printed;
        if (s.startsWith("C:")) return labels::PrintResult::Refusal({s.mid(2), "txtPQty"});
        if (s == "T") r = {PrintEnd::Stopped, {{"stopped"}}};
        else if (s == "H") r = {PrintEnd::HistoryRefused, {{"locked"}}};
        else if (s == "P") r.end = PrintEnd::Printed;
        return r;
    };
    sheetrun::Screen screen{{}, [&](const QString& m) { log << "tell:" + m; }};
    screen.show = [&](const labels::PrintResult& r) {
        QStringList m;
        for (const labels::Problem& p : r.problems) m << p.message;
        log << "show:" + m.join('|');
    };
    house::HouseEntry entry;
    walked = sheetrun::Run<house::HouseEntry>(
        rows, procedure, talk, entry, screen, [&log](house::HouseEntry& e, const labels::PrintResult&) { log << e.hawb + "+"; });
    return log;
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

    // The rows' checks run inside the family's procedure: a refusal it gives back is
    // held with the same refusals one after another, like a refusal of the reading.
    void procedureRefusalsAreHeld_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("walked");

        QTest::newRow("a sheet refused whole by the checks: one message")
            << QStringList{"C:no dest", "C:no dest", "C:no dest"}
            << QStringList{"1", "1+", "2", "2+", "3", "3+", "show:" + labels::AllRowsRefused("no dest", 3)} << true;
        QTest::newRow("refused by the checks, then printed: their message before the printed row's result")
            << QStringList{"C:no dest", "C:no dest", "P"}
            << QStringList{"1", "1+", "2", "2+", "3", "show:" + labels::RowsRefused("no dest", 2), "show:", "3+"}
            << true;
        QTest::newRow("refused by the checks, then a row that asks: their message before the question")
            << QStringList{"C:no dest", "C:no dest", "Q"}
            << QStringList{"1", "1+", "2", "2+", "3", "show:" + labels::RowsRefused("no dest", 2), "ask:print it?",
                           "show:", "3+"}
            << true;
        QTest::newRow("checks and reading refuse alike: held as one reason")
            << QStringList{"R:no dest", "C:no dest", "P"}
            << QStringList{"2", "2+", "3", "show:" + labels::RowsRefused("no dest", 2), "show:", "3+"} << true;
        QTest::newRow("declined without a word: shown as it came, the run goes on")
            << QStringList{"N", "P"} << QStringList{"1", "show:", "1+", "2", "show:", "2+"} << true;
        QTest::newRow("the printer stopped part way: told, the rows after it wait")
            << QStringList{"P", "T", "P"} << QStringList{"1", "show:", "1+", "2", "show:stopped"} << false;
        QTest::newRow("the history refused after refusals: they come first, then the run ends")
            << QStringList{"C:no dest", "H", "P"}
            << QStringList{"1", "1+", "2", "show:no dest", "show:locked"} << false;
    }
    void procedureRefusalsAreHeld()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, log);
        QFETCH(bool, walked);
        bool w = !walked;
        QCOMPARE(runProcedure(script, w).join(" / "), log.join(" / "));
        QCOMPARE(w, walked);
        QVERIFY(!RunInProgress());
    }

    // The progress line goes through the run's talk: a line a row as it starts,
    // then the run's end with the labels its rows sent, by port, whichever way it
    // ended. The status line is left as it was.
    void progressGoesThroughTheTalk_data()
    {
        QTest::addColumn<QStringList>("script");  // "n:port" sends n labels there, "R" is refused, "T" stops
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("labels of every row, by port")
            << QStringList{"2:COM1", "R", "1:Lpt1", "3:com1"}
            << QStringList{"Row 1 of 4", "Row 2 of 4", "Row 3 of 4", "Row 4 of 4",
                           "Run ended: 5 labels to COM1, 1 label to Lpt1"};
        QTest::newRow("stopped part way") << QStringList{"1:COM1", "T", "1:COM1"}
                                          << QStringList{"Row 1 of 3", "Row 2 of 3", "Run ended: 1 label to COM1"};
        QTest::newRow("nothing sent") << QStringList{"R", "R"}
                                      << QStringList{"Row 1 of 2", "Row 2 of 2", "Run ended: no label was sent"};
    }
    void progressGoesThroughTheTalk()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, lines);
        struct Rows final : sheetrun::RowReader<house::HouseEntry> {
            const QStringList& script;
            explicit Rows(const QStringList& script) : script(script) {}
            int rowCount() const override { return int(script.size()); }
            sheetrun::RowTaken take(int r, house::HouseEntry& e, QString& message) override
            {
                e.pqty = script[r];
                message = "bad name";
                return script[r] == "R" ? sheetrun::RowTaken::Refused : sheetrun::RowTaken::Taken;
            }
        } rows(script);
        const sheetrun::RowPrintTalk<house::HouseEntry> procedure = [](house::HouseEntry& e, labels::PrintTalk& t) {
            if (e.pqty == "T") return labels::PrintResult{PrintEnd::Stopped, {{"stopped"}}};
            // As the output road counts what reached a port.
            runprogress::LabelsSent(e.pqty.section(':', 0, 0).toInt(), e.pqty.section(':', 1), t);
            return labels::PrintResult{PrintEnd::Printed, {}};
        };
        labels::ProgramTalk().progress("before the run");
        RecordingTalk talk;
        house::HouseEntry entry;
        const sheetrun::Screen screen{{}, [](const QString&) {}, [](const labels::PrintResult&) {}};
        sheetrun::Run<house::HouseEntry>(rows, procedure, talk, entry, screen);
        QCOMPARE(talk.lines, lines);
        QCOMPARE(runprogress::StatusText(), QString("before the run"));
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
