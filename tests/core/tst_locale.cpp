// The reporter's formats and the standard settings of its controls.
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/LocaleHelpers.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// Checks the date and time formats, the date format chosen for the kind of database, and the reset
// that InitFormControls gives a form. The formats and the database kind are globals that outlive a
// test, so a test sets or clears those it depends on before it calls the code.
class tst_locale : public QObject {
    Q_OBJECT
private slots:
    void shortDateFormatIsTheLocalesInLowerCase()
    {
        // The default locale is set explicitly because the format must follow the system locale
        // instead; where the two differ, a mix-up shows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        InitDateTimeFormats();
        QCOMPARE(ShortDateFormat, QLocale::system().dateFormat(QLocale::ShortFormat).toLower());
        QCOMPARE(TimeFormat, QString("hh:nn:ss"));
        // Qt reads mm as minutes, so the month part has to become MM.
        QCOMPARE(QtDateFormat("dd/mm/yyyy"), QString("dd/MM/yyyy"));
        QCOMPARE(GetLocaleString(0, 9999), QString());
    }
    void sqlDialect_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("format");
        QTest::newRow("SQL7.0") << "SQL7.0" << "MM/DD/YYYY HH:MM:SS";
        QTest::newRow("lower case") << "sql7.0" << "";
        QTest::newRow("oracle") << "ORACLE 8i" << "";
        QTest::newRow("empty") << "" << "";
    }
    void sqlDialect()
    {
        QFETCH(QString, kind);
        QFETCH(QString, format);
        // Cleared first, since a row expecting an empty format would otherwise see what the SQL7.0
        // row left.
        SqlDateTimeFormat.clear();
        DatabaseKind = kind;
        SetSqlDialect();
        QCOMPARE(SqlDateTimeFormat, format);
    }
    void controlsGetTheStandardSettings()
    {
        TestInstallation inst(false);
        QWidget form;
        auto* number = new QDoubleSpinBox(&form);
        // The number and the tabs start away from the values expected later, here 5 in a range of
        // 0 to 10, so that a reset shows.
        number->setRange(0, 10);
        number->setValue(5);
        auto* text = new QLineEdit("designed", &form);
        auto* date = new QDateEdit(&form);
        auto* tabs = new QTabWidget(&form);
        tabs->addTab(new QWidget, "a");
        tabs->addTab(new QWidget, "b");
        tabs->setCurrentIndex(1);
        // Without the icon file the preparation fails and the controls keep their design.
        QVERIFY_THROWS_EXCEPTION(db::Error, InitFormControls(&form));
        QCOMPARE(text->text(), QString("designed"));
        QDir().mkpath(inst.programFolder() + "ICON");
        QFile icon(inst.programFolder() + "ICON/palvex.ico");
        // An empty file is enough: the preparation needs the icon to exist, not to hold a picture.
        QVERIFY(icon.open(QIODevice::WriteOnly));
        icon.close();
        // Set by hand so that the expected display format does not depend on the machine's locale
        // or on an earlier test.
        ShortDateFormat = "dd/mm/yyyy";
        InitFormControls(&form);
        QCOMPARE(number->value(), 0.0);
        QCOMPARE(number->maximum(), 999999999.0);
        QCOMPARE(number->text(), QString("0.00"));
        QCOMPARE(text->text(), QString());
        QCOMPARE(date->displayFormat(), QString("dd/MM/yyyy"));
        QCOMPARE(tabs->currentIndex(), 0);
    }
};

QTEST_MAIN(tst_locale)
#include "tst_locale.moc"
