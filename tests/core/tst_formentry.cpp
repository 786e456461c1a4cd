// Remembered field values and layout switches: one row per key whatever its case,
// values kept as written, and a window restored at opening without its field
// handlers jumping through the fields.
#include "TestInstallation.h"
#include "core/FormEntry.h"
#include "core/Connections.h"
#include "core/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A small label window: the destination box upper-cases itself and, once the
// window has been activated, moves on when three letters are in.
struct EntryWindow : QWidget {
    // The window is the parent of these boxes, so Qt deletes them with it. They exist before the
    // constructor body runs, which names them and hands four of the five to `remembered`.
    QLineEdit* txtDEST = new QLineEdit(this);
    QLineEdit* txtCom_name = new QLineEdit(this);
    QCheckBox* chkTotalP = new QCheckBox(this);
    QLineEdit* txtPort = new QLineEdit(this);
    QLineEdit* txtNotRemembered = new QLineEdit(this);
    RememberedValues remembered;
    // Declared before the two counters, so its callback must not run while the window is still
    // being built: `firstBoxFocused` is set to 0 after `first` is made, and an earlier count would
    // be lost.
    FirstActivation first;
    // Counts the times the destination box would have passed the focus on; no focus really moves,
    // so a test can compare a plain number.
    int focusMoves = 0;
    int firstBoxFocused = 0;

    explicit EntryWindow(const QString& name = "frmFull")
        : remembered(name), first(this, [this] { ++firstBoxFocused; })
    {
        // The window name and the object names below are the Formname and ControlName under which
        // the tests look up the stored rows, so renaming a box here breaks the match with the SQL
        // in the tests.
        setObjectName(name);
        txtDEST->setObjectName("txtDEST");
        txtCom_name->setObjectName("txtCom_name");
        chkTotalP->setObjectName("chkTotalP");
        txtPort->setObjectName("txtPort");
        txtNotRemembered->setObjectName("txtNotRemembered");
        connect(txtDEST, &QLineEdit::textChanged, this, [this](const QString& t) {
            // Setting the upper-cased text enters this handler again, and that inner call does the
            // counting. Without the return, "sin" would count twice: once for "SIN" inside and
            // once more for the outer call.
            if (t != t.toUpper()) { txtDEST->setText(t.toUpper()); return; }
            // Text restored at opening arrives while the first activation is still pending, so a
            // full three-letter code put back by `restore()` does not count as typing.
            if (t.size() >= 3 && !first.pending()) ++focusMoves;
        });
        // `txtNotRemembered` is left out on purpose: a test stores a row for it and expects the
        // box to stay empty.
        remembered.add(txtDEST).add(txtCom_name).add(chkTotalP).add(txtPort);
    }
};

// Counts the rows of all windows together. The table name goes into the SQL as it stands, so pass
// only fixed names.
int rowsOf(const QString& table)
{
    return MainConnection->scalar("SELECT COUNT(*) FROM " + table).toInt();
}

}  // namespace

class tst_formentry : public QObject {
    Q_OBJECT
private slots:
    void saveFormEntryKeepsOneRowPerKey()
    {
        TestInstallation inst;
        SaveFormEntry("frmFull", "txtCom_name", "ORIENT FREIGHT");
        // The same key in other letter case, so it must replace the first value and not add a row.
        // The quote and the semicolon must come back as plain text.
        SaveFormEntry("frmfull", "TXTCOM_NAME", "O'Neil's Cargo; DROP TABLE x");
        SaveFormEntry("frmFull", "txtDEST", QString());
        SaveFormEntry("frmHouse45", "txtCom_name", "BLUE SKY LOGISTICS");
        // Four saves give three rows, because the first two share a key.
        QCOMPARE(rowsOf("tblFormEntry"), 3);
        const QList<StoredValue> full = ReadFormEntries("FRMFULL");
        QCOMPARE(full.size(), 2);
        QCOMPARE(full[0].controlName, QString("txtCom_name"));  // the name as first written
        QCOMPARE(full[0].value, QString("O'Neil's Cargo; DROP TABLE x"));
        QCOMPARE(full[1].value, QString(""));
        // Qt compares a null string and an empty one as equal, so the check above cannot tell them
        // apart. This one reads the column itself: a null QString must be stored as an empty text,
        // not as NULL.
        QVERIFY(!MainConnection->scalar("SELECT Value FROM tblFormEntry WHERE ControlName = 'txtDEST'").isNull());
    }

