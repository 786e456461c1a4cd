/*
 * Checks INI reading and writing against real files in a temporary directory. Tests put bytes on
 * disk with file(), pass its path to the ini functions, then compare the value, the copied count
 * or the whole file.
 */
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ini : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Calls share one path, so Truncate drops earlier content; f closes on return, flushing the
    // bytes before the caller reads them.
    QString file(const QByteArray& content)
    {
        const QString p = dir.filePath("t.ini");
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return p;
    }
private slots:
    void readsCaseInsensitiveRawValues()
    {
        const QString p = file("; comment\r\n[other]\r\nSERVER_PATH=wrong\r\n[Config]\r\n server_path =  C:\\data\\,x  \r\n");
        const auto r = ini::GetPrivateProfileString("CONFIG", "SERVER_PATH", "-", 1024, p);
        QCOMPARE(r.value, QString("  C:\\data\\,x  "));
        // Two leading spaces, ten characters and two trailing spaces: nothing after the equals
        // sign is trimmed.
        QCOMPARE(r.copied, 14);
    }
    void missingFileOrKeyGivesDefault()
    {
        QCOMPARE(ini::GetPrivateProfileString("CONFIG", "SERVER_PATH", "-", 1024, dir.filePath("none.ini")).value, QString("-"));
        const QString p = file("[CONFIG]\nOTHER=1\n");
        const auto r = ini::GetPrivateProfileString("CONFIG", "SERVER_PATH", "-", 1024, p);
        QCOMPARE(r.value, QString("-"));
        QCOMPARE(r.copied, 1);
    }
    void bufferCutsLongValues()
    {
        const QString p = file("[A]\nK=abcdefgh\n");
        // Size 5 counts the terminating null, leaving four characters.
        const auto r = ini::GetPrivateProfileString("a", "k", "", 5, p);
        QCOMPARE(r.value, QString("abcd"));
        QCOMPARE(r.copied, 4);
    }
    void writeKeepsOtherLines()
    {
        const QString p = file("; keep me\r\n[A]\r\nK=1\r\nL=2\r\n[B]\r\nX=y\r\n");
        // Lower-case names match [A] and K, whose spelling stays; Z then ends [B], and the absent
        // [C] is appended.
        QVERIFY(ini::WritePrivateProfileString("a", "k", "new,value", p));
        QVERIFY(ini::WritePrivateProfileString("B", "Z", "3", p));
        QVERIFY(ini::WritePrivateProfileString("C", "Q", "4", p));
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        QCOMPARE(QString::fromLatin1(f.readAll()),
                 QString("; keep me\r\n[A]\r\nK=new,value\r\nL=2\r\n[B]\r\nX=y\r\nZ=3\r\n[C]\r\nQ=4\r\n"));
        QCOMPARE(ini::readValue(p, "A", "K"), QString("new,value"));
    }
};

QTEST_GUILESS_MAIN(tst_ini)
#include "tst_ini.moc"
