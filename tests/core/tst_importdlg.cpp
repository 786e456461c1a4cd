// The spreadsheet file chooser and its text-file helpers: the folder remembered in
// Excel/path.txt, the name handed back, and the helpers' quiet failures.
#include "TestInstallation.h"
#include "core/TextFiles.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Plays the user on frmImportDlg: open() installs a modal runner that works the dialog's controls,
// while a scripted file chooser hands out the queued answers and records each request. init()
// gives every test a fresh installation with an Excel folder, and cleanup() removes both hooks and
// unloads the dialog. Within one test the dialog keeps its state from one opening to the next, so
// the order of the open() calls matters. The text-file helpers are called directly.
void register_core();

class tst_importdlg : public QObject {
    Q_OBJECT
    std::unique_ptr<TestInstallation> inst;
    QList<ui::FileRequest> requests;
    QStringList answers;  // what the file dialog gives, in turn ("" = cancelled)

    // One opening of the chooser; `act` plays the user on it.
    QString open(const std::function<void(frmImportDlg*)>& act)
    {
        // The runner holds act by reference, so it is good only while this call lasts; the next
        // open() replaces it and cleanup() clears it.
        ui::setModalRunner([&](QDialog* d) {
            auto* dlg = qobject_cast<frmImportDlg*>(d);
            if (dlg) act(dlg);
            return d->result();
        });
        return frmImportDlg::Choose();
    }

    QString pathTxt() const { return ReadWholeFile(ui::programFolder() + "Excel/path.txt"); }

private slots:
    void initTestCase() { register_core(); }
    void init()
    {
        inst = std::make_unique<TestInstallation>(false);
        // Without this folder path.txt cannot be written, and a later opening would have no
        // remembered folder to start in.
        QDir().mkpath(ui::programFolder() + "Excel");
        requests.clear();
        answers.clear();
        ui::setFileChooser([this](const ui::FileRequest& r) {
            requests << r;
            // Once the queue is empty, each further request counts as cancelled.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    void cleanup()
    {
        ui::setFileChooser({});
        ui::setModalRunner({});
        // Unloading drops the name the dialog keeps in its box, so the next test starts with an
        // empty one.
        windows::unload("frmImportDlg");
        inst.reset();
    }

    void remembersTheFolderOfTheLastChoice()
    {
        const QString dir = inst->path("data dir/it's; \"odd\"");
        const QString file = dir + "/jobs.xls";
        answers << file;
        const QString first = open([](frmImportDlg* d) {
            QCOMPARE(d->windowTitle(), QString("Import Label Data File"));
            d->cmdCmddlg->click();
            d->cmdImport->click();
        });
        QCOMPARE(first, file);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].folder, ui::programFolder() + "Excel/");  // nothing remembered yet
        QCOMPARE(requests[0].filter, QString("(*.xls) (*.xls)"));
        // The folder is stored without a closing slash, unlike the default Excel/ checked above.
        QCOMPARE(pathTxt(), dir);

        // Next opening: the last choice is still there; Import hands it back at once.
        QString shown;
        QCOMPARE(open([&](frmImportDlg* d) {
                     shown = d->txtImportFileName->text();
                     d->cmdImport->click();
                 }),
                 file);
        QCOMPARE(shown, file);

        // The file dialog starts in the remembered folder; cancelling it keeps its
        // last name, which is taken again.
        QCOMPARE(open([](frmImportDlg* d) {
                     // The one queued answer went to the first opening, so this file dialog is
                     // cancelled, and the typed name gives way to the earlier choice.
                     d->txtImportFileName->setText("typed.xls");
                     d->cmdCmddlg->click();
                     d->cmdImport->click();
                 }),
                 file);
        QCOMPARE(requests.last().folder, dir);
    }

    void cancelAndEmptyBoxHandBackNothing()
    {
        answers << "/srv/jobs/a.xls";
        QString kept;
        QCOMPARE(open([&](frmImportDlg* d) {
                     d->cmdCmddlg->click();
                     d->cmdCancel->click();
                     kept = d->txtImportFileName->text();
                 }),
                 QString(""));
        QCOMPARE(kept, QString("/srv/jobs/a.xls"));
        // The box still holds a.xls from the cancelled opening, so it has to be cleared to try
        // Import on an empty one.
        QCOMPARE(open([](frmImportDlg* d) {
                     d->txtImportFileName->clear();
                     d->cmdImport->click();
                 }),
                 QString(""));
        // Closed through its frame after an earlier Import: nothing is handed back.
        QCOMPARE(open([](frmImportDlg* d) {
                     d->txtImportFileName->setText("/srv/b.xls");
                     d->cmdImport->click();
                 }),
                 QString("/srv/b.xls"));
        QCOMPARE(open([](frmImportDlg* d) { d->reject(); }), QString(""));
    }

    void aFolderThatCannotBeRememberedStillCounts()
    {
        QDir(ui::programFolder() + "Excel").removeRecursively();  // the program never creates it
        answers << "/srv/jobs/a.xls";
        QCOMPARE(open([](frmImportDlg* d) {
                     d->cmdCmddlg->click();
                     d->cmdImport->click();
                 }),
                 QString("/srv/jobs/a.xls"));
        QVERIFY(!QFile::exists(ui::programFolder() + "Excel"));
    }

    void textFiles()
    {
        const QString p = inst->path("note.txt");
        QVERIFY(WriteTextFile(p, "D:\\data"));
        QCOMPARE(ReadWholeFile(p), QString("D:\\data"));
        QCOMPARE(QFile(p).size(), 7);  // no line end added
        // The shorter text must replace all 7 bytes; writing over the first one alone would leave
        // x:\data.
        QVERIFY(WriteTextFile(p, "x"));
        QCOMPARE(ReadWholeFile(p), QString("x"));
        QVERIFY(!WriteTextFile(inst->path("missing/note.txt"), "x"));
        QVERIFY(!QFile::exists(inst->path("missing")));
        QCOMPARE(ReadWholeFile(inst->path("missing/note.txt")), QString(""));
        QCOMPARE(ReadWholeFile(inst->path("")), QString(""));  // a folder
    }

    void extractFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("windows path") << "D:\\data\\jobs.xls" << "D:\\data";
        // The separator before the file name is dropped, so C:\jobs.xls gives C: without its
        // backslash, whereas /a.xls keeps its slash because nothing else would be left.
        QTest::newRow("drive root") << "C:\\jobs.xls" << "C:";
        QTest::newRow("linux path, blanks") << "  /srv/my jobs/a.xls  " << "/srv/my jobs";
        QTest::newRow("root") << "/a.xls" << "/";
        // With no separator to cut at, the whole text comes back.
        QTest::newRow("no separator") << "jobs.xls" << "jobs.xls";
    }
    void extractFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QCOMPARE(ExtractFolder(path), folder);
    }
    // Blanks trim to nothing, and then the default folder is given, with its closing slash.
    void extractFolderOfNothing() { QCOMPARE(ExtractFolder("   "), ui::programFolder() + "Excel/"); }
};

QTEST_MAIN(tst_importdlg)
#include "tst_importdlg.moc"
