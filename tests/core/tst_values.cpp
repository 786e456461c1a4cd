/*
 * Pins down how the values functions turn text, doubles and QVariant fields into numbers and back,
 * chiefly at the edges: stray text, ties and overflow. The val and rounding tests are
 * table-driven: Qt Test calls the matching _data slot first, then runs the test slot once for each
 * row, which fetches its columns by name. The single checks in blankAndText need no table.
 */
#include <limits>
#include "core/Values.h"

#include <QTest>

class tst_values : public QObject {
    Q_OBJECT
private slots:
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("digits") << "12" << 12.0;
        QTest::newRow("trailing text") << "12 pcs" << 12.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("leading blanks") << "   7" << 7.0;
        QTest::newRow("negative decimal") << " -3.5kg" << -3.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("dot only") << "." << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("leading zeros") << "0012" << 12.0;
        QTest::newRow("plus sign") << "+20" << 20.0;
        QTest::newRow("fifteen digits") << "999999999999999" << 999999999999999.0;
        // 2^53 + 1 has no double of its own. It lies midway between 9007199254740992 and
        // 9007199254740994, and the tie goes to the even significand, here the lower one.
        QTest::newRow("sixteen digits") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("exponent after digits") << "12E2 pcs" << 1200.0;
        QTest::newRow("a digit of another script") << QString(QChar(0x0663)) << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(values::Val(text), number);
    }
    void rounding_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<qlonglong>("out");
        // 2.5 and 3.5 both lie midway, so each goes to its even neighbour, 2 and 4; 2.6 and 2.4
        // are no ties and go to the nearest.
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("3.5") << 3.5 << 4LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("2.6") << 2.6 << 3LL;
        QTest::newRow("2.4") << 2.4 << 2LL;
        // Past every integer: saturated, never cast with an undefined result.
        QTest::newRow("1E48") << 1e48 << std::numeric_limits<qlonglong>::max();
        QTest::newRow("-1E48") << -1e48 << std::numeric_limits<qlonglong>::min();
        // The largest qlonglong is 2^63 - 1, which no double holds, so 2^63 is the first double
        // past the range.
        QTest::newRow("2^63") << 9223372036854775808.0 << std::numeric_limits<qlonglong>::max();
    }
    void rounding()
    {
        QFETCH(double, in);
        QFETCH(qlonglong, out);
        QCOMPARE(values::RoundHalfEven(in), out);
    }
    void blankAndText()
    {
        QVERIFY(values::IsBlank("   "));
        QVERIFY(values::IsBlank(""));
        QVERIFY(!values::IsBlank(" a "));
        QCOMPARE(values::Str(13.0), QString("13"));
        QCOMPARE(values::Str(2.5), QString("2.5"));
        QCOMPARE(values::Str(16.5), QString("16.5"));
        QCOMPARE(values::ValInt("99999999999"), 2147483647);
        QCOMPARE(values::ValInt("1E48"), 2147483647);
        // Written as a subtraction because 2147483648 does not fit an int, and QCOMPARE wants both
        // sides of one type.
        QCOMPARE(values::ValInt("-1E48"), -2147483647 - 1);
        // A sum of saturated counts stays at the edge instead of wrapping to the other sign.
        QCOMPARE(values::Clamp32(qint64(values::ValInt("1E48")) + 9999), 2147483647);
        // Widened before subtracting: -2147483648 - 1 would overflow an int, while qint64 holds
        // -2147483649 for Clamp32 to bring back.
        QCOMPARE(values::Clamp32(qint64(values::ValInt("-1E48")) - 1), -2147483647 - 1);
        QCOMPARE(values::FieldInt(QVariant("1E48")), std::numeric_limits<qlonglong>::max());
        QCOMPARE(values::FieldInt(QVariant(1e300)), std::numeric_limits<qlonglong>::max());
        QCOMPARE(values::FieldText(QVariant()), QString());
        QCOMPARE(values::FieldInt(QVariant("12 pcs")), 12LL);
        QVERIFY(values::FieldBool(QVariant(qlonglong(1))));
        QVERIFY(!values::FieldBool(QVariant()));
        QCOMPARE(values::ZeroPad(7, 4), QString("0007"));
        QVERIFY(values::IsNumeric(" 12 "));
        // Stricter than Val, which reads 12 from "12 pcs": here text after the digits makes the
        // whole not a number.
        QVERIFY(!values::IsNumeric("12a"));
    }
};

QTEST_GUILESS_MAIN(tst_values)
#include "tst_values.moc"
