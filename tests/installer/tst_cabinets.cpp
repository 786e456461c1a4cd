// Taking members out of a set of two cabinets made with gcab, and the private
// temporary folder they are taken into.
#include "CabinetExtract.h"
#include "CabinetKit.h"
#include "InstallerFixture.h"

#include <sys/stat.h>

using namespace instavo;
using namespace installer_test;

namespace {

// Every file a folder holds, names only.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

class tst_cabinets : public QObject {
    Q_OBJECT

    InstallerFixture* fx = nullptr;
    QString cab1, out;

private slots:
    void init()
    {
        fx = new InstallerFixture;
        cab1 = fx->path("Windows/KELV1.CAB");
        out = fx->path("out/");
        QDir().mkpath(out);
        QVERIFY(makeCabinet(cab1, {{"Kelvane.EXE", elfProgram()},
                                   {"run.sh", "#!/bin/sh\necho kelvane\n"},
                                   {"ReadMe.TXT", "Read me first.\n"},
                                   {"@odd.dat", "at sign kept"}}));
        QVERIFY(makeCabinet(fx->path("Windows/KELV2.CAB"), {{"Second.dat", QByteArray(100000, 'x')}}, false));
    }
    void cleanup() { delete fx; }

    void membersComeOutWhole_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("expectedFrom");  // the member's name in the cabinet
        QTest::addColumn<int>("mode");
        QTest::newRow("other letter case") << "readme.txt" << "ReadMe.TXT" << 0644;
        QTest::newRow("program gets execute bits") << "@KELVANE.exe" << "Kelvane.EXE" << 0755;
        QTest::newRow("script gets execute bits") << "run.sh" << "run.sh" << 0755;
        QTest::newRow("only in the second cabinet") << "second.DAT" << "Second.dat" << 0644;
        QTest::newRow("at sign as given first") << "@odd.dat" << "@odd.dat" << 0644;
    }
    void membersComeOutWhole()
    {
        QFETCH(QString, member);
        QFETCH(QString, expectedFrom);
        QFETCH(int, mode);
        const QMap<QString, QByteArray> content{{"ReadMe.TXT", "Read me first.\n"},
                                                {"Kelvane.EXE", elfProgram()},
                                                {"run.sh", "#!/bin/sh\necho kelvane\n"},
                                                {"Second.dat", QByteArray(100000, 'x')},
                                                {"@odd.dat", "at sign kept"}};
        const QString target = out + "target";
        QCOMPARE(toolkit::ExtractFileFromCab(cab1, member, target, 2, fx->path("Windows/")), 0L);
        QCOMPARE(fx->read(target), content[expectedFrom]);
        QCOMPARE(modeOf(target), mode);
        QCOMPARE(filesIn(out), QStringList{"target"});
    }

    void aPassOpensEachCabinetOnce()
    {
        QList<Member> members;
        for (int i = 0; i < 40; ++i)
            members << Member{QString("m%1.txt").arg(i, 2, 10, QChar('0')), QByteArray(5000 + i, char('a' + i % 26))};
        QVERIFY(makeCabinet(cab1, members));
        const int opened = toolkit::CabinetsOpened();
        {
            const toolkit::CabinetPass pass;
            // In the cabinet's order, then backwards and by another letter case: every
            // member comes out whole from the one opened cabinet.
            QList<int> order;
            for (int i = 0; i < 40; ++i) order << i;
            for (int i = 39; i >= 0; i -= 3) order << i;
            for (int i : order) {
                const QString target = out + "t";
                QCOMPARE(toolkit::ExtractFileFromCab(cab1, members[i].first.toUpper(), target, 2, QString()), 0L);
                QCOMPARE(fx->read(target), members[i].second);
                QVERIFY(QFile::remove(target));
            }
            QVERIFY(toolkit::ExtractFileFromCab(cab1, "absent.txt", out + "t", 1, QString()) != 0);
            QCOMPARE(toolkit::CabinetsOpened() - opened, 1);
        }
        // A call outside a pass is a pass of its own.
        QCOMPARE(toolkit::ExtractFileFromCab(cab1, "m07.txt", out + "t", 1, QString()), 0L);
        QCOMPARE(toolkit::CabinetsOpened() - opened, 2);
    }

    void cabinetsAreNamedFromTheFirst()
    {
        QCOMPARE(toolkit::CabinetName("/w/KELV1.CAB", 1), QString("/w/KELV1.CAB"));
        QCOMPARE(toolkit::CabinetName("/w/KELV1.CAB", 2), QString("/w/KELV2.CAB"));
        QCOMPARE(toolkit::CabinetName("/w/K1LV1x.CAB", 12), QString("/w/K1LV12x.CAB"));
        QCOMPARE(toolkit::CabinetName("/w2/KELV.CAB", 2), QString());
        // A cabinet that is not beside the first is looked for in the source folder.
        QDir().mkpath(fx->path("source"));
        QVERIFY(QFile::rename(fx->path("Windows/KELV2.CAB"), fx->path("source/KELV2.CAB")));
        QCOMPARE(toolkit::ExtractFileFromCab(cab1, "Second.dat", out + "s", 2, fx->path("source")), 0L);
        QCOMPARE(fx->read(out + "s").size(), 100000);
    }

