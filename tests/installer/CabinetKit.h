#pragma once
// Cabinet files made at test time with gcab, from members given by name and content.
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

namespace installer_test {

using Member = QPair<QString, QByteArray>;

// Writes the members into a folder of their own and packs them into `cabinet`
// (MS-ZIP compressed when `zip`); true when gcab made it.
inline bool makeCabinet(const QString& cabinet, const QList<Member>& members, bool zip = true)
{
    QTemporaryDir dir;
    if (!dir.isValid()) return false;
    QStringList args{"-c", "-n"};
    if (zip) args << "-z";
    args << cabinet;
    for (const Member& m : members) {
        QFile f(dir.path() + '/' + m.first);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(m.second);
        args << f.fileName();
    }
    QDir().mkpath(QFileInfo(cabinet).absolutePath());
    QProcess gcab;
    gcab.start("gcab", args);
    return gcab.waitForFinished(30000) && gcab.exitStatus() == QProcess::NormalExit && gcab.exitCode() == 0;
}

// A small program's first bytes, as the system's loader sees a program.
inline QByteArray elfProgram() { return QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(57, '\0'); }

}  // namespace installer_test
