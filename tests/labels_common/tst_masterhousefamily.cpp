// The master-with-house family as data: every member's checks before a print and
// in its print procedure, run on entries without a window. Each row names a member, an entry that breaks one
// rule (or none) and the problem the check returns first: its message, the box it
// focuses, whether it asks, and the rule it stopped at.
#include "TestInstallation.h"
#include "labels/common/families/MasterHouseFamily.h"

#include <QSet>
#include <QTest>
#include <functional>

using masterhouse::Entry;
using masterhouse::Member;

namespace {

// An entry every member prints: a good waybill, a known destination and airline, the
// house inside the master, a quantity inside the house.
Entry printable()
{
    Entry e;
    e.mawb = "16012345675";
    e.dest = "HKG";
    e.title = "AIR";
    e.total = "10";
    e.extra = "2";
    e.totalOn = true;
    e.hawb = "H1";
    e.hdest = "HKG";
    e.htpcs = "5";
    e.hextra = "1";
    e.htotalOn = true;
    e.depa = "HKG";
    e.comName = "ACME";
    e.qty = "5";
    return e;
}

struct Case {
    const char* name;
    Member member;
    std::function<void(Entry&)> change;
    bool masterOnly;  // the waybill was printed as a master alone
    int from;         // the rule the check starts at (after a question answered Yes)
    const char* message;  // nullptr: the entry passes
    const char* focus;
    bool question;
    bool questionIcon;
    int rule;
};

const QString over30 = QString(31, 'A');

const std::vector<Case>& Cases()
{
    auto none = [](Entry&) {};
    auto houseOver = [](Entry& e) { e.htpcs = "12"; };  // 13 > 12
    auto totalOver = [](Entry& e) { e.total = "9998"; };  // 9998 + 2 > 9999
    static const std::vector<Case> cases{
        // frmFull: the master-only question (with its icon), the total with its extra
        // pieces, the house inside the master while the master total prints.
        {"Full passes", Member::Full, none, false, 0, nullptr, "", false, false, 0},
        {"Full master only asks", Member::Full, none, true, 0,
         "This M.A.W.B# has been printed in Master only!Continue?", "", true, true, 0},
        {"Full after Yes goes on", Member::Full, totalOver, true, 1, "Total pcs must not more than <9999>", "", false,
         false, 1},
        {"Full total over 9999", Member::Full, totalOver, false, 0, "Total pcs must not more than <9999>", "", false,
         false, 1},
        {"Full hidden extra not counted", Member::Full, [](Entry& e) { e.total = "9999"; e.extraShown = false; e.htpcs = "1"; },
         false, 0, nullptr, "", false, false, 0},
        {"Full house over master", Member::Full, houseOver, false, 0,
         "The House Total PCS must less than the Master Total PCS.", "", false, false, 2},
        {"Full house over master while the total does not print", Member::Full,
         [](Entry& e) { e.htpcs = "12"; e.totalOn = false; }, false, 0, nullptr, "", false, false, 0},
        {"Full whole numbers past the int range", Member::Full,
         [](Entry& e) { e.total = "2147483647"; e.extra = "2147483647"; }, false, 0,
         "Total pcs must not more than <9999>", "", false, false, 1},
        // frmFullGrid asks without the icon.
        {"FullGrid master only asks plainly", Member::FullGrid, none, true, 0,
         "This M.A.W.B# has been printed in Master only!Continue?", "", true, false, 0},
        {"FullGrid house over master", Member::FullGrid, houseOver, false, 0,
         "The House Total PCS must less than the Master Total PCS.", "", false, false, 2},
        // The 4"x1.65" unit does not ask at PRINT.
        {"Full165 master only not asked", Member::Full165, none, true, 0, nullptr, "", false, false, 0},
        {"Full165 total over 9999", Member::Full165, totalOver, false, 0, "Total pcs must not more than <9999>", "",
         false, false, 0},
        {"Full165 house over master", Member::Full165, houseOver, false, 0,
         "The House Total PCS must less than the Master Total PCS.", "", false, false, 1},
        // The driven windows: the house first, and only while both totals print.
        {"Fullocx passes", Member::Fullocx, none, true, 0, nullptr, "", false, false, 0},
        {"Fullocx house over master", Member::Fullocx, [](Entry& e) { e.htpcs = "20000"; e.total = "10000"; }, false, 0,
         "The House Total PCS must less than the Master Total PCS.", "", false, false, 0},
        {"Fullocx house total not printed", Member::Fullocx, [](Entry& e) { e.htpcs = "12"; e.htotalOn = false; }, false,
         0, nullptr, "", false, false, 0},
        {"Fullocx master totals blank", Member::Fullocx,
         [](Entry& e) { e.total = " "; e.extra = ""; }, false, 0, nullptr, "", false, false, 0},
        {"Fullocx whole total over 9999", Member::Fullocx,
         [](Entry& e) { e.total = "10000"; e.extraShown = false; }, false, 0, "The Total PCS must less than 9999",
         "txtExtra", false, false, 1},
        {"FullocxGrid whole total over 9999", Member::FullocxGrid, [](Entry& e) { e.total = "9998"; }, false, 0,
         "The Total PCS must less than 9999", "txtExtra", false, false, 1},
        // frmFull43: its own rules, in its order.
        {"Full43 passes", Member::Full43, none, true, 0, nullptr, "", false, false, 0},
        {"Full43 master waybill", Member::Full43, [](Entry& e) { e.mawb = "1601234567"; e.htpcs = ""; }, false, 0,
         "INVALID MASTER WAYBILL NO.", "", false, false, 0},
        {"Full43 house total blank", Member::Full43, [](Entry& e) { e.htpcs = " "; e.qty = "0"; }, false, 0,
         "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ", "", false, false, 1},
        {"Full43 house pieces over the master pieces", Member::Full43, [](Entry& e) { e.htpcs = "11"; }, false, 0,
         "The qty of house total PCS must be less then Total PCS !", "txtHtpcs", false, false, 2},
        {"Full43 print quantity", Member::Full43, [](Entry& e) { e.qty = "0"; }, false, 0,
         "The print Qty 0 should not be less than < 1 > ! ", "txtPQty", false, false, 3},
        {"Full43 forwarder too long", Member::Full43, [](Entry& e) { e.comName = over30; }, false, 0,
         "THE AIR NAME IS TOO LARGE", "txtCom_name", false, false, 4},
    };
    return cases;
}

// The print procedures' rules: a member's whole list (no `single`), or one rule as a
// window calls it between checks of its own boxes.
struct InPrintCase {
    const char* name;
    Member member;
    std::optional<masterhouse::Rule> single;
    std::function<void(Entry&)> change;
    std::optional<qint64> pairLabels;  // the labels printed before for the pair
    const char* message;  // nullptr: the entry passes
    const char* focus;
    int rule;  // the index in the member's list where it stopped
};

const std::vector<InPrintCase>& InPrintCases()
{
    using R = masterhouse::Rule;
    const std::optional<R> list;
    const std::optional<qint64> noRow;
    auto none = [](Entry&) {};
    auto totalOff = [](Entry& e) { e.totalOn = false; };
    static const std::vector<InPrintCase> cases{
        // frmFull: the master check, the quantity check while the total prints, the
        // house total, the print quantity to 9999, the last piece, the pair's labels.
        {"Full passes", Member::Full, list, none, 2, nullptr, "", 0},
        {"Full master waybill", Member::Full, list, [](Entry& e) { e.mawb = "1601234567"; e.qty = "0"; }, noRow,
         "INVALID MASTER WAYBILL NO.", "", 0},
        {"Full master quantity", Member::Full, list, [](Entry& e) { e.startFrom = "0"; }, noRow,
         "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >", "", 1},
        {"Full master quantity while the total does not print", Member::Full, list,
         [](Entry& e) { e.startFrom = "0"; e.totalOn = false; }, 100, nullptr, "", 0},
        {"Full house total blank", Member::Full, list, [](Entry& e) { e.htpcs = " "; }, noRow,
         "THE QTY OF HOUSE TOTAL PCS SHOULDn't Balack ", "", 2},
        {"Full house total blank while it does not print", Member::Full, list,
         [](Entry& e) { e.htpcs = " "; e.htotalOn = false; }, noRow, nullptr, "", 0},
        {"Full no labels", Member::Full, list, [](Entry& e) { e.qty = "0"; e.totalOn = false; }, noRow,
         "The print Qty 0 should not be less than < 1 > ! ", "txtPQty", 3},
        {"Full more than the issue count", Member::Full, list, [](Entry& e) { e.qty = "10000"; e.totalOn = false; },
         noRow, "The print Qty 10000 should not be more than < 9999 > ! ", "txtPQty", 3},
        {"Full last piece past 9999", Member::Full, list,
         [](Entry& e) { e.startFrom = "9996"; e.totalOn = false; }, noRow, "CAN'T OVER 9999", "txtPQty", 4},
        {"Full pair over the master", Member::Full, list, none, 8,
         "The Print qty Should not be more than the Master total PCS.", "", 5},
        {"Full pair at the master", Member::Full, list, none, 7, nullptr, "", 0},
        {"Full hidden extra not counted", Member::Full, list, [](Entry& e) { e.extraShown = false; }, 6,
         "The Print qty Should not be more than the Master total PCS.", "", 5},
        {"Full pair never printed", Member::Full, list, [](Entry& e) { e.qty = "12"; }, noRow, nullptr, "", 0},
        {"Full a printer command in a value", Member::Full, list, [](Entry& e) { e.hdest = "H{K"; }, noRow,
         "The HOUSE DESTINATION H{K holds a character the printer would take as a command.", "", 6},
        {"Full airline title too long", Member::Full, list, [](Entry& e) { e.title = over30; e.titleOn = true; }, noRow,
         "THE AIRLINE NAME IS TOO LARGE", "", 7},
        {"Full airline title too long while it does not print", Member::Full, list,
         [](Entry& e) { e.title = over30; }, noRow, nullptr, "", 0},
        {"Full forwarder too long", Member::Full, list, [](Entry& e) { e.comName = over30; }, noRow,
         "THE AIR NAME IS TOO LARGE", "txtCom_name", 7},
        // The 4"x3" label prints no weight, and checks the title's length alone here.
        {"Full43 a printer command in the weight box", Member::Full43, list, [](Entry& e) { e.gross = "1|2"; }, noRow,
         nullptr, "", 0},
        {"Full43 a printer command in a value", Member::Full43, list, [](Entry& e) { e.depa = "H}K"; }, noRow,
         "The DEPARTURE H}K holds a character the printer would take as a command.", "", 0},
        {"Full43 airline title too long", Member::Full43, list, [](Entry& e) { e.title = over30; e.titleOn = true; },
         noRow, "THE AIRLINE NAME IS TOO LARGE", "", 1},
        {"Full43 forwarder left to PRINT's check", Member::Full43, list, [](Entry& e) { e.comName = over30; }, noRow,
         nullptr, "", 0},
        // The batch print words the blank house total otherwise.
        {"FullGrid house total blank", Member::FullGrid, list, [](Entry& e) { e.htpcs = ""; }, noRow,
         "THE QTY OF HOUSE TOTAL PCS shouldn't be blank ", "", 1},
        // The 4"x1.65" quantity check lets a run start past the master total.
        {"Full165 start past the total", Member::Full165, list, [](Entry& e) { e.startFrom = "20"; }, noRow, nullptr,
         "", 0},
        {"Full start past the total", Member::Full, list, [](Entry& e) { e.startFrom = "20"; }, noRow,
         "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER", "", 1},
        {"Full165 no start", Member::Full165, list, [](Entry& e) { e.startFrom = ""; }, noRow,
         "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >", "", 0},
        {"Full165 the weight box's caption", Member::Full165, list, [](Entry& e) { e.gross = "1|2"; }, noRow,
         "The CROSS WEIGHT 1|2 holds a character the printer would take as a command.", "", 4},
        {"Full165 no airline row", Member::Full165, list, [](Entry& e) { e.mawb = "99912345675"; e.titleOn = true; },
         noRow, "THE AIRLINE CODE 999 IS NOT EXIST", "", 5},
        {"Full165 no airline row while the title does not print", Member::Full165, list,
         [](Entry& e) { e.mawb = "99912345675"; }, noRow, nullptr, "", 0},
        // The driven window reads the quantity as typed and bounds it only by the last piece.
        {"Fullocx quantity with no issue bound", Member::Fullocx, list, [](Entry& e) { e.qty = "10000"; e.totalOn = false; },
         noRow, "CAN'T OVER 9999", "txtPQty", 3},
        {"Fullocx a fraction of a label", Member::Fullocx, list, [](Entry& e) { e.qty = "0.5"; e.totalOn = false; },
         noRow, "The print Qty 0.5 should not be less than < 1 > ! ", "txtPQty", 2},
        {"FullocxGrid house total blank", Member::FullocxGrid, list, [](Entry& e) { e.htpcs = ""; }, noRow,
         "THE QTY OF HOUSE TOTAL PCS Should not Balack ", "", 1},
        {"FullocxGrid a fraction past the issue count", Member::FullocxGrid, list,
         [](Entry& e) { e.qty = "9999.5"; e.totalOn = false; }, noRow,
         "The print Qty 9999.5 should not be more than < 9999 > ! ", "txtPQty", 2},
        {"FullocxGrid pair over the house", Member::FullocxGrid, list, totalOff, 2,
         "The Print qty Should not be more than the Master and House total PCS.", "", 4},
        {"FullocxGrid pair at the house", Member::FullocxGrid, list, totalOff, 1, nullptr, "", 0},
        // Single rules.
        {"pair over the house", Member::Fullocx, R::PairWithinHouse, totalOff, 2,
         "The Print qty Should not be more than the Master total PCS.", "", 0},
        {"pair within the house", Member::Fullocx, R::PairWithinHouse, none, noRow, nullptr, "", 0},
        {"quantity over the master", Member::Fullocx, R::QtyWithinMasterBothFilled, [](Entry& e) { e.qty = "12.5"; },
         noRow, "The Print Qty must less than the Master Total PCS.", "", 0},
        {"quantity over the master, extra blank", Member::Fullocx, R::QtyWithinMasterBothFilled,
         [](Entry& e) { e.qty = "13"; e.extra = " "; }, noRow, nullptr, "", 0},
        // The batch window's check of a queued house compares the texts exactly:
        // blanks are text (read as 0), only an empty box skips it.
        {"batch quantity over the master, total of blanks", Member::FullocxGrid, R::QtyWithinMasterBothText,
         [](Entry& e) { e.qty = "3"; e.total = " "; }, noRow, "The Print Qty must less than the Master Total PCS.", "", 0},
        {"batch quantity over the master, extra of blanks", Member::FullocxGrid, R::QtyWithinMasterBothText,
         [](Entry& e) { e.qty = "13"; e.extra = " "; }, noRow, "The Print Qty must less than the Master Total PCS.", "",
         0},
        {"batch quantity over the master, total empty", Member::FullocxGrid, R::QtyWithinMasterBothText,
         [](Entry& e) { e.qty = "3"; e.total = ""; }, noRow, nullptr, "", 0},
        {"quantity over the house", Member::Fullocx, R::QtyWithinHouse, [](Entry& e) { e.qty = "6.5"; }, noRow,
         "The Print Qty must less than House Total qty.", "", 0},
        {"house over the master, both filled", Member::Fullocx, R::HouseWithinMasterBothFilled,
         [](Entry& e) { e.htpcs = "12"; e.totalOn = false; }, noRow,
         "The House Total PCS must less than the Master Total PCS.", "", 0},
        {"house over the master, total blank", Member::Fullocx, R::HouseWithinMasterBothFilled,
         [](Entry& e) { e.htpcs = "12"; e.total = ""; }, noRow, nullptr, "", 0},
    };
    return cases;
}

}  // namespace

