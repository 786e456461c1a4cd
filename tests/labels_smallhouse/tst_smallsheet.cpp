// The sheet runs of the three small house windows: PRINT with "Database Linking"
// ticked takes a workbook written at test time, writes each row of its sheet
// house45 into the window's boxes and prints it as one job with its own history.
#include "RoadFixture.h"
#include "SmallHouseWindows.h"
#include "ScriptedPrompter.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/Activity.h"
#include "core/FrmMsgbox.h"
#include "core/Connections.h"
#include "core/CoreTestSeams.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmSelLpt.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/language/frmHouse41/frmHouse41.h"
#include "labels/language/frmHouse42/frmHouse42.h"
#include "labels/language/frmHouse43/frmHouse43.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Prints sheets through the windows against a test installation and compares the boxes, the
// messages, the spool and device files and the history tables with what each sheet should leave. A
// typical test calls start(), writes a workbook with book(), opens a window, installs
// answerDialogs() and queues the expected messages in a ScriptedPrompter before it clicks
// cmdPrint. During the click the import chooser, the port picker and the send notice reach the
// modal runner, while refusals and errors reach the prompter. The runner and the tests share
// notices, pickerShown, pickPort and onNotice; start() resets all four, so a test changes them
// only after it.
class tst_smallsheet : public QObject {
    Q_OBJECT

    std::unique_ptr<RoadFixture> road;
    // Time stands still unless a test advances it. The one test object keeps this clock for its
    // whole life, so an advance made in one test is still there in the next.
    ui::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    QStringList notices;
    int pickerShown = 0;
    // Any value but 0 is handed to RoadFixture::choose as the port; the 2 set by start() gives the
    // notice "DATA SEND TO Lpt2".
    int pickPort = 2;  // 0: Cancel
    // Called while the run is held in its notice box, so a test can look at files and counters
    // between two printed rows.
    std::function<void()> onNotice;

