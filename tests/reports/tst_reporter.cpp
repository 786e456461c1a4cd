// The reporter as a user drives it: opened through the main window, controls set
// by name, questions answered through the scripted prompter, the result read off
// the grid and the print history read back from the encrypted main database.
#include "FileRights.h"
#include "OpenThroughToolbar.h"
#include "PdfProbe.h"
#include "QueryPlans.h"
#include "ReportPdfText.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "core/frmPassConf.h"
#include "reports/DeliveredReports.h"
#include "reports/ReportFiles.h"
#include "reports/ReportTestSeams.h"
#include "reports/ReportPreview.h"
#include "reports/ReportViewer.h"
#include "reports/frmReport.h"
#include "reports/frmRpttitle.h"
#include "tests/core/WindowTestKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QTreeWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

void register_core();
void register_reports();

using namespace reports;

namespace {

// A print history of five rows: two masters of Alice (one reprinted), a house of
// Alice, a master of Bob and one of Carol.
void addHistory(const TestInstallation& inst)
{
    const char* sql =
        "INSERT INTO PRINTRECRPT (MAWB, HAWB, USER, COM_NAME, MDEST, HDEST, P_DATE, MTPCS, SN, Label, Printed, reprint_qty) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
    inst.exec(sql, {"16012345675", QVariant(), "Alice", "ACME", "HKG", QVariant(), "2026-03-01", 10, 10, 50.0, 0, 0});
    inst.exec(sql, {"16012345686", QVariant(), "Bob", "O'Neil Cargo", "LAX", QVariant(), "2026-03-02", 5, 5, 25.0, 0, 0});
    inst.exec(sql, {" ", "H100", "Alice", "ACME", " ", "NRT", "2026-03-02", 3, 3, 15.0, 0, 0});
    inst.exec(sql, {"16012345675", QVariant(), "Alice", "ACME", "HKG", QVariant(), "2026-03-03", 10, 2, 10.0, 1, 2});
    inst.exec(sql, {"61812345675", QVariant(), "Carol", "Fast \"Air\"", "SIN", QVariant(), "2026-03-04", 7, 7, 35.0, 0, 0});
}

void choose(QComboBox* c, const QString& text)
{
    QVERIFY2(c->isEnabled(), qPrintable(c->objectName() + " is disabled"));
    const int i = c->findText(text, Qt::MatchFixedString);
    QVERIFY2(i >= 0, qPrintable(text + " is not in " + c->objectName()));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// The user leaves a box: its focus-out handler runs.
void leave(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    leave(box);
}

void typeList(QComboBox* c, const QString& text)
{
    c->setEditText(text);
    emit c->activated(c->currentIndex());
    c->setProperty("Tag", text);
}

}  // namespace

class tst_reporter : public QObject {
    Q_OBJECT

    QTemporaryDir userFolder;

    static frmReport* openReporter() { return OpenThroughToolbar<frmReport>("report", "frmReport"); }

