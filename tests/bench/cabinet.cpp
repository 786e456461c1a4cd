// The installer's cabinet figure: a cabinet of 1,000 members (MS-ZIP, as the
// setup's cabinets are made) taken apart in one installation pass, member by
// member as the file section asks for them, against `gcab -x` taking the same
// cabinet apart; the median of three runs of each, as a ratio to its target.
//
// To time the two as whole processes with an outside timer:
//   kelvane-bench-cabinet --make DIR    makes DIR/KELV1.CAB and DIR/members (one name a line)
//   kelvane-bench-cabinet --pass CABINET MEMBERS OUT
//                                       one installation pass taking every member into OUT
#include "CabinetExtract.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A cabinet of `members` members made in `folder` with gcab; their names in `names`.
bool makeCabinet(const QString& folder, int members, const QString& cabinet, QStringList& names)
{
    const QString payload = folder + "/payload";
    QDir().mkpath(payload);
    for (int i = 0; i < members; ++i) {
        const QString name = QStringLiteral("file%1.dat").arg(i, 4, 10, QChar('0'));
        QFile f(payload + '/' + name);
        if (!f.open(QIODevice::WriteOnly)) return false;
        QByteArray content;
        for (int k = 0; k < 200; ++k) content += QByteArray::number(i * 7919 + k * 31) + ' ';
        f.write(content);
        names << name;
    }
    QProcess make;
    make.setWorkingDirectory(payload);
    make.start("gcab", QStringList{"-c", "-z", "-n", cabinet} + names);
    if (!make.waitForFinished(120000) || make.exitCode() != 0) {
        std::printf("gcab could not make the cabinet\n");
        return false;
    }
    return true;
}

// One installation pass taking every member of `names` out of `cabinet` into `out`.
bool onePass(const QString& cabinet, const QStringList& names, const QString& out)
{
    const instavo::toolkit::CabinetPass pass;
    for (const QString& name : names)
        if (instavo::toolkit::ExtractFileFromCab(cabinet, name, out + name, 1, QString()) != 0) {
            std::printf("%s did not come out\n", qPrintable(name));
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int members = qEnvironmentVariableIntValue("BENCH_CABINET_MEMBERS") > 0
                            ? qEnvironmentVariableIntValue("BENCH_CABINET_MEMBERS")
                            : 1000;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--make") {
        QStringList names;
        if (!makeCabinet(args[2], members, args[2] + "/KELV1.CAB", names)) return 1;
        QFile list(args[2] + "/members");
        if (!list.open(QIODevice::WriteOnly)) return 1;
        list.write(names.join('\n').toUtf8() + '\n');
        return 0;
    }
    if (args.size() == 5 && args[1] == "--pass") {
        QFile list(args[3]);
        if (!list.open(QIODevice::ReadOnly)) return 1;
        const QStringList names = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
        QDir().mkpath(args[4]);
        return onePass(args[2], names, args[4] + '/') ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString cabinet = dir.filePath("KELV1.CAB");
    QStringList names;
    if (!makeCabinet(dir.path(), members, cabinet, names)) return 1;
    QList<double> ours, theirs;
    for (int run = 0; run < 3; ++run) {
        const QString out = dir.filePath(QStringLiteral("ours%1").arg(run)) + '/';
        QDir().mkpath(out);
        QElapsedTimer t;
        t.start();
        if (!onePass(cabinet, names, out)) return 1;
        ours << t.nsecsElapsed() / 1e9;

        const QString theirOut = dir.filePath(QStringLiteral("theirs%1").arg(run));
        QDir().mkpath(theirOut);
        QProcess gcab;
        t.restart();
        gcab.start("gcab", {"-x", "-C", theirOut, cabinet});
        gcab.waitForFinished(120000);
        theirs << t.nsecsElapsed() / 1e9;
    }
    const double a = median(ours), b = median(theirs);
    std::printf("  cabinet: %d members, one pass %.3f s, gcab -x %.3f s (medians of 3)\n", members, a, b);
    std::printf("%-58s %10.3f x   goal %-7g ratio %.3f %s\n", "cabinet of 1,000 members, one pass against gcab -x",
                a / b, 1.5, a / b / 1.5, a / b < 1.5 ? "ok" : "OVER");
    return 0;
}
