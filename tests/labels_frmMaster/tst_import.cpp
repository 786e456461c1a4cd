// The sheet run of the master-only window: each row of "masteronly" is put into the
// fields as typed and printed; the second row of one waybill continues its pieces;
// a row whose waybill is no eleven digits, or whose check digit is wrong, is
// refused with its message and the run goes on with the next row; a cell shorter
// than eight characters ends the run; a workbook that crashes the spreadsheet
// library gives its message and the window goes on working.
#include "core/CoreTestSeams.h"
#include "ChildProcessorTime.h"
#include "HostileReader.h"
#include "MasterFixture.h"
#include "PrinterStandIn.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/RunProgress.h"
#include "core/frmImportDlg.h"
#include "labels/common/engine/SheetRefusals.h"
#include "labels/common/families/MasterOnlyEntry.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/sheet/Sheet.h"
#include "SheetColumns.h"
#include "platform/ui/UiTestSeams.h"
#include "platform/sheet/SheetTestSeams.h"

#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>

class TestMasterImport : public QObject {
    Q_OBJECT
    // A figure of this process's memory in /proc/self/status (KiB): "VmRSS:" what it
    // holds now, "VmHWM:" the most it has held.
    static qint64 memoryKiB(const QByteArray& field)
    {
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
        return -1;
    }

    // A workbook in `dir` whose sheet "masteronly" holds the header and `rows`.
    static QString masterBook(const QTemporaryDir& dir, const QString& name, const QList<QVariantList>& rows,
                              QString* error)
    {
        const QString book = dir.filePath(name);
        const QList<QVariantList> all = QList<QVariantList>{sheetcolumns::MasterOnly} + rows;
        return xlsfixture::write(book, {xlsfixture::Sheet("masteronly", all)}, error) ? book : QString();
    }

    // The window opened with "Database Linking" on, its jobs written to the spool file.
    static void openLinked(MasterFixture& f)
    {
        f.road.setTec("Temp.tmp");
        f.road.installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open("frmMaster");
    }