    // Has to precede the opening of a window: it creates the installation, sets the options there
    // and registers the small house windows.
    void start()
    {
        road = std::make_unique<RoadFixture>();
        road->setTec("Lpt1");
        road->setAskPort(true);
        // DatabaseLinking makes the window open with chkDbLink ticked, without which PRINT would
        // not take the sheet. The prefix KVR- is four characters long, and the expected Txthawbno2
        // values are what follows the first four characters of a house number.
        road->installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1, HAWBPrefix = 'KVR-'");
        CurrentStaffName = "Admin";
        notices.clear();
        pickerShown = 0;
        pickPort = 2;
        // A callback left by an earlier test holds references to that test's local variables,
        // which are gone by now.
        onNotice = nullptr;
        registerSmallHouseWindows();
    }
    static SmallHouseWindow* open(const QString& name) { return openSmallHouse(name); }
    // The window opened, its dialogs answered as answerDialogs does for `path`.
    SmallHouseWindow* openOn(const QString& name, const QString& path)
    {
        SmallHouseWindow* w = open(name);
        answerDialogs(path);
        return w;
    }
    // Two houses of twelve pieces, four labels each.
    inline static const QList<QVariantList> TwoHouses{
        {"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "FRA", 4},
        {"ORIENT FREIGHT", "KVR-880124", "HKG", 12, 0, 1, "FRA", 4},
    };

    // Rows are matched to these names by position. {"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0,
    // 1, "FRA", 4} means 12 pieces, no extra pieces, total printed, departure FRA, 4 labels.
    // badSheets() relies on TOTAL_PCS2 being at index 4.
    static QVariantList header()
    {
        return {"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "TOTAL_PCS2", "Print_HOUSE_TOTAL_PCS",
                "DEPARTURE", "PRINT_QTY"};
    }
    // Writes one sheet, house45, with `head` as its first row, and returns the path. The file name
    // is fixed, so a second call in the same test writes to the same file. With no rows the sheet
    // holds its header alone.
    QString book(const QList<QVariantList>& rows, const QVariantList& head = header())
    {
        const QString path = road->installation.path("houses.xls");
        QString error;
        // QVERIFY would not compile here, since it returns without a value. qFail marks the test
        // as failed but does not leave it: the caller still gets the path and goes on.
        if (!xlsfixture::write(path, {xlsfixture::Sheet("house45", QList<QVariantList>{head} + rows)}, &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return path;
    }
    // The chooser takes the workbook; the port picker chooses `pickPort`; every
    // notice is recorded.
    void answerDialogs(const QString& path)
    {
        // Takes the place of each dialog's own event loop; the value returned is what the caller
        // sees as the dialog's result. `path` is captured by copy because the runner is used long
        // after this function has returned.
        ui::setModalRunner([this, path](QDialog* d) {
            if (auto* c = qobject_cast<frmImportDlg*>(d)) {
                // The name must be in the box before the click, because the click is what takes
                // it.
                c->txtImportFileName->setText(path);
                c->cmdImport->click();
            } else if (auto* box = qobject_cast<FrmMsgbox*>(d)) {
                // The text is stored before the callback runs, so onNotice already finds its own
                // notice in the list.
                notices << box->LblMsgbox->text();
                if (onNotice) onNotice();
            } else if (auto* picker = qobject_cast<frmSelLpt*>(d)) {
                // Counted before the answer, so a cancelled picker counts as well as one with a
                // port chosen.
                ++pickerShown;
                picker->show();
                if (pickPort) RoadFixture::choose(pickPort)(picker);
                else picker->cmdCancel->click();
                // The picker's own result is passed on, because Cancel has to reach the run as a
                // refusal. The Accepted below would turn it into a choice.
                return picker->result();
            }
            return int(QDialog::Accepted);
        });
    }
    // Reads the table in rowid order, which here is the order the rows were recorded in, so
    // results can be compared with the sheet from top to bottom. Table and column names go into
    // the SQL as they are; an SQL NULL compares equal to an empty QVariant.
    static QList<QVariantList> history(const QString& table, const QString& columns)
    {
        return MainConnection->query("SELECT " + columns + " FROM " + table + " ORDER BY rowid").readAll();
    }

private slots:
    // Runs before every test and every data row, ahead of start(), so windows and idle watch are
    // created under the fake clock.
    void init() { ui::setClock(&clock); }
    // Runs after a failed or skipped test too, so it cannot assume that start() was called or
    // which windows are open; it goes through all the names and resets `road` even when that is
    // null.
    void cleanup()
    {
        for (const char* n : {"frmHouse41", "frmHouse42", "frmHouse43", "frmSelhouse", "frmPrintmenu", "frmMDImain"})
            windows::unload(n);
        // Comes after the windows are unloaded, so that none of them outlives the installation it
        // was opened on.
        road.reset();
        ui::setClock(nullptr);
    }

    // After a run the window shows what its last row left: the boxes and the focus
    // of the row printed or refused.
    void windowAfterTheRun_data()
    {
        QTest::addColumn<QVariantList>("lastRow");
        QTest::addColumn<QStringList>("messages");
        // One string of name=text pairs in the order in which windowAfterTheRun() collects them,
        // then the check box and the focus. Any change of that order has to be made in both
        // places.
        QTest::addColumn<QString>("shown");
        // The blanks around the number stay in Txthawbno but not in Txthawbno2, and the codes turn
        // to capitals. The flag is the text "0" and still clears the check box; the 2 extra pieces
        // stay in their box although no total is printed.
        QTest::newRow("printed") << QVariantList{"BLUE SKY LOGISTICS", " ZZZ-55555 ", "sin", 5, 2, "0", "lax", 5}
                                 << QStringList{} << "txtCom_name=BLUE SKY LOGISTICS Txthawbno1=KVR- Txthawbno2=55555 Txthawbno= ZZZ-55555  txtHtpcs=5 Txthextra=2 txtHdest=SIN txtDepa=LAX txtPQty=5 chkHTOTALP=0 focus=txtCom_name";
        // Too long a code is cut, not refused: "hkgx" becomes HKG and "fraß" becomes FRA. The
        // house number has 14 characters, within the limit of 15, and is kept whole.
        QTest::newRow("cut by the boxes") << QVariantList{"ORIENT FREIGHT", "KVR-8801234567", "hkgx", 12, 0, 1, "fraß", 3}
                                          << QStringList{} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=8801234567 Txthawbno=KVR-8801234567 txtHtpcs=12 Txthextra=0 txtHdest=HKG txtDepa=FRA txtPQty=3 chkHTOTALP=1 focus=txtCom_name";
        // Refused early: only Txthawbno has taken the new number. Txthawbno2 still shows 880123
        // and the pieces, extra and quantity boxes still show 12, 3 and 4 from the row before.
        QTest::newRow("too short") << QVariantList{"ORIENT FREIGHT", "KVR-1234", "HKG", 10, 0, 1, "FRA", 1}
                                   << QStringList{"Invalid HAWB# with prefix!"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=880123 Txthawbno=KVR-1234 txtHtpcs=12 Txthextra=3 txtHdest=HKG txtDepa=FRA txtPQty=4 chkHTOTALP=1 focus=txtCom_name";
        // The number has 18 characters. The message quotes it whole while the box holds only its
        // first 15, KVR-88012345678, so the length has to be checked on the cell and not on the
        // box.
        QTest::newRow("too long") << QVariantList{"ORIENT FREIGHT", "KVR-88012345678901", "HKG", 10, 0, 1, "FRA", 1}
                                  << QStringList{"The HAWB# KVR-88012345678901 is longer than 15 characters !"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=880123 Txthawbno=KVR-88012345678 txtHtpcs=12 Txthextra=3 txtHdest=HKG txtDepa=FRA txtPQty=4 chkHTOTALP=1 focus=txtCom_name";
        // Refused one step later than a bad number: both number boxes already hold 880125, but
        // 12345 is not written and the piece boxes keep 12 and 3.
        QTest::newRow("count too large") << QVariantList{"ORIENT FREIGHT", "KVR-880125", "HKG", 12345, 0, 1, "FRA", 1}
                                         << QStringList{"Total pcs must not more than <9999>"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=880125 Txthawbno=KVR-880125 txtHtpcs=12 Txthextra=3 txtHdest=HKG txtDepa=FRA txtPQty=4 chkHTOTALP=1 focus=txtCom_name";
        // The destination is looked up after all the boxes are filled, so they show this row, with
        // 10 pieces and 1 label, and the focus goes to the box at fault.
        QTest::newRow("unknown code") << QVariantList{"ORIENT FREIGHT", "KVR-880124", "XXX", 10, 0, 1, "FRA", 1}
                                      << QStringList{"The destinaton XXX is not existing in DATABASE !"} << "txtCom_name=ORIENT FREIGHT Txthawbno1=KVR- Txthawbno2=880124 Txthawbno=KVR-880124 txtHtpcs=10 Txthextra=0 txtHdest=XXX txtDepa=FRA txtPQty=1 chkHTOTALP=1 focus=txtHdest";
    }
    void windowAfterTheRun()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QFETCH(QVariantList, lastRow);
        QFETCH(QStringList, messages);
        QFETCH(QString, shown);
        start();
        road->lptFile(2);
        // The first row is good and has values unlike those of the refused rows, so a box that was
        // not rewritten can be told from one that was. Its "12 PCS" is read as 12.
        const QString path = book({{"ORIENT FREIGHT", "KVR-880123", "hkg", "12 PCS", 3, 1, "fra", 4}, lastRow});
        SmallHouseWindow* w = openOn("frmHouse43", path);
        ScriptedPrompter p;
        for (const QString& m : messages) p.expect(m);
        w->cmdPrint->click();
        // done() shows that the expected messages came; the size check after it shows that no
        // others did. The other tests use the same pair.
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), messages.size());
        QStringList boxes;
        for (QLineEdit* b : {w->txtCom_name, w->Txthawbno1, w->Txthawbno2, w->Txthawbno, w->txtHtpcs, w->Txthextra,
                             w->txtHdest, w->txtDepa, w->txtPQty})
            boxes << b->objectName() + "=" + b->text();
        boxes << QString("chkHTOTALP=%1").arg(int(w->chkHTOTALP->isChecked()));
        // The window's own focusWidget() is asked because it remembers the child given the focus
        // even when the window is not the active one.
        boxes << "focus=" + (w->focusWidget() ? w->focusWidget()->objectName() : QString());
        QCOMPARE(boxes.join(' '), shown);
    }

    // Four rows: one printed with its total and extra pieces, one too short for the
    // prefix, one to an unknown destination, one printed without its total. The
    // port is asked once; both printed rows reach it, each with its history.
    void fourRowsPerWindow_data()
    {
        QTest::addColumn<QString>("window");
        // Used only for the Label column of PRINTRECBAK, which holds quantity times length: 4
        // labels of 1.65 give 6.6.
        QTest::addColumn<double>("length");
        QTest::addColumn<QByteArrayList>("streams");  // of the two rows printed
        // Both streams end with their quantity, I,0004 and I,0005. The first row prints its pieces
        // as 12+3; the second ends after the PIECES heading, with no PC009 field, because its
        // total is not to be printed.
        QTest::newRow("4x1.65") << "frmHouse41" << 1.65 << QByteArrayList{
            QByteArray("{D0449,1016,0419|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0409,1,6|}{PV01;0057,0105,0030,0040,B,00,B|}"
                "{RV01;ORIENT FREIGHT|}{LC;0010,0130,1006,0130,0,4|}{PC002;0030,0165,1,1,G,00,B|}"
                "{RC002;HAWB NO.|}{PC003;0030,0245,15,15,K,00,B|}{RC003;KVR-880123|}{LC;0010,0270,1006,0270,0,4|}"
                "{PC004;0030,0305,1,1,G,00,B|}{RC004;DESTINATION|}{PC005;0030,0390,2,2,K,00,B|}{RC005;HKG|}"
                "{LC;0250,0270,0250,0409,0,4|}{PC006;0270,0305,1,1,G,00,B|}{RC006;DEPARTURE|}"
                "{PC007;0270,0390,2,2,K,00,B|}{RC007;FRA|}{LC;0510,0270,0510,0409,0,4|}"
                "{PC008;0531,0305,1,1,G,00,B|}{RC008;PIECES|}{PC009;0531,0390,15,15,K,00,B|}{RC009;12+3|}"
                "{XS;I,0004,0000C3200|}"),
            QByteArray("{D0449,1016,0419|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0409,1,6|}{PV01;0047,0105,0030,0040,B,00,B|}"
                "{RV01;BLUE SKY LOGISTICS|}{LC;0010,0130,1006,0130,0,4|}{PC002;0030,0165,1,1,G,00,B|}"
                "{RC002;HAWB NO.|}{PC003;0030,0245,15,15,K,00,B|}{RC003;ZZZ-55555|}{LC;0010,0270,1006,0270,0,4|}"
                "{PC004;0030,0305,1,1,G,00,B|}{RC004;DESTINATION|}{PC005;0030,0390,2,2,K,00,B|}{RC005;SIN|}"
                "{LC;0250,0270,0250,0409,0,4|}{PC006;0270,0305,1,1,G,00,B|}{RC006;DEPARTURE|}"
                "{PC007;0270,0390,2,2,K,00,B|}{RC007;LAX|}{LC;0510,0270,0510,0409,0,4|}"
                "{PC008;0531,0305,1,1,G,00,B|}{RC008;PIECES|}{XS;I,0005,0000C3200|}")};
        // This size adds a bar code, whose data joins number, destination and the sum of the
        // pieces: KVR-880123HKG15 for 12+3. The second row carries its 5 there even though the
        // pieces field PC010 is left out.
        QTest::newRow("4x2") << "frmHouse42" << 2.0 << QByteArrayList{
            QByteArray("{D0538,1016,0508|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0498,1,6|}{PV01;0057,0095,0030,0040,B,00,B|}"
                "{RV01;ORIENT FREIGHT|}{LC;0010,0120,1006,0120,0,4|}{PC002;0030,0150,1,1,G,00,B|}"
                "{RC002;HAWB NO.|}{PC003;0030,0210,15,15,K,00,B|}{RC003;KVR-880123|}"
                "{XB01;0060,0225,9,3,03,0,0080|}{RB01;KVR-880123HKG15|}{PC004;0060,0345,1,1,H,00,B|}"
                "{RC004;KVR-880123  HKG   15|}{LC;0010,0365,1006,0365,0,4|}{PC005;0030,0395,1,1,G,00,B|}"
                "{RC005;DESTINATION|}{PC006;0030,0485,2,2,K,00,B|}{RC006;HKG|}{LC;0250,0365,0250,0498,0,4|}"
                "{PC007;0270,0395,1,1,G,00,B|}{RC007;DEPARTURE|}{PC008;0270,0485,2,2,K,00,B|}{RC008;FRA|}"
                "{LC;0510,0365,0510,0498,0,4|}{PC009;0530,0395,1,1,G,00,B|}{RC009;PIECES|}"
                "{PC010;0530,0485,15,15,K,00,B|}{RC010;12+3|}{XS;I,0004,0000C3200|}"),
            QByteArray("{D0538,1016,0508|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0498,1,6|}{PV01;0047,0095,0030,0040,B,00,B|}"
                "{RV01;BLUE SKY LOGISTICS|}{LC;0010,0120,1006,0120,0,4|}{PC002;0030,0150,1,1,G,00,B|}"
                "{RC002;HAWB NO.|}{PC003;0030,0210,15,15,K,00,B|}{RC003;ZZZ-55555|}"
                "{XB01;0060,0225,9,3,03,0,0080|}{RB01;ZZZ-55555SIN5|}{PC004;0060,0345,1,1,H,00,B|}"
                "{RC004;ZZZ-55555  SIN   5|}{LC;0010,0365,1006,0365,0,4|}{PC005;0030,0395,1,1,G,00,B|}"
                "{RC005;DESTINATION|}{PC006;0030,0485,2,2,K,00,B|}{RC006;SIN|}{LC;0250,0365,0250,0498,0,4|}"
                "{PC007;0270,0395,1,1,G,00,B|}{RC007;DEPARTURE|}{PC008;0270,0485,2,2,K,00,B|}{RC008;LAX|}"
                "{LC;0510,0365,0510,0498,0,4|}{PC009;0530,0395,1,1,G,00,B|}{RC009;PIECES|}{XS;I,0005,0000C3200|}")};
        // The pieces come before the destination here, so leaving them out makes a gap: the second
        // stream goes from PC005 to PC007 and the later fields keep their numbers. The line of
        // text for the bar code has four blanks before the count, where 4x2 has three.
        QTest::newRow("4x3") << "frmHouse43" << 3.0 << QByteArrayList{
            QByteArray("{D0792,1016,0762|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0752,1,6|}{PV01;0057,0150,0030,0050,B,00,B|}"
                "{RV01;ORIENT FREIGHT|}{LC;0010,0230,1006,0230,0,4|}{PC002;0030,0265,1,1,G,00,B|}"
                "{RC002;HAWB NO.|}{PC003;0030,0345,2,2,K,00,B|}{RC003;KVR-880123|}{XB01;0060,0370,9,3,03,0,0120|}"
                "{RB01;KVR-880123HKG15|}{PC004;0060,0530,1,1,H,00,B|}{RC004;KVR-880123  HKG    15|}"
                "{LC;0010,0560,1006,0560,0,4|}{PC005;0030,0600,1,1,G,00,B|}{RC005;PIECES|}"
                "{PC006;0017,0698,15,20,K,00,B|}{RC006;12+3|}{LC;0400,0560,0400,0752,0,4|}"
                "{PC007;0420,0600,1,1,G,00,B|}{RC007;DESTINATION|}{PC008;0420,0701,2,2,K,00,B|}{RC008;HKG|}"
                "{LC;0700,0560,0700,0752,0,4|}{PC009;0720,0600,1,1,G,00,B|}{RC009;DEPARTURE|}"
                "{PC010;0720,0701,2,2,K,00,B|}{RC010;FRA|}{XS;I,0004,0000C3200|}"),
            QByteArray("{D0792,1016,0762|}{C|}{AY;+05,0|}{LC;0010,0010,1006,0752,1,6|}{PV01;0047,0150,0030,0050,B,00,B|}"
                "{RV01;BLUE SKY LOGISTICS|}{LC;0010,0230,1006,0230,0,4|}{PC002;0030,0265,1,1,G,00,B|}"
                "{RC002;HAWB NO.|}{PC003;0030,0345,2,2,K,00,B|}{RC003;ZZZ-55555|}{XB01;0060,0370,9,3,03,0,0120|}"
                "{RB01;ZZZ-55555SIN5|}{PC004;0060,0530,1,1,H,00,B|}{RC004;ZZZ-55555  SIN    5|}"
                "{LC;0010,0560,1006,0560,0,4|}{PC005;0030,0600,1,1,G,00,B|}{RC005;PIECES|}"
                "{LC;0400,0560,0400,0752,0,4|}{PC007;0420,0600,1,1,G,00,B|}{RC007;DESTINATION|}"
                "{PC008;0420,0701,2,2,K,00,B|}{RC008;SIN|}{LC;0700,0560,0700,0752,0,4|}"
                "{PC009;0720,0600,1,1,G,00,B|}{RC009;DEPARTURE|}{PC010;0720,0701,2,2,K,00,B|}{RC010;LAX|}"
                "{XS;I,0005,0000C3200|}")};
    }
    void fourRowsPerWindow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QFETCH(QString, window);
        QFETCH(double, length);
        QFETCH(QByteArrayList, streams);
        start();
        const QString device = road->lptFile(2);
        // The cells mix types on purpose: a count with a word after it, codes in small letters, an
        // empty extra count and a flag given as text. The two refused rows stand between the good
        // ones, so the second print also proves that the run went on.
        const QString path = book({
            {"ORIENT FREIGHT", "KVR-880123", "hkg", "12 PCS", 3, 1, "fra", 4},
            {"ORIENT FREIGHT", "KVR-1234", "HKG", 10, 0, 1, "FRA", 1},
            {"ORIENT FREIGHT", "KVR-880124", "XXX", 10, 0, 1, "FRA", 1},
            {"BLUE SKY LOGISTICS", "ZZZ-55555", "SIN", 5, QVariant(), "0", "LAX", 5},
        });
        // Opened without openOn() so that the tick set by the installation's option can be checked
        // before any dialog is answered.
        SmallHouseWindow* w = open(window);
        QVERIFY(w->chkDbLink->isChecked());
        QList<QByteArray> spools;
        // The spool file holds only the latest job, so each stream has to be taken at its own
        // notice; after the run the first one is gone.
        onNotice = [&] { spools << road->spool(); };
        answerDialogs(path);
        ScriptedPrompter p;
        // Queued in the order of the sheet: the short number is the second row, the unknown
        // destination the third.
        p.expect("Invalid HAWB# with prefix!");
        p.expect("The destinaton XXX is not existing in DATABASE !");
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 2);
        QCOMPARE(pickerShown, 1);
        QCOMPARE(notices, QStringList({"DATA SEND TO Lpt2", "DATA SEND TO Lpt2"}));
        // The chosen port serves both printed rows, hence one picker for two notices, and is
        // forgotten when the run ends, so that a later run asks again.
        QVERIFY(w->RememberedLptPort.isEmpty());
        QVERIFY(w->cmdPrint->isEnabled());

        // The last printed row is what the spool file holds; its label carries the
        // sheet's house number whole and the destination in capitals.
        const QByteArray last = road->spool();
        TEC_VERIFY_STREAM(last);
        const tec::Stream st = tec::parse(last);
        // Five copies are one label with quantity 5, not five labels in the stream.
        QCOMPARE(st.labels.size(), 1);
        QCOMPARE(st.labels.first().quantity, 5);
        QVERIFY(last.contains("ZZZ-55555"));
        QVERIFY(last.contains("|}{RC") && last.contains(";SIN|}") && last.contains(";LAX|}"));
        QVERIFY(!last.contains("5+"));  // its total is not printed
        // Each printed row's own stream, as the spool file held it at its notice.
        QCOMPARE(spools, streams);
        // The indexes are within range: the comparison above leaves the test unless `spools` holds
        // exactly the two expected streams.
        TEC_VERIFY_STREAM(spools[0]);
        QVERIFY(spools[0].contains("KVR-880123") && spools[0].contains("12+3|}") && spools[0].contains(";HKG|}"));
        QCOMPARE(spools[1], last);
        // Twenty bytes cover the size command and the start of the next one, which are the same
        // for both rows. The check therefore holds whichever row stands first in the device file.
        QCOMPARE(road->fileBytes(device).left(20), last.left(20));
        // The first four characters are dropped even when they are not the prefix: ZZZ-55555
        // leaves 55555.
        QCOMPARE(w->Txthawbno2->text(), QString("55555"));

        const QList<QVariantList> rec = history("PRINTREC", "HAWB, HDEST, COM_NAME, SN, HTPCS, SCRHTPCS, SCRHEXTRA");
        // HTPCS is the sum, 12 + 3 = 15, and is NULL for the row whose total is not printed.
        // SCRHTPCS and SCRHEXTRA keep the two counts as entered, with the empty extra cell
        // recorded as 0.
        QCOMPARE(rec, QList<QVariantList>({{"KVR-880123", "HKG", "ORIENT FREIGHT", 4, 15, 12, 3},
                                           {"ZZZ-55555", "SIN", "BLUE SKY LOGISTICS", 5, QVariant(), 5, 0}}));
        const QList<QVariantList> bak = history("PRINTRECBAK", "SN, Label");
        QCOMPARE(bak.size(), 2);
        // Compared with qFuzzyCompare because products such as 4 * 1.65 are not exact in binary.
        QVERIFY(qFuzzyCompare(bak[0][1].toDouble(), 4 * length));
        QVERIFY(qFuzzyCompare(bak[1][1].toDouble(), 5 * length));
        QCOMPARE(history("PRINTRECRPT", "HAWB").size(), 2);
    }

    // Opened as the clerk opens it, from the main window's print menu and the house
    // size picker: three rows refused one after another by the house check for one
    // reason give one box with their number, and the good row after them prints.
    void repeatedRefusalsGiveOneBox()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start();
        const QString device = road->lptFile(2);
        const QVariantList unknown{"ORIENT FREIGHT", "KVR-880124", "XXX", 10, 0, 1, "FRA", 1};
        // The three refused rows follow each other without a break and give the same message; the
        // good row comes last, so it also shows that the collected box does not stop the run.
        const QString path = book({unknown, unknown, unknown, {"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "FRA", 4}});
        UseTecPrinter = true;
        windows::show("frmMDImain");
        QCoreApplication::processEvents();
        // The order matters: each click opens the window that the next step looks up by name, and
        // the events are processed in between so that it is there.
        for (const auto& [window, button] : {std::pair{"frmPrintmenu", "cmdHouseonly"}, std::pair{"frmSelhouse", "cmdHouse43"}}) {
            QWidget* from = windows::find(window);
            QVERIFY2(from, window);
            from->findChild<QPushButton*>(button)->click();
            QCoreApplication::processEvents();
        }
        auto* w = qobject_cast<SmallHouseWindow*>(windows::find("frmHouse43"));
        QVERIFY(w && w->isVisible());
        // Installed only now, since the way through the menus needs no dialog answered.
        answerDialogs(path);
        ScriptedPrompter p;
        // One expected box stands for three refusals; RowsRefused builds its text from the message
        // and the count.
        p.expect(labels::RowsRefused("The destinaton XXX is not existing in DATABASE !", 3));
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        QCOMPARE(notices, QStringList({"DATA SEND TO Lpt2"}));
        const QByteArray sent = road->fileBytes(device);
        QVERIFY(sent.contains("KVR-880123") && sent.contains("{XS;I,0004") && !sent.contains("KVR-880124"));
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
            QCOMPARE(history(table, "HAWB"), QList<QVariantList>({{"KVR-880123"}}));
        QCOMPARE(history("PRINTREC", "SN"), QList<QVariantList>({{4}}));
    }

    // Cancelled at the first row: that row is neither sent nor recorded, and the
    // next row asks again.
    void cancelledPortRecordsNothing()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start();
        road->lptFile(1);
        // Set after start(), which would put it back to 2.
        pickPort = 0;
        const QString path = book(TwoHouses);
        SmallHouseWindow* w = openOn("frmHouse42", path);
        ScriptedPrompter p;
        w->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join('\n')));
        // Two rows, two pickers: a cancelled choice is not kept for the rest of the run. The empty
        // prompter above shows that cancelling gives no message either.
        QCOMPARE(pickerShown, 2);
        QVERIFY(notices.isEmpty());
        // None of the sizes can be negative, so a sum of 0 means that all three tables are empty.
        QCOMPARE(history("PRINTREC", "HAWB").size() + history("PRINTRECBAK", "HAWB").size() +
                     history("PRINTRECRPT", "HAWB").size(),
                 0);
    }

