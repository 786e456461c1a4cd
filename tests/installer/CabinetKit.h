#pragma once
// Cabinet files made at test time with gcab, from members given by name and content,
// and the file modes and dates the installation tests look at.
#include "FileVersion.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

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

inline int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

inline void setWriteTime(const QString& path, double date)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(instavo::DateToFileTime(date), QFileDevice::FileModificationTime));
}

}  // namespace installer_test