    // PRINT with "Database Linking" on, `book` chosen in the file chooser.
    static void printBook(MasterFixture& f, const QString& book)
    {
        const ui::ModalRunner fixture = ui::setModalRunner({});
        ui::setModalRunner([&](QDialog* d) {
            if (auto* chooser = qobject_cast<frmImportDlg*>(d)) {
                chooser->txtImportFileName->setText(book);
                chooser->cmdImport->click();
                return int(QDialog::Accepted);
            }
            return fixture(d);
        });
        f.print();
        ui::setModalRunner(fixture);
    }

private slots:
    // The delivered sample, chosen in the file chooser after PRINT with "Database
    // Linking" on: every row's labels reach the printer, and the status line says so.
    void sampleWorkbookThroughTheWindow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("master-only.xls");
        QString error;
        QVERIFY2(xlsfixture::writeSample("master-only", book, &error), qPrintable(error));
        PrinterStandIn printer;
        if (!printer.startSerial(&error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
        MasterFixture f;
        f.road.device("COM1", printer.programDevice());
        f.road.setTec("COM1");
        f.road.installation.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        f.open("frmMaster");
        int chooserShown = 0;
        const ui::ModalRunner fixture = ui::setModalRunner({});
        ui::setModalRunner([&](QDialog* d) {
            if (auto* chooser = qobject_cast<frmImportDlg*>(d)) {
                ++chooserShown;
                chooser->txtImportFileName->setText(book);
                chooser->cmdImport->click();
                return int(QDialog::Accepted);
            }
            return fixture(d);
        });
        f.print();
        ui::setModalRunner(fixture);
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(chooserShown, 1);
        QVERIFY2(printer.waitForLabels(2), printer.printed().constData());
        const tec::Stream s = tec::parse(printer.printed());
        QCOMPARE(s.labels.size(), 2);
        QCOMPARE(s.labels[0].quantity, 3);
        QCOMPARE(s.labels[1].quantity, 2);
        QCOMPARE(f.road.installation.scalar("SELECT group_concat(MAWB, ' ') FROM PRINTREC").toString(),
                 "16012345675 61812345675");
        QCOMPARE(runprogress::StatusText(), QString("Run ended: 5 labels to COM1"));
    }

    // A sheet whose rows are all refused for one reason, chosen through PRINT, shows
    // that message once with the number of rows; nothing is printed or recorded.
    void sheetRefusedWholeThroughTheWindow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        QString error;
        const QString book = masterBook(dir, "masters.xls",
                                        {{"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
                                         {"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 3},
                                         {"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 4},
                                         {"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 5}},
                                        &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        MasterFixture f;
        openLinked(f);
        f.prompt.expect(
            labels::AllRowsRefused("The check digit of MAWB 16012345670 is not correct ! Please Re-entry !", 4));
        printBook(f, book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
    }

    // A row whose destination the reference data lacks, chosen through PRINT: one
    // message, shown while the boxes hold that row; the rows around it print.
    void wrongDestinationSaidOnceWithItsRow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        QString error;
        const QString book = masterBook(dir, "masters.xls",
                                        {{"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 4},
                                         {"61812345675", "ORIENT FREIGHT", "zzz", 30, 2, 1, 3},
                                         {"16012345686", "ORIENT FREIGHT", "SIN", 10, 0, 1, 2}},
                                        &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        MasterFixture f;
        openLinked(f);
        // What the boxes hold while each message is up.
        QStringList seen;
        const ui::Prompter scripted = ui::setPrompter({});
        ui::setPrompter([&](const ui::Box& b) {
            QStringList boxes;
            for (const char* name : {"txtAWBNO", "txtDEST", "txtTotalPCS", "txtExtra", "txtPQty"})
                boxes << f.c(name)->text();
            seen << boxes.join(' ');
            return scripted(b);
        });
        f.prompt.expect("THE DESTINATION ZZZ IS NOT EXIST");
        printBook(f, book);
        ui::setPrompter(scripted);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(seen, QStringList{"61812345675 ZZZ 30 2 3"});
        QCOMPARE(f.road.installation.scalar("SELECT group_concat(MAWB, ' ') FROM PRINTREC").toString(),
                 QString("16012345675 16012345686"));
    }

    void sheetRunWithBadRows()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QList<QVariantList> rows{
            {qint64(16012345675), "ORIENT FREIGHT", "hkg", 20, 0, 1, 4},
            {"16012345675", "", "HKG", "20", QVariant(), QVariant(), "3 pcs"},
            {"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"160123456751", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"1601234A565", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"1601234567", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"61812345675", "ORIENT FREIGHT", "SIN", 20, 0, 1, 2},
            {"1601234", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"02012345675", "ORIENT FREIGHT", "FRA", 20, 0, 1, 2},
        };
        QString error;
        const QString book = masterBook(dir, "masters.xls", rows, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));

        MasterFixture f;
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        f.prompt.expect("The check digit of MAWB 16012345670 is not correct ! Please Re-entry !");
        f.prompt.expect("MAWB 160123456751 is not correct !");
        f.prompt.expect("MAWB 1601234A565 is not correct !");
        f.prompt.expect("MAWB 1601234567 is not correct !");
        f.prompt.expect("Invalid MAWB# 1601234");
        f.w->ImportMasterSheet(book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 5);
        QCOMPARE(f.road.notices.size(), 3);
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 7);
        QCOMPARE(f.history("SN", "16012345675").toInt(), 7);
        QCOMPARE(f.history("MTPCS", "61812345675").toInt(), 2);
        // Only the waybills the sheet named, never a number made from a bad cell.
        QCOMPARE(f.road.installation.scalar("SELECT group_concat(MAWB, ' ') FROM PRINTREC").toString(),
                 "16012345675 61812345675");
        // The last label printed is the 618 row's: pieces 1 and 2.
        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Stream parsed = tec::parse(bytes);
        const tec::Label& l = parsed.labels[0];
        QCOMPARE(l.quantity, 2);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "6181234567500001");
    }

    // Counts of twenty digits or below zero are refused with a message, each row on
    // its own: never cut to a four-digit box, never wrapped into a passing check.
    void sheetCountsOutOfRange()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString huge = "12345678901234567890";
        const QList<QVariantList> rows{
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 0, huge},   // quantity, total unprinted
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, huge},   // quantity, total printed
            {"16012345675", "ORIENT FREIGHT", "HKG", huge, 0, 1, 2},    // total
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, -3},     // below zero
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
        };
        QString error;
        const QString book = masterBook(dir, "counts.xls", rows, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        MasterFixture f;
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        f.prompt.expect("Print QTY must more than <0>");
        f.prompt.expect("THE QTY OF PRINTING IS OVER THE TOTAL PCS");
        f.prompt.expect("Total pcs must not more than <9999>");
        f.prompt.expect("PRINTING QTY SHOULD NOT LESS THAN < 1 >");
        f.w->ImportMasterSheet(book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 4);
        // Only the sound row printed: two labels, pieces 1 and 2.
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 2);
        QCOMPARE(tec::parse(f.road.spool()).labels.value(0).quantity, 2);
    }

    // A Superior user is offered to add a destination the sheet names and DEST
    // lacks: No lets the row go to its print, which refuses it, and the run goes on;
    // Yes hides the window for the reference data and ends the run at that row.
    void superiorMayAddAMissingDestination_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void superiorMayAddAMissingDestination()
    {
        QFETCH(bool, add);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("masters.xls");
        const QList<QVariantList> rows{
            {"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS", "PRINT_QTY"},
            {"16012345675", "ORIENT FREIGHT", "ZZZ", 20, 0, 1, 2},
            {"61812345675", "ORIENT FREIGHT", "SIN", 20, 0, 1, 2},
        };
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet("masteronly", rows)}));
        MasterFixture f;
        CurrentUserType = "Superior";
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        f.prompt.expect("The destinaton ZZZ is not existing in DATABASE !");
        f.prompt.expect("DO YOU WANT TO ADD THIS DEST. ? ", add ? ui::Answer::Yes : ui::Answer::No);
        if (add) f.prompt.expect(entry::SheetRunStoppedForCode);
        else f.prompt.expect("THE DESTINATION ZZZ IS NOT EXIST");
        f.w->ImportMasterSheet(book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 3);
        QCOMPARE(CallerFormName, add ? QString("frmMaster") : CallerFormName);
        QCOMPARE(f.road.installation.scalar("SELECT group_concat(MAWB, ' ') FROM PRINTREC").toString(),
                 add ? QString() : QString("61812345675"));
        QCOMPARE(f.road.notices.size(), add ? 0 : 1);
        CurrentUserType = "Admin";
    }

    // A sheet value the printer would take as control bytes is refused with the
    // message naming its box; that row sends and records nothing, the next prints.
    void unprintableSheetValues()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("masters.xls");
        const QString c1 = QString("ORIENT") + QChar(0x85) + "FREIGHT";
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet("masteronly",
            {{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS", "PRINT_QTY"},
             {qint64(16012345675), c1, "HKG", 20, 0, 1, 4},
             {qint64(16012345675), "ORIENT FREIGHT", "HKG", 20, 0, 1, 2}})}));
        MasterFixture f;
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        f.prompt.expect("The FORWARDERS NAME " + c1 + " holds a character the printer would take as a command.");
        f.w->ImportMasterSheet(book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(f.history("SN", "16012345675").toInt(), 2);
        QVERIFY(!f.road.spool().contains(char(0x85)));
    }

    // A row as the window's boxes take it, without a window: the waybill trimmed, the
    // destination as its code box holds it, the counts whole (the print refuses those
    // past 9999, never cut to four digits), the window's switches kept.
    void sheetRowEntry()
    {
        master::Entry row;
        row.mawb = " 16012345675 ";
        row.comName = "ORIENT FREIGHT";
        row.dest = "hkgx";
        row.total = "12345";
        row.extra = "7";
        row.totalOn = true;
        row.qty = "99999";
        master::Entry now;
        now.mawb = "61812345675";
        now.title = "SINGAPORE AIRLINES";
        now.titleOn = true;
        now.extraShown = false;
        const master::Entry e = master::SheetRowEntry(row, now, "CATHAY PACIFIC", 25);
        QCOMPARE(QStringList({e.mawb, e.title, e.comName, e.dest, e.total, e.extra, e.qty, e.startFrom}).join('|'),
                 QString("16012345675|CATHAY PACIFIC|ORIENT FREIGHT|HKG|12345|7|99999|25"));
        QVERIFY(e.titleOn && !e.extraShown && e.totalOn);
    }

    // After a run the window shows what its last row left: the boxes, Start From
    // and the focus are those of the row printed, refused or stopped at.
    void windowAfterTheRun_data()
    {
        QTest::addColumn<QVariantList>("lastRow");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shown");
        const QString printed = "txtAWBNO=61812345675 txtAWBNO1=618 txtAWBNO2=1234 txtAWBNO4=567 txtAWBNO3=5 "
                                "txtCheckdigit=5 txtTitle=SINGAPORE AIRLINES txtCom_name=ORIENT FREIGHT txtDEST=SIN "
                                "txtTotalPCS=20 txtExtra=3 txtPQty=2 txtStartFrom=3 chkTotalP=1 focus=txtPQty";
        QTest::newRow("printed") << QVariantList{"61812345675", "ORIENT FREIGHT", "sin", 20, 3, 1, 2} << QStringList{}
                                 << printed;
        QTest::newRow("refused by its check digit")
            << QVariantList{"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2}
            << QStringList{"The check digit of MAWB 16012345670 is not correct ! Please Re-entry !"}
            << "txtAWBNO=16012345670 txtAWBNO1=160 txtAWBNO2=1234 txtAWBNO4=567 txtAWBNO3=5 txtCheckdigit=5 "
               "txtTitle=CATHAY PACIFIC txtCom_name=ORIENT FREIGHT txtDEST=HKG txtTotalPCS=20 txtExtra=0 txtPQty=4 "
               "txtStartFrom=1 chkTotalP=1 focus=txtPQty";
        QTest::newRow("run stopped") << QVariantList{"1601234", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2}
                                     << QStringList{"Invalid MAWB# 1601234"}
            << "txtAWBNO=1601234 txtAWBNO1=160 txtAWBNO2=1234 txtAWBNO4=567 txtAWBNO3=5 txtCheckdigit=5 "
               "txtTitle=CATHAY PACIFIC txtCom_name=ORIENT FREIGHT txtDEST=HKG txtTotalPCS=20 txtExtra=0 txtPQty=4 "
               "txtStartFrom=1 chkTotalP=1 focus=txtPQty";
        QTest::newRow("refused by its print")
            << QVariantList{"02012345675", "NO SUCH FORWARDER", "zzzz", 12345, 7, "", "99999"}
            << QStringList{"THE DESTINATION ZZZ IS NOT EXIST"}
            << "txtAWBNO=02012345675 txtAWBNO1=020 txtAWBNO2=1234 txtAWBNO4=567 txtAWBNO3=5 txtCheckdigit=5 "
               "txtTitle=LUFTHANSA CARGO txtCom_name=NO SUCH FORWARDER txtDEST=ZZZ txtTotalPCS=12345 txtExtra=7 "
               "txtPQty=99999 txtStartFrom=1 chkTotalP=1 focus=txtPQty";
    }
    void windowAfterTheRun()
    {
        QFETCH(QVariantList, lastRow);
        QFETCH(QStringList, messages);
        QFETCH(QString, shown);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("masters.xls");
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet("masteronly",
            {{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS", "PRINT_QTY"},
             {qint64(16012345675), "ORIENT FREIGHT", "HKG", 20, 0, 1, 4},
             lastRow})}));
        MasterFixture f;
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        for (const QString& m : messages) f.prompt.expect(m);
        f.w->ImportMasterSheet(book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), messages.size());
        QStringList boxes;
        for (const char* name : {"txtAWBNO", "txtAWBNO1", "txtAWBNO2", "txtAWBNO4", "txtAWBNO3", "txtCheckdigit",
                                 "txtTitle", "txtCom_name", "txtDEST", "txtTotalPCS", "txtExtra", "txtPQty",
                                 "txtStartFrom"})
            boxes << QString(name) + "=" + f.c(name)->text();
        boxes << QString("chkTotalP=%1").arg(int(f.c<QCheckBox>("chkTotalP")->isChecked()));
        boxes << "focus=" + (f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString());
        QCOMPARE(boxes.join(' '), shown);
    }

    void damagedWorkbooksGiveTheMessage()
    {
        const QDir fixtures(qEnvironmentVariable("KELVANE_SOURCE_DIR") + "/tests/fixtures/damaged-xls");
        MasterFixture f;
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        for (const QString& name : {QString("crash-a.xls"), QString("crash-b.xls")}) {
            f.prompt.expect(QString("The workbook \"%1\" is damaged or incomplete and cannot be read")
                                .arg(fixtures.filePath(name)));
            f.w->ImportMasterSheet(fixtures.filePath(name));
            QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        }
        QCOMPARE(f.prompt.shown().size(), 2);
        // Every other kind of damage the library met gives one message too.
        for (const QString& name : fixtures.entryList({"*.xls"}, QDir::Files)) {
            if (name.startsWith("crash-")) continue;
            const qsizetype before = f.prompt.shown().size();
            f.prompt.expect(QString());
            f.w->ImportMasterSheet(fixtures.filePath(name));
            QVERIFY2(f.prompt.done() && f.prompt.shown().size() == before + 1, qPrintable(name));
        }
        QVERIFY(f.road.notices.isEmpty());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QVERIFY(f.road.spool().isEmpty());
        if (xlsfixture::python().isEmpty()) return;
        QTemporaryDir dir;
        const QString book = dir.filePath("masters.xls");
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet("masteronly",
            {{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS", "PRINT_QTY"},
             {qint64(16012345675), "ORIENT FREIGHT", "HKG", 20, 0, 1, 4}})}));
        // The same workbook declaring a whole sheet (65,536 rows of 256 columns) in
        // its few kilobytes is refused at once with the message.
        QFile in(book);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
        QVERIFY(at > 0);
        qToLittleEndian<quint32>(65536, bytes.data() + at + 8);
        qToLittleEndian<quint16>(256, bytes.data() + at + 14);
        QFile huge(dir.filePath("declares-a-whole-sheet.xls"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write(bytes) == bytes.size());
        huge.close();
        f.prompt.expect(QString("The workbook \"%1\" is damaged or incomplete and cannot be read").arg(huge.fileName()));
        // "At once" in the reader's processor time: building what the sheet declares
        // would cost seconds of it, while a busy machine only stretches the wall clock.
        const qint64 cpuBefore = childrenProcessorMs();
        f.w->ImportMasterSheet(huge.fileName());
        const qint64 readerMs = childrenProcessorMs() - cpuBefore;
        QVERIFY2(readerMs < 2000, qPrintable(QString::number(readerMs)));
        QVERIFY(f.prompt.done());
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 0);
        QVERIFY(f.road.spool().isEmpty());
        // The next workbook is read and printed as ever.
        f.w->ImportMasterSheet(book);
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
    }

    // What a print leaves stored: its history and its journal.
    static QString stored(MasterFixture& f)
    {
        return f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toString() + " "
               + f.road.installation.scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toString();
    }

    // A sheet reader taken over answers the workbook chosen through PRINT with more
    // than a sheet holds, with a message of megabytes, or with a sheet's or a
    // column's name past its bound in the characters it shows (a letter and 2 MB of
    // bytes that only go on with a character among them): each is refused at once,
    // in a fraction of a second of the program's own processor time, with one
    // message that names the workbook and whose box fits the screen; nothing is
    // printed or stored, and the real reader's next run prints.
    void takenOverReaderPrintsNothing()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        QString error;
        const QString book = masterBook(dir, "masters.xls", {{"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 4}},
                                        &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        MasterFixture f;
        openLinked(f);
        const QString before = stored(f);
        const QList<std::pair<QString, QByteArray>> answers{
            {"60,000 columns, more than the 256", hostile::Table("masteronly", 60000, 0)},
            {"1,000,000 columns, more than the 256", hostile::Table("masteronly", 1000000, 0)},
            {"1,500,000 rows below its header", hostile::Table("masteronly", 1, 1500000)},
            {"a message longer than the 1,024 characters", hostile::Message(QByteArray(2 << 20, 'x'))},
            {"a message longer than the 1,024 characters", hostile::Message(QByteArray(20000000, 'x'))},
            {"a message longer than the 1,024 characters", hostile::Message(hostile::Continued('x', 2 << 20))},
            {"a sheet name longer than the 255", hostile::Table(hostile::Continued('m', 2 << 20), 1, 1)},
            {"a column name longer than 255", hostile::Table("masteronly", 1, 1, hostile::Continued('M', 2 << 20))},
            {"a column name longer than 255", hostile::Table("masteronly", 1, 1, QByteArray(40000, 'M'))},
        };
        const QString refusal =
            QString("The workbook \"%1\" cannot be read: the sheet reader's answer holds ").arg(book);
        for (const auto& [holds, answer] : answers) {
            sheet::setReaderProgram(hostile::StandIn(dir.path(), answer));
            f.prompt.expect(refusal + holds);
            const qint64 rss = memoryKiB("VmRSS:");
            QFile peak("/proc/self/clear_refs");  // the peak so far is forgotten
            QVERIFY(peak.open(QIODevice::WriteOnly) && peak.write("5") == 1);
            peak.close();
            const qint64 processor = ownProcessorMs();
            printBook(f, book);
            const qint64 spent = ownProcessorMs() - processor;
            sheet::setReaderProgram(QString());
            QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n').left(2000)));
            QVERIFY2(spent < 1000, qPrintable(holds + ": " + QString::number(spent)));
            // Laid out as the program's box lays out a message, it fits the screen.
            const qint64 layout = ownProcessorMs();
            QMessageBox box;
            box.setTextFormat(Qt::PlainText);
            box.setText(f.prompt.shown().last().text);
            box.show();
            const QSize size = box.size();
            box.hide();
            QVERIFY2(ownProcessorMs() - layout < 1000, qPrintable(QString::number(ownProcessorMs() - layout)));
            QVERIFY2(size.height() <= box.screen()->availableGeometry().height(),
                     qPrintable(QString::number(size.height())));
            // Reading the answer costs memory for its bytes; what is made of them for
            // the message, its bound's worth.
            const qint64 grown = memoryKiB("VmHWM:") - rss;
            QVERIFY2(grown < 3 * answer.size() / 1024 + 32 * 1024, qPrintable(holds + ": " + QString::number(grown)));
        }
        QCOMPARE(f.prompt.shown().size(), answers.size());
        QVERIFY(f.road.notices.isEmpty());
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(stored(f), before);
        printBook(f, book);
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
    }

    // A workbook converted from a CSV file names its one sheet after that file: PRINT
    // refuses it naming the sheet it has and the name to give it; once the sheet is
    // renamed, the same window prints it.
    void convertedWorkbookNamesItsSheet()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("masteronly.xls");
        const QList<QVariantList> rows{sheetcolumns::MasterOnly, {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 4}};
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet("masteronly.csv", rows)}));
        MasterFixture f;
        openLinked(f);
        const QString before = stored(f);
        f.prompt.expect(QString("The workbook \"%1\" has no sheet named \"masteronly\". Its only sheet is named "
                                "\"masteronly.csv\". Name the sheet that holds the labels \"masteronly\" and try "
                                "again.")
                            .arg(book));
        printBook(f, book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QVERIFY(f.road.notices.isEmpty());
        QVERIFY(f.road.spool().isEmpty());
        QCOMPARE(stored(f), before);
        QVERIFY(xlsfixture::write(book, {xlsfixture::Sheet("masteronly", rows)}));
        printBook(f, book);
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.notices.size(), 1);
        QCOMPARE(f.road.installation.scalar("SELECT group_concat(MAWB, ' ') FROM PRINTREC").toString(),
                 QString("16012345675"));
    }
};

QTEST_MAIN(TestMasterImport)
#include "tst_import.moc"
