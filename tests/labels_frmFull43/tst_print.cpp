// Printing from the 4"x3" master-with-house window as a user does it: the entry put
// into its boxes, PRINT clicked, the stream that reaches the printer (checked by the
// TEC stand-in), and the history tables that stay empty however often the same
// entry is printed. The whole stream at both resolutions and the entries PRINT
// refuses are checked with the other master-with-house windows
// (labels_masterhousewindows).
#include "Full43Fixture.h"

#include "TecStream.h"

class tst_print : public QObject {
    Q_OBJECT
private slots:
    void theSameEntryPrintsAgainWithoutHistory()
    {
        Full43Fixture f;
        f.open();
        f.fillJob();
        f.clickPrint();
        const QByteArray first = f.road.spool();
        TEC_VERIFY_STREAM(first);
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        QCOMPARE(f.road.spool(), first);
        QCOMPARE(f.historyRows(), 0);
        // "temp.tmp" as written is the result itself: no notice.
        QVERIFY(f.road.notices.isEmpty());
    }

    void boundaryEntriesPrint()
    {
        // A house total equal to the master total, a forwarder of 30 characters.
        Full43Fixture f;
        const QString name(30, 'F');
        CompanyConnection->execute("INSERT INTO COMNAME (COM_NAME) VALUES (?)", {name});
        f.open();
        f.fillJob();
        f.box("txtHtpcs")->setText("20");
        f.box("txtCom_name")->setText(name);
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        const tec::Stream s = tec::parse(f.road.spool());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 1);
        QVERIFY(f.road.spool().contains("{PC000;0060,0502,10,20,J,00,B|}{RC00;" + name.toLatin1() + "|}"));
        QVERIFY(f.road.spool().contains("{RC014;20|}"));
    }

    // A logo in this label's column of the printer's resolution goes out in place of
    // its party's name commands; logos of the other resolution or of other labels
    // do not count.
    void logosOfTheLabelAndResolution_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("airlineColumn");
        QTest::addColumn<QString>("otherAirlineColumn");
        QTest::addColumn<QString>("forwarderColumn");
        QTest::addColumn<QString>("otherForwarderColumn");
        QTest::newRow("300") << "300DPI" << "logo300" << "Logo" << "MH43LOGO300" << "MH43LOGO200";
        QTest::newRow("200") << "200DPI" << "Logo" << "logo300" << "MH43LOGO200" << "MH43LOGO300";
    }
    void logosOfTheLabelAndResolution()
    {
        QFETCH(QString, printer);
        QFETCH(QString, airlineColumn);
        QFETCH(QString, otherAirlineColumn);
        QFETCH(QString, forwarderColumn);
        QFETCH(QString, otherForwarderColumn);
        Full43Fixture f;
        f.road.setTec("Temp.tmp", printer);
        // The company database keeps a forwarder logo two bytes a character.
        auto stored = [](const QString& t) {
            QByteArray b;
            for (QChar c : t) b.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
            return b;
        };
        // Column names from the fixed lists of the data rows.
        f.inst.exec("UPDATE AIRLINE SET " + airlineColumn + " = ?, " + otherAirlineColumn + " = ? WHERE CODE = '160'",
                    {"{XR;0001,0001,0002,0002,A|}", "{XR;0009,0009,0008,0008,A|}"});
        CompanyConnection->execute("UPDATE COMNAME SET " + forwarderColumn + " = ?, " + otherForwarderColumn
                                       + " = ?, logo300 = ?, Logo = ? WHERE COM_NAME = 'ORIENT FREIGHT'",
                                   {stored("{XR;0003,0003,0004,0004,A|}"), stored("{XR;0007,0007,0006,0006,A|}"),
                                    stored("{XR;0005,0005,0006,0006,A|}"), stored("{XR;0005,0005,0006,0006,A|}")});
        f.open();
        f.fillJob();
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList());
        const QByteArray sent = f.road.spool();
        QVERIFY(sent.contains("{XR;0001,0001,0002,0002,A|}{LC;"));
        QVERIFY(sent.contains("{XR;0003,0003,0004,0004,A|}{LC;"));
        for (const char* gone : {"0009,0009", "0007,0007", "0005,0005", "CATHAY", "ORIENT", "PV00", "PC000;"})
            QVERIFY2(!sent.contains(gone), gone);
        QVERIFY(sent.contains("{RC002;160 1234 5675|}"));
    }

    void resolutionOfNeitherKindSendsNothing()
    {
        Full43Fixture f;
        const QString lpt = f.onLpt1("600DPI");
        f.open();
        f.fillJob();
        f.prompt.expect("Database Have no found 200dpi or 300dpi printer");
        f.clickPrint();
        QVERIFY(f.prompt.done());
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
    }

    // A label that cannot be composed (its template or its rows cannot be read)
    // stops with the builder's own message; nothing goes out.
    void composingFailsWithTheBuildersMessage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("company");
        QTest::newRow("no template row") << "DELETE FROM TBLLBLFORMAT" << false;
        QTest::newRow("forwarders unreadable") << "ALTER TABLE COMNAME RENAME TO COMNAME_gone" << true;
    }
    void composingFailsWithTheBuildersMessage()
    {
        QFETCH(QString, damage);
        QFETCH(bool, company);
        Full43Fixture f;
        const QString lpt = f.onLpt1();
        f.open();
        f.fillJob();
        if (company) CompanyConnection->execute(damage);
        else f.inst.exec(damage);
        f.prompt.expect("Print error,can`t be continue ! ");
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join(" | ")));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.prompt.shown().first().icon, ui::Icon::None);
        QVERIFY(f.prompt.shown().first().title.isEmpty());
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        QVERIFY(f.road.notices.isEmpty());
        QVERIFY(f.get<QPushButton>("CmdNewPrint")->isEnabled());
        if (company) CompanyConnection->execute("ALTER TABLE COMNAME_gone RENAME TO COMNAME");
    }

    void airlineTitleNeedsItsAirlineRow()
    {
        Full43Fixture f;
        const QString lpt = f.onLpt1();
        f.open();
        f.fillJob();
        f.inst.exec("DELETE FROM AIRLINE WHERE CODE = '160'");
        // The title would stop the label half-way: refused before anything is opened.
        f.prompt.expect("THE AIRLINE CODE 160 IS NOT EXIST");
        f.clickPrint();
        QVERIFY(f.prompt.done());
        QVERIFY(f.road.fileBytes(lpt).isEmpty());
        // With the title switched off the label goes out without it.
        windows::unload("frmFull43");
        f.inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmFull', 'chkTitlep', 0)");
        f.inst.exec("INSERT INTO AIRLINE (CODE, AirLine) VALUES ('160', 'CATHAY PACIFIC')");
        f.open();
        f.fillJob();
        f.inst.exec("DELETE FROM AIRLINE WHERE CODE = '160'");
        f.clickPrint();
        QCOMPARE(f.prompt.texts(), QStringList{"THE AIRLINE CODE 160 IS NOT EXIST"});
        const QByteArray sent = f.road.fileBytes(lpt);
        TEC_VERIFY_STREAM(sent);
        QVERIFY(!sent.contains("CATHAY"));
        QVERIFY(!sent.contains("PV00"));
        QVERIFY(sent.contains("{RC002;160 1234 5675|}"));
    }
};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
#include "core/Connections.h"
