// The installer's dialogs as the user meets them: their texts and layout, what each
// button hands back, the folder choice's checks, the disk-space rows, and the close
// box that asks whether to quit.
#include "InstallerFixture.h"
#include "platform/ui/UiTestSeams.h"

#include "FileInstall.h"
#include "LayoutFaults.h"
#include "frmAdmin.h"
#include "frmBegin.h"
#include "frmCopy.h"
#include "frmDskSpace.h"
#include "DestinationStep.h"
#include "PictureBox.h"
#include "frmInstavo.h"
#include "frmPath.h"
#include "frmWelcome.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <memory>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

using namespace instavo;
using installer_test::InstallerFixture;

namespace {

// The dialogs take their title and source folder from the shared basInstavo, so both are set here
// before a test builds a dialog. "Kelvane" is the name the expected texts below carry, as in
// "Kelvane Setup".
struct DialogFixture : InstallerFixture {
    DialogFixture()
    {
        basInstavo.SetupTitle = "Kelvane";
        basInstavo.SourcePath = path("Windows/");
    }
    // Gives the texts of the recorded message boxes in the order they came, so one comparison
    // checks the wording and also that no further box appeared.
    QStringList prompts() const
    {
        QStringList p;
        for (const auto& b : boxes) p << b.prompt;
        return p;
    }
};

// Runs `act` on the next modal dialog instead of a user; restores the runner after.
struct ModalScript {
    ui::ModalRunner old;
    // The 0 handed back is not the user's answer: ShowDiskSpaceDialog below still gives IDOK or
    // IDCANCEL after it. The answer has to come from the pressed button's own handler, by way of
    // basInstavo.DialogResult. The dialog is not shown here, which is enough for a click sent from
    // code.
    explicit ModalScript(std::function<void(QDialog*)> act)
    {
        old = ui::setModalRunner([act](QDialog* d) {
            act(d);
            return 0;
        });
    }
    // A script lives in its own block, so the earlier runner is back before the next script is set
    // or the test goes on.
    ~ModalScript() { ui::setModalRunner(old); }
};

// Gives null when the dialog has no push button of that object name. The callers click the result
// at once, so the object names are part of what the dialogs must keep.
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

}  // namespace

