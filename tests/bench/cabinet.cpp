// The installer's cabinet figure: a cabinet of 1,000 members (MS-ZIP, as the
// setup's cabinets are made) taken apart in one installation pass, member by
// member as the file section asks for them, against `gcab -x` taking the same
// cabinet apart; the median of three runs of each, as a ratio to its target.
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int members = qEnvironmentVariableIntValue("BENCH_CABINET_MEMBERS") > 0
                            ? qEnvironmentVariableIntValue("BENCH_CABINET_MEMBERS")
                            : 1000;
    QTemporaryDir dir;
    const QString payload = dir.filePath("payload");
    QDir().mkpath(payload);
    QStringList names;
    for (int i = 0; i < members; ++i) {
        const QString name = QStringLiteral("file%1.dat").arg(i, 4, 10, QChar('0'));
        QFile f(payload + '/' + name);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QByteArray content;
        for (int k = 0; k < 200; ++k) content += QByteArray::number(i * 7919 + k * 31) + ' ';
        f.write(content);
        names << name;
    }
    const QString cabinet = dir.filePath("KELV1.CAB");
    QProcess make;
    make.setWorkingDirectory(payload);
    make.start("gcab", QStringList{"-c", "-z", "-n", cabinet} + names);
    if (!make.waitForFinished(120000) || make.exitCode() != 0) {
        std::printf("gcab could not make the cabinet\n");
        return 1;
    }
    QList<double> ours, theirs;
    for (int run = 0; run < 3; ++run) {
        const QString out = dir.filePath(QStringLiteral("ours%1").arg(run)) + '/';
        QDir().mkpath(out);
        QElapsedTimer t;
        t.start();
        {
            const instavo::toolkit::CabinetPass pass;
            for (const QString& name : names)
                if (instavo::toolkit::ExtractFileFromCab(cabinet, name, out + name, 1, QString()) != 0) {
                    std::printf("%s did not come out\n", qPrintable(name));
                    return 1;
                }
        }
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
