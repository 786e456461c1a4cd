// The shared waybill checks and helpers against a real main database.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "platform/ui/UiTestSeams.h"

#include <QTest>

// Runs the waybill number checks, piece counters, airline look-up, delay and printer text check as
// Qt tests. A slot ending in _data fills a table, and the slot of the same name without that
// ending then runs once per row. Tests that need the database build their own TestInstallation
// first, so no rows carry over from one to the next. A ScriptedPrompter plays the user: answers
// are queued with expect() before the call, and shown() and done() are read after it.
class tst_public : public QObject {
    Q_OBJECT

private slots:
    void mawbMessages_data()
    {
        QTest::addColumn<QString>("mawb");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("result");
        QTest::newRow("ten characters") << "1601234567" << "MAWB 1601234567 is not correct !" << false;
        // The text is trimmed before it is judged and quoted, so three blanks leave nothing
        // between the two spaces of the message.
        QTest::newRow("empty") << "   " << "MAWB  is not correct !" << false;
        QTest::newRow("wrong digit") << "16012345674" << "The check digit of MAWB 16012345674 is not correct ! Please Re-entry !" << false;
        QTest::newRow("digit 7") << "16012345607" << "The check digit of MAWB 16012345607 is not correct ! Please Re-entry !" << false;
        QTest::newRow("valid, blanks around") << "  16012345675  " << "" << true;
        QTest::newRow("twelve characters") << "160123456751" << "MAWB 160123456751 is not correct !" << false;
        QTest::newRow("letter in the serial") << "1601234A565" << "MAWB 1601234A565 is not correct !" << false;
    }
    void mawbMessages()
    {
        QFETCH(QString, mawb);
        QFETCH(QString, message);
        QFETCH(bool, result);
        TestInstallation inst;
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message);
        const MawbChecked checked = CheckMawbNumber(mawb);
        QCOMPARE(checked.accepted, result);
        QVERIFY(p.done());
        // expect() is also given mere fragments, such as "different" in destinationMismatch, so
        // the whole wording is compared here.
        if (!message.isEmpty()) QCOMPARE(p.shown().first().text, message);
        // A waybill never printed starts from 1; a refused one gives no start.
        QCOMPARE(checked.start.value_or(0), result ? qint64(1) : qint64(0));
    }

    // The one rule of a master waybill number, as every window, sheet run and
    // reprint applies it.
    void waybillNumberRule_data()
    {
        QTest::addColumn<QString>("mawb");
        QTest::addColumn<int>("problem");
        const int none = int(MawbProblem::None), notWaybill = int(MawbProblem::NotAWaybill),
                  digit = int(MawbProblem::CheckDigit);
        QTest::newRow("valid") << "16012345675" << none;
        QTest::newRow("valid, blanks around") << " 16012345675 " << none;
        QTest::newRow("serial 0000000") << "16000000000" << none;
        // Highest serial: 9999999 = 7 * 1428571 + 2, so the check digit is 2 and the number reads
        // 16099999992.
        QTest::newRow("serial 9999999") << "1609999999" + QString::number(9999999 % 7) << none;
        QTest::newRow("wrong digit") << "16012345674" << digit;
        // A remainder of a division by 7 is at most 6, so a last digit of 7 can never be right;
        // the serial 1234560 leaves 5.
        QTest::newRow("digit 7") << "16012345607" << digit;
        QTest::newRow("empty") << "" << notWaybill;
        QTest::newRow("ten digits") << "1601234567" << notWaybill;
        QTest::newRow("twelve digits") << "160123456751" << notWaybill;
        QTest::newRow("letter in the serial") << "1601234A562" << notWaybill;
        QTest::newRow("letter as check digit") << "1601234567A" << notWaybill;
        QTest::newRow("letter in the prefix") << "16A12345675" << notWaybill;
        QTest::newRow("blank inside") << "160 2345675" << notWaybill;
        QTest::newRow("sign") << "160-1234565" << notWaybill;
        // Eight ASCII digits and three Arabic-Indic ones make eleven characters, so the length
        // alone does not refuse this. QChar::isDigit would accept all of them; the rule must take
        // 0 to 9 only.
        QTest::newRow("other digits") << QString::fromUtf8("16012345٧٥٥") << notWaybill;
    }
    void waybillNumberRule()
    {
        QFETCH(QString, mawb);
        QFETCH(int, problem);
        QCOMPARE(int(MawbNumberProblem(mawb)), problem);
    }

    // One history row makes the waybill count as printed. No refuses it, Yes accepts it without a
    // start piece, and a third argument of true accepts it without asking.
    void alreadyPrintedQuestion()
    {
        TestInstallation inst;
        inst.exec("INSERT INTO PRINTREC (MAWB, MTPCS) VALUES ('16012345675', 4)");
        {
            ScriptedPrompter p;
            p.expect("This 16012345675 has been printed!!", ui::Answer::No);
            QVERIFY(!CheckMawbNumber("16012345675"));
            QCOMPARE(p.shown().first().title, QString("System Question!"));
            QCOMPARE(p.shown().first().buttons, ui::Buttons::YesNo);
        }
        {
            ScriptedPrompter p;
            p.expect("has been printed", ui::Answer::Yes);
            const MawbChecked checked = CheckMawbNumber("16012345675");
            QVERIFY(checked);
            QVERIFY(!checked.start);  // the start shown is left alone
        }
        {
            ScriptedPrompter p;  // no question during a sheet run
            QVERIFY(CheckMawbNumber("16012345675", true));
        }
    }

    // The next start is the highest MTPCS plus one, over the whole waybill when the house is empty
    // (12 gives 13), else over that house alone (H3: 9 gives 10). No row, or only a NULL count as
    // for H4, gives 1.
    void nextStartPieceTakesTheHighest()
    {
        TestInstallation inst;
        QCOMPARE(NextStartFrom("16012345675", ""), qint64(1));
        inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS) VALUES (?, 'H1', 5), (?, 'H2', 12), (?, 'H3', 9), (?, 'H4', NULL)",
                  {"16012345675", "16012345675", "16012345675", "16012345675"});
        QCOMPARE(NextStartFrom(" 16012345675 ", ""), qint64(13));
        QCOMPARE(NextStartFrom("16012345675", "H3"), qint64(10));
        QCOMPARE(NextStartFrom("16012345675", "H4"), qint64(1));
    }

    void airlineName()
    {
        TestInstallation inst;
        ScriptedPrompter p;
        QCOMPARE(AirlineTitleOf("160"), QString("CATHAY PACIFIC"));
        p.expect("THE AIRLINE CODE 999 IS NO EXISTING IN DATABASE !");
        QCOMPARE(AirlineTitleOf("999"), QString());
        QVERIFY(p.done());
    }

    // True means the user answered No. The comparison is case-sensitive, so "hkg" against "HKG"
    // already asks.
    void destinationMismatch()
    {
        ScriptedPrompter p;
        QVERIFY(!DestinationMismatchCancelled("HKG", "HKG"));
        p.expect("Master's Destination and House's Destination are different,continue?", ui::Answer::No);
        QVERIFY(DestinationMismatchCancelled("HKG", "hkg"));
        p.expect("different", ui::Answer::Yes);
        QVERIFY(!DestinationMismatchCancelled("HKG", "SIN"));
        QVERIFY(p.done());
    }

    void apostrophesRoundTrip()
    {
        TestInstallation inst;
        const QString name = "O'Hare's \"Cargo\"";
        // User text in the look-ups goes in as a parameter.
        inst.exec("INSERT INTO AIRLINE (CODE, AIRLINE) VALUES (?, ?)", {"1'2", name});
        ScriptedPrompter p;
        QCOMPARE(AirlineTitleOf("1'2"), name);
        p.expect("MAWB 1'2'; DROP is not correct !");
        QVERIFY(!CheckMawbNumber("1'2'; DROP"));
        // Quotes in either key simply match no row, which gives the start for an unprinted waybill
        // instead of an SQL error.
        QCOMPARE(NextStartFrom("1601234567'", "H'1"), qint64(1));
    }

    void delayUsesTheClock()
    {
        ui::FakeClock fake(QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0, 500)));
        ui::Clock* old = ui::setClock(&fake);
        int s = 45;
        // Delay takes its argument by reference and cuts 45 down to 29. From 10:00:00.500 the wait
        // may end anywhere from 10:00:29 up to, but not at, 10:00:30.
        Delay(s);
        QCOMPARE(s, 29);
        QVERIFY(fake.now() >= QDateTime(QDate(2026, 1, 1), QTime(10, 0, 29)));
        QVERIFY(fake.now() < QDateTime(QDate(2026, 1, 1), QTime(10, 0, 30)));
        int zero = 0;
        const QDateTime before = fake.now();
        Delay(zero);
        QCOMPARE(fake.now(), before);
        // The fake clock is a local object, so the seam must not go on pointing at it after this
        // slot.
        ui::setClock(old);
    }

    void commandCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("brace") << "AB{C" << true;
        QTest::newRow("bar") << "A|B" << true;
        QTest::newRow("closing brace") << "A}" << true;
        QTest::newRow("tab") << "A\tB" << true;
        QTest::newRow("delete") << "A\x7f" << true;
        // Built from a QChar because a \x85 in the literal would be read as a byte of UTF-8 text
        // and not as the character U+0085.
        QTest::newRow("C1 next line") << QString("ORIENT") + QChar(0x85) << true;
        QTest::newRow("C1 first") << QString(QChar(0x80)) << true;
        QTest::newRow("C1 last") << QString("A") + QChar(0x9f) + "B" << true;
        // The literal is split before the d because that letter is a hex digit and would be
        // swallowed by the escape in front of it.
        QTest::newRow("outside the code page") << QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba") << true;  // Łódź
        QTest::newRow("chinese") << QString::fromUtf8("\xe5\x8c\x97\xe4\xba\xac" " FREIGHT") << true;
        QTest::newRow("emoji") << QString::fromUtf8("\xf0\x9f\x93\xa6") << true;
        QTest::newRow("plain") << "KVR-123 O'BRIEN" << false;
        QTest::newRow("question mark") << "WHO?" << false;
        QTest::newRow("latin-1") << QString::fromUtf8("M\xc3\xbc" "ller \xc3\xa9\xc3\xbf") << false;
        // In code page 1252 these three are the bytes 0x80, 0x8C and 0x96, numerically inside the
        // refused C1 range, so that range has to be judged on the Unicode character and not on the
        // encoded byte.
        QTest::newRow("code page 1252 extras") << QString::fromUtf8("\xe2\x82\xac \xc5\x92 \xe2\x80\x93") << false;  // € Œ –
    }
    void commandCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QCOMPARE(HasCommandCharacters(text), refused);
    }
};

QTEST_MAIN(tst_public)
#include "tst_public.moc"