    // The catalogue with the delivered reports and, for the tests, a copy of the
    // user report under another file name (all ten key lists hold its fields) and
    // a report whose result SQL file is missing.
    static void installReports(const TestInstallation& inst, const QString& extraUpdate = QString())
    {
        InstallReportFiles(inst.programFolder());
        const QString folder = inst.programFolder();
        QFile::setPermissions(folder + "PalvexReport.INI", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile cat(folder + "PalvexReport.INI");
        QVERIFY(cat.open(QIODevice::Append));
        cat.write("REPORT4=historyrpt.ini\r\nREPORT5=broken.ini\r\n");
        cat.close();
        QFile user(folder + "userrpt.ini");
        QVERIFY(user.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(user.readAll());
        text.replace("REPORT_ID=User Report", "REPORT_ID=History");
        text.replace("TOTAL_UPDATE=1", extraUpdate.isEmpty() ? QString("TOTAL_UPDATE=1") : extraUpdate);
        for (const char* name : {"historyrpt.ini", "broken.ini"}) {
            QString t = text;
            if (QLatin1String(name) == QLatin1String("broken.ini")) {
                t.replace("REPORT_ID=History", "REPORT_ID=Broken");
                t.replace("RESULT_SQL=SQL\\userrpt_result.sql", "RESULT_SQL=SQL\\missing.sql");
            }
            QFile f(folder + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(t.toUtf8());
        }
        // PalvexReport.INI's slot count stays 3 in the delivered file.
        QFile c2(folder + "PalvexReport.INI");
        QVERIFY(c2.open(QIODevice::ReadOnly));
        QByteArray all = c2.readAll();
        c2.close();
        all.replace("TOTAL_REPOFT=3", "TOTAL_REPOFT=5");
        QVERIFY(c2.open(QIODevice::WriteOnly | QIODevice::Truncate));
        c2.write(all);
    }

    static QStringList shown(frmReport* r, const QString& field = "MAWB", const QString& second = "USER")
    {
        QStringList out;
        auto* m = BoundModel(r->gridResult);
        if (!m) return out;
        const int a = m->columnOf(field), b = m->columnOf(second);
        for (int row = 0; row < m->rowCount(); ++row)
            out << m->index(row, a).data().toString() + "/" + m->index(row, b).data().toString();
        return out;
    }

    // Chooses a report and empties its criteria (Clear answered No).
    void chooseEmpty(frmReport* r, ScriptedPrompter& p, const QString& report)
    {
        choose(r->cboSelectReport, report);
        p.expect("Change Allow Report??", ui::Answer::No);
        r->cmdClear->click();
    }

    // Prints the preview's pages through its Print button, the print dialog
    // answered with a PDF file; the file's bytes.
    static QByteArray printPreview(WindowTestKit& kit, ReportPreview* pv)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("printed.pdf");
        kit.onNextDialog([&](QDialog* d) {
            auto* pd = qobject_cast<QPrintDialog*>(d);
            QVERIFY(pd);
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(file);
            d->done(QDialog::Accepted);
        });
        pv->cmdPrint->click();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The waybill (or, for a house, the house waybill) of each row of PRINT_REPORT.
    static QStringList printRows()
    {
        QStringList out;
        for (const QVariantList& row : ReportLocalConnection->query("SELECT MAWB, HAWB FROM PRINT_REPORT ORDER BY rowid").readAll())
            out << (row[0].toString().trimmed().isEmpty() ? row[1].toString() : row[0].toString());
        return out;
    }

    void closeReporter(frmReport* r, ScriptedPrompter& p, bool saveCriteria)
    {
        p.expect("Are you sure to Exit??", ui::Answer::Yes);
        if (!r->ReportIni().isEmpty())
            p.expect("Are you want to save the current criteria setting ???", saveCriteria ? ui::Answer::Yes : ui::Answer::No);
        r->cmdExit->click();
        WindowTestKit::flush();
    }

    // A signed-in run with the reports installed, a history, and the reporter
    // open; the prompter outlives the kit, which closes what a failed test left.
    struct Session {
        explicit Session(const QString& extraUpdate = QString())
        {
            installReports(inst, extraUpdate);
            addHistory(inst);
        }
        frmReport* open() { return r = openReporter(); }
        TestInstallation inst;
        ScriptedPrompter p;
        WindowTestKit kit;
        frmReport* r = nullptr;
    };

private slots:
    void initTestCase()
    {
        register_core();
        register_reports();
        SetUserReportFolder(userFolder.path());
    }
    void cleanup()
    {
        QFile::remove(userFolder.path() + "/criteria/userrpt.ini");
        QFile::remove(userFolder.path() + "/criteria/historyrpt.ini");
    }

    // A demo installation's program folder gets its report files and icon from the
    // tool run-demo and the installer run: the reporter opens without a message and
    // lists the three delivered reports.
    void demoInstallationListsTheDeliveredReports()
    {
        TestInstallation inst;
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(qEnvironmentVariable("KELVANE_BINARY_DIR") + "/reports/kelvane-install-reports",
                   {inst.programFolder()});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY2(tool.exitCode() == 0, tool.readAll().constData());
        QVERIFY(QFile::exists(inst.programFolder() + "ICON/palvex.ico"));
        ScriptedPrompter p;
        WindowTestKit kit;
        frmReport* r = openReporter();
        QVERIFY(r);
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join('|')));
        QStringList reports;
        for (int i = 0; i < r->cboSelectReport->count(); ++i) reports << r->cboSelectReport->itemText(i);
        QCOMPARE(reports, (QStringList{"User Report", "Airline Report", "Wrong Report"}));
        closeReporter(r, p, false);
        QVERIFY(p.done());
    }

    void choosingAReportRunsItsSavedCriteria()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        QVERIFY(r);
        QCOMPARE(r->windowTitle(), QString("Reporter"));
        QCOMPARE(windows::frameOf(r), r);  // a window of its own
        QVERIFY(!r->CboCriteriaKey[0]->isEnabled());
        QVERIFY(!r->cmdFilter->isEnabled() && !r->cmdPrint->isEnabled());
        QStringList reports;
        for (int i = 0; i < r->cboSelectReport->count(); ++i) reports << r->cboSelectReport->itemText(i);
        QCOMPARE(reports, (QStringList{"User Report", "Airline Report", "Wrong Report", "History", "Broken"}));

        // The delivered user report shows its own order: by user, then as printed
        // by date, read off the history's index of the two.
        choose(r->cboSelectReport, "User Report");
        QVERIFY(!r->cboSelectReport->isEnabled());
        QCOMPARE(r->txtReportName->text(), QString("Labels printed by each user"));
        QCOMPARE(r->CboCriteriaKey[0]->currentText(), QString("USER"));
        QCOMPARE(r->CboCriteriaKey[5]->count(), 0);  // rows 5 to 10: no key list
        QCOMPARE(r->CboCriteriaKey[0]->count(), 9);
        QCOMPARE(shown(r), (QStringList{"16012345675/Alice", "/Alice", "16012345675/Alice", "16012345686/Bob",
                                        "61812345675/Carol"}));
        QVERIFY(r->cmdPrint->isEnabled() && r->cmdDelete->isEnabled());
        // Captions head the grid; hidden columns stay hidden.
        auto* m = BoundModel(r->gridResult);
        QCOMPARE(m->headerData(m->columnOf("COM_NAME"), Qt::Horizontal).toString(), QString("Forwarder"));
        QVERIFY(r->gridResult->isColumnHidden(m->columnOf("PRINTED")));
        // The local result holds the rows, readable by its owner only.
        const QString local = LocalResultDatabase();
        QVERIFY(QFile::exists(local));
        QCOMPARE(QFile::permissions(local) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QCOMPARE(ReportLocalConnection->scalar("SELECT COUNT(*) FROM USER_RPT").toInt(), 5);

        // The wrong-print report holds only the reprinted row.
        p.expect("Change Allow Report??", ui::Answer::Yes);
        r->cmdClear->click();
        QVERIFY(r->cboSelectReport->isEnabled());
        QCOMPARE(r->gridResult->model()->columnCount(), 0);
        choose(r->cboSelectReport, "Wrong Report");
        QCOMPARE(shown(r, "MAWB", "P_DATE").size(), 1);
        QCOMPARE(shown(r, "MAWB", "REPRINT_QTY"), QStringList{"16012345675/2"});

        // The airline report names each master's airline; houses have none.
        p.expect("Change Allow Report??", ui::Answer::Yes);
        r->cmdClear->click();
        choose(r->cboSelectReport, "Airline Report");
        QCOMPARE(shown(r, "MAWB", "CODE"), (QStringList{"16012345675/160", "16012345675/160", "16012345686/160",
                                                        "61812345675/618"}));
        closeReporter(r, p, false);
        QVERIFY(!windows::find("frmReport"));
        QVERIFY(p.done());
        QCOMPARE(ReportDataConnection, MainConnection);
    }

    void criteriaRowsSelectTheRows_data()
    {
        // Each row setting: "row|key|cond|value|order" ("" leaves a part alone).
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("expected");
        // The report's own order: user, date, then as printed.
        const QStringList all{"16012345675/Alice", "/Alice", "16012345675/Alice", "16012345686/Bob", "61812345675/Carol"};
        QTest::newRow("no criteria") << QStringList{} << "" << all;
        QTest::newRow("text =, apostrophe") << QStringList{"1| COM_NAME|=|O'Neil Cargo|"} << "" << QStringList{"16012345686/Bob"};
        QTest::newRow("text =, double quote") << QStringList{"2| COM_NAME|=|Fast \"Air\"|"} << "" << QStringList{"61812345675/Carol"};
        QTest::newRow("LIKE") << QStringList{"1| COM_NAME|LIKE|cm|"} << ""
                              << QStringList{"16012345675/Alice", "/Alice", "16012345675/Alice"};
        QTest::newRow("number >") << QStringList{"1| MTPCS|>|5|"} << "" << QStringList{"16012345675/Alice", "16012345675/Alice", "61812345675/Carol"};
        QTest::newRow("number <= blank value") << QStringList{"1| MTPCS|<=||"} << "" << all;
        QTest::newRow("date range") << QStringList{"1| P_DATE|>=|03/02/2026|", "2| P_DATE|<=|3/3/2026|"} << ""
                                    << QStringList{"/Alice", "16012345675/Alice", "16012345686/Bob"};
        QTest::newRow("date =") << QStringList{"2| P_DATE|=|3/2/2026|"} << "" << QStringList{"/Alice", "16012345686/Bob"};
        QTest::newRow("date > and <") << QStringList{"1| P_DATE|>|03/01/2026|", "2| P_DATE|<|03/04/2026|"} << ""
                                      << QStringList{"/Alice", "16012345675/Alice", "16012345686/Bob"};
        QTest::newRow("date <>") << QStringList{"3| P_DATE|<>|03/02/2026|"} << ""
                                 << QStringList{"16012345675/Alice", "16012345675/Alice", "61812345675/Carol"};
        QTest::newRow("PRINT_BY is USER") << QStringList{"4| PRINT_BY|=|alice|"} << ""
                                          << QStringList{"16012345675/Alice", "/Alice", "16012345675/Alice"};
        QTest::newRow("HDEST <>") << QStringList{"1| HDEST|<>|NRT|"} << ""
                                  << QStringList{"16012345675/Alice", "16012345675/Alice", "16012345686/Bob", "61812345675/Carol"};
        QTest::newRow("orders in row order") << QStringList{"3| MTPCS|||DESC", "1| MAWB|||ASC"} << ""
                                             << QStringList{"/Alice", "16012345675/Alice", "16012345675/Alice", "16012345686/Bob", "61812345675/Carol"};
        QTest::newRow("duplicate ordering") << QStringList{"1| MAWB|||ASC", "3| MAWB|||DESC"} << "Duplicate Ordering" << QStringList{};
        QTest::newRow("number no number, row 1") << QStringList{"1| MTPCS|=|abc|"} << "Your Input Value is NOT a numeric!!" << QStringList{};
        QTest::newRow("LIKE on a number") << QStringList{"2| MTPCS|LIKE|1|"} << "Numeric field could not use 'LIKE'" << QStringList{};
        QTest::newRow("unknown condition") << QStringList{"2| MAWB|==|1|"} << "Condition Criteria Invalid" << QStringList{};
        QTest::newRow("=> accepted") << QStringList{"2| MTPCS|=>|7|"} << ""
                                     << QStringList{"16012345675/Alice", "16012345675/Alice", "61812345675/Carol"};
        QTest::newRow("P_DATE blank") << QStringList{"2| P_DATE|=||"} << "P_DATE cnn't Null" << QStringList{};
        QTest::newRow("P_DATE no date") << QStringList{"2| P_DATE|=|13/45/2026|"} << "Date format is invalid, Please check!" << QStringList{};
        QTest::newRow("condition without key") << QStringList{"2||=||"} << "" << all;
    }
    void criteriaRowsSelectTheRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        QFETCH(QStringList, expected);
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        QVERIFY(r);
        chooseEmpty(r, p, "User Report");
        for (const QString& spec : rows) {
            const QStringList part = spec.split('|');
            const int i = part[0].toInt() - 1;
            if (!part[1].isEmpty()) choose(r->CboCriteriaKey[i], part[1]);
            if (!part[2].isEmpty()) {
                if (r->cboCriteriaCond[i]->findText(part[2]) >= 0) choose(r->cboCriteriaCond[i], part[2]);
                else typeList(r->cboCriteriaCond[i], part[2]);
                r->Report.filters.row(i + 1).Cond = part[2];
            }
            if (!part[2].isEmpty()) typeInto(r->TxtCriteriaValue[i], part[3]);
            if (!part[4].isEmpty()) choose(r->CboOrder[i], part[4]);
        }
        const QStringList before = shown(r);
        p.clear();
        if (!message.isEmpty()) p.expect(message);
        r->cmdFilter->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(p.shown().size(), message.isEmpty() ? 0 : 1);
        if (message.isEmpty()) QCOMPARE(shown(r), expected);
        else QCOMPARE(shown(r), before);  // a refused filter keeps what the grid showed
        if (message.startsWith("Numeric field")) QCOMPARE(p.shown().first().title, QString("Reporter"));
        closeReporter(r, p, false);
    }