// Qt Test calls each private slot as a test of its own and first runs the slot ending in _data to
// get the rows for the one of the same name.
class tst_dialogs : public QObject {
    Q_OBJECT
private slots:
    // Each dialog as the user meets it: every text whole, no stray "&" (a caption
    // with a mnemonic names its box), no control over another.
    void dialogsShowTheirTextsWhole_data()
    {
        QTest::addColumn<QString>("dialog");
        // The last row's name says two things to the test: it starts with "frmBegin", which picks
        // the dialog, and ends with "every user", which sets ForEveryUser.
        for (const char* d : {"frmWelcome", "frmBegin", "frmPath", "frmDskSpace", "frmAdmin", "frmBegin for every user"})
            QTest::newRow(d) << d;
    }
    void dialogsShowTheirTextsWhole()
    {
        QFETCH(QString, dialog);
        DialogFixture fx;
        // frmPath is given a pointer to this window. Declared before the dialog, it is also
        // destroyed after it.
        frmInstavo main;
        basInstavo.DestDir = fx.path("dest/");
        // The first figure is the free space and the second the space needed, so the drive is
        // short by 1,000,000 bytes and frmDskSpace has a row to lay out.
        DriveSpaceAt(AddDrive("/")) = {1'000'000, 2'000'000, 4096};
        std::unique_ptr<QDialog> d;
        if (dialog == "frmWelcome") d = std::make_unique<frmWelcome>();
        // Set before frmBegin is built, because its constructor already decides from this flag
        // whether the line about every user is shown.
        basInstavo.ForEveryUser = dialog.endsWith("every user");
        if (dialog.startsWith("frmBegin")) d = std::make_unique<frmBegin>();
        if (dialog == "frmPath") d = std::make_unique<frmPath>(&main);
        if (dialog == "frmDskSpace") d = std::make_unique<frmDskSpace>();
        if (dialog == "frmAdmin") d = std::make_unique<frmAdmin>();
        d->show();
        // Delivers the pending show, layout and paint events; without this the picture and the
        // measured positions could be those of a dialog not yet laid out.
        QCoreApplication::processEvents();
        installer_test::SaveScreenshot(d.get());
        const QStringList faults = layout::Faults(d.get());
        // The faults are joined into one message, so a failing row lists them together and not
        // just the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    void welcome()
    {
        DialogFixture fx;
        frmWelcome d;
        QCOMPARE(d.windowTitle(), QString("Kelvane Setup"));
        QCOMPARE(d.lblWelcome->text(), QString("Welcome to the Kelvane installation program."));
        QCOMPARE(d.lblRunning->text(), LoadUiText(718));
        QVERIFY(d.lblRunning->y() > d.lblWelcome->geometry().bottom());
        QVERIFY(d.cmdOK->isDefault());
        // The pair centred, half an OK button apart.
        QCOMPARE(d.cmdOK->x(), int((d.width() - 1.5 * d.cmdOK->width() - d.cmdExit->width()) / 2));
        // With a dialog 400 wide and both buttons 100 wide, OK stands at (400 - 150 - 100) / 2 =
        // 75 and Exit at 75 + 150 = 225. Exit then ends at 325, which leaves 75 on the right as on
        // the left.
        QCOMPARE(d.cmdExit->x(), int(d.cmdOK->x() + 1.5 * d.cmdOK->width()));
        QCOMPARE(d.shpWelcome->x(), (d.width() - d.shpWelcome->width()) / 2);
        QCOMPARE(d.etchedLines().size(), 1);
        const QRect screen = d.screen()->geometry();
        // The dialog sits a little above the middle: on a screen 1000 high its centre is at 850 /
        // 2 = 425, not 500. The place is checked before show(), so it must be set while the dialog
        // is built.
        QCOMPARE(d.y(), int(screen.height() * 0.85) / 2 - d.height() / 2);
        QCOMPARE(d.x(), screen.width() / 2 - d.width() / 2);
        d.show();
        d.cmdOK->click();
        QVERIFY(!d.isVisible());
        QVERIFY(fx.boxes.isEmpty());  // unloaded by its own button: nothing asked
        // The fixture records the end instead of carrying it out, and with this flag it acts as if
        // the user had declined. The click therefore returns, and the dialog must still be open.
        fx.declineQuit = true;
        d.show();
        d.cmdExit->click();
        QCOMPARE(fx.endCodes, QList<int>{EndUserQuit});
        QVERIFY(d.isVisible());
    }

    // The close box asks text 411 on every dialog that leads the way; No keeps it open,
    // Yes ends the installation with exit code 1.
    void closeBoxAsksToQuit()
    {
        for (const char* name : {"frmWelcome", "frmBegin", "frmDskSpace", "frmCopy"}) {
            DialogFixture fx;
            // Takes away the fixture's recording handler, so the real end runs and its question
            // appears among the boxes.
            setEndHandler({});
            std::unique_ptr<InstallerDialog> d;
            const QString n = name;
            if (n == "frmWelcome") d = std::make_unique<frmWelcome>();
            else if (n == "frmBegin") d = std::make_unique<frmBegin>();
            else if (n == "frmDskSpace") d = std::make_unique<frmDskSpace>();
            else d = std::make_unique<frmCopy>();
            d->show();
            fx.answers = {IDNO};
            d->close();
            QVERIFY2(d->isVisible(), name);
            QCOMPARE(fx.prompts(), QStringList{LoadUiText(411)});
            // No is the default button, so pressing Enter by mistake does not end the
            // installation.
            QCOMPARE(fx.boxes[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            if (n != "frmCopy") continue;
            // Yes: the copy goes on only as far as the next pause for events.
            fx.answers = {IDYES, IDOK};
            // IDYES answers the question and IDOK the report that follows it. close() itself
            // returns normally and hides the dialog.
            d->close();
            QVERIFY(!d->isVisible());
            // The Yes given above takes effect here: LetEventsRun is where the copy pauses, and
            // the end comes out of that call and not out of the close box's handler.
            QCOMPARE(fx.endsWith([] { LetEventsRun(); }), EndUserQuit);
        }
    }

    void begin()
    {
        DialogFixture fx;
        basInstavo.DestDir = fx.path("opt/Kelvane/");
        // The height with the folder frame shown, taken from a dialog built just for this. It is
        // the measure for the two variants below.
        const int fullHeight = frmBegin().height();
        {
            frmBegin d;
            QCOMPARE(d.lblInstallMsg->text(), LoadUiText(100, {"|1", "Kelvane"}));
            QCOMPARE(d.lblDestDir->text(), basInstavo.DestDir);
            QVERIFY(!d.fraDir->isHidden());
            QCOMPARE(d.cmdInstall->toolTip(), QString("Click here to begin setup"));
            QVERIFY(d.lblEveryUser->isHidden());  // a user installs for themselves
        }
        {
            // The flag counts when the dialog is built, so it has to come before the constructor.
            // It is taken back at the end of the block, or the forced dialog below would be
            // measured with the extra line.
            basInstavo.ForEveryUser = true;
            frmBegin d;
            QCOMPARE(d.lblEveryUser->text(), QString("Kelvane will be installed for every user of this computer."));
            QVERIFY(!d.lblEveryUser->isHidden());
            QCOMPARE(d.lblInstallMsg->text(), LoadUiText(100, {"|1", "Kelvane"}));
            // The line about every user takes room that is already there; the dialog must not grow
            // for it.
            QCOMPARE(d.height(), fullHeight);
            basInstavo.ForEveryUser = false;
        }
        basInstavo.ForceDefaultDir = true;
        frmBegin forced;
        QCOMPARE(forced.lblInstallMsg->text(), LoadUiText(101, {"|1", "Kelvane"}));
        QVERIFY(forced.fraDir->isHidden());
        // With the folder fixed there is no frame to show, and the exit button moves up to the
        // place a hidden guide line marks.
        QCOMPARE(forced.cmdExit->y(), forced.linTopOfExitButtonIfNoDestDir->y());
        // Each position is turned into pixels before the subtraction, as the dialog does with its
        // controls, and not as px(600), so that any rounding in px falls the same way on both
        // sides.
        QCOMPARE(fullHeight - forced.height(), px(2880) - px(2280));
    }

    void beginRefusesTheSourceFolderAndChangesTheFolder()
    {
        DialogFixture fx;
        frmInstavo main;
        // A destination inside the source folder, which the install button has to refuse while the
        // dialog stays open.
        basInstavo.DestDir = basInstavo.SourcePath + "Kelvane/";
        frmBegin d;
        d.show();
        d.cmdInstall->click();
        QVERIFY(d.isVisible());
        QCOMPARE(fx.prompts(),
                 QStringList{LoadUiText(428) + '\n' + basInstavo.SourcePath + "Kelvane/\n" + LoadUiText(420)});

        const QString chosen = fx.path("apps/Kelvane Labels/");
        // The chosen folder does not exist yet, so the path dialog asks whether to create it. The
        // answer must be queued before the button that opens the dialog is clicked.
        fx.answers = {IDYES};
        {
            ModalScript script([&](QDialog* path) {
                // A failed comparison leaves this lambda and not the test. OK is then never
                // pressed, and the check of DestDir after the block reports the failure as well.
                QCOMPARE(path->objectName(), QString("frmPath"));
                path->findChild<QLineEdit*>("txtPath")->setText(chosen);
                button(path, "cmdOK")->click();
            });
            d.cmdChDir->click();
        }
        QCOMPARE(basInstavo.DestDir, chosen);
        QCOMPARE(d.lblDestDir->text(), chosen);
        QVERIFY(!QFileInfo::exists(chosen));  // created only after the disk-space check
        // The same button that refused before now accepts, because it checks the current DestDir
        // at each click.
        d.cmdInstall->click();
        QVERIFY(!d.isVisible());
    }

    void pathDialog()
    {
        DialogFixture fx;
        frmInstavo main;
        const QString dest = fx.path("dest/");
        QDir().mkpath(dest + "a/b");
        basInstavo.DestDir = dest;
        // Shows the dialog, types a path and presses OK. The result is set to 0 first, so 0
        // afterwards means the dialog refused the path and gave no answer, while IDOK means it
        // took it.
        auto ok = [&](frmPath& d, const QString& typed) {
            basInstavo.DialogResult = 0;
            d.show();
            d.txtPath->setText(typed);
            d.cmdOK->click();
            return basInstavo.DialogResult;
        };
        {  // opened on DestDir; a subfolder opened in the list becomes the path
            frmPath d(&main);
            QCOMPARE(d.windowTitle(), QString("Change Directory"));
            QCOMPARE(d.txtPath->text(), dest);
            QCOMPARE(d.folder(), dest);
            QCOMPARE(d.txtPath->maxLength(), 240);
            // The entry is looked for by its ending, since the list may put more than the bare
            // name on a line. Just one match may exist: "b" lies a level deeper and must not be
            // listed yet.
            const auto items = d.dirDirs->findItems("a", Qt::MatchEndsWith);
            QCOMPARE(items.size(), 1);
            emit d.dirDirs->itemActivated(items[0]);
            QCOMPARE(d.txtPath->text(), dest + "a/");
        }
        {  // the unchanged folder: no question, no source-folder check
            // The folder is put inside the source folder on purpose. As a new choice it would be
            // refused, so IDOK without a box proves that an unchanged path skips the checks.
            basInstavo.DestDir = basInstavo.SourcePath + "inside/";
            frmPath d(&main);
            QCOMPARE(d.folder(), QString("/"));  // it does not exist: its mount point is shown
            QCOMPARE(ok(d, basInstavo.DestDir), int(IDOK));
            QVERIFY(fx.boxes.isEmpty());
            // The accepted path goes back to the opener in the main window's Tag; DestDir is not
            // what the path dialog writes to.
            QCOMPARE(main.Tag, basInstavo.DestDir);
        }
        basInstavo.DestDir = dest;
        const QString fresh = fx.path("fresh/");
        {  // a folder that does not exist: asked once; No keeps the dialog
            frmPath d(&main);
            fx.answers = {IDNO};
            QCOMPARE(ok(d, fresh), 0);
            QVERIFY(d.isVisible());
            QCOMPARE(fx.prompts(), QStringList{LoadUiText(302) + "\n\n" + fresh + "\n\n" + LoadUiText(303)});
            QCOMPARE(fx.boxes[0].style, MB_YESNO | MB_ICONQUESTION);
            fx.answers = {IDYES};
            // The typed path is still in the box after the No, so a second press asks the same
            // question again and this time gets a Yes.
            d.cmdOK->click();
            QCOMPARE(basInstavo.DialogResult, int(IDOK));
            QVERIFY(!d.isVisible());
            QCOMPARE(main.Tag, fresh);
            // Yes accepts the name only. Creating the folder is left for later, so going back from
            // here leaves nothing on the disk.
            QVERIFY(!QFileInfo::exists(fresh));
        }
        fx.boxes.clear();
        {  // inside the source folder: refused, the dialog stays
            frmPath d(&main);
            // The source folder itself counts as inside, not just the folders below it.
            QCOMPARE(ok(d, basInstavo.SourcePath), 0);
            QVERIFY(d.isVisible());
            QCOMPARE(fx.boxes.size(), 1);
            QVERIFY(fx.boxes[0].prompt.endsWith(LoadUiText(420)));
            d.cmdCancel->click();
            QCOMPARE(basInstavo.DialogResult, int(IDCANCEL));
        }
        fx.boxes.clear();
        {  // an unreadable mount point, Cancel: the list goes back to the last good one
            const QString mnt = fx.path("mnt/");
            // The mount is listed as a disk and also marked unreadable, so choosing it is a valid
            // step that fails when its folders are read.
            fx.disks.mounts << disk::Mount{mnt, 1000, 512};
            fx.disks.unreadable << mnt;
            frmPath d(&main);
            QCOMPARE(d.LastGoodDrive, QString("/"));
            fx.answers = {IDCANCEL};
            d.drvDrives->addItem(mnt);
            // Changing the index is what makes the dialog read the drive. The entry was appended
            // last, so count() - 1 is its place.
            d.drvDrives->setCurrentIndex(d.drvDrives->count() - 1);
            QCOMPARE(fx.boxes.size(), 1);
            QCOMPARE(fx.boxes[0].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
            // Cancel on the retry question puts back LastGoodDrive and leaves the typed path
            // alone. The box count above also shows that going back does not raise the question
            // again.
            QCOMPARE(d.drvDrives->currentText(), QString("/"));
            QCOMPARE(d.txtPath->text(), dest);
            d.close();  // closing is Cancel: nothing asked
            QCOMPARE(basInstavo.DialogResult, int(IDCANCEL));
            QCOMPARE(fx.boxes.size(), 1);
        }
    }

    void diskSpace()
    {
        DialogFixture fx;
        // Sixty letters make a name wider than the drive column, so the layout has to adapt.
        const QString longRoot = fx.path("mnt/") + QString(60, 'x') + '/';
        DriveSpaceAt(AddDrive("/")) = {1'000'000, 2'000'000, 4096};
        DriveSpaceAt(AddDrive(longRoot)) = {5'000'000, 1000, 4096};
        frmDskSpace d;
        QCOMPARE(d.windowTitle(), QString("Kelvane Setup"));
        QCOMPARE(d.lblNoSpace->text(), LoadUiText(713));
        QCOMPARE(d.lblDisk.size(), 3);  // the template and two rows
        auto row = [&](int i) {
            return QStringList{d.lblDisk[i]->text(), d.lblReq[i]->text(), d.lblAvail[i]->text(), d.lblNeed[i]->text()};
        };
        // Bytes are shown in units of 1024, rounded to the nearest: 2,000,000 / 1024 = 1953.1
        // gives "1953 K" and 1,000,000 / 1024 = 976.6 gives "977 K". The last column is what is
        // missing, 2,000,000 - 1,000,000, so again "977 K".
        QCOMPARE(row(1), QStringList({"/", "1953 K", "977 K", "977 K"}));
        // The closing slash is dropped from a name but kept for the root, which would be empty
        // without it. 1000 bytes round to "1 K" and 5,000,000 to "4883 K". With more free than
        // needed the last column stops at 0 and does not go negative.
        QCOMPARE(row(2), QStringList({longRoot.chopped(1), "1 K", "4883 K", "0 K"}));
        QVERIFY(d.lblDisk[2]->y() > d.lblDisk[1]->y());
        QVERIFY(!d.lblDisk[0]->isVisibleTo(&d));
        // The long name widens the drive column and the window; the columns keep their order.
        QVERIFY(d.width() > px(5355));
        QVERIFY(d.lblDisk[2]->width() >= d.lblDisk[2]->sizeHint().width());
        QVERIFY(d.lblReqH->x() >= d.lblDisk[2]->geometry().right());
        QVERIFY(d.cmdExit->geometry().right() < d.width());
        // QRect::bottom() is the last row inside the frame, hence the + 1. A frame at 10 that is
        // 100 high has bottom 109, and the button starts at 110 plus its own height.
        QCOMPARE(d.cmdInstall->y(), d.shpSpace->geometry().bottom() + 1 + d.cmdInstall->height());

        // Cleared so that the answers below can come from nowhere but the pressed buttons.
        basInstavo.DialogResult = 0;
        {
            ModalScript script([](QDialog* w) { button(w, "cmdInstall")->click(); });
            QCOMPARE(ShowDiskSpaceDialog(), int(IDOK));
        }
        {
            ModalScript script([](QDialog* w) { button(w, "cmdChgDrv")->click(); });
            QCOMPARE(ShowDiskSpaceDialog(), int(IDCANCEL));
        }
        {  // the gate shows it when no test dialog is set: Change Drive goes back
            ModalScript script([](QDialog* w) { button(w, "cmdChgDrv")->click(); });
            // False tells the caller not to go on with the copying; the user wants another drive.
            QVERIFY(!CheckDiskSpace());
        }
    }

    void copyDialog()
    {
        DialogFixture fx;
        frmInstavo main;
        QStringList seen;
        // Set before the copy dialog exists, to show that the dialog adds itself to the status
        // display and does not take this view's place.
        setCopyStatusView([&](const CopyDialogStatus& s) { seen << s.lblDestFile; });
        main.ShowCopyDialog();
        frmCopy* copy = main.copyDialog();
        QVERIFY(copy && copy->isVisible() && copy->cmdExit->isVisible());
        QCOMPARE(copy->lblCopy->text(), QString("Destination File:"));
        QCOMPARE(copy->cmdExit->text(), QString("Cancel"));
        // The copy code writes what it is doing into the shared copyStatus. The window learns of
        // it through UpdateProgressBar, which passes the whole status on.
        copyStatus.lblDestFile = "/opt/Kelvane/kelvane";
        UpdateProgressBar(0.5f, false);
        QCOMPARE(copy->lblDestFile->text(), QString("/opt/Kelvane/kelvane"));
        QCOMPARE(copy->picStatus->shownText(), QString("50%"));
        QCOMPARE(seen, QStringList{"/opt/Kelvane/kelvane"});  // a view set before still sees it
        copy->cmdExit->click();                               // Cancel: the user quits
        // Cancel is just remembered at the click. The installation ends at the next pause for
        // events, so a copy step is not cut off in its middle.
        QCOMPARE(fx.endsWith([] { LetEventsRun(); }), EndUserQuit);
        main.HideCopyDialog();
        // The main window holds no copy dialog from here on, so the pointer taken above must not
        // be used again.
        QVERIFY(!main.copyDialog());

        basInstavo.SilentInstall = true;  // silent: no Cancel
        main.ShowCopyDialog();
        QVERIFY(main.copyDialog()->cmdExit->isHidden());
        main.HideCopyDialog();
        // The view refers to `seen`, which ends with this test, so it has to be removed before a
        // later copy reports its status.
        setCopyStatusView({});
    }
};

// QTEST_MAIN supplies the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
