// Newer, same or older: versions recorded by an installation or given by a
// dependency file's "Version=" line, else the dates of the setup list.
#include "CabinetKit.h"
#include "FileVersion.h"
#include "InstallerFixture.h"

using namespace instavo;
using namespace installer_test;

namespace {

FixedFileVersion version(const QString& text)
{
    FixedFileVersion v;
    ParseVersionText(text, v);
    return v;
}

// An empty versionText stands for a setup line without a version. The marker is major 32767, the
// same value GetFileVersion leaves behind when it finds none.
FileLineRecord lineWith(const QString& versionText, double date)
{
    FileLineRecord line;
    if (versionText.isEmpty()) line.FileVersion.set(32767, 0, 0, 0);
    else line.FileVersion = version(versionText);
    line.FileDate = date;
    return line;
}

}  // namespace

class tst_fileversion : public QObject {
    Q_OBJECT
private slots:
    void versionsCompare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("revision newer") << "6.0.81.76" << "6.0.81.69" << FileIsNewer;
        QTest::newRow("build older") << "6.0.81.76" << "6.0.82.1" << FileIsOlder;
        QTest::newRow("equal") << "6.0.81.76" << "6.0.81.76" << FileIsSame;
        QTest::newRow("build before revision") << "6.0.82.1" << "6.0.81.99" << FileIsNewer;
        QTest::newRow("major decides") << "2" << "1.9.9.9" << FileIsNewer;
    }
    void versionsCompare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(CompareFileVersions(version(a), version(b)), result);
    }

    void versionLinesOfDependencyAndRemoteFiles()
    {
        InstallerFixture fx;
        FixedFileVersion v;
        fx.write(fx.path("Kelv.DEP"), "[Kelv.dll]\nUses1=a.dll\nversion=3.2.1.4\nVersion=9.9\n");
        QVERIFY(GetFileVersion(fx.path("Kelv.DEP"), v, false));
        QCOMPARE(VersionText(v), QString("3.2.1.4"));
        fx.write(fx.path("none.dep"), "[x]\nUses1=a.dll\n");
        QVERIFY(!GetFileVersion(fx.path("none.dep"), v, false));
        QCOMPARE(v.major(), 32767);
        // A remote component's third number is its revision.
        fx.write(fx.path("remote.vbr"), "Version=2.1.7\n");
        QVERIFY(GetFileVersion(fx.path("remote.vbr"), v, true));
        QCOMPARE(VersionText(v), QString("2.1.0.7"));
        QVERIFY(!GetFileVersion(fx.path("remote.vbr"), v, false));  // no .DEP, nothing recorded
        QVERIFY(!GetFileVersion(fx.path("absent.dep"), v, false));
        QCOMPARE(GetFileDescription(fx.path("Kelv.DEP")), QString());
    }

    void existingFileByRecordedVersionOrByDate()
    {
        InstallerFixture fx;
        const QString folder = fx.path("dest/");
        const double listDate = ParseListDate("3/1/2005 10:00:00 AM");
        // Starts non-empty so that the check for an empty string proves the call cleared it.
        QString text = "x";

        // Nothing at the destination: copy, no version known.
        QCOMPARE(CompareWithExistingFile(lineWith("1.0", listDate), fx.path("src"), folder, "k.dll", &text),
                 FileIsNewer);
        QCOMPARE(text, QString());

        // A version our registry recorded for the file there.
        fx.write(folder + "k.dll", "old");
        // The file holds just the word "old", so the 1.5 reported below can come only from this
        // record.
        RecordFileVersion(folder + "k.dll", version("1.5"));
        QCOMPARE(CompareWithExistingFile(lineWith("2.0", listDate), fx.path("src"), folder, "k.dll", &text),
                 FileIsNewer);
        QCOMPARE(text, QString("1.5.0.0"));
        QCOMPARE(CompareWithExistingFile(lineWith("1.5.0.0", listDate), fx.path("src"), folder, "k.dll", &text),
                 FileIsSame);

        // Without a version on either side the dates decide, exactly.
        setWriteTime(folder + "k.dll", ParseListDate("3/1/2005 9:59 AM"));
        QCOMPARE(CompareWithExistingFile(lineWith("", listDate), fx.path("src"), folder, "k.dll", &text), FileIsNewer);
        setWriteTime(folder + "k.dll", ParseListDate("3/1/2005 10:01 AM"));
        QCOMPARE(CompareWithExistingFile(lineWith("", listDate), fx.path("src"), folder, "k.dll", &text), FileIsOlder);
        setWriteTime(folder + "k.dll", listDate);
        QCOMPARE(CompareWithExistingFile(lineWith("", listDate), fx.path("src"), folder, "k.dll", &text), FileIsSame);
        QCOMPARE(text, QString());

        // A record outlives a file removed by hand: it no longer counts.
        QVERIFY(QFile::remove(folder + "k.dll"));
        // The line carries the recorded 1.5, so a record that still counted would give FileIsSame.
        QCOMPARE(CompareWithExistingFile(lineWith("1.5", listDate), fx.path("src"), folder, "k.dll", &text),
                 FileIsNewer);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_fileversion)
#include "tst_fileversion.moc"