    // A day of a report is read through the history's date index: no filter reads
    // or copies the whole history first, and the day's rows are the same as ever.
    void oneDayOfAReportIsReadThroughTheIndex_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("user") << "User Report" << QStringList{"/Alice", "16012345675/Alice", "16012345686/Bob"};
        QTest::newRow("airline") << "Airline Report" << QStringList{"16012345675/Alice", "16012345686/Bob"};
        QTest::newRow("wrong") << "Wrong Report" << QStringList{"16012345675/Alice"};
    }
    void oneDayOfAReportIsReadThroughTheIndex()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, expected);
        Session s;
        auto& [inst, p, kit, r] = s;
        // The reprinted master printed on the day, at a time of day.
        inst.exec("UPDATE PRINTRECRPT SET P_DATE = '2026-03-02 09:30:00' WHERE P_DATE = '2026-03-03'");
        s.open();
        QVERIFY(r);
        chooseEmpty(r, p, report);
        choose(r->CboCriteriaKey[0], " P_DATE");
        choose(r->cboCriteriaCond[0], "=");
        r->Report.filters.row(1).Cond = "=";
        typeInto(r->TxtCriteriaValue[0], "03/02/2026");
        p.clear();
        const QueryPlans plans(*MainConnection, {"PRINTRECRPT", "RPT_USER", "RPT_AIRLINE", "RPT_WRONG"});
        r->cmdFilter->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(shown(r), expected);
        QVERIFY(!plans.statements().isEmpty());
        QVERIFY2(plans.plans().join('\n').contains("USING INDEX PRINTRECRPT_date"), qPrintable(plans.plans().join('\n')));
        QVERIFY2(plans.scans().isEmpty(), qPrintable(plans.scans().join('\n')));
        // The local result holds the day's rows only.
        QCOMPARE(ReportLocalConnection->scalar("SELECT COUNT(*) FROM " + r->Report.definition.ACCESS_TABLE_NAME.trimmed())
                     .toInt(),
                 int(expected.size()));
        closeReporter(r, p, false);
    }

    void valueCheckOnLeavingRowsTwoToTen()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        chooseEmpty(r, p, "History");
        // Row 1 keeps letters on a number key; rows 2 to 10 refuse them at once.
        choose(r->CboCriteriaKey[0], "Master Pcs");
        choose(r->cboCriteriaCond[0], "=");
        typeInto(r->TxtCriteriaValue[0], "abc");
        QCOMPARE(r->Report.filters.row(1).Value, QString("abc"));
        QCOMPARE(r->Report.filters.row(1).Field, QString("MTPCS"));  // the name, not the caption
        choose(r->CboCriteriaKey[7], "Master Pcs");
        p.expect("Your Input Value is NOT a numeric!!");
        typeInto(r->TxtCriteriaValue[7], "12x");
        QCOMPARE(r->TxtCriteriaValue[7]->text(), QString());
        QCOMPARE(r->Report.filters.row(8).Value, QString());
        choose(r->CboCriteriaKey[6], "Print By");  // PRINT_BY is USER only in rows 1 to 4
        QCOMPARE(r->Report.filters.row(7).Field, QString("USER"));
        typeInto(r->TxtCriteriaValue[6], "Bob");
        choose(r->cboCriteriaCond[6], "=");
        // Row 1's letters stop the filter, row 1 included.
        p.expect("Your Input Value is NOT a numeric!!");
        r->cmdFilter->click();
        typeInto(r->TxtCriteriaValue[0], "5");
        r->cmdFilter->click();
        QCOMPARE(shown(r), QStringList{"16012345686/Bob"});
        QVERIFY(p.done());
        closeReporter(r, p, false);
    }

    void criteriaSavedAtClosingComeBack()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        chooseEmpty(r, p, "User Report");
        choose(r->CboCriteriaKey[0], " PRINT_BY");
        choose(r->cboCriteriaCond[0], "=");
        typeInto(r->TxtCriteriaValue[0], "Bob");
        // No to leaving keeps the window and its state.
        p.expect("Are you sure to Exit??", ui::Answer::No);
        r->cmdExit->click();
        WindowTestKit::flush();
        QCOMPARE(windows::find("frmReport"), r);
        closeReporter(r, p, true);
        QVERIFY(!windows::find("frmReport"));
        // The installed file stays as delivered; the user's copy holds the criteria.
        QVERIFY(QFile::exists(UserFilterFile("userrpt.ini")));

        r = qobject_cast<frmReport*>(windows::show("frmReport"));
        WindowTestKit::flush();
        choose(r->cboSelectReport, "User Report");
        QCOMPARE(r->CboCriteriaKey[0]->currentText(), QString("USER"));
        QCOMPARE(r->TxtCriteriaValue[0]->text(), QString("Bob"));
        QCOMPARE(r->CboOrder[1]->currentText(), QString());  // saved empty, not "-"
        QCOMPARE(shown(r), QStringList{"16012345686/Bob"});
        QVERIFY(p.done());

        // After the idle time the window closes without a question and saves nothing.
        inst.exec("UPDATE tblQuitSystemTime SET QuitSystemTime = 1");
        MarkActivity();
        kit.clock.advance(3 * 60 * 1000);
        r->close();  // as the main window's idle check closes it
        WindowTestKit::flush();
        QVERIFY(!windows::find("frmReport"));
        QVERIFY(p.done());
    }

    // A run leaves its result database and the user's criteria behind: neither is
    // for the other users of the computer, whatever the user's creation mask.
    void filesLeftBehindAreNotForOthers()
    {
        const mode_t mask = ::umask(022);
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        chooseEmpty(r, p, "User Report");
        typeInto(r->TxtCriteriaValue[0], "Bob");
        closeReporter(r, p, true);
        ::umask(mask);
        QVERIFY(QFile::exists(UserFilterFile("userrpt.ini")));
        QVERIFY(QFile::exists(LocalResultDatabase()));
        const QStringList open = filerights::tooOpen(userFolder.path());
        QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
    }

    void editsSavedBackIntoTheHistory()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        choose(r->cboSelectReport, "User Report");
        QVERIFY(r->chkAllowUpdate->isVisibleTo(r) && r->chkAllowSave->isVisibleTo(r));
        QVERIFY(!r->cmdSave->isEnabled());
        auto* m = BoundModel(r->gridResult);
        const int com = m->columnOf("COM_NAME"), mawb = m->columnOf("MAWB"), hdest = m->columnOf("HDEST");
        QVERIFY(!(m->flags(m->index(0, com)) & Qt::ItemIsEditable));
        r->chkAllowUpdate->click();
        QVERIFY(m->flags(m->index(0, com)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(0, mawb)) & Qt::ItemIsEditable));  // a key stays locked
        // Row 1 is the house of Alice (blank waybill, no house total), row 4 Carol.
        QVERIFY(m->setData(m->index(1, hdest), "TYO"));
        QVERIFY(m->setData(m->index(4, com), "Fast Air Ltd"));
        QVERIFY(m->setData(m->index(3, com), ""));  // a cleared field is not cleared in the history
        QCOMPARE(ReportLocalConnection->scalar("SELECT COM_NAME FROM USER_RPT WHERE USER = 'Carol'").toString(),
                 QString("Fast Air Ltd"));
        r->chkAllowSave->click();
        QVERIFY(r->cmdSave->isEnabled());
        p.expect("Are you sure to Save??", ui::Answer::No);
        r->cmdSave->click();
        QCOMPARE(inst.scalar("SELECT COM_NAME FROM PRINTRECRPT WHERE USER = 'Carol'").toString(), QString("Fast \"Air\""));
        p.expect("Are you sure to Save??", ui::Answer::Yes).expect("Data Update Successed ...");
        r->cmdSave->click();
        QVERIFY(p.done());
        QCOMPARE(p.shown().last().icon, ui::Icon::Information);
        QCOMPARE(inst.scalar("SELECT COM_NAME FROM PRINTRECRPT WHERE USER = 'Carol'").toString(), QString("Fast Air Ltd"));
        QCOMPARE(inst.scalar("SELECT HDEST FROM PRINTRECRPT WHERE HAWB = 'H100'").toString(), QString("TYO"));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE COM_NAME = 'O''Neil Cargo'").toInt(), 1);
        closeReporter(r, p, false);
    }

    void totalUpdateThatIsNoCountWritesNothing_data()
    {
        QTest::addColumn<QString>("total");
        QTest::newRow("zero") << "TOTAL_UPDATE=0";
        QTest::newRow("letters") << "TOTAL_UPDATE=abc";
        QTest::newRow("fraction below one") << "TOTAL_UPDATE=0.5";
        QTest::newRow("missing") << "NO_TOTAL=1";
    }
    void totalUpdateThatIsNoCountWritesNothing()
    {
        QFETCH(QString, total);
        Session s(total);
        auto& [inst, p, kit, r] = s;
        s.open();
        choose(r->cboSelectReport, "History");
        r->chkAllowUpdate->click();
        r->chkAllowSave->click();
        auto* m = BoundModel(r->gridResult);
        QVERIFY(m->setData(m->index(4, m->columnOf("COM_NAME")), "Changed"));
        p.expect("Are you sure to Save??", ui::Answer::Yes).expect("As 'TOTAL_UPDATE' contain 0, No table will be updated ...");
        r->cmdSave->click();
        r->gridResult->selectRow(4);
        p.expect("Are you sure to delete the selection??", ui::Answer::Yes);
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            c->txtPassword->setText(TestInstallation::AdminPassword);
            c->cmdOK->click();
        });
        p.expect("As 'TOTAL_UPDATE' contain 0, No table will be updated ...");
        r->cmdDelete->click();
        QVERIFY(p.done());
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE COM_NAME = 'Changed'").toInt(), 0);
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 5);
        QCOMPARE(shown(r).size(), 5);
        closeReporter(r, p, false);
    }

    void deleteNeedsAnAdministratorAndKeepsTheUser()
    {
        Session s("TOTAL_UPDATE=2.5\r\nUPDATE_2=NO_SUCH_TABLE");
        auto& [inst, p, kit, r] = s;
        WindowTestKit::addStaff(inst, "7", "Olga", "olga", "op-pass", "Operator");
        s.open();
        const QString user = CurrentStaffName;
        chooseEmpty(r, p, "History");
        r->cmdFilter->click();
        QCOMPARE(shown(r).size(), 5);
        // Carol's master is the last row.
        r->gridResult->selectRow(4);
        QCOMPARE(r->SelectedRows(), QList<int>{4});

        p.expect("Are you sure to delete the selection??", ui::Answer::No);
        r->cmdDelete->click();
        QCOMPARE(kit.dialogsShown, 0);

        // An operator's login is refused: nothing deleted.
        p.expect("Are you sure to delete the selection??", ui::Answer::Yes)
            .expect("You have no right.This can only be used for Administrator.");
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            QCOMPARE(c->cboLoginID->currentText(), QString("admin"));  // the current login is put there
            c->cboLoginID->setEditText("olga");
            c->txtPassword->setText("op-pass");
            c->cmdOK->click();
        });
        r->cmdDelete->click();
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 5);
        // Cancel: nothing either.
        p.expect("Are you sure to delete the selection??", ui::Answer::Yes);
        kit.onNextDialog([](QDialog* d) { static_cast<frmPassConf*>(d)->cmdCancel->click(); });
        r->cmdDelete->click();
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 5);
        QVERIFY(p.done());

        // The administrator confirms: the first table deletes, the second has no
        // key and is skipped, so the row stays in the result (it is gone from the
        // history).
        p.expect("Are you sure to delete the selection??", ui::Answer::Yes)
            .expect("Data delete Successed ...")
            .expect("NO_SUCH_TABLE was not changed")
            .expect("Data delete Failed ...");
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            c->cboLoginID->setEditText("admin");
            c->txtPassword->setText(TestInstallation::AdminPassword);
            c->cmdOK->click();
        });
        r->cmdDelete->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE USER = 'Carol'").toInt(), 0);
        QCOMPARE(shown(r).size(), 5);
        QCOMPARE(CurrentStaffName, user);
        closeReporter(r, p, false);
    }

    void deleteTakesRowsOutOfTheResult()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        choose(r->cboSelectReport, "User Report");
        // The house row (blank waybill, no house piece) and Bob's master.
        r->gridResult->selectionModel()->select(r->gridResult->model()->index(1, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        r->gridResult->selectionModel()->select(r->gridResult->model()->index(3, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        p.expect("Are you sure to delete the selection??", ui::Answer::Yes).expect("Data delete Successed ...");
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            c->txtPassword->setText(TestInstallation::AdminPassword);
            c->cmdOK->click();
        });
        r->cmdDelete->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(shown(r), (QStringList{"16012345675/Alice", "16012345675/Alice", "61812345675/Carol"}));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT").toInt(), 3);
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTRECRPT WHERE HAWB = 'H100' OR USER = 'Bob'").toInt(), 0);
        QCOMPARE(ReportLocalConnection->scalar("SELECT COUNT(*) FROM USER_RPT").toInt(), 3);

        // Sorting by a heading, ascending on every click.
        auto* m = BoundModel(r->gridResult);
        r->gridResult->horizontalHeader()->sectionClicked(m->columnOf("P_DATE"));
        QCOMPARE(shown(r, "USER", "SN"), (QStringList{"Alice/10", "Alice/2", "Carol/7"}));
        r->gridResult->horizontalHeader()->sectionClicked(m->columnOf("SN"));
        QCOMPARE(shown(r, "USER", "SN"), (QStringList{"Alice/2", "Carol/7", "Alice/10"}));
        closeReporter(r, p, false);
    }

    // A large result is read as it is shown: the grid shows its first page at once
    // (the report's order, by user and date, read off the history's index) while
    // the rest streams into the local table, and a scroll to the end reads the
    // pages it shows, not every row; the local table gets every row in the report's
    // order, and the page reads need no sort of their own.
    void aLargeResultIsReadAsItIsShown()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        constexpr int Many = 100000;
        auto waybill = [](int n) { return "7" + QString::number(n).rightJustified(10, '0'); };
        // Waybills rise as the dates fall: the report's order is the reverse of the insertion.
        inst.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO PRINTRECRPT (MAWB, USER, COM_NAME, P_DATE, MTPCS, SN, Printed) "
                  "SELECT '7' || printf('%010d', ? + 1 - i), 'Zed', 'ACME', date('2026-03-05', '+' || (? - i) || ' days'), "
                  "1, 1, 0 FROM n",
                  {Many, Many, Many});
        s.open();
        QVERIFY(r);
        // The plans of the statements that read the report's rows (not the look-up
        // of the work table among the connection's tables).
        auto rowReads = [](const QueryPlans& plans) {
            QStringList out;
            for (const QString& line : plans.plans())
                if (!line.contains("sqlite_")) out << line;
            return out.join('\n');
        };
        {
            // The report's rows come off the history's index in the report's order:
            // nothing sorts the whole history before the first row.
            const QueryPlans plans(*MainConnection, {"RPT_USER"});
            choose(r->cboSelectReport, "User Report");
            QVERIFY2(rowReads(plans).contains("USING INDEX PRINTRECRPT_user"), qPrintable(rowReads(plans)));
            QVERIFY2(!rowReads(plans).contains("TEMP B-TREE"), qPrintable(rowReads(plans)));
            // Each stretch names its order: the view's own does not bind a read of it.
            const QStringList stretches = plans.statements().filter(QRegularExpression("^SELECT \\* FROM .* LIMIT "));
            QVERIFY(!stretches.isEmpty());
            for (const QString& read : stretches)
                QVERIFY2(read.contains(QRegularExpression("ORDER BY \"?RPT_K1\"?[^,]*,\"?RPT_K2\"?[^,]*,\"?RPT_K3")),
                         qPrintable(read));
        }
        r->gridResult->resize(600, 400);
        r->gridResult->show();
        QVERIFY(p.shown().isEmpty());
        auto* m = BoundModel(r->gridResult);
        QVERIFY(m && m->recordset()->isPaged());
        const QString local = "SELECT COUNT(*) FROM USER_RPT";
        QVERIFY2(ReportLocalConnection->scalar(local).toInt() < Many, "the whole result was copied before it showed");
        QCOMPARE(m->index(0, m->columnOf("USER")).data().toString(), QString("Alice"));
        QVERIFY2(m->recordset()->rowsRead() <= 512, qPrintable(QString::number(m->recordset()->rowsRead())));

        // Another workstation prints while the rest is copied: between two stretches
        // of the copy the reporter holds no read on the database, so its commit goes
        // through at once. Its row sorts before those copied so far and stays out.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        {
            auto other = inst.openMain();
            other->scalar("PRAGMA busy_timeout = 200");
            other->execute("BEGIN IMMEDIATE");
            other->execute("INSERT INTO PRINTRECRPT (MAWB, USER, COM_NAME, P_DATE, MTPCS, SN, Printed) "
                           "VALUES ('50000000000', 'Aaron', 'ACME', '2026-03-05', 1, 1, 0)");
            other->execute("COMMIT");
        }
        QVERIFY2(ReportLocalConnection->scalar(local).toInt() < Many, "the copy ended before the other workstation printed");

        // The rest lands while the window takes input: every row of the report once,
        // in its order. The grid counts the rows landed (a reading of the whole local
        // table) as the table grows by a share of itself, not after every stretch.
        {
            const QueryPlans counts(*ReportLocalConnection, {"USER_RPT"});
            QTRY_COMPARE_WITH_TIMEOUT(m->rowCount(), Many + 5, 60000);
            const qsizetype counted = counts.statements().filter("COUNT(*)").size();
            QVERIFY2(counted <= 40, qPrintable(QString::number(counted)));
        }
        QCOMPARE(ReportLocalConnection->scalar(local).toInt(), Many + 5);
        {
            QList<QVariantList> want =
                MainConnection->query("SELECT MAWB, P_DATE FROM RPT_USER WHERE USER <> 'Aaron' ORDER BY RPT_K1, RPT_K2, RPT_K3")
                    .readAll();
            QCOMPARE(ReportLocalConnection->query("SELECT MAWB, P_DATE FROM USER_RPT ORDER BY rowid").readAll(), want);
        }
        {
            const QueryPlans plans(*ReportLocalConnection, {"USER_RPT"});
            r->gridResult->scrollToBottom();
            const QModelIndex last = m->index(m->rowCount() - 1, m->columnOf("MAWB"));
            QCOMPARE(last.data().toString(), waybill(Many));
            QCOMPARE(m->index(Many + 3, m->columnOf("MAWB")).data().toString(), waybill(Many - 1));
            QVERIFY2(m->recordset()->rowsRead() < 5000, qPrintable(QString::number(m->recordset()->rowsRead())));
            QVERIFY2(!plans.plans().join('\n').contains("TEMP B-TREE"), qPrintable(plans.plans().join('\n')));
        }
        // The local table holds the rows in the report's order.
        QCOMPARE(ReportLocalConnection->scalar("SELECT MAWB FROM USER_RPT ORDER BY rowid DESC LIMIT 1").toString(),
                 waybill(Many));

        // A criteria row that selects every row reads the same index.
        {
            const QueryPlans plans(*MainConnection, {"RPT_USER"});
            choose(r->CboCriteriaKey[0], " P_DATE");
            choose(r->cboCriteriaCond[0], ">=");
            typeInto(r->TxtCriteriaValue[0], "01/01/1900");
            r->cmdFilter->click();
            m = BoundModel(r->gridResult);
            QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
            QVERIFY2(rowReads(plans).contains("USING INDEX PRINTRECRPT_user"), qPrintable(rowReads(plans)));
            QVERIFY2(!rowReads(plans).contains("TEMP B-TREE"), qPrintable(rowReads(plans)));
            QTRY_COMPARE_WITH_TIMEOUT(m->rowCount(), Many + 6, 60000);
        }

        // Print of every row while the grid reads its pages: the preview counts the
        // pages and shows the last one, totals and all.
        r->optAll->click();
        r->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
        ReportPreview* pv = r->rptReport->Preview();
        QVERIFY(pv);
        QCOMPARE(r->rptReport->Document().rowCount, Many + 6);
        QVERIFY2(pv->previewPages->pageCount() > Many / 60, qPrintable(QString::number(pv->previewPages->pageCount())));
        pv->cmdLast->click();
        QVERIFY(r->rptReport->Document().pageText(pv->currentPage() - 1).contains("Grand Total: 100006 rows"));
        pv->close();
        // The local result is this user's plain file alone: emptying it for the next
        // filter overwrites no freed page, and its sorts and copies spill to files,
        // not into memory. The main database keeps the library's secure delete.
        QCOMPARE(ReportLocalConnection->scalar("PRAGMA secure_delete").toInt(), 0);
        QCOMPARE(ReportLocalConnection->scalar("PRAGMA temp_store").toInt(), 1);
        QCOMPARE(MainConnection->scalar("PRAGMA secure_delete"), inst.openMain()->scalar("PRAGMA secure_delete"));
        // The engine maps no file into memory, its sort files included: asked to
        // map, a connection keeps to none.
        QCOMPARE(ReportLocalConnection->scalar("PRAGMA mmap_size = 268435456").toLongLong(), 0);

        // A sort by a heading orders the whole result, sorting it once: the table is
        // written anew in that order by one statement inside the engine (no row
        // passes through the program), and the pages the grid shows after it, a
        // jump to the end included, and the copy of a print read the rows in the
        // table's own order, with no sort of their own.
        const qint64 readBefore = m->recordset()->rowsRead();
        {
            const QueryPlans sort(*ReportLocalConnection, {"USER_RPT", "USER_RPT__sorted"});
            emit r->gridResult->horizontalHeader()->sectionClicked(m->columnOf("MAWB"));
            QStringList changes;
            for (const QString& sql : sort.statements())
                if (!sql.startsWith("SELECT")) changes << sql.section(' ', 0, 1);
            QCOMPARE(changes, QStringList({"DROP TABLE", "CREATE TABLE", "INSERT INTO", "DROP TABLE", "ALTER TABLE"}));
            const QStringList sorts = sort.statements().filter(QRegularExpression("ORDER BY \"MAWB\", rowid$"));
            QCOMPARE(sorts.size(), 1);
            QVERIFY2(sorts[0].startsWith("INSERT INTO \"USER_RPT__sorted\" SELECT * FROM \"USER_RPT\""), qPrintable(sorts[0]));
            QVERIFY2(sort.rowsRead() <= 2, qPrintable(QString::number(sort.rowsRead())));
        }
        QCOMPARE(ReportLocalConnection->scalar("SELECT COUNT(*) FROM USER_RPT").toInt(), Many + 6);
        {
            const QueryPlans plans(*ReportLocalConnection, {"USER_RPT"});
            QCOMPARE(m->index(0, m->columnOf("MAWB")).data().toString(), QString());
            QCOMPARE(m->index(1, m->columnOf("MAWB")).data().toString(), QString("16012345675"));
            QCOMPARE(m->index(m->rowCount() - 1, m->columnOf("MAWB")).data().toString(), waybill(Many));
            QCOMPARE(m->index(Many / 2, m->columnOf("MAWB")).data().toString(), waybill(Many / 2 - 5));
            r->cmdPrint->click();
            QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
            const QString all = plans.plans().join('\n');
            QVERIFY2(!all.contains("TEMP B-TREE"), qPrintable(all));
            QVERIFY2(all.contains("INSERT INTO PRINT_REPORT SELECT * FROM \"USER_RPT\" ORDER BY rowid => SCAN"), qPrintable(all));
            // The grid read its pages, not every row, wherever it jumped.
            QVERIFY2(m->recordset()->rowsRead() - readBefore < 5000,
                     qPrintable(QString::number(m->recordset()->rowsRead() - readBefore)));
        }
        QCOMPARE(printRows().mid(0, 3), QStringList({"H100", "16012345675", "16012345675"}));
        QCOMPARE(printRows().last(), waybill(Many));
        r->rptReport->Preview()->close();
        // A filter fills the table afresh in the query's order: the sort left no
        // index and no table of its own behind.
        r->cmdFilter->click();
        QCOMPARE(ReportLocalConnection->scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'").toInt(), 0);
        QCOMPARE(ReportLocalConnection->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%sorted%'").toInt(), 0);
        closeReporter(r, p, false);
    }

    void failingFilterSaysSo()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        p.expect("missing.sql");
        choose(r->cboSelectReport, "Broken");
        QVERIFY(p.done());
        QCOMPARE(r->gridResult->model()->rowCount(), 0);
        closeReporter(r, p, false);
    }

    void headerTitlesSavedWhole()
    {
        Session s;
        // Named one by one, for the lambdas below.
        TestInstallation& inst = s.inst;
        ScriptedPrompter& p = s.p;
        WindowTestKit& kit = s.kit;
        frmReport*& r = s.r;
        s.open();
        inst.exec("DELETE FROM rptTitle");
        auto titles = [&] {
            return inst.scalar("SELECT Title1 || '|' || Title2 || '|' || Title3 || '|' || Title4 FROM rptTitle").toString();
        };
        // No row: the default texts; a title with ";" and an apostrophe is stored as typed.
        kit.onNextDialog([&](QDialog* d) {
            auto* t = qobject_cast<frmRpttitle*>(d);
            QVERIFY(t);
            QCOMPARE(t->windowTitle(), QString("Report Header Title"));
            QCOMPARE(t->txtRptTitle[0]->text(), QString::fromUtf8(frmRpttitle::DefaultTitles[0]));
            t->txtRptTitle[0]->setText(" O'Hara Freight; Air ");
            t->txtRptTitle[3]->setText("");
            p.expect("Are you sure to save ? ", ui::Answer::No);
            t->cmdRptTitleSave->click();
            QVERIFY(t->isVisible());
            p.expect("Are you sure to save ? ", ui::Answer::Yes);
            t->cmdRptTitleSave->click();
            QVERIFY(!t->isVisible());
        });
        r->cmdHeader->click();
        QCOMPARE(titles(), QString(" O'Hara Freight; Air |%1|%2|")
                               .arg(QString::fromUtf8(frmRpttitle::DefaultTitles[1]), QString::fromUtf8(frmRpttitle::DefaultTitles[2])));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM rptTitle").toInt(), 1);
        QCOMPARE(p.shown().last().title, QString("Warning"));
        // Each showing reads the row again; all blank keeps it and still closes.
        kit.onNextDialog([&](QDialog* d) {
            auto* t = qobject_cast<frmRpttitle*>(d);
            QCOMPARE(t->txtRptTitle[0]->text(), QString(" O'Hara Freight; Air "));
            for (QLineEdit* b : t->txtRptTitle) b->setText("  ");
            p.expect("Are you sure to save ? ", ui::Answer::Yes);
            t->cmdRptTitleSave->click();
            QVERIFY(!t->isVisible());
        });
        r->cmdHeader->click();
        QVERIFY(titles().startsWith(" O'Hara Freight; Air |"));
        // Return saves nothing.
        kit.onNextDialog([&](QDialog* d) {
            auto* t = qobject_cast<frmRpttitle*>(d);
            t->txtRptTitle[1]->setText("changed");
            t->cmdReturn->click();
        });
        r->cmdHeader->click();
        QVERIFY(!titles().contains("changed"));
        QVERIFY(p.done());
        closeReporter(r, p, false);
    }

    // A filtered user report over two pages: the trimmed titles, the report's name,
    // the rows of PRINT_REPORT (the grid's rows, in order), the totals per user and
    // the grand total, and the page count on each page.
    void userReportPrintsItsRows()
    {
        if (!pdfprobe::missingTool().isEmpty()) QSKIP(qPrintable(pdfprobe::missingTool() + " is not installed"));
        Session s;
        auto& [inst, p, kit, r] = s;
        for (int i = 0; i < 55; ++i)
            inst.exec("INSERT INTO PRINTRECRPT (MAWB, USER, COM_NAME, MDEST, P_DATE, MTPCS, PQTY, SN, Label, Printed, reprint_qty) "
                      "VALUES (?, 'Dave', 'ACME Air', 'SIN', '2026-03-05', 4, 4, 4, 20.0, 0, 0)",
                      {QString("7770000%1").arg(1000 + i)});
        inst.exec("DELETE FROM rptTitle");
        inst.exec("INSERT INTO rptTitle VALUES (?, ?, ?, NULL)", {"  O'Hara Freight; Air  ", "Unit 12", " Tel 1234"});
        s.open();
        chooseEmpty(r, p, "User Report");
        choose(r->CboCriteriaKey[0], " COM_NAME");
        typeList(r->cboCriteriaCond[0], "LIKE");
        r->Report.filters.row(1).Cond = "LIKE";
        typeInto(r->TxtCriteriaValue[0], "cm");
        r->cmdFilter->click();
        QCOMPARE(r->gridResult->model()->rowCount(), 58);  // Alice's three and Dave's 55
        p.clear();
        r->optAll->click();
        r->cmdPrint->click();
        QVERIFY2(p.done() && p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));

        ReportPreview* pv = r->rptReport->Preview();
        QVERIFY(pv);
        QVERIFY(pv->windowState() & Qt::WindowMaximized);
        QCOMPARE(pv->previewPages->pageCount(), 2);
        QStringList grid;
        auto* m = BoundModel(r->gridResult);
        for (int row = 0; row < m->rowCount(); ++row) {
            const QString mawb = m->index(row, m->columnOf("MAWB")).data().toString();
            grid << (mawb.trimmed().isEmpty() ? m->index(row, m->columnOf("HAWB")).data().toString() : mawb);
        }
        QCOMPARE(printRows(), grid);

        const QStringList pages = ReportPdfPages(printPreview(kit, pv));
        QCOMPARE(pages.size(), 2);
        QStringList keys, totals;
        for (int k = 0; k < 2; ++k) {
            const QStringList lines = ReportLines(pages[k]);
            QCOMPARE(lines.mid(0, 4), (QStringList{"O'Hara Freight; Air", "Unit 12", "Tel 1234", "User Report"}));
            QCOMPARE(lines[4], QString("Date: 03/02/2026 Page %1 of 2").arg(k + 1));
            static const QRegularExpression detail("^(\\d{11}|H\\d+) ");
            for (const QString& l : lines.mid(5)) {
                if (auto match = detail.match(l); match.hasMatch()) keys << match.captured(1);
                if (l.startsWith("Total ") || l.startsWith("Grand Total")) totals << l;
            }
        }
        QCOMPARE(keys, grid);
        // Sums of pieces, labels and label length per user.
        QCOMPARE(totals, (QStringList{"Total Alice: 3 rows 0 15 75.0", "Total Dave: 55 rows 220 220 1100.0",
                                      "Grand Total: 58 rows 220 235 1175.0"}));

        // The group tree and the search go to a group's page.
        QCOMPARE(pv->treeGroups->topLevelItemCount(), 2);
        pv->goToPage(1);
        pv->txtSearch->setText("grand total");
        pv->cmdSearch->click();
        QCOMPARE(pv->currentPage(), 2);
        emit pv->treeGroups->itemClicked(pv->treeGroups->topLevelItem(0), 0);
        QCOMPARE(pv->currentPage(), 1);

        // Paging stops at the first and the last page, and says where it is.
        const QImage first = pv->previewPages->pageImage();
        for (const auto& [button, shown] : {std::pair{pv->cmdPrevious, "1 of 2"}, {pv->cmdNext, "2 of 2"}, {pv->cmdNext, "2 of 2"},
                                            {pv->cmdFirst, "1 of 2"}, {pv->cmdLast, "2 of 2"}}) {
            button->click();
            QCOMPARE(pv->lblPage->text(), QString(shown));
        }
        QVERIFY(pv->previewPages->pageImage() != first);

        // The whole page opens in view; the zoom box says every zoom shown.
        auto pageSize = [pv] { return pv->previewPages->pageImage().size(); };
        const QSize room = pv->previewPages->viewport()->size(), whole = pageSize();
        QVERIFY2(whole.width() <= room.width() && whole.height() <= room.height() &&
                     (whole.width() > room.width() * 0.9 || whole.height() > room.height() * 0.9),
                 qPrintable(QString("%1x%2 in %3x%4").arg(whole.width()).arg(whole.height()).arg(room.width()).arg(room.height())));
        QCOMPARE(pv->cboZoom->currentText(), QString("Whole Page"));
        const double fitted = pv->previewPages->zoomFactor();
        pv->cmdZoomIn->click();
        QCOMPARE(pv->cboZoom->currentText(), QString("%1%").arg(qRound(fitted * 125)));
        QVERIFY(pageSize().width() > whole.width());
        pv->cmdZoomOut->click();
        pv->cmdZoomOut->click();
        QCOMPARE(pv->cboZoom->currentText(), QString("%1%").arg(qRound(fitted * 80)));
        QVERIFY(pageSize().width() < whole.width());
        choose(pv->cboZoom, "100%");
        QCOMPARE(pv->previewPages->zoomFactor(), 1.0);
        QCOMPARE(pv->cboZoom->count(), 7);  // the zoom reached by - and + is no entry any more
        choose(pv->cboZoom, "Page Width");
        QVERIFY(qAbs(pageSize().width() - room.width()) <= 20);
        QCOMPARE(pv->cboZoom->currentText(), QString("Page Width"));
        QCOMPARE(pv->lblPage->text(), QString("2 of 2"));
        // A page read down to its foot: the page before shows from its top.
        QScrollBar* down = pv->previewPages->verticalScrollBar();
        WindowTestKit::flush();
        QVERIFY(down->maximum() > 0);
        down->setValue(down->maximum());
        pv->cmdPrevious->click();
        QCOMPARE(pv->lblPage->text(), QString("1 of 2"));
        QCOMPARE(down->value(), 0);
        closeReporter(r, p, false);
    }

    // "Wrong Report" prints through the formula that keeps reprinted rows only; the
    // next report's print carries no formula and holds every row.
    void wrongReportFormulaOnlyForItsPrint()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        choose(r->cboSelectReport, "Wrong Report");
        r->optAll->click();
        r->cmdPrint->click();
        QCOMPARE(r->rptReport->SelectionFormula, QString("{print_report.printed} = true "));
        QCOMPARE(r->rptReport->Document().rowCount, 1);
        QCOMPARE(r->rptReport->Document().parameters.reportName, QString("Wrong Report"));
        p.expect("Change Allow Report??", ui::Answer::Yes);
        r->cmdClear->click();
        choose(r->cboSelectReport, "User Report");
        r->optAll->click();
        r->cmdPrint->click();
        QCOMPARE(r->rptReport->SelectionFormula, QString());
        QCOMPARE(r->rptReport->Document().rowCount, 5);
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        closeReporter(r, p, false);
    }

    // The Airline Report's pieces are the master rows' piece figures, which the
    // history keeps in MTPCS (their PQTY stays empty), summed per airline.
    void airlineReportPrintsTheWaybillsPieces()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        choose(r->cboSelectReport, "Airline Report");
        r->optAll->click();
        r->cmdPrint->click();
        QVERIFY2(p.shown().isEmpty(), qPrintable(p.texts().join(" | ")));
        // A total line and its sums (pieces, labels), as the page holds them.
        const QStringList page = r->rptReport->Document().pageText(0).split('\n');
        auto sums = [&page](const QString& total) {
            QStringList out{total};
            for (qsizetype i = page.indexOf(total) + 1; i > 0 && i < page.size() && out.size() < 3; ++i)
                if (!page[i].isEmpty()) out << page[i];
            return out.join(' ');
        };
        QCOMPARE(sums("Total CATHAY PACIFIC: 3 rows"), QString("Total CATHAY PACIFIC: 3 rows 25 17"));
        QCOMPARE(sums("Grand Total: 4 rows"), QString("Grand Total: 4 rows 32 24"));
        closeReporter(r, p, false);
    }

    void printOptionsChooseTheRows()
    {
        Session s;
        // Named one by one, for the lambdas below.
        ScriptedPrompter& p = s.p;
        frmReport*& r = s.r;
        s.open();
        choose(r->cboSelectReport, "User Report");
        auto select = [&](QList<int> rows) {
            r->gridResult->clearSelection();
            for (int row : rows)
                r->gridResult->selectionModel()->select(r->gridResult->model()->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        r->optAll->click();
        r->cmdPrint->click();
        const QStringList all = printRows();
        QCOMPARE(all.size(), 5);
        select({1, 3});
        r->optSelected->click();
        r->cmdPrint->click();
        QCOMPARE(printRows(), (QStringList{all[1], all[3]}));
        r->optUnselected->click();
        r->cmdPrint->click();
        QCOMPARE(printRows(), (QStringList{all[0], all[2], all[4]}));
        // A report without print options prints every row, whichever option was chosen.
        r->framePrintOption->hide();
        r->optSelected->click();
        r->cmdPrint->click();
        QCOMPARE(printRows(), all);
        r->framePrintOption->show();

        // Nothing selected: the question; No shows nothing new, Yes an empty report.
        select({});
        ReportPreview* before = r->rptReport->Preview();
        p.expect("No Record to Print, Are you sure to Print??", ui::Answer::No);
        r->cmdPrint->click();
        QCOMPARE(p.shown().last().title, QString("Reporter"));
        QCOMPARE(p.shown().last().buttons, ui::Buttons::YesNo);
        QCOMPARE(r->rptReport->Preview(), before);
        p.expect("No Record to Print, Are you sure to Print??", ui::Answer::Yes);
        r->cmdPrint->click();
        WindowTestKit::flush();
        QVERIFY(r->rptReport->Preview() && r->rptReport->Preview() != before);
        QCOMPARE(r->rptReport->Document().rowCount, 0);
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        closeReporter(r, p, false);
    }

    // No layout file, one outside rpt/ and one that does not parse: a message each,
    // and the rows to print stay in PRINT_REPORT.
    void layoutProblemsSaySo()
    {
        Session s;
        auto& [inst, p, kit, r] = s;
        s.open();
        choose(r->cboSelectReport, "User Report");
        r->optAll->click();
        const QString layout = inst.programFolder() + "rpt/userrpt.xml";
        // The name is found whatever its letter case.
        QVERIFY(QFile::rename(layout, inst.programFolder() + "rpt/UserRpt.XML"));
        r->cmdPrint->click();
        QVERIFY(r->rptReport->Preview());
        QVERIFY(QFile::remove(inst.programFolder() + "rpt/UserRpt.XML"));
        p.expect("Missing Report File");
        r->cmdPrint->click();
        QCOMPARE(p.shown().last().title, QString());
        QCOMPARE(printRows().size(), 5);
        r->Report.definition.REPORT_NAME = "../userrpt.ini";
        p.expect("Missing Report File");
        r->cmdPrint->click();
        r->Report.definition.REPORT_NAME = "userrpt.xml";
        QFile bad(layout);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<report>\n<column field=\"MAWB\" width=\"25\"\n</report>\n");
        bad.close();
        p.expect("The report layout userrpt.xml cannot be used: line 3");
        r->cmdPrint->click();
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        closeReporter(r, p, false);
    }

    void screenshotUnderX()
    {
        const QByteArray dir = qgetenv("KELVANE_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("KELVANE_SCREENSHOT_DIR is not set");
        Session s;
        auto& [inst, p, kit, r] = s;
        // A few hundred rows of several users: a preview of several pages and groups.
        inst.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO PRINTRECRPT (MAWB, USER, COM_NAME, MDEST, P_DATE, MTPCS, SN, Label, Printed) "
                  "SELECT '618' || printf('%08d', i), 'User ' || (i % 7), 'BLUE SKY', 'SIN', "
                  "date('2026-01-01', '+' || (i % 60) || ' days'), i % 50, 1, 5.0, 0 FROM n");
        s.open();
        choose(r->cboSelectReport, "User Report");
        r->gridResult->selectRow(1);
        WindowTestKit::flush();
        QTest::qWait(200);
        QVERIFY(r->grab().save(QString::fromLocal8Bit(dir) + "/frmReport.png"));
        // The report's preview, as Print opens it.
        r->optAll->click();
        r->cmdPrint->click();
        QVERIFY(r->rptReport->Preview());
        WindowTestKit::flush();
        QTest::qWait(300);
        ReportPreview* pv = r->rptReport->Preview();
        QVERIFY(pv->grab().save(QString::fromLocal8Bit(dir) + "/rptReport.png"));
        pv->cmdNext->click();
        pv->cmdZoomIn->click();
        WindowTestKit::flush();
        QVERIFY(pv->grab().save(QString::fromLocal8Bit(dir) + "/rptReport-page2-zoomed.png"));
        pv->cmdLast->click();
        WindowTestKit::flush();
        QVERIFY(pv->grab().save(QString::fromLocal8Bit(dir) + "/rptReport-last.png"));
        closeReporter(r, p, false);
    }
};

QTEST_MAIN(tst_reporter)
#include "tst_reporter.moc"
