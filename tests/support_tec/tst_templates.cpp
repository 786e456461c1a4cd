// Every delivered label template, filled with a realistic job through the real
// template engine and its family's catalogue, must give a well-formed stream whose
// label has the size of its kind, with every text and barcode inside the label, no
// two of them overlapping, every barcode with its quiet zones clear and no text's
// ink touching a line. The labels are written as PNGs to the build folder
// (tec-png/templates) for a person to review; scripts/render-templates runs this.
//
// A template that is delivered without a job here fails: the label family that
// delivers it adds its job to the table of jobs below.
#include "TecRender.h"
#include "TecStream.h"
#include "TestInstallation.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "db/DeliveredDatabase.h"
#include "LabelJobFixture.h"
#include "labels/common/families/MH43Catalogue.h"
#include "labels/common/families/SmallHouse.h"
#include "labels/common/families/MasterHouse165.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

namespace {

// The twenty template columns: label size in 0.1 mm and the head resolution.
struct Column {
    const char* name;
    int width, length;
    int dpi;
};

constexpr int W = 1016;  // four inches
const Column Columns[] = {
    {"master", W, 1270, 300},         {"master200", W, 1270, 203},
    {"master165", W, 419, 300},       {"master165200", W, 419, 203},
    {"masterhouse", W, 1270, 300},    {"masterhouse200", W, 1270, 203},
    {"MH165", W, 419, 300},           {"MH165200", W, 419, 203},
    {"TL_MASTERHOUSE", W, 419, 300},  {"TL_masterhouse200", W, 419, 203},
    {"MH43", W, 762, 300},            {"MH43200", W, 762, 203},
    {"house41", W, 419, 300},         {"house42", W, 508, 300},
    {"house43", W, 762, 300},         {"house45", W, 1270, 300},
    {"house41200", W, 419, 203},      {"house42200", W, 508, 203},
    {"house43200", W, 762, 203},      {"house45200", W, 1270, 203},
};

// A job: fills the column's template, as the installation stores it, through the
// engine with the family's catalogue and the installation's printer settings, and
// returns what reached the output, one stream a variant.
using Variants = QList<QPair<QString, QByteArray>>;
using Job = std::function<Variants(const QString& column, const QString& tmpl, const TecRow& tec)>;

// One variant's stream; a refusal fails the stream check with its message.
QPair<QString, QByteArray> stream(const QString& name, const labels::Expansion& x)
{
    // A name too long for its band is told, not sent: the stream then carries the
    // notice in place of the commands, and the check fails naming it.
    if (!x.notices.isEmpty()) return {name, ("told: " + x.notices.join(QStringLiteral("; "))).toLatin1()};
    return {name, labeljob::sent(x).toLatin1()};
}

// The demo master-with-house job on a Singapore Airlines waybill for another
// forwarder, without extra pieces and with the airline title switched off (as a
// window opens without a stored switch).
masterhouse::Entry plainMasterHouseEntry()
{
    masterhouse::Entry e = labeljob::masterHouseEntry();
    e.titleOn = false;
    e.extra.clear();
    e.hextra.clear();
    e.title = "SINGAPORE AIRLINES";
    e.mawb = "61812345675";
    e.comName = "BLUE SKY LOGISTICS";
    return e;
}

// The name of every setting's variant holds this; only the jobs' labels are written
// as PNGs.
const QString SettingMark = QStringLiteral("setting ");

// The settings of a total that a label's placeholders tell apart: printed or not,
// its extra box shown (one extra piece) or hidden, one to four digits. `take` gets
// each with its name.
void eachTotalSetting(const std::function<void(bool on, bool extra, const QString& total, const QString& name)>& take)
{
    for (bool on : {false, true})
        for (bool extra : {false, true})
            for (const char* total : {"8", "12", "120", "1200"})
                take(on, extra, total,
                     SettingMark + QStringLiteral("%1-%2-%3").arg(on ? "ticked" : "unticked", extra ? "extra" : "noextra", total));
}

// Every setting of a master-with-house label from `e`, the master's and the house's
// totals alike.
QList<std::pair<QString, masterhouse::Entry>> totalSettings(const masterhouse::Entry& e)
{
    QList<std::pair<QString, masterhouse::Entry>> out;
    eachTotalSetting([&](bool on, bool extra, const QString& total, const QString& name) {
        masterhouse::Entry s = e;
        s.totalOn = s.htotalOn = on;
        s.extraShown = s.hextraShown = extra;
        s.extra = s.hextra = extra ? "1" : "";
        s.total = s.htpcs = total;
        s.startFrom = "1";
        out.append({name, s});
    });
    return out;
}

// The 4"x5" master with one house: the demo job, and the plain one without gross
// weight, which takes the other branches of the gross block; then every setting of
// the totals.
Variants masterHouse(const QString& column, const QString& tmpl, const TecRow& tec)
{
    const masterhouse::Entry e = labeljob::masterHouseEntry();
    masterhouse::Entry plain = plainMasterHouseEntry();
    plain.gross.clear();
    const auto dpi = column.endsWith("200") ? masterhouse::Dpi::D200 : masterhouse::Dpi::D300;
    const labels::Catalogue c = masterhouse::labelCatalogue(dpi, masterhouse::Run::Print);
    Variants out{stream("job", labeljob::expand(column, tmpl, c, masterhouse::labelValues(e), tec)),
                 stream("plain", labeljob::expand(column, tmpl, c, masterhouse::labelValues(plain), tec))};
    for (const auto& [name, s] : totalSettings(e))
        out << stream(name, labeljob::expand(column, tmpl, c, masterhouse::labelValues(s), tec));
    return out;
}

// The 4"x3" master with one house: the demo job with the airline title and the
// forwarder's name printed from the demo rows, both totals with their extra pieces;
// and the plain one with four-digit totals and a long house number.
Variants masterHouse43(const QString& column, const QString& tmpl, const TecRow& tec)
{
    const mh43::Entry e = labeljob::masterHouseEntry();
    mh43::Entry plain = plainMasterHouseEntry();
    plain.total = "9999";
    plain.htpcs = "9999";
    plain.hawb = "KVR-12345678901";
    const labels::Catalogue c = mh43::catalogue(column.endsWith("200") ? mh43::Dpi::D200 : mh43::Dpi::D300);
    Variants out;
    QList<std::pair<QString, mh43::Entry>> entries{{QStringLiteral("job"), e}, {QStringLiteral("plain"), plain}};
    entries += totalSettings(e);
    for (const auto& [name, entry] : entries)
        out << stream(name,
                      labeljob::expand(column, tmpl, c, mh43::labelValues(entry, mh43::rowsFromDatabase(entry)), tec));
    return out;
}

// The 4"x1.65" master with one house: the demo job and the
// plain one with four-digit totals and a long house number, through every chain
// that reads the template: the barcode label's print (MH165, TL_masterhouse200)
// and reprint (TL_MASTERHOUSE, TL_masterhouse200), the logo label's print and
// reprint (TL_MASTERHOUSE, MH165200).
Variants masterHouse165(const QString& column, const QString& tmpl, const TecRow& tec)
{
    masterhouse::Entry e = labeljob::masterHouseEntry();
    e.titleOn = false;
    masterhouse::Entry plain = plainMasterHouseEntry();
    plain.total = "9999";
    plain.htpcs = "9999";
    plain.hawb = "KVR-12345678901";
    plain.comName = "NORDIC AIR FORWARDING";
    const auto dpi = column.endsWith("200") ? mh165::Dpi::D200 : mh165::Dpi::D300;
    Variants out;
    for (const mh165::Label label : {mh165::Label::Barcode, mh165::Label::Logo})
        for (const mh165::Run run : {mh165::Run::Print, mh165::Run::Reprint}) {
            if (mh165::TemplateColumn(label, dpi, run) != column) continue;
            const QString kind = QString(label == mh165::Label::Barcode ? "barcode-" : "logo-")
                                 + (run == mh165::Run::Print ? "print" : "reprint");
            const labels::Catalogue c = mh165::LabelCatalogue(label, dpi, run);
            QList<std::pair<QString, masterhouse::Entry>> entries{{QStringLiteral("job"), e},
                                                                  {QStringLiteral("plain"), plain}};
            entries += totalSettings(e);
            for (const auto& [name, entry] : entries)
                out << stream(kind + "-" + name,
                              labeljob::expand(column, tmpl, c, mh165::JobValues(label, entry, run), tec));
        }
    return out;
}

// The 4"x5" house in every setting its placeholders tell apart: the print's, the
// sheet row's and the batch row's forms; serial or total style; the total format
// off or on; the extra box hidden or shown; "Print" ticked or not; house totals of
// one to four digits (an extra piece each where the box is shown). The forwarder's
// name is printed.
Variants house45(const QString& column, const QString& tmpl, const TecRow& tec)
{
    const auto pass = column.endsWith("200") ? house45::Pass::D200 : house45::Pass::D300;
    const labels::Catalogue c = house45::HouseCatalogue(pass);
    const std::pair<const char*, house45::Rules> forms[] = {
        {"print", house45::Rules::print()}, {"row", house45::Rules::sheetRow()}, {"batch", house45::Rules::batchRow()}};
    Variants out;
    for (const auto& f : forms) {
        const char* form = f.first;  // named, for the lambda below
        const house45::Rules& rules = f.second;
        for (int style : {0, 1})
            for (bool format : {false, true})
                eachTotalSetting([&](bool on, bool extra, const QString& total, const QString& name) {
                    house45::Job j = labeljob::house45Job();
                    j.intPrintPCS = style;
                    j.optPrintFormat = format;
                    j.entry.htpcs = total;
                    j.entry.hextraShown = extra;
                    j.entry.hextra = extra ? "1" : "";
                    j.entry.printTotal = on;
                    j.entry.startFrom = "1";
                    out << stream(QStringLiteral("%1-%2-%3-%4").arg(form, style ? "total" : "serial",
                                                                    format ? "format" : "plain", name),
                                  labeljob::expand(column, tmpl, c, house45::JobValues(j, rules, {true, {}, {}}), tec));
                });
    }
    return out;
}

// A master-only job, the forwarder printed by name, and the same without a
// forwarder, with the airline title off; every setting of the total; then, for the
// print and the reprint, every setting the name commands tell apart: the title
// printed or not, the airline without a logo, with one beside its name, with the
// columns of a logo that stands in for the name (written by no window, but a row
// may hold them) and with every logo column, the forwarder unknown, by name or by
// logo, and names of the shortest, a middle and the longest band.
Variants masterOnly(const QString& column, const QString& tmpl, const TecRow& tec)
{
    const master::Entry e = labeljob::masterEntry();
    master::Entry nameless = e;
    nameless.comName.clear();
    const master::Size size = column.startsWith("master165") ? master::Size::S165 : master::Size::S45;
    const auto kind = master::KindOf(size, master::Run::Print);
    const auto pass = column.endsWith("200") ? labels::Resolution::D200 : labels::Resolution::D300;
    const labels::Catalogue c = master::MasterCatalogue(kind, pass);
    Variants out{stream("job", labeljob::expand(column, tmpl, c, master::JobValues(e, kind), tec)),
                 stream("nameless", labeljob::expand(column, tmpl, c, master::JobValues(nameless, kind), tec))};
    eachTotalSetting([&](bool on, bool extra, const QString& total, const QString& name) {
        master::Entry s = e;
        s.totalOn = on;
        s.extraShown = extra;
        s.extra = extra ? "1" : "";
        s.total = total;
        s.startFrom = "1";
        out << stream(name, labeljob::expand(column, tmpl, c, master::JobValues(s, kind), tec));
    });

    // A logo as a stored graphic: one row of eight dots in the label's corner.
    const QVariant logo = QStringLiteral("{SG;0020,0020,0008,0001,0,?1|}");
    master::Row plainAirline{true, {}, {}, {}, {}};
    master::Row besideAirline{true, logo, logo, {}, {}};
    master::Row insteadAirline{true, {}, {}, logo, logo};
    master::Row everyAirlineLogo{true, logo, logo, logo, logo};
    const std::pair<const char*, master::Row> airlines[] = {{"airline", plainAirline},
                                                            {"airline+logo", besideAirline},
                                                            {"airline+hlogo", insteadAirline},
                                                            {"airline+logos", everyAirlineLogo}};
    const std::pair<const char*, master::Row> forwarders[] = {
        {"unknown", master::Row{}},
        {"forwarder", master::Row{true, {}, {}, {}, {}}},
        {"forwarderlogo", master::Row{true, logo, logo, logo, logo}}};
    const char* titles[] = {"KELVAIR", "CATHAY CARGO", "CATHAY PACIFIC AIRWAYS CARGO X"};
    const char* names[] = {"ACME CO", "PACIFIC CARGO LTD", "NORDIC AIR FORWARDING AND SONS"};
    for (const master::Run run : {master::Run::Print, master::Run::Reprint}) {
        const auto k = master::KindOf(size, run);
        const labels::Catalogue rc = master::MasterCatalogue(k, pass);
        for (bool titleOn : {false, true})
            for (const auto& [airlineName, airline] : airlines)
                for (const auto& [forwarderName, forwarder] : forwarders)
                    for (const char* title : titles)
                        for (const char* comName : names) {
                            if (!titleOn && (QString(airlineName) != airlines[0].first || QString(title) != titles[1]))
                                continue;
                            master::Entry s = e;
                            s.titleOn = titleOn;
                            s.title = title;
                            s.comName = comName;
                            s.startFrom = "1";
                            out << stream(SettingMark + QStringLiteral("%1-%2-%3-%4-%5")
                                                            .arg(run == master::Run::Print ? "print" : "reprint",
                                                                 titleOn ? airlineName : "untitled", forwarderName,
                                                                 title, comName),
                                          labeljob::expand(column, tmpl, rc, master::JobValues(s, k, airline, forwarder),
                                                           tec));
                        }
    }
    return out;
}

// A small house label: the demo house with 12+3 pieces printed; the widest house
// (a 30-character forwarder, 15-character waybill, four-digit totals); one whose
// total is not printed; and the demo house as a sheet row prints it.
Variants smallHouse(const QString& column, const QString& tmpl, const TecRow& tec)
{
    const auto pass = column.endsWith("200") ? labels::Resolution::D200 : labels::Resolution::D300;
    std::optional<smallhouse::Size> found;
    for (const auto s : {smallhouse::Size::S41, smallhouse::Size::S42, smallhouse::Size::S43})
        if (smallhouse::Describe(s).family.column(pass) == column) found = s;
    if (!found) qFatal("no small house size prints the column %s", qPrintable(column));
    const smallhouse::Size size = *found;
    house::HouseEntry e;
    e.comName = "ORIENT FREIGHT";
    e.hawb = "KVR-880123";
    e.hdest = "HKG";
    e.depa = "FRA";
    e.htpcs = "12";
    e.hextra = "3";
    e.printTotal = true;
    e.pqty = "12";
    house::HouseEntry wide = e;
    wide.comName = "NORDIC AIR FORWARDING AND SONS";
    wide.hawb = "KVR-12345678901";
    wide.htpcs = "9999";
    wide.hextra = "9999";
    house::HouseEntry plain = e;
    plain.printTotal = false;
    plain.hextra.clear();
    const labels::Catalogue c = smallhouse::HouseCatalogue(size, pass);
    const house45::Forwarder named{true, {}, {}};
    QList<std::pair<QString, house::HouseEntry>> entries{
        {QStringLiteral("job"), e}, {QStringLiteral("wide"), wide}, {QStringLiteral("plain"), plain}};
    eachTotalSetting([&](bool on, bool extra, const QString& total, const QString& name) {
        house::HouseEntry s = e;
        s.printTotal = on;
        s.hextraShown = extra;
        s.hextra = extra ? "1" : "";
        s.htpcs = total;
        entries.append({name, s});
    });
    Variants out;
    for (const auto& [name, entry] : entries)
        out << stream(name, labeljob::expand(column, tmpl, c, smallhouse::JobValues(entry, named), tec));
    // A sheet row's print, with its own chain.
    out << stream(QStringLiteral("row"), labeljob::expand(column, tmpl, smallhouse::HouseCatalogue(size, pass, true),
                                                          smallhouse::JobValues(e, named), tec));
    return out;
}

// The jobs by template column; a family adds its columns when its catalogue exists.
const QHash<QString, Job>& jobs()
{
    static const QHash<QString, Job> table{
        {"masterhouse", masterHouse},
        {"masterhouse200", masterHouse},
        {"house45", house45},
        {"house45200", house45},
        {"master", masterOnly},
        {"master200", masterOnly},
        {"master165", masterOnly},
        {"master165200", masterOnly},
        {"MH43", masterHouse43},
        {"MH43200", masterHouse43},
        {"house41", smallHouse},
        {"house41200", smallHouse},
        {"house42", smallHouse},
        {"house42200", smallHouse},
        {"house43", smallHouse},
        {"house43200", smallHouse},
        {"MH165", masterHouse165},
        {"TL_masterhouse200", masterHouse165},
        {"TL_MASTERHOUSE", masterHouse165},
        {"MH165200", masterHouse165},
    };
    return table;
}

QString pngFolder()
{
    const QString dir = qEnvironmentVariable("KELVANE_BINARY_DIR", QDir::tempPath()) + "/tec-png/templates";
    QDir().mkpath(dir);
    return dir;
}

}  // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void deliveredTemplates_data()
    {
        QTest::addColumn<int>("index");
        int delivered = 0;
        for (int i = 0; i < int(std::size(Columns)); ++i)
            if (!delivered::deliveredTemplate(Columns[i].name).isEmpty()) {
                QTest::newRow(Columns[i].name) << i;
                ++delivered;
            }
        if (delivered == 0)
            QTest::newRow("none delivered yet") << -1;
    }

    void deliveredTemplates()
    {
        QFETCH(int, index);
        if (index < 0)
            return;
        const Column& col = Columns[index];

        // The file keeps one command a line, so that a reader sees the layout.
        QFile file(QStringLiteral(":/db/templates/%1.tec").arg(col.name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int lineNo = 0;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            ++lineNo;
            const QByteArray line = raw.trimmed();
            if (line.isEmpty())
                continue;
            QVERIFY2(line.startsWith('{') && line.endsWith("|}") && line.count("|}") == 1,
                     qPrintable(QStringLiteral("%1.tec line %2 is not one command: %3")
                                    .arg(col.name).arg(lineNo).arg(QString::fromLatin1(line))));
        }

        const auto job = jobs().find(col.name);
        QVERIFY2(job != jobs().end(),
                 qPrintable(QStringLiteral("%1 is delivered but no job here fills it").arg(col.name)));
        TestInstallation inst;
        const std::optional<TecRow> tec = ReadTecRow();
        QVERIFY(tec);
        // The column name comes from the fixed list above.
        const QString tmpl =
            MainConnection->scalar(QStringLiteral("SELECT %1 FROM TBLLBLFORMAT").arg(col.name)).toString();
        ScriptedPrompter prompter;  // nothing here may show a box
        for (const auto& [variant, bytes] : (*job)(col.name, tmpl, *tec)) {
            const QString what = QStringLiteral("%1 (%2)").arg(col.name, variant);
            const tec::Stream s = tec::parse(bytes);
            QVERIFY2(s.ok(), qPrintable(what + ":\n" + s.reportText()));
            QVERIFY2(!s.labels.isEmpty(), qPrintable(what + ": the job printed no label"));
            for (qsizetype i = 0; i < s.labels.size(); ++i) {
                const tec::Label& l = s.labels[i];
                // The label size of its kind, within a few percent (gaps and margins vary).
                QVERIFY2(std::abs(l.width - col.width) <= col.width / 20
                             && std::abs(l.length - col.length) <= col.length / 20,
                         qPrintable(QStringLiteral("%1: label size %2 x %3, expected about %4 x %5")
                                        .arg(what).arg(l.width).arg(l.length).arg(col.width).arg(col.length)));
                const int last = std::max(1, l.quantity);
                for (int n : {1, last}) {
                    const tec::Rendering r = tec::render(l, {double(col.dpi), n});
                    const QString name = QStringLiteral("%1/%2-%3%4-%5.png")
                                             .arg(pngFolder(), col.name, variant)
                                             .arg(s.labels.size() > 1 ? QStringLiteral("-%1").arg(i + 1) : QString())
                                             .arg(n);
                    // The settings' labels are checked; the jobs' are also kept for review.
                    if (!variant.contains(SettingMark)) QVERIFY(r.save(name));
                    const QStringList problems = r.layoutProblems();
                    QVERIFY2(problems.isEmpty(), qPrintable(name + ":\n" + problems.join('\n')));
                }
            }
        }
        QVERIFY2(prompter.shown().isEmpty(), qPrintable(prompter.texts().join('\n')));
    }
};

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
