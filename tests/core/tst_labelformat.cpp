// Template columns read from the single TBLLBLFORMAT row, and the command splitter.
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/LabelFormat.h"

#include <QTest>

// Checks GetLabelFormat against the database of a test installation and TakeNextCommand against
// plain strings. A column read has to give the stored text, an empty string for NULL, and a
// db::Error for an unknown name or a missing row. The splitter cuts one command at a time off the
// front of the text passed to it and leaves the rest there.
class tst_labelformat : public QObject {
    Q_OBJECT
private slots:
    void readsEveryKnownColumn()
    {
        TestInstallation inst;
        QCOMPARE(LabelFormatColumns().size(), 20);
        // A column name cannot be a bound parameter, so it goes into the statement text. Each
        // column gets its own value, such as {C|}house45, so that reading the wrong one shows.
        for (const QString& c : LabelFormatColumns())
            inst.exec(QString("UPDATE TBLLBLFORMAT SET %1 = ?").arg(c), {"{C|}" + c});
        for (const QString& c : LabelFormatColumns()) QCOMPARE(GetLabelFormat(c), "{C|}" + c);
        // Column names compare without regard to case.
        QCOMPARE(GetLabelFormat("HOUSE45"), QString("{C|}house45"));
        inst.exec("UPDATE TBLLBLFORMAT SET MH43 = NULL");
        QCOMPARE(GetLabelFormat("MH43"), QString());
    }

    // Only the twenty names reach the statement; anything else is refused before
    // any SQL runs, so the table survives.
    void unknownNamesAreRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("unknown") << "house44";
        QTest::newRow("empty") << "";
        QTest::newRow("statement") << "master FROM TBLLBLFORMAT; DELETE FROM TBLLBLFORMAT; --";
        // As part of a SELECT, 1 would be valid SQL and return a value, so the database itself
        // would not refuse it.
        QTest::newRow("expression") << "1";
    }
    void unknownNamesAreRefused()
    {
        QFETCH(QString, column);
        TestInstallation inst;
        QVERIFY_THROWS_EXCEPTION(db::Error, GetLabelFormat(column));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM TBLLBLFORMAT").toInt(), 1);
    }

    void missingRowIsAnError()
    {
        TestInstallation inst;
        inst.exec("DELETE FROM TBLLBLFORMAT");
        QVERIFY_THROWS_EXCEPTION(db::Error, GetLabelFormat("house45"));
    }

    void takeNextCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("rest");
        QTest::newRow("tail after the last delimiter") << "A|}B|}C" << QStringList{"A|}", "B|}"} << "C";
        QTest::newRow("line break goes with the next") << "A|}\r\nB|}" << QStringList{"A|}", "\r\nB|}"} << "";
        QTest::newRow("starts with the delimiter") << "|}A|}" << QStringList{"|}", "A|}"} << "";
        QTest::newRow("no delimiter") << "{C}" << QStringList{} << "{C}";
        QTest::newRow("empty") << "" << QStringList{} << "";
        // The bar at index 2 is followed by x, so the first |} is at index 5 and the text stays
        // one command.
        QTest::newRow("bar and brace apart") << "{A|x}|}" << QStringList{"{A|x}|}"} << "";
    }
    void takeNextCommand()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        QFETCH(QString, rest);
        QStringList got;
        // Each command keeps its delimiter, so even text starting with |} gives a non-empty
        // result; an empty one means no delimiter is left.
        for (QString c = TakeNextCommand(text, "|}"); !c.isEmpty(); c = TakeNextCommand(text, "|}")) got << c;
        QCOMPARE(got, commands);
        QCOMPARE(text, rest);
    }
};

QTEST_GUILESS_MAIN(tst_labelformat)
#include "tst_labelformat.moc"