class tst_masterhousefamily : public QObject {
    Q_OBJECT

private slots:
    void everyMemberIsDescribed()
    {
        QCOMPARE(int(masterhouse::Members().size()), 6);
        QStringList names;
        for (const masterhouse::MemberDescription& d : masterhouse::Members()) {
            QCOMPARE(masterhouse::Describe(d.member).windowNames, d.windowNames);
            QVERIFY(!d.beforePrint.empty());
            names << d.windowNames;
        }
        QCOMPARE(names, QStringList({"frmFull", "frmFullGrid", "frmFull43", "frmFull165", "frmTlFull", "frmFullocx",
                                     "frmFullocxGrid"}));
        QVERIFY(masterhouse::NeedsMasterOnlyFact(Member::Full));
        QVERIFY(!masterhouse::NeedsMasterOnlyFact(Member::Fullocx));
    }

    // Each member's layout table makes a whole window: every control named once,
    // standing in a frame made before it, every name of the keyboard order a control
    // of the table, and every box a rule of the member focuses present in it.
    void layoutTablesAreWhole()
    {
        TestInstallation inst;
        for (const masterhouse::MemberDescription& d : masterhouse::Members()) {
            const QString member = d.windowNames.first();
            QVERIFY2(d.layout == &masterhouse::LayoutOf(d.member), qPrintable(member));
            const layouttable::Layout& l = *d.layout;
            QVERIFY2(l.width > 0 && l.height > 0, qPrintable(member));
            QSet<QString> made;
            for (const layouttable::Control& c : l.controls) {
                const QString name = QString::fromLatin1(c.name);
                QVERIFY2(!made.contains(name), qPrintable(member + ": " + name + " twice"));
                if (c.parent) {
                    const layouttable::Control* frame = layouttable::Find(l, c.parent);
                    QVERIFY2(frame && frame->kind == layouttable::Kind::Frame && made.contains(QString::fromLatin1(c.parent)),
                             qPrintable(member + ": " + name + " stands in no frame made before it"));
                }
                made.insert(name);
            }
            QSet<QString> ordered;
            for (const char* name : l.tabOrder) {
                QVERIFY2(made.contains(QString::fromLatin1(name)), qPrintable(member + ": " + name + " is not made"));
                QVERIFY2(!ordered.contains(QString::fromLatin1(name)), qPrintable(member + ": " + name + " ordered twice"));
                ordered.insert(QString::fromLatin1(name));
            }
            // An entry that fails every rule at once, so each rule's box is asked for.
            Entry e;
            e.total = "9999";
            e.extra = "1";
            e.extraShown = true;
            e.totalOn = true;
            e.htpcs = "99999";
            e.htotalOn = true;
            e.comName = over30;
            masterhouse::PrePrintFacts facts;
            facts.printedAsMasterOnly = true;
            for (int from = 0; from < int(d.beforePrint.size()); ++from) {
                const std::optional<masterhouse::PrePrintProblem> p = masterhouse::CheckBeforePrint(d.member, e, facts, from);
                if (p && !p->focus.isEmpty())
                    QVERIFY2(made.contains(p->focus), qPrintable(member + ": no box " + p->focus));
            }
            for (int from = 0; from < int(d.inPrint.size()); ++from) {
                const std::optional<masterhouse::PrePrintProblem> p = masterhouse::CheckInPrint(d.member, e, facts, from);
                if (p && !p->focus.isEmpty())
                    QVERIFY2(made.contains(p->focus), qPrintable(member + ": no box " + p->focus));
            }
        }
    }

