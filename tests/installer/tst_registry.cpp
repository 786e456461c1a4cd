// The registry of our own in both back-ends, and the installer's registry routines.
#include "InstallerFixture.h"
#include "platform/registry/RegistryTestSeams.h"

#include "PathMacros.h"
#include "basLogging.h"

using namespace instavo;
using namespace registry;
using installer_test::InstallerFixture;

// Checks the registry through the memory and file stores, then the installer's routines that sit
// on top of it. The first tests build a store, wrap it in a Registry and compare the returned
// codes, names and raw bytes. The later ones make an InstallerFixture, which gives the routines a
// registry, a log and captured message boxes to look at afterwards. Many steps depend on what the
// lines before them created, deleted or closed, so their order matters.
class tst_registry : public QObject {
    Q_OBJECT

    // Builds the store the row names: "memory" or "file" (a file in `dir`).
    static std::unique_ptr<Store> makeStore(const QString& kind, const QTemporaryDir& dir)
    {
        // The folder "reg" is not there in a fresh temporary directory, so the file row also needs
        // the store to make its parent folder.
        return kind == "memory" ? memoryStore() : fileStore(dir.filePath("reg/registry.sqlite"));
    }

private slots:
    void roundTrip_data()
    {
        // Both rows run the same body, so a difference between the two stores shows up as a
        // failure of one row.
        QTest::addColumn<QString>("kind");
        QTest::newRow("memory") << "memory";
        QTest::newRow("file") << "file";
    }
    void roundTrip()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        // The directory is declared before the store and the store before the Registry. They are
        // destroyed in reverse, so the store is gone before its folder is removed.
        auto store = makeStore(kind, dir);
        Registry r(*store);

        HKEY k = 0;
        QCOMPARE(r.createKey(HKEY_LOCAL_MACHINE, "Software\\Kelvane\\Paths", &k), ERROR_SUCCESS);
        QCOMPARE(r.setValue(k, "Folder", textValue("/opt/Kelvane/")), ERROR_SUCCESS);
        QCOMPARE(r.setValue(k, "Count", numberValue(7)), ERROR_SUCCESS);
        // The length has to be given: without it the byte array would end at the zero byte and
        // hold one byte instead of three.
        QCOMPARE(r.setValue(k, "Blob", Value{ValueType::Binary, QByteArray("\x01\x00\x02", 3)}), ERROR_SUCCESS);
        QCOMPARE(r.setValue(k, "", textValue("default")), ERROR_SUCCESS);
        // Another letter case names the same value: it is replaced, its spelling kept.
        QCOMPARE(r.setValue(k, "FOLDER", textValue("/srv/Kelvane/")), ERROR_SUCCESS);
        QCOMPARE(r.closeKey(k), ERROR_SUCCESS);