    void nothingComesOutOfAMissingMemberOrADamagedCabinet()
    {
        // A member in no cabinet, and one in a cabinet beyond the count.
        QVERIFY(toolkit::ExtractFileFromCab(cab1, "absent.dll", out + "a", 2, QString()) != 0);
        QVERIFY(toolkit::ExtractFileFromCab(cab1, "Second.dat", out + "a", 1, QString()) != 0);
        QVERIFY(filesIn(out).isEmpty());

        // A cabinet cut short, and one whose compressed data is overwritten: the member
        // does not come out, and no part of it is left behind.
        QByteArray cab = fx->read(fx->path("Windows/KELV2.CAB"));
        fx->write(fx->path("Windows/KELV2.CAB"), cab.left(cab.size() / 2));
        QVERIFY(toolkit::ExtractFileFromCab(cab1, "Second.dat", out + "b", 2, QString()) != 0);
        QVERIFY(filesIn(out).isEmpty());
        QVERIFY(makeCabinet(cab1, {{"big.txt", QByteArray(300000, 'k')}}));
        cab = fx->read(cab1);
        for (int i = cab.size() / 3; i < cab.size() - 8; i += 7) cab[i] = char(cab[i] ^ 0x5a);
        fx->write(cab1, cab);
        QVERIFY(toolkit::ExtractFileFromCab(cab1, "big.txt", out + "c", 1, QString()) != 0);
        QVERIFY(filesIn(out).isEmpty());
    }

    void aFileAlreadyThereIsReplacedOnlyByAWholeMember()
    {
        fx->write(out + "kept", "old");
        QCOMPARE(toolkit::ExtractFileFromCab(cab1, "run.sh", out + "kept", 1, QString()), 0L);
        QCOMPARE(fx->read(out + "kept"), QByteArray("#!/bin/sh\necho kelvane\n"));
        QCOMPARE(modeOf(out + "kept"), 0755);

        // A link put where the member goes is replaced, never written through.
        fx->write(fx->path("elsewhere"), "outside");
        QVERIFY(QFile::link(fx->path("elsewhere"), out + "link"));
        QCOMPARE(toolkit::ExtractFileFromCab(cab1, "ReadMe.TXT", out + "link", 1, QString()), 0L);
        QVERIFY(!QFileInfo(out + "link").isSymLink());
        QCOMPARE(fx->read(out + "link"), QByteArray("Read me first.\n"));
        QCOMPARE(fx->read(fx->path("elsewhere")), QByteArray("outside"));

        // A damaged member leaves the file that was there as it was.
        fx->write(out + "second", "old");
        const QByteArray cab = fx->read(fx->path("Windows/KELV2.CAB"));
        fx->write(fx->path("Windows/KELV2.CAB"), cab.left(cab.size() / 2));
        QVERIFY(toolkit::ExtractFileFromCab(cab1, "Second.dat", out + "second", 2, QString()) != 0);
        QCOMPARE(fx->read(out + "second"), QByteArray("old"));
        QCOMPARE(filesIn(out), (QStringList{"kept", "link", "second"}));
    }

    void theTemporaryFolderIsPrivateAndFresh()
    {
        QVERIFY(MakeInstallTempFolder("KelvTmp"));
        const QString first = basInstavo.InstallTempFolder;
        QVERIFY(first.startsWith(fx->folders.temp + "KelvTmp."));
        QVERIFY(first.endsWith('/'));
        QCOMPARE(modeOf(first), 0700);
        QVERIFY(MakeInstallTempFolder("KelvTmp"));
        QVERIFY(basInstavo.InstallTempFolder != first);
        QVERIFY(MakeInstallTempFolder(QString()));
        QVERIFY(FolderIsPresent(basInstavo.InstallTempFolder));

        // Gone during the run: made again, for its owner only.
        QVERIFY(QDir(basInstavo.InstallTempFolder).removeRecursively());
        EnsureInstallTempFolder();
        QCOMPARE(modeOf(basInstavo.InstallTempFolder), 0700);

        for (const char* bad : {"../x", "a/b", "a\\b", ".."}) {
            fx->boxes.clear();
            QCOMPARE(fx->endsWith([&] { MakeInstallTempFolder(bad); }), EndFailure);
            QCOMPARE(fx->boxes.size(), 1);
            QVERIFY(fx->boxes[0].prompt.endsWith(LoadUiText(427) + "\n\n" + LoadUiText(426) + "Bootstrap\n" + QString(bad)));
        }
    }
};

QTEST_MAIN(tst_cabinets)
#include "tst_cabinets.moc"
