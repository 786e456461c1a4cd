// The reference-data window: opened from the menu or from a label window, its
// three pages, their searches and refusals, and the printer logos kept byte for byte.
#include "AdminTestHelpers.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "admin/AirlinePage.h"
#include "admin/DestinationPage.h"
#include "admin/ForwarderPage.h"
#include "admin/FrmModifyDatabase.h"
#include "admin/ReferenceGrid.h"
#include "admin/LogoFile.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "core/RunLookups.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/House45Label.h"
#include "labels/common/families/MasterHouseCatalogue.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

// Drives the reference-data window through its widgets, found by object name, and checks the
// outcome in the grids, with SQL on the two database connections, and through the label look-ups
// that read the same tables. Each test builds its own TestInstallation before it opens the window,
// so the tables must exist before any page lists them. Prompts are scripted before the click that
// raises them. The globals CallerFormName and CurrentUserType steer how the window opens, so they
// are set before windows::show. Typing, clicking and choosing a file go through the small static
// helpers, and cleanup() unloads the windows after each test.
class tst_reference : public QObject {
    Q_OBJECT

    static FrmModifyDatabase* openFromMenu()
    {
        // An empty caller name is what makes this an opening from the menu. The global outlives a
        // test, so it is reset here and not left to whatever an earlier test put in it.
        CallerFormName = "";
        return static_cast<FrmModifyDatabase*>(windows::show("FrmModifyDatabase"));
    }
    // Column `c` of every data row of a grid.
    static QStringList column(QWidget* w, const QString& grid, int c)
    {
        // Row 0 holds the headings, so data starts at row 1. A cell without an item gives an empty
        // string, which keeps one entry per data row, and trimming makes the comparison
        // independent of padding.
        auto* g = control<QTableWidget>(w, grid);
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r) out << (g->item(r, c) ? g->item(r, c)->text().trimmed() : QString());
        return out;
    }
    static void clickRow(QWidget* w, const QString& grid, int row)
    {
        // Rows count the heading as 0, so row 1 is the first data row. setCurrentCell moves the
        // selection but does not emit cellClicked, which Qt sends for a mouse click, so the signal
        // is raised by hand afterwards.
        auto* g = control<QTableWidget>(w, grid);
        g->setCurrentCell(row, 1);
        emit g->cellClicked(row, 1);
    }
    static void type(QWidget* w, const QString& box, const QString& text)
    {
        // setText emits textChanged when the text differs from what the box holds, but not
        // textEdited. A search that is to run as you type must therefore hang on the former to be
        // seen by these tests.
        control<QLineEdit>(w, box)->setText(text);
    }
    // Every byte value, line ends and NUL included: what a graphics logo holds.
    static QByteArray logoBytes()
    {
        // The result is 293 bytes: 33 of heading, the 256 values and 4 of closing. The values run
        // in order, so 123, 124 and 125 put "{|}" in the middle of the picture, and code that
        // splits on command marks would cut the logo there.
        QByteArray b = "{XX;}\r\n{SG;0000,0000,0016,0016,0,";
        for (int i = 0; i < 256; ++i) b.append(char(i));
        return b + "|}\r\n";
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        // Opening with WriteOnly and without Text keeps CR LF as given on every platform, and it
        // truncates a file of the same name left by an earlier test. The QFile closes when it goes
        // out of scope, so the bytes are on disk before the caller uses the path.
        const QString p = files.path() + "/" + name;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    // "File..." answered with `path`.
    // Chooses `path` in the file chooser the button opens; the chooser's filter list.
    static QString chooseFile(QWidget* w, const QString& button, const QString& path)
    {
        // The replacement chooser writes into this local by reference. It stays empty if the
        // button never asks for a file.
        QString filter;
        ui::FileChooser old = ui::setFileChooser([path, &filter](const ui::FileRequest& r) {
            filter = r.filter;
            return path;
        });
        click(w, button);
        // The former chooser must be put back before returning, since the lambda refers to a local
        // that ends here.
        ui::setFileChooser(old);
        return filter;
    }

    // One folder serves all the tests of this object and is removed with it. Files are told apart
    // by name alone.
    QTemporaryDir files;

private slots:
    void initTestCase()
    {
        // QTest calls initTestCase once, before the first test, so the registrations here are in
        // place for all of them.
        registerOnce();
        // A stand-in for a label window that hides itself to let a Superior add a code.
        windows::registerWindow("frmStandIn", [] {
            // Each call of the factory builds a new widget. The object name on the box is what
            // lets the test find it again through control().
            auto* w = new QWidget;
            auto* box = new QLineEdit(w);
            box->setObjectName("txtDest");
            return w;
        });
    }
    // Runs before every test and every data row, which undoes the Superior set by the label window
    // test.
    void init() { CurrentUserType = "Admin"; }
    void cleanup()
    {
        // QTest runs cleanup even when a check made the test return early, so an open window does
        // not leak into the next test. The test's TestInstallation is a local and is already
        // destroyed at this point.
        windows::unload("FrmModifyDatabase");
        windows::unload("frmStandIn");
        settle();
    }

    void openedFromTheMenuShowsTheAirlines()
    {
        TestInstallation inst;
        FrmModifyDatabase* w = openFromMenu();
        QCOMPARE(w->windowTitle(), QString("Modify DataBase"));
        QCOMPARE(w->STabModifyDatabase->currentIndex(), 0);
        QCOMPARE(column(w, "MsgAirLine", 1), (QStringList{"020", "160", "176", "297", "618"}));
        QCOMPARE(w->airlinePage->MsgAirLine->item(0, 2)->text(), QString(" AirLine "));
        // Typing searches as you type; a grid click fills the boxes without a search.
        type(w, "TxtAirLineCode", "1");
        // The search matches from the start of the code: 160 and 176 stay, while 618 goes although
        // it holds a 1.
        QCOMPARE(column(w, "MsgAirLine", 1), (QStringList{"160", "176"}));
        // Row 2 of the narrowed grid is 176. If filling the code box had started a search, the
        // list checked below would have shrunk to that one row.
        clickRow(w, "MsgAirLine", 2);
        QCOMPARE(w->airlinePage->TxtAirLineCode->text(), QString("176"));
        QCOMPARE(w->airlinePage->TxtAirLineName->text(), QString("EMIRATES"));
        QCOMPARE(column(w, "MsgAirLine", 1), (QStringList{"160", "176"}));
        type(w, "TxtAirLineCode", "");
        QCOMPARE(column(w, "MsgAirLine", 1).size(), 5);
        // Switching pages lists each page's table.
        w->STabModifyDatabase->setCurrentIndex(1);
        // The tabs are 0 for airlines, 1 for destinations and 2 for forwarders. The codes stand in
        // grid column 1, but the company names stand in column 2.
        QCOMPARE(column(w, "msgDestination", 1).first(), QString("DXB"));
        QCOMPARE(w->destinationPage->msgDestination->item(0, 1)->text(), QString("DEST"));
        w->STabModifyDatabase->setCurrentIndex(2);
        QCOMPARE(column(w, "MsgCompanyName", 2).first(), QString("BLUE SKY LOGISTICS"));
    }

    void labelWindowGetsItsCodeAndComesBack()
    {
        TestInstallation inst;
        CurrentUserType = "Superior";
        QWidget* label = windows::show("frmStandIn");
        control<QLineEdit>(label, "txtDest")->setText("ABC");
        // The label window's side: hide, name itself, open the window.
        label->hide();
        // The caller's name has to be set before the window is shown, because the opening reads it
        // to choose the destination page and not the airline page.
        CallerFormName = "frmStandIn";
        auto* w = static_cast<FrmModifyDatabase*>(windows::show("FrmModifyDatabase"));
        QCOMPARE(w->STabModifyDatabase->currentIndex(), 1);
        // The ABC typed in the label window is not carried over, so the code has to be typed again
        // here.
        QVERIFY(w->destinationPage->TxtDestinationCode->text().isEmpty());
        QVERIFY(!w->airlinePage->cmdFile1->isVisibleTo(w) && !w->forwarderPage->CmdFile->isVisibleTo(w) &&
                !w->forwarderPage->OptOnlyHouse200->isVisibleTo(w));
        type(w, "TxtDestinationCode", "ABC");
        type(w, "TxtDestination", "Alpha Bravo");
        ScriptedPrompter p;
        // The expectation goes in before the click, since the prompt is raised and answered while
        // the click is being handled.
        p.expect("Save New Succeed");
        click(w, "CmdAddDest");
        QVERIFY(p.done());
        // The row saved from "ABC" is found by 'abc', so the match on the code does not depend on
        // case.
        QCOMPARE(inst.scalar("SELECT L_NAME FROM DEST WHERE DEST = 'abc'").toString(), QString("Alpha Bravo"));
        QVERIFY(!label->isVisible());  // saving does not go back
        // The menu opens the window again in between: the label window still comes back.
        CallerFormName = "";
        // The open window is reused, which is why w stays valid. With the global now empty,
        // activate() turns to the first page, yet the exit still finds the label window, so the
        // window must have kept its caller from the first opening.
        windows::show("FrmModifyDatabase");
        w->activate();
        QCOMPARE(w->STabModifyDatabase->currentIndex(), 0);
        click(w, "CmdExitDest");
        settle();
        QVERIFY(!windows::find("FrmModifyDatabase"));
        QVERIFY(label->isVisible());
        // The label window was only hidden and never rebuilt, so the text in its box survives.
        QCOMPARE(control<QLineEdit>(label, "txtDest")->text(), QString("ABC"));
    }

    void openedFromTheMenuShowsNoOtherWindow()
    {
        TestInstallation inst;
        QWidget* label = windows::show("frmStandIn");
        label->hide();
        FrmModifyDatabase* w = openFromMenu();
        w->close();
        settle();
        QVERIFY(!label->isVisible());
    }

    void refusedCodesAndNames_data()
    {
        // Each row gives the page index, the boxes to fill and the button to press. The forwarder
        // rows leave nameBox empty because that page is tested through a single box, and the test
        // then skips the second typing.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("codeBox");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("destination of two letters") << 1 << "TxtDestinationCode" << "AB" << "TxtDestination" << "" << "CmdAddDest" << "The Destination Code must be three letters!";
        QTest::newRow("destination with a digit") << 1 << "TxtDestinationCode" << "A1C" << "TxtDestination" << "" << "CmdAddDest" << "The Destination Code must be three letters!";
        // Three blanks have the right length, but they count as no code at all, so the answer is
        // the message for an empty code and not the one about three letters.
        QTest::newRow("destination blank") << 1 << "TxtDestinationCode" << "   " << "TxtDestination" << "X" << "CmdAddDest" << "DestinationCode Cann't Null";
        // The message repeats the code as typed, hkg, and not in the case of the stored row.
        QTest::newRow("destination exists in other case") << 1 << "TxtDestinationCode" << "hkg" << "TxtDestination" << "X" << "CmdAddDest" << "The Destination Code hkg has been Exist";
        QTest::newRow("destination name with a command") << 1 << "TxtDestinationCode" << "QQQ" << "TxtDestination" << "A|B" << "CmdAddDest" << "The Destination must not hold";
        QTest::newRow("modify missing destination") << 1 << "TxtDestinationCode" << "QQQ" << "TxtDestination" << "X" << "cmdModifyDest" << "The Destination Code QQQ hasn't been Exist";
        QTest::newRow("airline of two characters") << 0 << "TxtAirLineCode" << "16" << "TxtAirLineName" << "X" << "CmdAddLine" << "The Airline code must be 3 characters!";
        // A prefix whose airline has no name cannot be printed.
        QTest::newRow("airline without a name") << 0 << "TxtAirLineCode" << "999" << "TxtAirLineName" << "" << "CmdAddLine" << "AirLineName Cann't Null";
        QTest::newRow("airline name of blanks") << 0 << "TxtAirLineCode" << "999" << "TxtAirLineName" << "   " << "CmdAddLine" << "AirLineName Cann't Null";
        // Code 160 exists, so the missing name is the only ground for refusing this change.
        QTest::newRow("modify to no name") << 0 << "TxtAirLineCode" << "160" << "TxtAirLineName" << "" << "CmdModifyLine" << "AirLineName Cann't Null";
        QTest::newRow("airline exists") << 0 << "TxtAirLineCode" << "160" << "TxtAirLineName" << "X" << "CmdAddLine" << "The Airline code 160 has been Exist";
        QTest::newRow("airline name with a command") << 0 << "TxtAirLineCode" << "999" << "TxtAirLineName" << "AIR{PC}" << "CmdAddLine" << "The Airline name must not hold";
        // The literal is split because a hex escape takes every hex digit that follows, and
        // "\x1b9" would be read as one character. The code is 9, the control character and 9, so
        // it passes the length check and fails on its content.
        QTest::newRow("airline code with a control") << 0 << "TxtAirLineCode" << "9\x1b" "9" << "TxtAirLineName" << "X" << "CmdAddLine" << "The Airline code must not hold";
        QTest::newRow("modify with a command") << 0 << "TxtAirLineCode" << "160" << "TxtAirLineName" << "}" << "CmdModifyLine" << "The Airline name must not hold";
        QTest::newRow("forwarder blank") << 2 << "TxtCompanyName" << "  " << "" << "" << "CmdAddCName" << " Company Name Cann't Null  ";
        QTest::newRow("forwarder exists in other case") << 2 << "TxtCompanyName" << "orient freight" << "" << "" << "CmdAddCName" << "The Company Name orient freight has already in Database!";
        QTest::newRow("forwarder with a command") << 2 << "TxtCompanyName" << "ACME|CARGO" << "" << "" << "CmdAddCName" << "The Company Name must not hold";
        QTest::newRow("modify missing forwarder") << 2 << "TxtCompanyName" << "NOBODY" << "" << "" << "cmdCModify" << "The Company Name NOBODY hasn't already in Database!";
    }
    void refusedCodesAndNames()
    {
        QFETCH(int, tab);
        QFETCH(QString, codeBox);
        QFETCH(QString, code);
        QFETCH(QString, nameBox);
        QFETCH(QString, name);
        QFETCH(QString, button);
        QFETCH(QString, message);
        TestInstallation inst;
        // Yields text such as "7/5/names/4" from the destinations, the airlines, the airline names
        // and the forwarders. The names are in it because a refused change that was stored anyway
        // would leave the row counts as they were.
        auto count = [&] {
            return inst.scalar("SELECT (SELECT COUNT(*) FROM DEST) || '/' || (SELECT COUNT(*) FROM AIRLINE) || '/' || "
                               "(SELECT group_concat(AIRLINE) FROM AIRLINE)").toString() + "/" +
                   CompanyConnection->scalar("SELECT COUNT(*) FROM COMNAME").toString();
        };
        const QString before = count();
        FrmModifyDatabase* w = openFromMenu();
        w->STabModifyDatabase->setCurrentIndex(tab);
        ScriptedPrompter p;
        p.setLenient(false);
        type(w, codeBox, code);
        if (!nameBox.isEmpty()) type(w, nameBox, name);
        p.expect(message);
        click(w, button);
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(count(), before);
        QCOMPARE(control<QLineEdit>(w, codeBox)->text(), code);  // nothing typed is lost
    }

    void searchTakesWildcardsLiterally()
    {
        TestInstallation inst;
        // In a LIKE pattern % stands for any run of characters and _ for any single one. Taken as
        // wildcards, "a%" would also list AXB FREIGHT and "A_" would list all three of these rows.
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES ('A%B FREIGHT'), ('AXB FREIGHT'), ('A_C')");
        FrmModifyDatabase* w = openFromMenu();
        w->STabModifyDatabase->setCurrentIndex(2);
        type(w, "TxtCompanyName", "a%");
        QCOMPARE(column(w, "MsgCompanyName", 2), QStringList{"A%B FREIGHT"});
        type(w, "TxtCompanyName", "A_");
        QCOMPARE(column(w, "MsgCompanyName", 2), QStringList{"A_C"});
        type(w, "TxtCompanyName", "");
        // The three rows added above and the four the installation starts with.
        QCOMPARE(column(w, "MsgCompanyName", 2).size(), 7);
    }

    void airlineLogoKeptByteForByte()
    {
        TestInstallation inst;
        const QByteArray bytes = logoBytes();
        const QString path = writeFile("logo.prn", bytes);
        FrmModifyDatabase* w = openFromMenu();
        type(w, "TxtAirLineCode", "999");
        type(w, "TxtAirLineName", "TEST AIR");
        // The radio button decides which column receives the file, here logo300, so it is pressed
        // before saving.
        click(w, "opt300DPI");
        chooseFile(w, "cmdFile1", path);
        QCOMPARE(w->airlinePage->TxtFile1->text(), path);
        ScriptedPrompter p;
        p.expect("ADD Succeed");
        click(w, "CmdAddLine");
        QVERIFY(p.done());
        QVERIFY(w->airlinePage->TxtFile1->text().isEmpty());  // the path box is cleared after the import
        const QVariant stored = inst.scalar("SELECT logo300 FROM AIRLINE WHERE Code = '999'");
        // toLatin1 turns each character back into one byte, so the comparison holds only if the
        // column keeps one character per file byte, NUL included.
        QCOMPARE(stored.toString().toLatin1(), bytes);  // the label print sends these bytes
        // The column for the other resolution stays NULL, as one save fills only the chosen one.
        QVERIFY(inst.scalar("SELECT Logo FROM AIRLINE WHERE Code = '999'").isNull());
        // Modify without a file keeps the logo; the name changes.
        type(w, "TxtAirLineCode", "999");
        type(w, "TxtAirLineName", "TEST AIR TWO");
        p.expect("Modify Succeed");
        click(w, "CmdModifyLine");
        QCOMPARE(inst.scalar("SELECT logo300 FROM AIRLINE WHERE Code = '999'").toString().toLatin1(), bytes);
        QCOMPARE(inst.scalar("SELECT AIRLINE FROM AIRLINE WHERE Code = '999'").toString(), QString("TEST AIR TWO"));
        // Five airlines plus the new one. Typing 999 had narrowed the list to a single row, so
        // Modify must have listed the whole table again.
        QCOMPARE(column(w, "MsgAirLine", 1).size(), 6);
    }

    void badLogoFileStoresNothing_data()
    {
        // The flags choose the page and whether the save is a new row or a change. "file" is a
        // keyword and not a path, because the real path depends on the temporary folder and is
        // built in the test.
        QTest::addColumn<bool>("forwarder");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("airline, missing file") << false << true << "missing" << "does not exist!";
        QTest::newRow("airline, too large") << false << false << "large" << "is larger than 1024 KB!";
        QTest::newRow("forwarder, missing file") << true << true << "missing" << "does not exist!";
        QTest::newRow("forwarder modify, too large") << true << false << "large" << "is larger than 1024 KB!";
    }
    void badLogoFileStoresNothing()
    {
        QFETCH(bool, forwarder);
        QFETCH(bool, adding);
        QFETCH(QString, file);
        QFETCH(QString, message);
        TestInstallation inst;
        // One byte over the limit is the smallest file that has to be refused.
        const QString path = file == "missing" ? files.path() + "/nowhere.prn"
                                               : writeFile("big.prn", QByteArray(admin::MaxLogoBytes + 1, 'x'));
        FrmModifyDatabase* w = openFromMenu();
        // Joining text with NULL gives NULL, and group_concat leaves NULL out, so without COALESCE
        // an airline that has no logo would vanish from the snapshot. The forwarder logo is taken
        // as hex because its bytes include NULs.
        auto snapshot = [&] {
            return inst.scalar("SELECT group_concat(Code || AIRLINE || COALESCE(logo, '-')) FROM AIRLINE").toString() +
                   CompanyConnection->scalar("SELECT group_concat(COM_NAME || COALESCE(hex(Hlogo), '-')) FROM COMNAME").toString();
        };
        const QString before = snapshot();
        ScriptedPrompter p;
        p.expect(message);
        if (forwarder) {
            w->STabModifyDatabase->setCurrentIndex(2);
            type(w, "TxtCompanyName", adding ? "NEW CARGO" : "ORIENT FREIGHT");
            chooseFile(w, "CmdFile", path);
            click(w, adding ? "CmdAddCName" : "cmdCModify");
        } else {
            type(w, "TxtAirLineCode", adding ? "999" : "160");
            // The name differs from the stored one on purpose: if the name were saved before the
            // file is read, the snapshot would show it.
            type(w, "TxtAirLineName", "CHANGED");
            chooseFile(w, "cmdFile1", path);
            click(w, adding ? "CmdAddLine" : "CmdModifyLine");
        }
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(p.shown().last().title, QString("Error!"));
        QCOMPARE(snapshot(), before);
        QVERIFY(file != "missing" || !QFile::exists(path));  // never created
    }

    void forwarderLogosAsTwoBytesACharacter()
    {
        TestInstallation inst;
        const QByteArray bytes = logoBytes();
        const QString path = writeFile("fwd.KNB", bytes);
        FrmModifyDatabase* w = openFromMenu();
        w->STabModifyDatabase->setCurrentIndex(2);
        // Save New without a file: one blank in the chosen column means no logo.
        type(w, "TxtCompanyName", "NEW CARGO");
        click(w, "CmdAddCName");
        // No radio button has been pressed yet, so Hlogo is the column chosen when the window
        // opens.
        QCOMPARE(CompanyConnection->scalar("SELECT Hlogo FROM COMNAME WHERE COM_NAME = 'NEW CARGO'").toByteArray(),
                 ForwarderNoLogo());
        QVERIFY(w->forwarderPage->TxtCompanyName->text().isEmpty());
        // Modify with a file replaces the chosen column only.
        type(w, "TxtCompanyName", " new cargo ");
        click(w, "Opt300MH43");
        // The first entry of the chooser is captioned "*.prn" and lists both kinds of logo.
        QCOMPARE(chooseFile(w, "CmdFile", path).split(";;").first(), QString("*.prn (*.prn *.KNB)"));
        ScriptedPrompter p;
        p.expect("Modify Succeed");
        click(w, "cmdCModify");
        QVERIFY(p.done());
        QVERIFY(!w->forwarderPage->TxtFile->isVisible() && w->forwarderPage->TxtFile->text().isEmpty());
        const QByteArray stored =
            CompanyConnection->scalar("SELECT MH43LOGO300 FROM COMNAME WHERE COM_NAME = 'NEW CARGO'").toByteArray();
        // Each byte is stored as itself followed by a zero byte, the low-byte-first form of a
        // 16-bit character: 0x41 becomes 41 00 and 0xFF becomes FF 00. The 293 bytes of the file
        // thus take 586.
        QCOMPARE(stored.size(), bytes.size() * 2);
        for (int i = 0; i < bytes.size(); ++i) {
            QCOMPARE(stored[2 * i], bytes[i]);
            QCOMPARE(stored[2 * i + 1], '\0');
        }
        QCOMPARE(StoredLogoText(stored).toLatin1(), bytes);
        // The blank written by Save New is still there, so Modify touched MH43LOGO300 alone.
        QCOMPARE(CompanyConnection->scalar("SELECT Hlogo FROM COMNAME WHERE COM_NAME = 'NEW CARGO'").toByteArray(),
                 ForwarderNoLogo());
        // Modify without a file leaves the stored logo as it was.
        type(w, "TxtCompanyName", "NEW CARGO");
        p.expect("Modify Succeed");
        click(w, "cmdCModify");
        QCOMPARE(CompanyConnection->scalar("SELECT MH43LOGO300 FROM COMNAME WHERE COM_NAME = 'NEW CARGO'").toByteArray(), stored);
        // An empty file is one blank too.
        type(w, "TxtCompanyName", "EMPTY LOGO");
        chooseFile(w, "CmdFile", writeFile("empty.prn", {}));
        click(w, "CmdAddCName");
        // No radio button was pressed again: the choice of Opt300MH43 outlasts both the Modify
        // clicks and this Save New, so the blank lands in the same column.
        QCOMPARE(CompanyConnection->scalar("SELECT MH43LOGO300 FROM COMNAME WHERE COM_NAME = 'EMPTY LOGO'").toByteArray(),
                 ForwarderNoLogo());
    }

    void logosReachTheLabelUnchanged()
    {
        TestInstallation inst;
        const QByteArray airlineLogo = logoBytes();
        // The extra leading command makes this logo differ from the airline's, so a mix-up of the
        // two would show. The escape \x80 ends at the bar, which is not a hex digit.
        const QByteArray forwarderLogo = "{SG;0100,0050,0008,0008,0,\x01\xff\x80|}\r\n" + logoBytes();
        FrmModifyDatabase* w = openFromMenu();
        ScriptedPrompter p;
        type(w, "TxtAirLineCode", "160");
        type(w, "TxtAirLineName", "CATHAY PACIFIC");  // Modify stores the name box too
        click(w, "opt300DPI");
        chooseFile(w, "cmdFile1", writeFile("air.prn", airlineLogo));
        p.expect("Modify Succeed");
        click(w, "CmdModifyLine");
        w->STabModifyDatabase->setCurrentIndex(2);
        type(w, "TxtCompanyName", "ORIENT FREIGHT");
        click(w, "OptMasterHouse300");
        chooseFile(w, "CmdFile", writeFile("fwd.prn", forwarderLogo));
        p.expect("Modify Succeed");
        click(w, "cmdCModify");
        QVERIFY(p.done());
        // The 4"x5" master-with-house label at 300 dpi sends both logos as imported.
        masterhouse::Entry e;
        // The first three digits, 160, lead to the airline whose logo was just stored. The last
        // digit is the check digit of an air waybill number: 1234567 modulo 7 is 5.
        e.mawb = "16012345675";
        e.titleOn = true;
        e.comName = "ORIENT FREIGHT";
        const labels::Expansion x = labels::ExpandLabelTemplate(
            "masterhouse", "{@AIRLINELOGO|}{@COMLOGO|}",
            masterhouse::labelCatalogue(masterhouse::Dpi::D300, masterhouse::Run::Print), masterhouse::labelValues(e),
            TecRow{});
        QVERIFY2(x.ok(), qPrintable(x.refusal));
        // Exactly two commands are expected, in the order of the template. The "|}" inside each
        // picture must not split a logo into more.
        QCOMPARE(x.commands, (QStringList{QString::fromLatin1(airlineLogo), QString::fromLatin1(forwarderLogo)}));

        // The house labels read their own forwarder columns in the same two-byte form:
        // the imported 300-dpi logo comes back as imported, and the blank stored for
        // "no logo" counts as none.
        type(w, "TxtCompanyName", "ORIENT FREIGHT");
        click(w, "OptOnlyHouse300");
        chooseFile(w, "CmdFile", writeFile("house.prn", forwarderLogo));
        p.expect("Modify Succeed");
        click(w, "cmdCModify");
        QVERIFY(p.done());
        const house45::Forwarder house = house45::LookUpForwarder("ORIENT FREIGHT");
        QVERIFY(house.found);
        // The look-up returns text already brought back from two bytes to one character each, so
        // it is compared with the file read as Latin-1.
        QCOMPARE(house.logo300, QString::fromLatin1(forwarderLogo));
        type(w, "TxtCompanyName", "NEW CARGO");
        click(w, "CmdAddCName");
        QVERIFY(house45::LookUpForwarder("NEW CARGO").logo300.trimmed().isEmpty());
    }

    void deleteTakesTheGridRow()
    {
        TestInstallation inst;
        FrmModifyDatabase* w = openFromMenu();
        w->STabModifyDatabase->setCurrentIndex(1);
        clickRow(w, "msgDestination", 1);  // DXB
        QCOMPARE(w->destinationPage->TxtDestinationCode->text(), QString("DXB"));
        w->destinationPage->TxtDestination->setText("typed");
        ScriptedPrompter p;
        p.expect("Are you sure Delete Destination Code DXB ?", ui::Answer::No);
        // The prompt is answered No, so the row must still be there.
        click(w, "CmdDeleteDest");
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM DEST WHERE DEST = 'DXB'").toInt(), 1);
        // The current cell is set again without a click signal: the second delete takes its row
        // from the grid's current cell.
        w->destinationPage->msgDestination->setCurrentCell(1, 1);
        p.expect("Are you sure Delete Destination Code DXB ?", ui::Answer::Yes);
        click(w, "CmdDeleteDest");
        QVERIFY(p.done());
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM DEST WHERE DEST = 'DXB'").toInt(), 0);
        // One of the seven destinations is gone. The list is refreshed too, as FRA has moved up to
        // the first row.
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM DEST").toInt(), 6);
        QVERIFY(w->destinationPage->TxtDestinationCode->text().isEmpty());
        QCOMPARE(column(w, "msgDestination", 1).first(), QString("FRA"));
    }

    // A sheet run keeps its reference look-ups; a code added, changed or deleted in
    // this window while a run goes on (a Superior adding a missing code) is seen by
    // the run's next look-up, not the answer it kept.
    void codesChangedDuringARunReachItsLookups()
    {
        TestInstallation inst;
        ScriptedPrompter p;
        // Created before the first look-up and alive until the test ends, so the answers below are
        // given within one run.
        RunLookups run;
        // Both kinds of answer are asked for before anything changes: a code that is missing, to
        // be added later, and one that is present, to be deleted later.
        QVERIFY(!labels::DestinationInDatabase("QQQ"));
        QVERIFY(labels::DestinationInDatabase("DXB"));
        // A missing airline raises this prompt during the look-up itself, and the returned title
        // is of no interest here.
        p.expect("THE AIRLINE CODE 999 IS NO EXISTING IN DATABASE !");
        AirlineTitleOf("999");
        QVERIFY(p.done());

        FrmModifyDatabase* w = openFromMenu();
        type(w, "TxtAirLineCode", "999");
        type(w, "TxtAirLineName", "TEST AIR");
        p.expect("ADD Succeed");
        click(w, "CmdAddLine");
        // The first answer for 999 was a miss. Had the run kept it past the save, the title could
        // not be found here.
        QCOMPARE(AirlineTitleOf("999"), QString("TEST AIR"));
        type(w, "TxtAirLineCode", "999");
        type(w, "TxtAirLineName", "TEST AIR TWO");
        p.expect("Modify Succeed");
        click(w, "CmdModifyLine");
        QCOMPARE(AirlineTitleOf("999"), QString("TEST AIR TWO"));

        w->STabModifyDatabase->setCurrentIndex(1);
        type(w, "TxtDestinationCode", "QQQ");
        type(w, "TxtDestination", "Queue");
        p.expect("Save New Succeed");
        click(w, "CmdAddDest");
        QVERIFY(labels::DestinationInDatabase("QQQ"));
        clickRow(w, "msgDestination", 1);  // DXB
        p.expect("Are you sure Delete Destination Code DXB ?", ui::Answer::Yes);
        click(w, "CmdDeleteDest");
        QVERIFY(p.done());
        // The opposite direction: a kept "present" must not outlive the delete.
        QVERIFY(!labels::DestinationInDatabase("DXB"));
    }

    void gridFillerShowsZeroEmptyAndNumbersRight()
    {
        TestInstallation inst;
        FrmModifyDatabase* w = openFromMenu();
        QTableWidget g;
        // The filler puts the row number in grid column 0, so field a lands in column 1 and m in
        // column 4. The query has a zero both as a number and as text, and either one must show as
        // an empty cell.
        db::Recordset rs = MainConnection->query("SELECT ' x ' AS a, 0 AS n, '0' AS z, 12 AS m");
        QVERIFY(admin::Rs2FlexGrid(&g, rs));
        // One heading row and one data row.
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(g.item(1, 0)->text(), QString("1"));
        QCOMPARE(g.item(1, 1)->text(), QString("x"));
        QCOMPARE(g.item(1, 2)->text(), QString());
        QCOMPARE(g.item(1, 3)->text(), QString());
        QVERIFY(g.item(1, 4)->textAlignment() & Qt::AlignRight);
        // WHERE 0 is false for each row, so the recordset is empty and the filler reports false.
        db::Recordset none = MainConnection->query("SELECT DEST FROM DEST WHERE 0");
        QVERIFY(!admin::Rs2FlexGrid(&g, none));
        QCOMPARE(g.rowCount(), 2);  // the size stays, the cells are empty
        // The cell has no item at all, which is the case that column() guards against.
        QVERIFY(!g.item(1, 1));
        Q_UNUSED(w);
    }
};

// QTEST_MAIN supplies main(). The .moc file is included below it because a Q_OBJECT class declared
// in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(tst_reference)
#include "tst_reference.moc"