    // The idle time-out that expires during a run ends the program only after the
    // last row.
    void idleExpiryWaitsForTheLastRow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start();
        road->lptFile(2);
        road->installation.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 2");
        int ends = 0;
        // Counts the calls instead of ending the test program, and keeps the previous ender so
        // that it can be put back.
        const ProgramEnder old = setProgramEnder([&ends] { ++ends; });
        IdleWatch idle;
        QList<int> endsAtNotice;
        // Each notice moves the clock on by three minutes, past the idle limit set above, and
        // ticks the watch while the run is still in progress. `ends` is noted right after the
        // tick, when a quit that did not wait would already show.
        onNotice = [&] {
            clock.advance(180'000);
            idle.tick();
            endsAtNotice << ends;
        };
        const QString path = book(TwoHouses);
        SmallHouseWindow* w = openOn("frmHouse43", path);
        ScriptedPrompter p;
        w->cmdPrint->click();
        // Both ticks fell within the run, so neither may end the program; the expiry is only kept
        // as pending.
        QCOMPARE(endsAtNotice, QList<int>({0, 0}));
        QVERIFY(idle.quitPending());
        // The first tick after the run carries out the pending quit, once, although the limit was
        // passed at two notices.
        idle.tick();
        setProgramEnder(old);
        QCOMPARE(ends, 1);
        QCOMPARE(history("PRINTREC", "HAWB").size(), 2);
    }