    void printChecksAreYesOrNo()
    {
        TestInstallation inst;
        // This row is put in as a number and without SavePrintCheck, so the save that follows must
        // find it despite the other letter case and turn it off, not add a second row.
        inst.exec("INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES ('frmFull', 'chkTitlep', 1)");
        SavePrintCheck("FRMFULL", "chktitlep", "0");
        SavePrintCheck("frmFull", "chkCrossWeight", "1");
        SavePrintCheck("frmHouse45", "chkHTOTALP", "1");
        QCOMPARE(rowsOf("tblPrintCheck"), 3);
        const QList<PrintSwitch> s = ReadPrintChecks("frmfull");
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].controlName, QString("chkTitlep"));
        QCOMPARE(s[0].on, false);
        QCOMPARE(s[1].on, true);
        QCOMPARE(MainConnection->scalar("SELECT Value FROM tblPrintCheck WHERE ControlName = 'chkCrossWeight'").toInt(), 1);
        QCOMPARE(ReadPrintCheck("frmHouse45", "CHKHTOTALP"), std::optional<bool>(true));
        // An empty optional means that no row exists, which a caller can tell from a switch stored
        // as off.
        QCOMPARE(ReadPrintCheck("frmHouse45", "chkh45CrossWeight"), std::optional<bool>());
    }

    void restoreAtOpening()
    {
        TestInstallation inst;
        // Seven rows, of which four apply: a name padded with blanks, one in other letter case,
        // and two plain ones. The other three name a box that is not remembered, a control the
        // window does not have, and another window.
        inst.exec("INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES "
                  "('frmFull', '  txtDEST  ', 'hkg'), ('FRMFULL', 'TXTCOM_NAME', 'O''Neil'), "
                  "('frmFull', 'chkTotalP', '1'), ('frmFull', 'txtPort', 'LPT2'), "
                  "('frmFull', 'txtNotRemembered', 'x'), ('frmFull', 'txtGone', 'y'), "
                  "('frmHouse45', 'txtCom_name', 'not mine')");
        EntryWindow w;
        const QStringList set = w.remembered.restore();
        // The names returned are the window's own object names, not the spelling found in the
        // rows.
        QCOMPARE(set, QStringList({"txtDEST", "txtCom_name", "chkTotalP", "txtPort"}));
        QCOMPARE(w.txtDEST->text(), QString("HKG"));  // its change handler ran
        QCOMPARE(w.focusMoves, 0);                     // ...but did not move on
        QCOMPARE(w.txtCom_name->text(), QString("O'Neil"));
        QVERIFY(w.chkTotalP->isChecked());
        QCOMPARE(w.txtPort->text(), QString("LPT2"));
        QCOMPARE(w.txtNotRemembered->text(), QString());

        QVERIFY(w.first.pending());
        // The event is sent straight to the window, which is never shown, so the result does not
        // depend on a window manager giving it the focus.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        QVERIFY(!w.first.pending());
        QCOMPARE(w.firstBoxFocused, 1);
        QApplication::sendEvent(&w, &activate);
        QCOMPARE(w.firstBoxFocused, 1);  // once only
        w.txtDEST->setText("sin");
        QCOMPARE(w.focusMoves, 1);
    }

    void shownWithoutActivationStillCounts()
    {
        EntryWindow w;
        w.show();
        QVERIFY(w.first.pending());  // not while the showing code still runs
        // Runs the event loop until the first activation is settled, as it must be even where the
        // platform never activates the window.
        QTRY_VERIFY(!w.first.pending());
        QCOMPARE(w.firstBoxFocused, 1);
    }

    void savedAtCloseRestoredPerWindow()
    {
        TestInstallation inst;
        {
            EntryWindow w("frmFull");
            w.txtDEST->setText("TPE");
            w.txtCom_name->setText("  BLUE SKY ");
            w.chkTotalP->setChecked(true);
            w.remembered.save();
            w.chkTotalP->setChecked(false);
            w.txtCom_name->clear();
            w.remembered.save();  // second close: same rows, new values
        }
        {
            EntryWindow other("frmHouse45");
            other.txtDEST->setText("LAX");
            other.remembered.save();
        }
        // Two windows with four remembered controls each; the second save of frmFull updates its
        // rows, otherwise there would be twelve.
        QCOMPARE(rowsOf("tblFormEntry"), 8);
        EntryWindow again("frmFull");
        // Ticked beforehand so that the stored "0" has to clear it; a new box is unticked anyway
        // and would prove nothing.
        again.chkTotalP->setChecked(true);
        again.remembered.restore();
        QCOMPARE(again.txtDEST->text(), QString("TPE"));
        QCOMPARE(again.txtCom_name->text(), QString(""));
        QVERIFY(!again.chkTotalP->isChecked());
        QCOMPARE(MainConnection->scalar("SELECT Value FROM tblFormEntry WHERE Formname = 'frmFull' "
                                        "AND ControlName = 'chkTotalP'").toString(), QString("0"));
    }

    void noRowsKeepsTheDesign()
    {
        TestInstallation inst;
        EntryWindow w;
        w.chkTotalP->setChecked(true);
        // With nothing stored, `restore()` names no control and must not treat the missing value
        // as "off".
        QVERIFY(w.remembered.restore().isEmpty());
        QVERIFY(w.chkTotalP->isChecked());
    }

    void failedSaveReachesTheCaller()
    {
        TestInstallation inst;
        SaveFormEntry("frmFull", "txtDEST", "HKG");
        // The trigger stops updates only. The first save inserted the row, so it is the second
        // save of the same key that fails.
        inst.exec("CREATE TRIGGER no_update BEFORE UPDATE ON tblFormEntry "
                  "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
        QVERIFY_THROWS_EXCEPTION(db::Error, SaveFormEntry("frmFull", "txtDEST", "SIN"));
        // `value(0)` gives an empty entry if the row is gone, so a lost row fails the comparison
        // instead of stopping the program.
        QCOMPARE(ReadFormEntries("frmFull").value(0).value, QString("HKG"));
    }

    // A window's values are saved in one transaction: a failure on a later control
    // leaves the earlier ones as they were.
    void windowSavedWhole()
    {
        TestInstallation inst;
        EntryWindow w;
        w.txtDEST->setText("TPE");
        w.txtCom_name->setText("BLUE");
        // Creates the rows, so that the next save goes through UPDATE, where the trigger waits.
        w.remembered.save();
        // Fires on the control added last, after the other values have been written. The text of
        // `txtPort` does not change between the saves, so the test also relies on unchanged values
        // being written again.
        inst.exec("CREATE TRIGGER no_port BEFORE UPDATE ON tblFormEntry WHEN NEW.ControlName = 'txtPort' "
                  "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
        w.txtDEST->setText("LAX");
        w.txtCom_name->setText("RED");
        QVERIFY_THROWS_EXCEPTION(db::Error, w.remembered.save());
        // The failed save must have ended its transaction too; one left open would take in
        // whatever is written next.
        QVERIFY(!MainConnection->inTransaction());
        const QList<StoredValue> rows = ReadFormEntries("frmFull");
        QCOMPARE(rows.value(0).value, QString("TPE"));
        QCOMPARE(rows.value(1).value, QString("BLUE"));
    }

    void familyKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("family");
        QTest::newRow("own") << "frmHouse43" << "frmHouse43";
        QTest::newRow("batch") << "frmFullGrid" << "frmFull";
        QTest::newRow("small size") << "frmMaster165" << "frmMaster";
        QTest::newRow("logo") << "frmTlFull" << "frmFull";
        // The digits are dropped here, while frmHouse43 above keeps its own: there they are part
        // of the family name, so a rule that strips every trailing "43" would be wrong.
        QTest::newRow("4x3 master-house") << "frmFull43" << "frmFull";
        QTest::newRow("printer driver") << "frmHouse45ocx" << "frmHouse45";
        // The comparison is case-sensitive, so the family must come back in its own spelling and
        // not in the window's.
        QTest::newRow("driver batch, odd case") << "FrmHouse41ocxGrid" << "frmHouse41";
        QTest::newRow("driver batch 4x3") << "frmHouse43ocxgrid" << "frmHouse43";
        QTest::newRow("no family") << "frmStaff" << "frmStaff";
    }
    void familyKeys()
    {
        QFETCH(QString, window);
        QFETCH(QString, family);
        QCOMPARE(PrintCheckFamily(window), family);
    }
};

QTEST_MAIN(tst_formentry)
#include "tst_formentry.moc"