        HKEY o = 0;
        QCOMPARE(r.openKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\kelvane\\PATHS", &o), ERROR_SUCCESS);
        Value v;
        QCOMPARE(r.queryValue(o, "folder", &v), ERROR_SUCCESS);
        QCOMPARE(v.type, ValueType::Text);
        // Text is stored with its closing zero: 13 characters and the zero make 14 bytes.
        QCOMPARE(v.data, QByteArray("/srv/Kelvane/\0", 14));
        QCOMPARE(r.queryValue(o, "count", &v), ERROR_SUCCESS);
        // Numbers are kept as four bytes, lowest first, so 7 becomes 07 00 00 00.
        QCOMPARE(v.data, QByteArray("\x07\x00\x00\x00", 4));
        QCOMPARE(r.queryValue(o, "BLOB", &v), ERROR_SUCCESS);
        QCOMPARE(v.type, ValueType::Binary);
        QCOMPARE(v.data.size(), 3);
        QCOMPARE(r.queryValue(o, "", &v), ERROR_SUCCESS);
        // This asks the store directly, past the Registry. Replacing "Folder" under another
        // spelling must leave it in first place, and the default value is listed under the empty
        // name.
        QCOMPARE(store->valueNames(Root::LocalMachine, {"software", "kelvane", "paths"}),
                 QStringList({"Folder", "Count", "Blob", ""}));
        QCOMPARE(r.queryValue(o, "Missing", &v), ERROR_FILE_NOT_FOUND);

        // Subkeys come back in order of creation, spelt as created; the other roots are apart.
        HKEY s = 0;
        // The existing "Software" is found in spite of the letter case, so the new key lands
        // beside "Kelvane" and not under a second root entry.
        QCOMPARE(r.createKey(HKEY_LOCAL_MACHINE, "software\\Zorvic", &s), ERROR_SUCCESS);
        HKEY soft = 0;
        QCOMPARE(r.openKey(HKEY_LOCAL_MACHINE, "SOFTWARE", &soft), ERROR_SUCCESS);
        QString name;
        QCOMPARE(r.enumKey(soft, 0, &name), ERROR_SUCCESS);
        QCOMPARE(name, QString("Kelvane"));
        QCOMPARE(r.enumKey(soft, 1, &name), ERROR_SUCCESS);
        QCOMPARE(name, QString("Zorvic"));
        // Two subkeys take the indexes 0 and 1; the first index past them gives the code on which
        // a listing loop can stop.
        QCOMPARE(r.enumKey(soft, 2, &name), ERROR_NO_MORE_ITEMS);
        QCOMPARE(r.openKey(HKEY_CURRENT_USER, "Software\\Kelvane", &o), ERROR_FILE_NOT_FOUND);

        // A key with subkeys stays; a leaf goes with its values.
        QCOMPARE(r.deleteKey(HKEY_LOCAL_MACHINE, "Software\\Kelvane"), ERROR_ACCESS_DENIED);
        // The handle opened on this key earlier has not been closed, and the deletion still
        // succeeds.
        QCOMPARE(r.deleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\KELVANE\\paths"), ERROR_SUCCESS);
        QCOMPARE(r.openKey(HKEY_LOCAL_MACHINE, "Software\\Kelvane\\Paths", &o), ERROR_FILE_NOT_FOUND);
        // The same call was refused above; with "Paths" gone the key is a leaf and can go.
        QCOMPARE(r.deleteKey(HKEY_LOCAL_MACHINE, "Software\\Kelvane"), ERROR_SUCCESS);
        // Indexes close up after a deletion: "Zorvic" moves from 1 to 0, so a loop that deletes
        // while counting upwards would skip keys.
        QCOMPARE(r.enumKey(soft, 0, &name), ERROR_SUCCESS);
        QCOMPARE(name, QString("Zorvic"));

        // Malformed names and closed handles are refused.
        QCOMPARE(r.createKey(HKEY_LOCAL_MACHINE, "A\\\\B", &o), ERROR_INVALID_PARAMETER);
        QCOMPARE(r.closeKey(s), ERROR_SUCCESS);
        // No key may be opened between closing and this call, because a closed handle number is
        // given out again and would then be valid.
        QCOMPARE(r.setValue(s, "x", numberValue(1)), ERROR_INVALID_HANDLE);
    }

    void fileStoreKeepsItsDataAndHandlesComeBack()
    {
        QTemporaryDir dir;
        {
            // The inner block ends the first store and its Registry, so what is read further down
            // has to come from the file.
            auto store = fileStore(dir.filePath("registry.sqlite"));
            Registry r(*store);
            HKEY k = 0;
            QCOMPARE(r.createKey(HKEY_CURRENT_USER, "Software\\Kelvane", &k), ERROR_SUCCESS);
            QCOMPARE(r.setValue(k, "Title", textValue("Kelvane")), ERROR_SUCCESS);
            // A null name is used for writing and an empty one for reading below: both mean the
            // default value.
            QCOMPARE(r.setValue(k, QString(), textValue("default")), ERROR_SUCCESS);
            // A closed handle is given out again, lowest first.
            HKEY k2 = 0;
            QCOMPARE(r.closeKey(k), ERROR_SUCCESS);
            QCOMPARE(r.openKey(HKEY_CURRENT_USER, "Software", &k2), ERROR_SUCCESS);
            // The number is the same although it now stands for "Software" and not for
            // "Software\Kelvane"; a handle kept after closing can therefore reach another key.
            QCOMPARE(k2, k);
        }
        auto store = fileStore(dir.filePath("registry.sqlite"));
        QCOMPARE(store->value(Root::CurrentUser, {"SOFTWARE", "KELVANE"}, "title")->data, QByteArray("Kelvane\0", 8));
        QCOMPARE(store->value(Root::CurrentUser, {"Software", "Kelvane"}, "")->data, QByteArray("default\0", 8));
    }

    // Reading a registry that has no file yet finds nothing and makes nothing: an
    // installation that ends before it changes anything leaves no file behind. The
    // first change makes the folder and the file.
    void fileStoreIsMadeByTheFirstChange()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("instavo");
        auto store = fileStore(folder + "/registry.sqlite");
        Registry r(*store);
        HKEY k = 0;
        QCOMPARE(r.openKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Instavo", &k), ERROR_FILE_NOT_FOUND);
        QString name;
        // A root can be passed as a handle without being opened first, and an empty one simply has
        // no first subkey.
        QCOMPARE(r.enumKey(HKEY_LOCAL_MACHINE, 0, &name), ERROR_NO_MORE_ITEMS);
        QVERIFY(!store->value(Root::LocalMachine, {}, "x"));
        QVERIFY(store->valueNames(Root::LocalMachine, {}).isEmpty());
        // This has to stand before the first createKey, which makes the folder.
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(r.createKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Instavo", &k), ERROR_SUCCESS);
        QVERIFY(QFileInfo(folder + "/registry.sqlite").isFile());
        // A second store opens the file while the first is still alive, so the new key must be in
        // the file already and not wait for the first store to end.
        QCOMPARE(fileStore(folder + "/registry.sqlite")->keyExists(Root::LocalMachine, {"software", "instavo"}), true);
    }

    void routinesLogKeysAndValuesUnderTheirFullNames()
    {
        InstallerFixture fx;
        const QString log = fx.startLog();
        HKEY k = 0;
        // The leading backslash of the subkey serves to join the names; the log entry checked
        // below shows the subkey without it.
        QVERIFY(CreateRegistryKey(HKEY_LOCAL_MACHINE, GetCurrentVersion(), "\\App Paths\\kelvane", &k));
        QCOMPARE(RegistryKeyName(k), QString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kelvane"));
        QVERIFY(WriteRegistryText(k, "", "/opt/Kelvane/kelvane", true));
        QVERIFY(WriteRegistryText(k, "Path", "/opt/Kelvane/", true));
        // The last argument decides about logging: with false the value is written but leaves no
        // entry.
        QVERIFY(WriteRegistryNumber(k, "Uses", 2, false));
        QVERIFY(CloseRegistryKey(k));
        // Without a subkey nothing is logged.
        HKEY u = 0;
        QVERIFY(CreateRegistryKey(HKEY_LOCAL_MACHINE, GetCurrentVersion() + "\\Uninstall", "", &u));

        const auto e = fx.logEntries(log);
        // Three logged steps, the key, the default value and "Path", give an Action and a Commit
        // apiece, which makes 6. Steps therefore start at the even indexes 0, 2 and 4.
        QCOMPARE(e.size(), 6);
        QCOMPARE(e[0].kind, toolkit::LogEntry::Action);
        QCOMPARE(e[0].key, QString("RegKey"));
        QCOMPARE(e[0].data, QString("\"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\", \"App Paths\\kelvane\""));
        QCOMPARE(e[1].kind, toolkit::LogEntry::Commit);
        QCOMPARE(e[2].key, QString("RegValue"));
        QCOMPARE(e[2].data, QString("\"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\kelvane\", \"\""));
        QCOMPARE(e[4].data.right(8), QString(", \"Path\""));

        HKEY o = 0;
        QVERIFY(OpenRegistryKey(HKEY_LOCAL_MACHINE, GetCurrentVersion() + "\\APP PATHS\\Kelvane", &o));
        QString text;
        QVERIFY(ReadRegistryText(o, "path", &text));
        QCOMPARE(text, QString("/opt/Kelvane/"));
        std::int32_t n = 0;
        QVERIFY(ReadRegistryNumber(o, "USES", &n));
        QCOMPARE(n, 2);
        QVERIFY(!ReadRegistryText(o, "Uses", &text));  // only text values count as text
        QString sub;
        HKEY cv = 0;
        QVERIFY(OpenRegistryKey(HKEY_LOCAL_MACHINE, GetCurrentVersion(), &cv));
        // "App Paths" was created before "Uninstall", so it has index 0.
        QCOMPARE(GetSubkeyName(cv, 0, &sub), 0L);
        QCOMPARE(sub, QString("App Paths"));
        QVERIFY(GetSubkeyName(cv, 9, &sub) != 0);
        // A handle nobody remembered has no name; a root its system name.
        QCOMPARE(RegistryKeyName(4242), QString());
        QCOMPARE(RegistryKeyName(HKEY_USERS), QString("HKEY_USERS"));
        QVERIFY(fx.boxes.isEmpty());
    }

    void numbersReadFromEveryType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("number");
        // The bytes 10 27 00 00 are read lowest first: 0x2710 is 10000.
        QTest::newRow("number") << 4 << QByteArray("\x10\x27\x00\x00", 4) << true << 10000;
        // Four binary bytes are taken as a signed number, so all bits set give -1.
        QTest::newRow("binary of 4") << 3 << QByteArray("\xff\xff\xff\xff", 4) << true << -1;
        // Binary data of another length is refused, and the result must be 0.
        QTest::newRow("binary of 3") << 3 << QByteArray("\x01\x02\x03", 3) << false << 0;
        QTest::newRow("text digits") << 1 << QByteArray("12345\0", 6) << true << 12345;
        // Leading blanks are skipped and reading stops at the first letter, leaving 42.
        QTest::newRow("text digits then letters") << 1 << QByteArray(" 42abc\0", 7) << true << 42;
        // A half goes to the even neighbour: 2.5 gives 2, where ordinary rounding would give 3.
        QTest::newRow("text halves to even") << 1 << QByteArray("2.5\0", 4) << true << 2;
        // Success does not prove that a number was there: text without digits reads as 0 and still
        // returns true.
        QTest::newRow("text without digits") << 1 << QByteArray("none\0", 5) << true << 0;
    }
    void numbersReadFromEveryType()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, read);
        QFETCH(int, number);
        InstallerFixture fx;
        HKEY k = 0;
        QVERIFY(CreateRegistryKey(HKEY_LOCAL_MACHINE, "Software\\Kelvane", "", &k));
        // The value is set below the installer's routines, so a row can choose the type and the
        // raw bytes freely.
        QCOMPARE(fx.reg.setValue(k, "v", Value{ValueType(type), data}), ERROR_SUCCESS);
        std::int32_t n = 0;
        QCOMPARE(ReadRegistryNumber(k, "v", &n), read);
        QCOMPARE(n, number);
    }