    // Bad input, each with its message; the run goes on or ends, nothing half-recorded.
    void badSheets_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<bool>("dropExtraColumn");
        QTest::addColumn<QStringList>("messages");
        // The number of rows expected in each of the three history tables.
        QTest::addColumn<int>("printed");
        // Put after most of the bad rows: its one print shows that the run went on past the
        // refusal.
        const QVariantList good{"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "FRA", 4};
        QTest::newRow("header only") << QList<QVariantList>{} << false << QStringList{"The sheet house45 holds no rows."} << 0;
        // A missing column is a fault of the whole sheet, so even the good row is not printed.
        QTest::newRow("missing column") << QList<QVariantList>{good} << true << QStringList{"The sheet house45 has no column TOTAL_PCS2."} << 0;
        QTest::newRow("empty destination, the run goes on")
            << QList<QVariantList>{{"ORIENT FREIGHT", "KVR-880123", QVariant(), 12, 0, 1, "FRA", 4}, good} << false
            << QStringList{"THE HOUSE DESTINATION SHOULD NOT BE BLANK !"} << 1;
        // 12345678901 does not fit in 32 bits, whose signed maximum is 2147483647. It still has to
        // give the message about the limit and not pass as some smaller number.
        QTest::newRow("eleven-digit count")
            << QList<QVariantList>{{"ORIENT FREIGHT", "KVR-880123", "HKG", "12345678901", 0, 1, "FRA", 4}, good} << false
            << QStringList{"Total pcs must not more than <9999>"} << 1;
        // 12345 is also more than the 12 pieces, so the message shows that the upper limit is
        // checked before the quantity is compared with the pieces.
        QTest::newRow("quantity above 9999")
            << QList<QVariantList>{{"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "FRA", 12345}, good} << false
            << QStringList{"The print Qty 12345 must not be more than 9999 !"} << 1;
        // "2 labels" is read as 2, as the message shows, and is then refused against the count
        // "-3".
        QTest::newRow("sign and words")
            << QList<QVariantList>{{"ORIENT FREIGHT", "KVR-880123", "HKG", "-3", 0, 1, "FRA", "2 labels"}, good} << false
            << QStringList{"The print Qty 2 must less than house total pcs! "} << 1;
        // The characters |} close every command in the printer streams above, so such a text would
        // break its own command apart.
        QTest::newRow("command characters")
            << QList<QVariantList>{{"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "F|}", 4}, good} << false
            << QStringList{"The DEPARTURE must not hold the characters { | } or control characters !"} << 1;
        // This number has 17 characters; the message quotes it uncut.
        QTest::newRow("house number over 15")
            << QList<QVariantList>{{"ORIENT FREIGHT", "KVR-1234567890123", "HKG", 12, 0, 1, "FRA", 4}, good} << false
            << QStringList{"The HAWB# KVR-1234567890123 is longer than 15 characters !"} << 1;
    }
    void badSheets()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QFETCH(QList<QVariantList>, rows);
        QFETCH(bool, dropExtraColumn);
        QFETCH(QStringList, messages);
        QFETCH(int, printed);
        start();
        road->lptFile(2);
        QVariantList head = header();
        // The column goes from the header and from each row alike, so the remaining cells stay
        // under their names. `rows` is this test's own copy, and the table of test data is not
        // changed.
        if (dropExtraColumn) {
            head.removeAt(4);
            for (QVariantList& r : rows) r.removeAt(4);
        }
        const QString path = book(rows, head);
        SmallHouseWindow* w = openOn("frmHouse43", path);
        ScriptedPrompter p;
        for (const QString& m : messages) p.expect(m);
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), messages.size());
        // The same count in all three tables means that a refused row left no part of its history
        // behind.
        QCOMPARE(history("PRINTREC", "HAWB").size(), printed);
        QCOMPARE(history("PRINTRECBAK", "HAWB").size(), printed);
        QCOMPARE(history("PRINTRECRPT", "HAWB").size(), printed);
    }