    void checkBeforePrint_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(Cases().size()); ++i) QTest::newRow(Cases()[size_t(i)].name) << i;
    }
    void checkBeforePrint()
    {
        QFETCH(int, index);
        const Case& c = Cases()[size_t(index)];
        TestInstallation inst;  // the master check looks the destination up
        Entry e = printable();
        c.change(e);
        masterhouse::PrePrintFacts facts;
        facts.printedAsMasterOnly = c.masterOnly;
        const std::optional<masterhouse::PrePrintProblem> p = masterhouse::CheckBeforePrint(c.member, e, facts, c.from);
        QCOMPARE(p.has_value(), c.message != nullptr);
        if (!p) return;
        QCOMPARE(p->message, QString::fromLatin1(c.message));
        QCOMPARE(p->focus, QString::fromLatin1(c.focus));
        QCOMPARE(p->title, QString());
        QCOMPARE(p->question, c.question);
        QCOMPARE(p->questionIcon, c.questionIcon);
        QCOMPARE(p->rule, c.rule);
    }

    void checkInPrint_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(InPrintCases().size()); ++i) QTest::newRow(InPrintCases()[size_t(i)].name) << i;
    }
    void checkInPrint()
    {
        QFETCH(int, index);
        const InPrintCase& c = InPrintCases()[size_t(index)];
        TestInstallation inst;
        Entry e = printable();
        e.startFrom = "1";
        c.change(e);
        // The pair's labels are asked for only when a rule reaches them.
        int asked = 0;
        masterhouse::PrePrintFacts facts;
        facts.pairLabels = [&] {
            ++asked;
            return c.pairLabels;
        };
        std::optional<labels::EntryProblem> p;
        if (c.single) {
            p = masterhouse::CheckRule(*c.single, e, facts);
        } else {
            const std::optional<masterhouse::PrePrintProblem> found = masterhouse::CheckInPrint(c.member, e, facts);
            if (found) {
                QCOMPARE(found->rule, c.rule);
                QVERIFY(!found->question);
                p = labels::EntryProblem{found->message, found->focus};
            }
        }
        QCOMPARE(p.has_value(), c.message != nullptr);
        QVERIFY(asked <= 1);
        if (!p) return;
        QCOMPARE(p->message, QString::fromLatin1(c.message));
        QCOMPARE(p->focus, QString::fromLatin1(c.focus));
    }
};

QTEST_MAIN(tst_masterhousefamily)
#include "tst_masterhousefamily.moc"