    void failuresSayTextFourSixtyTwo()
    {
        InstallerFixture fx;
        HKEY k = 0;
        // Refused at once, without a message.
        QVERIFY(!WriteRegistryText(0, "x", "y", false));
        // A zero handle and an empty key name are caller errors: the routines return false and
        // show no box, which the next check relies on.
        QVERIFY(!CreateRegistryKey(HKEY_LOCAL_MACHINE, "", "sub", &k));
        QVERIFY(fx.boxes.isEmpty());
        // A closed key cannot be written: message 462, the logged action aborted.
        const QString log = fx.startLog();
        QVERIFY(CreateRegistryKey(HKEY_LOCAL_MACHINE, "Software", "", &k));
        QVERIFY(CloseRegistryKey(k));
        QVERIFY(!WriteRegistryText(k, "Path", "/opt/", true));
        QCOMPARE(fx.boxes.size(), 1);
        QCOMPARE(fx.boxes[0].prompt, LoadUiText(462));
        QCOMPARE(fx.boxes[0].style, MB_OK | MB_ICONEXCLAMATION);
        // The failed write must also close its logged action; otherwise later entries would count
        // as part of it.
        QVERIFY(!WithinLoggedAction());
        const auto e = fx.logEntries(log);
        QCOMPARE(e.last().kind, toolkit::LogEntry::Abort);
        QVERIFY(fx.endCodes.isEmpty());
        // In silent mode the installation ends.
        basInstavo.SilentInstall = true;
        // The key is still closed, so this write fails too, but now the run ends with EndFailure
        // instead of returning false, even though logging is off.
        QCOMPARE(fx.endsWith([&] { WriteRegistryNumber(k, "n", 1, false); }), EndFailure);
    }

private:
    // The path has no closing backslash, so the callers above add one before a subkey.
    static QString GetCurrentVersion() { return GetCurrentVersionKey(); }
};

QTEST_GUILESS_MAIN(tst_registry)
#include "tst_registry.moc"