    // A workbook without the sheet house45: its message once, nothing printed.
    void missingSheet()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start();
        road->lptFile(2);
        const QString path = road->installation.path("other.xls");
        QString error;
        // Written directly, because book() names its sheet house45, the very one that has to be
        // absent here. Header and row are otherwise good, so the sheet's name is the only thing
        // wrong.
        QVERIFY2(xlsfixture::write(path, {xlsfixture::Sheet("houses", {header(), {"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "FRA", 4}})}, &error),
                 qPrintable(error));
        SmallHouseWindow* w = openOn("frmHouse42", path);
        ScriptedPrompter p;
        p.expect("house45");
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        QVERIFY(notices.isEmpty());
        QCOMPARE(history("PRINTREC", "HAWB").size(), 0);
    }

    // The database refuses the second row's history: that row sends nothing, the run
    // ends there with one message, the first row stays printed and recorded, and the
    // third is never read.
    void refusedHistoryEndsTheRun()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start();
        const QString device = road->lptFile(2);
        // The trigger refuses one number in one table only. PRINTREC and PRINTRECBAK are checked
        // below for that number as well, so the history of a row has to be recorded whole or not
        // at all.
        road->installation.exec("CREATE TRIGGER full_disk BEFORE INSERT ON PRINTRECRPT WHEN NEW.HAWB = 'KVR-880124' "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const QString path = book({
            {"ORIENT FREIGHT", "KVR-880123", "HKG", 12, 0, 1, "FRA", 4},
            {"ORIENT FREIGHT", "KVR-880124", "HKG", 12, 0, 1, "FRA", 4},
            {"ORIENT FREIGHT", "KVR-880125", "HKG", 12, 0, 1, "FRA", 4},
        });
        SmallHouseWindow* w = openOn("frmHouse43", path);
        ScriptedPrompter p;
        p.expect("disk full");
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        QCOMPARE(notices, QStringList({"DATA SEND TO Lpt2"}));
        for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"})
            QCOMPARE(history(table, "HAWB"), QList<QVariantList>({{"KVR-880123"}}));
        // The second row is missing from the device too: its history has to be accepted before
        // anything is sent, or a label would go out without a record.
        const QByteArray sent = road->fileBytes(device);
        QVERIFY(sent.contains("KVR-880123") && !sent.contains("KVR-880124") && !sent.contains("KVR-880125"));
        // The boxes stay on the row that failed; had the third been read, 880125 would stand here.
        QCOMPARE(w->Txthawbno->text(), QString("KVR-880124"));
        QVERIFY(w->cmdPrint->isEnabled() && w->cmdExit->isEnabled());
    }

    // A database error in a run ends it with the error's description, once; no
    // later row is read and the buttons come back.
    void databaseErrorEndsTheRun()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        start();
        road->lptFile(2);
        const QString path = book(TwoHouses);
        // The house check finds no table to look the destination up in.
        road->installation.exec("DROP TABLE DEST");
        SmallHouseWindow* w = openOn("frmHouse41", path);
        ScriptedPrompter p;
        p.expect("DEST");
        w->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join('\n')));
        QCOMPARE(p.shown().size(), 1);
        // Still the first row's number: the second row would have left KVR-880124.
        QCOMPARE(w->Txthawbno->text(), QString("KVR-880123"));
        QCOMPARE(history("PRINTREC", "HAWB").size() + history("PRINTRECRPT", "HAWB").size(), 0);
        QVERIFY(w->cmdPrint->isEnabled() && w->cmdExit->isEnabled());
        // The remembered port has to be empty after a run cut short by an error as well, so that
        // the next run asks.
        QVERIFY(w->RememberedLptPort.isEmpty());
    }

    // Needs no python3-xlwt, since the file is plain text written here, so this test has no skip.
    void notAWorkbook()
    {
        start();
        const QString path = road->installation.path("notes.xls");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
        // Closing writes out the buffered text; before that the window could find an empty file.
        f.close();
        SmallHouseWindow* w = openOn("frmHouse41", path);
        ScriptedPrompter p;
        p.expect("is not an Excel 97-2003 workbook");
        w->cmdPrint->click();
        QVERIFY(p.done());
        QCOMPARE(p.shown().size(), 1);
        QCOMPARE(history("PRINTREC", "HAWB").size(), 0);
        // A file that cannot be read must leave the window usable, so that another one can be
        // chosen.
        QVERIFY(w->cmdPrint->isEnabled());
    }
};

// Supplies main() with an application object, which the windows need. The moc file has to be
// included after the class because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(tst_smallsheet)
#include "tst_smallsheet.moc"
