// The login window, the automatic login and the two password confirmations,
// driven through their controls against a real installation.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "WindowTestKit.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/password/Password.h"
#include "core/StaffAccount.h"
#include "core/Startup.h"
#include "core/WindowRegistry.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "core/frmPassConf.h"
#include "core/frmPasscheck.h"
#include "platform/ui/UiTestSeams.h"
#include "core/CoreTestSeams.h"
#include "platform/password/PasswordTestSeams.h"

#include <QAction>
#include <QScopeGuard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

void register_core();

namespace {

frmLogin* showLogin()
{
    auto* login = qobject_cast<frmLogin*>(windows::show("frmLogin"));
    return login;
}

void typeLogin(frmLogin* login, const QString& id, const QString& pwd)
{
    login->cboLoginID->setEditText(id);
    login->txtPassword->setText(pwd);
}

bool restricted(frmMDImain* m)
{
    return !m->manage->menuAction()->isEnabled() && !m->mnuoption->menuAction()->isEnabled()
        && !m->Button(4)->isEnabled() && !m->Button(5)->isEnabled() && !m->Button(6)->isEnabled();
}

bool unrestricted(frmMDImain* m)
{
    for (int i = 1; i <= 7; ++i)
        if (!m->Button(i)->isEnabled()) return false;
    return m->manage->menuAction()->isEnabled() && m->mnuoption->menuAction()->isEnabled();
}

// Every stored staff column, to show that a refused login changes nothing.
QVariantList staffRows(const TestInstallation& inst)
{
    return {inst.scalar("SELECT group_concat(STAFF_ID || '|' || LOGIN_ID || '|' || PASSWORD, ';') FROM STAFF")};
}

// The program started on the installation in `programFolder`: five wrong passwords
// for "Admin" in its login window.
bool guessedAtInAnEarlierStart(const QString& programFolder)
{
    WindowTestKit kit;
    ui::setProgramFolder(programFolder);
    if (!Main()) return false;
    windows::find("frmLicense")->findChild<QPushButton*>("cmdAccess")->click();
    auto* login = qobject_cast<frmLogin*>(windows::find("frmLogin"));
    if (!login) return false;
    WindowTestKit::flush();
    ScriptedPrompter p;
    for (int i = 0; i < loginthrottle::FreeTries; ++i) {
        p.expect("Invalid Password or LoginID!  ");
        typeLogin(login, "Admin", "guess");
        login->cmdOK->click();
    }
    return p.done() && !frmMDImain::instance();
}

// One of several programs sharing a database folder, started by
// threeProgramsShareOneThrottle: it answers each line "try LOGIN PASSWORD" on its
// standard input with "in", "refused", "wait N" or "unchecked: WHY", as its login
// window would. "clock MS" stops its clock at MS milliseconds since 1970 and
// "advance MS" moves it on; until then it keeps the computer's time. "workstation
// NAME" makes it a workstation of that name. None of these three is answered.
int throttledProgram(const QString& databaseFolder)
{
    // Three programs at once on a loaded machine: a try waits for the others'
    // short transactions as long as it takes, so no try goes uncounted by chance.
    MainConnection = db::Connection::open(databaseFolder + "zorvic2000.mdb", TestInstallation::Key,
                                          db::Connection::Mode::OpenExisting, 600000);
    password::setRounds(TestInstallation::TestRounds);
    std::unique_ptr<ui::FakeClock> clock;
    std::printf("ready\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(' ');
        if (words.value(0) == "clock") {
            clock = std::make_unique<ui::FakeClock>(QDateTime::fromMSecsSinceEpoch(words.value(1).toLongLong()));
            ui::setClock(clock.get());
            continue;
        }
        if (words.value(0) == "advance" && clock) {
            clock->advance(words.value(1).toLongLong());
            continue;
        }
        if (words.value(0) == "workstation") {
            loginthrottle::setWorkstation(words.value(1));
            continue;
        }
        if (words.value(0) != "try") break;
        const LoginCheck check = CheckLogin(words.value(1), words.value(2));
        const QString answer = check.waitSeconds > 0       ? QString("wait %1").arg(check.waitSeconds)
                               : !check.unchecked.isEmpty() ? "unchecked: " + check.unchecked
                               : check.account              ? QString("in")
                                                            : QString("refused");
        std::printf("%s\n", qPrintable(answer));
        std::fflush(stdout);
    }
    ui::setClock(nullptr);
    return 0;
}

// Several throttled programs (throttledProgram) on one database folder, driven
// line by line.
class ThrottledPrograms {
public:
    ThrottledPrograms(int count, const QString& databaseFolder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KELVANE_THROTTLED_PROGRAM", databaseFolder);
        for (int i = 0; i < count; ++i) {
            programs.push_back(std::make_unique<QProcess>());
            programs.back()->setProcessEnvironment(env);
            programs.back()->start(QCoreApplication::applicationFilePath(), {});
        }
    }
    // One program for each workstation, its clock stopped at the workstation's time;
    // `started` when every one has opened the database.
    ThrottledPrograms(const QString& databaseFolder, const QList<std::pair<QString, QDateTime>>& workstations)
        : ThrottledPrograms(int(workstations.size()), databaseFolder)
    {
        started = ready();
        for (int i = 0; i < size(); ++i) workstationAt(i, workstations[i].first, workstations[i].second);
    }
    bool started = false;
    ~ThrottledPrograms()
    {
        for (auto& p : programs) {
            if (p->state() == QProcess::NotRunning) continue;
            p->write("quit\n");
            p->closeWriteChannel();
            if (!p->waitForFinished(30000)) p->kill();
        }
    }
    // True when every program has opened the database.
    bool ready()
    {
        for (int i = 0; i < size(); ++i) {
            QString line;
            while ((line = answer(i)) != "ready" && line != "<no answer>") {}  // past the test log's heading
            if (line != "ready") return false;
        }
        return true;
    }
    int size() const { return int(programs.size()); }
    void say(int i, const QString& line) { programs[size_t(i)]->write((line + '\n').toUtf8()); }
    void ask(int i, const QString& login, const QString& pwd) { say(i, QString("try %1 %2").arg(login, pwd)); }
    // The answer to one try of program i.
    QString tell(int i, const QString& login, const QString& pwd)
    {
        ask(i, login, pwd);
        return answer(i);
    }
    // True when `times` wrong passwords for `login` from program i were each refused.
    bool guessed(int i, const QString& login, int times)
    {
        bool refused = true;
        for (int n = 0; n < times; ++n) refused = tell(i, login, "guess") == "refused" && refused;
        return refused;
    }
    // Wrong tries of `count` login IDs no one has, the n-th from program `by(n)`:
    // how many got each answer.
    QMap<QString, int> othersTried(int count, const std::function<int(int)>& by)
    {
        QMap<QString, int> answers;
        for (int n = 0; n < count; ++n) ++answers[tell(by(n), QString("other-%1").arg(n), "guess")];
        return answers;
    }
    QString answer(int i)
    {
        QProcess& p = *programs[size_t(i)];
        while (!p.canReadLine())
            if (!p.waitForReadyRead(30000)) return QString("<no answer>");
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    // Every program's clock stopped at `t`.
    void stopClocksAt(const QDateTime& t)
    {
        for (int i = 0; i < size(); ++i) say(i, QString("clock %1").arg(t.toMSecsSinceEpoch()));
    }
    void advanceClocks(qint64 ms)
    {
        for (int i = 0; i < size(); ++i) say(i, QString("advance %1").arg(ms));
    }
    // Program i a workstation of its own, its clock stopped at `t`.
    void workstationAt(int i, const QString& name, const QDateTime& t)
    {
        say(i, "workstation " + name);
        say(i, QString("clock %1").arg(t.toMSecsSinceEpoch()));
    }
    bool quit()
    {
        bool ended = true;
        for (auto& p : programs) {
            p->write("quit\n");
            ended = p->waitForFinished(30000) && ended;
        }
        return ended;
    }

private:
    std::vector<std::unique_ptr<QProcess>> programs;
};

void setAutoLogin(const TestInstallation& inst, bool on, const QVariant& loginAs, const QVariant& nonAuto = {})
{
    inst.exec("UPDATE tbl_Setting SET AutoLogin = ?, LoginAs = ?, NonAutoLoginAs = ?", {on ? 1 : 0, loginAs, nonAuto});
}

}  // namespace

class tst_login : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        register_core();
        // Started by throttleOutlivesARestart as the program's earlier start.
        if (qEnvironmentVariableIsSet("KELVANE_EARLIER_START"))
            std::exit(guessedAtInAnEarlierStart(qEnvironmentVariable("KELVANE_EARLIER_START")) ? 0 : 1);
        if (qEnvironmentVariableIsSet("KELVANE_THROTTLED_PROGRAM"))
            std::exit(throttledProgram(qEnvironmentVariable("KELVANE_THROTTLED_PROGRAM")));
    }

    void manualLogin_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("type");  // expected CurrentUserType
        QTest::addColumn<bool>("operatorRights");
        QTest::newRow("administrator") << "admin" << "admin-pass" << true << "Admin" << false;
        QTest::newRow("login id in other letter case") << "ADMIN" << "admin-pass" << true << "Admin" << false;
        QTest::newRow("wrong password") << "admin" << "Admin-pass" << false << "" << false;
        QTest::newRow("unknown login") << "nobody" << "admin-pass" << false << "" << false;
        QTest::newRow("empty password") << "admin" << "" << false << "" << false;
        QTest::newRow("quotes and apostrophes") << "o'brien\"x" << "it's \"me\"" << true << "Superior" << false;
        QTest::newRow("sql in the login id") << "x' OR '1'='1" << "anything" << false << "" << false;
        QTest::newRow("Operator") << "op1" << "op-pass" << true << "Operator" << true;
        QTest::newRow("operator small letters") << "op2" << "op-pass" << true << "operator" << true;
        QTest::newRow("OPERATOR capitals") << "op3" << "op-pass" << true << "OPERATOR" << true;
    }
    void manualLogin()
    {
        QFETCH(QString, login);
        QFETCH(QString, pwd);
        QFETCH(bool, ok);
        QFETCH(QString, type);
        QFETCH(bool, operatorRights);
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "7", "O'Brien", "o'brien\"x", "it's \"me\"", "Superior");
        WindowTestKit::addStaff(inst, "8", "Op One", "op1", "op-pass", "Operator");
        WindowTestKit::addStaff(inst, "9", "Op Two", "op2", "op-pass", "operator");
        WindowTestKit::addStaff(inst, "10", "Op Three", "op3", "op-pass", "OPERATOR");
        inst.exec("UPDATE tbl_Setting SET TecPrinter = 0");
        ScriptedPrompter p;
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        QVERIFY(w->cboLoginID->findText("op1") >= 0);  // the list holds every login id
        typeLogin(w, login, pwd);
        if (!ok) p.expect("Invalid Password or LoginID!  ");
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY(p.done());
        if (!ok) {
            QCOMPARE(p.shown().last().text, QString("Invalid Password or LoginID!  "));
            QCOMPARE(p.shown().last().title, QString("Error!"));
            QCOMPARE(p.shown().last().icon, ui::Icon::Critical);
            QCOMPARE(windows::find("frmLogin"), w);
            QVERIFY(w->isVisible());
            QCOMPARE(w->txtPassword->selectedText(), pwd);
            QVERIFY(!windows::find("frmMDImain"));
            QVERIFY(CurrentStaffName.isEmpty());
            return;
        }
        QVERIFY(!windows::find("frmLogin"));
        frmMDImain* m = frmMDImain::instance();
        QVERIFY(m);
        QVERIFY(m->isVisible());
        QCOMPARE(CurrentUserType, type);
        QCOMPARE(CurrentLoginId.toLower(), login.toLower());
        QCOMPARE(m->windowTitle(), "Zorvic PRINT          User: " + type);
        QCOMPARE(LastActivityTime, kit.clock.now());
        QVERIFY(!UseTecPrinter);  // the printer road was read
        QVERIFY(operatorRights ? restricted(m) : unrestricted(m));
    }

    // A login id guessed at: five free tries, then a wait before each further try
    // that grows to 30 seconds and is shown; the password is not even checked while
    // the id waits; a right password after the wait logs in and frees the id.
    void wrongPasswordsAreThrottled()
    {
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "8", "Op One", "op1", "op-pass", "Operator");
        const QVariantList before = staffRows(inst);
        struct Step {
            int advance;      // seconds the clock moves first
            QString login;
            QString pwd;
            QString outcome;  // "" logs in, else a part of the one message shown
        };
        const QString wrong = "Invalid Password or LoginID!  ";
        const QString right = TestInstallation::AdminPassword;
        const auto wait = [](int s) { return QString("Please wait %1 second%2 and try again.").arg(s).arg(s == 1 ? "" : "s"); };
        const QList<Step> steps = {
            {0, "admin", "guess-1", wrong}, {0, "admin", "guess-2", wrong}, {0, "ADMIN", "guess-3", wrong},
            {0, "admin", "guess-4", wrong}, {0, "admin", "guess-5", wrong},
            {0, "admin", right, wait(1)},          // held back even with the right password
            {0, "op1", "guess", wrong},             // another login id is not held back
            {1, "admin", "guess-6", wrong},
            {0, "admin", "guess-7", wait(2)},
            {1, "admin", "guess-7", wait(1)},
            {1, "admin", "guess-7", wrong},
            {4, "admin", "guess-8", wrong},
            {8, "admin", "guess-9", wrong},
            {16, "admin", "guess-10", wrong},
            {10, "Admin", "guess-11", wait(20)},
            {20, "admin", "guess-11", wrong},
            {30, "admin", "guess-12", wrong},
            {0, "admin", right, wait(30)},          // never longer than 30 seconds
            {29, "admin", right, wait(1)},
            {1, "admin", right, ""},                 // after the wait
            {0, "admin", "guess-13", wrong},         // a success frees the id again
            {0, "admin", right, ""},
        };
        for (int i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            kit.clock.advance(step.advance * 1000);
            ScriptedPrompter p;
            frmLogin* w = showLogin();
            WindowTestKit::flush();
            typeLogin(w, step.login, step.pwd);
            if (!step.outcome.isEmpty()) p.expect(step.outcome);
            w->cmdOK->click();
            QVERIFY2(p.done() && p.shown().size() == (step.outcome.isEmpty() ? 0 : 1),
                     qPrintable(QString("step %1: %2").arg(i).arg(p.texts().join(" | "))));
            if (step.outcome.isEmpty()) {
                QVERIFY2(frmMDImain::instance() && frmMDImain::instance()->isVisible(), qPrintable(QString::number(i)));
                WindowTestKit::closeAll();
            } else {
                QCOMPARE(windows::find("frmLogin"), w);
                QVERIFY(!windows::find("frmMDImain"));
                QCOMPARE(w->txtPassword->selectedText(), step.pwd);
            }
            QCOMPARE(staffRows(inst), before);
        }
    }

    // The wait outlives the program: five wrong passwords typed in an earlier start
    // of the program (a process of its own) hold the login id back in this start,
    // in the login window and in the administrator confirmation alike.
    void throttleOutlivesARestart()
    {
        TestInstallation inst(false);
        QProcess earlier;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KELVANE_EARLIER_START", inst.programFolder());
        earlier.setProcessEnvironment(env);
        earlier.setProcessChannelMode(QProcess::MergedChannels);
        earlier.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(earlier.waitForFinished(60000));
        QVERIFY2(earlier.exitCode() == 0, earlier.readAll().constData());

        WindowTestKit kit;
        QVERIFY(Main());
        windows::find("frmLicense")->findChild<QPushButton*>("cmdAccess")->click();
        auto* login = qobject_cast<frmLogin*>(windows::find("frmLogin"));
        QVERIFY(login);
        WindowTestKit::flush();
        ScriptedPrompter p;
        p.expect("Please wait 1 second and try again.");
        p.expect("Please wait 1 second and try again.");
        typeLogin(login, "admin", TestInstallation::AdminPassword);
        login->cmdOK->click();
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            c->txtPassword->setText(TestInstallation::AdminPassword);
            c->cmdOK->click();
            QVERIFY(c->isVisible());
            c->cmdCancel->click();
        });
        QVERIFY(!frmPassConf::confirmAdmin(nullptr, "admin"));
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
        QVERIFY(!frmMDImain::instance());
        kit.clock.advance(1000);
        login->cmdOK->click();
        QVERIFY(frmMDImain::instance());
        // The right password freed the id for the next start too.
        QCOMPARE(inst.scalar("SELECT count(*) FROM LOGINFAIL").toInt(), 0);
    }

    // Three programs on one database folder share one count and one wait: five
    // wrong passwords spread over them hold the login ID back in each of them, and
    // three tries made at the same moment after a wait get one check between them,
    // not one each.
    void threeProgramsShareOneThrottle()
    {
        TestInstallation inst;
        // A check that takes a while, as a real one does, so the three overlap.
        inst.exec("UPDATE STAFF SET PASSWORD = ? WHERE LOGIN_ID = 'admin'",
                  {password::hashWithRounds(TestInstallation::AdminPassword, 100000)});
        ThrottledPrograms programs(3, inst.databaseFolder());
        QVERIFY(programs.ready());
        // The clocks stand still, so the waits stand however late a busy machine
        // brings each try.
        const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
        programs.stopClocksAt(start);
        for (const int i : {0, 1, 2, 0, 1}) {
            QCOMPARE(programs.tell(i, "admin", "guess"), QString("refused"));
        }
        // The five tries the three made count together: one second's wait for each.
        QCOMPARE(inst.scalar("SELECT FAILURES FROM LOGINFAIL").toInt(), 5);
        for (const int i : {2, 0}) {
            QCOMPARE(programs.tell(i, i ? "ADMIN" : "admin", TestInstallation::AdminPassword), QString("wait 1"));
        }
        // Ten wrong tries, the last long enough ago that the wait is over.
        inst.exec("UPDATE LOGINFAIL SET FAILURES = 9, LAST_FAILURE = ?",
                  {start.addSecs(-40).toString(Qt::ISODateWithMs)});
        for (int i = 0; i < programs.size(); ++i) programs.ask(i, "admin", "guess-again");
        QStringList answers;
        for (int i = 0; i < programs.size(); ++i) answers << programs.answer(i);
        answers.sort();
        QCOMPARE(answers, (QStringList{"refused", "wait 30", "wait 30"}));
        QCOMPARE(inst.scalar("SELECT FAILURES FROM LOGINFAIL").toInt(), 10);
        QVERIFY(programs.quit());
    }

    // Workstations whose clocks are a day and a year ahead of one on time and a
    // day behind it share one count: wrong tries from any of them cost the waits
    // the count gives, measured from when they were made, and no clock turns the
    // count of all IDs or an ID's count off. A year ahead: five wrong tries of
    // admin and the site's hundred hold every login back for a second, and then no
    // longer (at +35 s and +70 s the right password goes in).
    void aClockAYearAheadHoldsNobodyPastTheWaits()
    {
        using namespace loginthrottle;
        TestInstallation inst;
        const QDateTime onTime(QDate(2026, 3, 2), QTime(9, 0));
        ThrottledPrograms programs(inst.databaseFolder(), {{"ahead", onTime.addYears(1)}, {"on-time", onTime}});
        QVERIFY(programs.started);
        QCOMPARE(programs.tell(1, "admin", TestInstallation::AdminPassword), QString("in"));
        QVERIFY(programs.guessed(0, "admin", FreeTries));
        QCOMPARE(programs.tell(1, "admin", TestInstallation::AdminPassword), QString("wait 1"));
        const QMap<QString, int> checked{{"refused", SiteBudget - FreeTries}};
        QCOMPARE(programs.othersTried(SiteBudget - FreeTries, [](int) { return 0; }), checked);
        QCOMPARE(programs.tell(1, "op1", "guess"), QString("wait 1"));
        for (const int seconds : {35, 35}) {
            programs.advanceClocks(seconds * 1000);
            QCOMPARE(programs.tell(1, "admin", TestInstallation::AdminPassword), QString("in"));
        }
        QVERIFY(programs.quit());
    }

    // A day ahead, one wrong try in each of ten minutes, and a day behind, one
    // more: the on-time workstation's flood of other IDs still meets the count of
    // all IDs, which holds it back after the hundredth try of the window, and
    // admin's count of five, made a day ahead, stays and holds admin back.
    void aClockADayAheadOrBehindTurnsNoCountOff()
    {
        using namespace loginthrottle;
        TestInstallation inst;
        const QDateTime onTime(QDate(2026, 3, 2), QTime(9, 0));
        ThrottledPrograms programs(inst.databaseFolder(), {{"on-time", onTime},
                                                           {"a-day-ahead", onTime.addDays(1)},
                                                           {"a-day-behind", onTime.addDays(-1)}});
        QVERIFY(programs.started);
        QCOMPARE(programs.tell(0, "admin", TestInstallation::AdminPassword), QString("in"));
        QVERIFY(programs.guessed(1, "admin", FreeTries));
        for (int minute = 1; minute < SiteWindowMinutes; ++minute) {
            programs.advanceClocks(60000);
            QCOMPARE(programs.tell(1, QString("ahead-%1").arg(minute), "guess"), QString("refused"));
        }
        QCOMPARE(programs.tell(2, "behind", "guess"), QString("refused"));
        const int made = FreeTries + SiteWindowMinutes - 1 + 1;
        const QMap<QString, int> wanted{{"refused", SiteBudget - made}, {"wait 1", made}};
        QCOMPARE(programs.othersTried(SiteBudget, [](int) { return 0; }), wanted);
        QCOMPARE(inst.scalar("SELECT FAILURES FROM LOGINFAIL WHERE LOGIN_ID = 'admin'").toInt(), FreeTries);
        // The waits as the count gives them: over after a second, one try goes
        // through, and the next waits two.
        programs.advanceClocks(1000);
        QCOMPARE(programs.tell(2, "another-one", "guess"), QString("refused"));
        QCOMPARE(programs.tell(1, "and-another", "guess"), QString("wait 2"));
        QVERIFY(programs.quit());
    }

    // Tries stored as made later than now (by an older program on a clock ahead,
    // or written into the file by hand) count as made now and age from then on:
    // admin's five wrong tries and the site's hundred, a year ahead, hold admin
    // back for the second they give, and then no longer.
    void triesStoredAheadCountAsMadeNow()
    {
        using namespace loginthrottle;
        TestInstallation inst;
        WindowTestKit kit;
        QVERIFY(CheckLogin("admin", TestInstallation::AdminPassword).account);  // the count's time begins
        const QDateTime ahead = kit.clock.now().addYears(1);
        inst.exec("INSERT INTO LOGINFAIL (LOGIN_ID, FAILURES, LAST_FAILURE) VALUES ('admin', ?, ?)",
                  {FreeTries, ahead.toString(Qt::ISODateWithMs)});
        inst.exec("INSERT INTO LOGINBUDGET (MINUTE, TRIES, LAST_TRY) VALUES (?, ?, ?)",
                  {ahead.toMSecsSinceEpoch() / 60000, SiteBudget, ahead.toMSecsSinceEpoch()});
        QCOMPARE(CheckLogin("admin", TestInstallation::AdminPassword).waitSeconds, 1);
        kit.clock.advance(1000);
        QVERIFY(CheckLogin("admin", TestInstallation::AdminPassword).account);
        QCOMPARE(inst.scalar("SELECT count(*) FROM LOGINBUDGET WHERE MINUTE > ?",
                             {kit.clock.now().toMSecsSinceEpoch() / 60000}).toInt(), 0);
    }

    // One guesser cannot push an ID's count out with tries of other IDs: after five
    // wrong passwords for admin, tries of 1,005 other IDs from three programs meet
    // the count of all IDs together. Its first hundred tries are checked, and every
    // further try of any ID waits, admin's right password included; admin's count
    // stays. Each try the wait lets through raises the wait as an ID's own tries do.
    void manyIdsFromThreeProgramsMeetTheSiteBudget()
    {
        using namespace loginthrottle;
        TestInstallation inst;
        ThrottledPrograms programs(3, inst.databaseFolder());
        QVERIFY(programs.ready());
        programs.stopClocksAt(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        for (int i = 0; i < FreeTries; ++i) {
            programs.ask(i % 3, "admin", "guess");
            QCOMPARE(programs.answer(i % 3), QString("refused"));
        }
        const QMap<QString, int> wanted{{"refused", SiteBudget - FreeTries}, {"wait 1", 1005 - SiteBudget + FreeTries}};
        QCOMPARE(programs.othersTried(1005, [](int n) { return n % 3; }), wanted);
        for (int i = 0; i < programs.size(); ++i) {
            QCOMPARE(programs.tell(i, "admin", TestInstallation::AdminPassword), QString("wait 1"));
        }
        QCOMPARE(inst.scalar("SELECT FAILURES FROM LOGINFAIL WHERE LOGIN_ID = 'admin'").toInt(), FreeTries);
        QCOMPARE(inst.scalar("SELECT count(*) FROM LOGINFAIL").toInt(), SiteBudget - FreeTries + 1);
        // The wait over, one try goes through, and the next waits longer.
        programs.advanceClocks(1000);
        QCOMPARE(programs.tell(1, "another-one", "guess"), QString("refused"));
        QCOMPARE(programs.tell(2, "and-another", "guess"), QString("wait 2"));
        QVERIFY(programs.quit());
    }

    // A guesser who waits out every wait and tries a new ID each time, to push
    // admin's five wrong tries out of the kept counts, waits far longer than those
    // would ever have made admin's guesses wait: the count of all IDs holds the
    // other IDs back as admin's own count holds admin.
    void pushingAnIdsCountOutCostsTheWaitsItSaves()
    {
        using namespace loginthrottle;
        TestInstallation inst;
        WindowTestKit kit;
        // A thousand counted tries: their commits need not wait for the disk here.
        MainConnection->execute("PRAGMA synchronous = OFF");
        for (int i = 0; i < FreeTries; ++i) QVERIFY(CheckLogin("admin", "guess").unchecked.isEmpty());
        const QDateTime start = kit.clock.now();
        int tries = 0;
        int mostMinuteRows = 0;
        while (inst.scalar("SELECT count(*) FROM LOGINFAIL WHERE LOGIN_ID = 'admin'").toInt() > 0 && tries < 10000) {
            const LoginCheck check = CheckLogin(QString("other-%1").arg(tries++), "guess");
            QVERIFY(!check.account);
            if (check.waitSeconds > 0) {
                QCOMPARE(check.unchecked, siteWaitText(check.waitSeconds));
                kit.clock.advance(qint64(check.waitSeconds) * 1000);
            }
            mostMinuteRows = qMax(mostMinuteRows, inst.scalar("SELECT count(*) FROM LOGINBUDGET").toInt());
        }
        QVERIFY(tries < 10000);
        const qint64 waited = start.secsTo(kit.clock.now());
        // What pushing the count out saves at most: the waits of admin's next free
        // tries, each at the longest wait.
        QVERIFY2(waited > FreeTries * LongestWaitSeconds,
                 qPrintable(QString("%1 tries of other IDs in %2 s pushed admin's count out").arg(tries).arg(waited)));
        QVERIFY2(mostMinuteRows <= SiteWindowMinutes, qPrintable(QString::number(mostMinuteRows)));
    }

    // The count of all IDs: right passwords spend none of it; past it every login
    // ID waits, in the login window too, with the right password, and says why;
    // the count forgets its minutes after ten.
    void theSiteBudgetHoldsEveryIdBack()
    {
        using namespace loginthrottle;
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "8", "Op One", "op1", "op-pass", "Operator");
        MainConnection->execute("PRAGMA synchronous = OFF");  // hundreds of commits, none of them for the disk
        for (int i = 0; i < SiteBudget; ++i)
            QVERIFY(CheckLogin("admin", TestInstallation::AdminPassword).account.has_value());
        const long long hashes = password::hashesWorkedOut();
        for (int i = 0; i < SiteBudget; ++i) {
            const LoginCheck check = CheckLogin(i % 2 ? QString("admin-%1").arg(i) : QString("nobody-%1").arg(i), "guess");
            QVERIFY2(!check.account && check.unchecked.isEmpty(), qPrintable(QString::number(i)));
        }
        QCOMPARE(password::hashesWorkedOut() - hashes, SiteBudget);
        ScriptedPrompter p;
        p.expect(siteWaitText(1));
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        typeLogin(w, "op1", "op-pass");
        w->cmdOK->click();
        QVERIFY2(p.done() && !frmMDImain::instance(), qPrintable(p.texts().join(" | ")));
        QCOMPARE(p.shown().last().title, QString("Error!"));
        QCOMPARE(password::hashesWorkedOut() - hashes, SiteBudget);  // not even checked
        kit.clock.advance(1000);
        w->cmdOK->click();
        QVERIFY(frmMDImain::instance());
        WindowTestKit::closeAll();
        QCOMPARE(inst.scalar("SELECT sum(TRIES) FROM LOGINBUDGET").toInt(), SiteBudget);
        QCOMPARE(CheckLogin("nobody-new", "guess").waitSeconds, 1);
        kit.clock.advance(qint64(SiteWindowMinutes) * 60 * 1000);
        QVERIFY(CheckLogin("nobody-new", "guess").unchecked.isEmpty());
        QCOMPARE(inst.scalar("SELECT count(*) || ' ' || sum(TRIES) FROM LOGINBUDGET").toString(), QString("1 1"));
    }

    // A stored password that is none of our hashes (an older installation's plain
    // text, a hash cut short or of rounds we never make) refuses a wrong password
    // at the cost of one check, as an unknown login ID does.
    void aStoredValueThatIsNoHashCostsOneCheck_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain text") << "op-pass";
        QTest::newRow("empty") << "";
        QTest::newRow("hash cut short") << "pbkdf2-sha256$1000$5f3a9c0e11d24b7a8c6e0f1a2b3c4d5e$6cf36efa";
        QTest::newRow("rounds we never make") << "pbkdf2-sha256$999999999$5f3a9c0e11d24b7a8c6e0f1a2b3c4d5e$"
                                                 "6cf36efa51fd33a37d94c0ee02966853c0abc435d7d46fd53b509415825fd37f";
        QTest::newRow("another scheme") << "$2b$12$abcdefghijklmnopqrstuu5Ff2bJ5uQx1Y1yq6nI0uJ1fS4D3bX9y";
    }
    void aStoredValueThatIsNoHashCostsOneCheck()
    {
        QFETCH(QString, stored);
        TestInstallation inst;
        WindowTestKit kit;
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE) VALUES "
                  "('8', 'Op One', 'op1', ?, 'Operator')", {stored});
        const auto checksOf = [](const QString& login) {
            const long long before = password::hashesWorkedOut();
            const LoginCheck check = CheckLogin(login, "a wrong guess");
            return check.account || !check.unchecked.isEmpty() ? -1 : password::hashesWorkedOut() - before;
        };
        QCOMPARE(checksOf("op1"), 1);
        QCOMPARE(checksOf("nobody-has-this"), 1);
        QCOMPARE(checksOf("admin"), 1);
    }

    // A try that cannot be counted is not checked: with the count unwritable, even
    // the right password is refused unchecked, in the login window and in both
    // password confirmations alike, each saying why; once the database can be
    // written again the same login goes through.
    void aTryThatCannotBeCountedIsNotChecked_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");  // a part of the engine's description
        QTest::newRow("dangling link at the journal") << "link" << "link";
        QTest::newRow("read-only database") << "read-only" << "readonly";
        QTest::newRow("busy past its wait") << "busy" << "locked";
    }
    void aTryThatCannotBeCountedIsNotChecked()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "2", "desk", "desk", "desk-pass", "Operator");
        const QString journal = inst.databaseFolder() + "zorvic2000.mdb-journal";
        const db::ConnectionPtr other = inst.openMain();
        if (fault == "link") {
            QFile::remove(journal);
            QVERIFY(QFile::link(inst.path("gone/journal"), journal));
        } else if (fault == "read-only") {
            MainConnection->execute("PRAGMA query_only = 1");
        } else {
            MainConnection->execute("PRAGMA busy_timeout = 50");
            other->begin();
        }
        const long long hashes = password::hashesWorkedOut();
        const auto saysWhy = [&](const ui::Box& box) {
            return box.text.contains("This login cannot be counted") && box.text.contains(reason, Qt::CaseInsensitive)
                && box.text.endsWith("The password was not checked.") && box.title == "Error!";
        };
        ScriptedPrompter p;
        for (int i = 0; i < 3; ++i) p.expect("The password was not checked.");
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        typeLogin(w, "admin", TestInstallation::AdminPassword);
        w->cmdOK->click();
        QVERIFY(!frmMDImain::instance());
        QCOMPARE(windows::find("frmLogin"), w);
        QCOMPARE(w->txtPassword->selectedText(), QString(TestInstallation::AdminPassword));
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            c->txtPassword->setText(TestInstallation::AdminPassword);
            c->cmdOK->click();
            QVERIFY(c->isVisible());  // refused unchecked, as after a wait
            c->cmdCancel->click();
        });
        QVERIFY(!frmPassConf::confirmAdmin(nullptr, "admin"));
        kit.onNextDialog([](QDialog* d) {
            static_cast<frmPasscheck*>(d)->txtPassword->setText("desk-pass");
            static_cast<frmPasscheck*>(d)->cmdOK->click();
        });
        QVERIFY(!frmPasscheck::check("desk"));
        QVERIFY2(p.done() && p.shown().size() == 3, qPrintable(p.texts().join(" | ")));
        for (const ui::Box& box : p.shown()) QVERIFY2(saysWhy(box), qPrintable(box.text));
        QCOMPARE(password::hashesWorkedOut(), hashes);

        if (fault == "link") QFile::remove(journal);
        else if (fault == "read-only") MainConnection->execute("PRAGMA query_only = 0");
        else other->rollback();
        QCOMPARE(inst.scalar("SELECT count(*) FROM LOGINFAIL").toInt(), 0);
        w->cmdOK->click();
        QVERIFY(frmMDImain::instance());
        QVERIFY(password::hashesWorkedOut() > hashes);
    }

    // Whether an account has a login ID cannot be told from its tries: after five
    // wrong passwords, a pause of 31 seconds and two quick tries, a known and an
    // unknown ID get the same boxes, cost the same checks and leave the same count.
    void knownAndUnknownLoginIdsAreThrottledAlike()
    {
        TestInstallation inst;
        WindowTestKit kit;
        const QString wrong = "Invalid Password or LoginID!  ";
        const QString wait = "Please wait 2 seconds and try again.";
        // Each try's box and the password checks it cost, then the count kept.
        const auto transcript = [&](const QString& login) {
            QStringList out;
            frmLogin* w = showLogin();
            WindowTestKit::flush();
            const auto attempt = [&](const QString& box) {
                ScriptedPrompter p;
                p.expect(box);
                const long long before = password::hashesWorkedOut();
                typeLogin(w, login, "a wrong guess");
                w->cmdOK->click();
                out << QString("%1 check(s): %2").arg(password::hashesWorkedOut() - before).arg(p.texts().join(" | "));
            };
            for (int i = 0; i < loginthrottle::FreeTries; ++i) attempt(wrong);
            kit.clock.advance(31000);
            attempt(wrong);
            attempt(wait);
            out << inst.scalar("SELECT FAILURES FROM LOGINFAIL WHERE LOGIN_ID = ?", {login}).toString();
            return out;
        };
        const QStringList known = transcript("admin");
        QCOMPARE(known.value(5), "1 check(s): " + wrong);
        QCOMPARE(known.value(6), "0 check(s): " + loginthrottle::waitText(2));
        QCOMPARE(known.value(7), QString("6"));
        QCOMPARE(transcript("nobody-has-this"), known);
    }

    // A login ID longer than the staff page lets any account have is refused
    // before it is counted or checked; and however many IDs are tried, long and
    // short, known and unknown, LOGINFAIL keeps the counts of the 1,000 tried last
    // and no more: at most 1,000 rows of at most 90 bytes of login ID each.
    void longLoginIdsAreRefusedAndTheCountsBounded()
    {
        TestInstallation inst;
        WindowTestKit kit;
        using namespace loginthrottle;
        const QString huge(32762, QChar('x'));
        ScriptedPrompter p;
        p.expect("The Login ID is longer than 30 characters, so no account has it.");
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        typeLogin(w, huge, "a wrong guess");
        const long long hashes = password::hashesWorkedOut();
        w->cmdOK->click();
        QVERIFY(p.done() && p.shown().last().text.endsWith("The password was not checked."));
        QCOMPARE(password::hashesWorkedOut(), hashes);
        QCOMPARE(inst.scalar("SELECT count(*) FROM LOGINFAIL").toInt(), 0);
        QCOMPARE(CheckLogin(huge.left(LoginIdLength + 1), "a wrong guess").unchecked, p.shown().last().text);

        const auto bytes = [&inst] {
            return inst.scalar("SELECT max(length(CAST(LOGIN_ID AS BLOB))) FROM LOGINFAIL").toInt();
        };
        const auto pageBytes = [&inst] {
            return inst.scalar("PRAGMA page_count").toLongLong() * inst.scalar("PRAGMA page_size").toLongLong();
        };
        const qint64 before = pageBytes();
        // The counts a thousand tries left, each ID as long as a login ID can be and
        // of characters that take three bytes each.
        {
            db::Transaction t(*MainConnection);
            for (int i = 0; i < MaxCountedIds; ++i)
                MainConnection->execute(
                    "INSERT INTO LOGINFAIL (LOGIN_ID, FAILURES, LAST_FAILURE) VALUES (?, 1, ?)",
                    {i == 0 ? QString("admin") : QString(LoginIdLength - 4, QChar(0x20AC)) + QString::number(1000 + i),
                     kit.clock.now().addMSecs(i - MaxCountedIds).toString(Qt::ISODateWithMs)});
            t.commit();
        }
        for (int i = 0; i < 40; ++i) {
            kit.clock.advance(10);
            const QString id = i % 2 ? QString("id-%1").arg(i) : QString(LoginIdLength - 2, QChar(0x4E2D)) + QString::number(10 + i);
            QVERIFY(CheckLogin(id, "a wrong guess").unchecked.isEmpty());
            QVERIFY(!CheckLogin(huge + QString::number(i), "a wrong guess").unchecked.isEmpty());
        }
        QCOMPARE(inst.scalar("SELECT count(*) FROM LOGINFAIL").toInt(), MaxCountedIds);
        QVERIFY(bytes() <= 3 * LoginIdLength);
        // The forty oldest counts went, the known ID's among them as an unknown one's.
        const auto rows = [&inst](const QString& id) {
            return inst.scalar("SELECT count(*) FROM LOGINFAIL WHERE LOGIN_ID = ?", {id}).toInt();
        };
        const QString euros(LoginIdLength - 4, QChar(0x20AC));
        QCOMPARE(rows("admin") + rows(euros + "1001") + rows(euros + "1039"), 0);
        QCOMPARE(rows(euros + "1040") + rows("id-1") + rows("id-39"), 3);
        // What the thousand counts take in the file, table and key index (236 KB
        // when this was written).
        QVERIFY2(pageBytes() - before <= 300 * 1024, qPrintable(QString::number(pageBytes() - before)));
    }

    // A hash of an older installation (60,000 rounds, made by the earlier hashing
    // code) lets its owner in and is stored again with the rounds of new hashes; a
    // wrong password changes nothing.
    void olderHashIsUpgradedAtTheNextLogin()
    {
        TestInstallation inst;
        WindowTestKit kit;
        password::setRounds(password::DefaultRounds);
        const QString old = "pbkdf2-sha256$60000$5f3a9c0e11d24b7a8c6e0f1a2b3c4d5e$"
                            "6cf36efa51fd33a37d94c0ee02966853c0abc435d7d46fd53b509415825fd37f";
        inst.exec("INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, PASSWORD, USERTYPE) VALUES "
                  "('8', 'Op One', 'op1', ?, 'Operator')", {old});
        const auto stored = [&inst] { return inst.scalar("SELECT PASSWORD FROM STAFF WHERE LOGIN_ID = 'op1'").toString(); };
        ScriptedPrompter p;
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        typeLogin(w, "op1", "op-pass-x");
        p.expect("Invalid Password or LoginID!  ");
        w->cmdOK->click();
        QCOMPARE(stored(), old);
        typeLogin(w, "op1", "op-pass");
        w->cmdOK->click();
        QVERIFY(p.done());
        QVERIFY(frmMDImain::instance());
        const QString upgraded = stored();
        QVERIFY2(upgraded.startsWith("pbkdf2-sha256$600000$"), qPrintable(upgraded));
        QVERIFY(password::verify("op-pass", upgraded));
        QVERIFY(!password::needsUpgrade(upgraded) && password::needsUpgrade(old));
        password::setRounds(TestInstallation::TestRounds);
    }

    // While a login works out its slow hash, another workstation's writes go
    // through: the login holds no statement or lock on the database meanwhile. The
    // other workstation writes at the moment each hash begins, and waits for no
    // lock at all (a write that met one would fail at once).
    void aLoginsHashHoldsNoWriterUp()
    {
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "8", "Op One", "op1", "op-pass", "Operator");
        const db::ConnectionPtr other = inst.openMain();
        other->execute("PRAGMA busy_timeout = 0");
        QStringList writes;
        const auto unwatch = qScopeGuard([previous = password::setHashWatch([&] {
            try {
                other->execute("UPDATE tbl_Setting SET NonAutoLoginAs = NonAutoLoginAs");
                writes << "written";
            } catch (const db::Error& e) {
                writes << e.description();
            }
        })] { password::setHashWatch(previous); });
        ScriptedPrompter p;
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        typeLogin(w, "op1", "op-pass");
        w->cmdOK->click();
        QVERIFY(p.done());
        QVERIFY(frmMDImain::instance());
        QCOMPARE(writes, QStringList{"written"});
    }

    void enterMovesThroughTheBoxesAndLogsIn()
    {
        TestInstallation inst;
        WindowTestKit kit;
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        w->activateWindow();
        w->cboLoginID->setFocus();
        w->cboLoginID->setEditText("admin");
        QTest::keyClick(w->cboLoginID->lineEdit(), Qt::Key_Return);
        QVERIFY(w->txtPassword->hasFocus() || QApplication::focusWidget() == w->txtPassword);
        QCOMPARE(w->cboLoginID->count(), 1);  // Enter adds nothing to the list
        QTest::keyClicks(w->txtPassword, "admin-pass");
        QTest::keyClick(w->txtPassword, Qt::Key_Return);
        QVERIFY(frmMDImain::instance());
        QCOMPARE(CurrentStaffName, QString("Admin"));
    }

    void cancelAndFrameCloseEndTheProgram_data()
    {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window frame") << true;
    }
    void cancelAndFrameCloseEndTheProgram()
    {
        QFETCH(bool, byFrame);
        TestInstallation inst;
        WindowTestKit kit;
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        if (byFrame) w->close();
        else QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(kit.programEnds, 1);
        QVERIFY(CurrentStaffName.isEmpty());
    }

    void loginDefaults_data()
    {
        QTest::addColumn<QString>("setting");  // none | manual | manual-null
        QTest::addColumn<QString>("prefill");
        QTest::newRow("no tbl_Setting row") << "none" << "";
        QTest::newRow("automatic login off") << "manual" << "Admin";
        QTest::newRow("off, no default") << "manual-null" << "";
    }
    void loginDefaults()
    {
        QFETCH(QString, setting);
        QFETCH(QString, prefill);
        TestInstallation inst;
        WindowTestKit kit;
        if (setting == "none") inst.exec("DELETE FROM tbl_Setting");
        if (setting == "manual") setAutoLogin(inst, false, "Admin", "Admin");
        if (setting == "manual-null") setAutoLogin(inst, false, "Admin");
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        QVERIFY(!w->firstActivationPending());
        QCOMPARE(w->cboLoginID->currentText(), prefill);
        QVERIFY(!frmMDImain::instance());
        QCOMPARE(windows::find("frmLogin"), w);
    }

    void automaticLogin_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("operatorRights");
        QTest::newRow("administrator") << "Admin" << false;
        QTest::newRow("Operator") << "Operator" << true;
        QTest::newRow("operator in small letters") << "operator" << true;  // role checks ignore case
    }
    void automaticLogin()
    {
        QFETCH(QString, type);
        QFETCH(bool, operatorRights);
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "5", "desk", "desk", "desk-pass", type);
        setAutoLogin(inst, true, "DESK");  // staff names compare without case
        inst.exec("UPDATE tbl_Setting SET TecPrinter = 0");
        const QDateTime start = kit.clock.now();
        frmLogin* w = showLogin();
        QString shownName;
        // The login id box shows the staff name during the one-second wait.
        QTimer::singleShot(0, w, [&] { shownName = w->cboLoginID->currentText(); });
        WindowTestKit::flush();
        QCOMPARE(shownName, QString("desk"));
        QVERIFY(kit.clock.now() >= start.addSecs(1));
        QVERIFY(!windows::find("frmLogin"));
        frmMDImain* m = frmMDImain::instance();
        QVERIFY(m && m->isVisible());
        QCOMPARE(CurrentStaffName, QString("desk"));
        QCOMPARE(CurrentStaffId, QString("5"));
        QCOMPARE(CurrentLoginId, QString("desk"));
        QCOMPARE(CurrentUserType, type);
        QVERIFY(!UseTecPrinter);
        QVERIFY(operatorRights ? restricted(m) : unrestricted(m));
    }

    void startUpLeadsThroughTheAgreementToTheAutomaticLogin()
    {
        TestInstallation inst(false);
        WindowTestKit kit;
        {
            auto main = inst.openMain();
            main->execute("UPDATE tbl_Setting SET AutoLogin = 1, LoginAs = 'Admin'");
        }
        QVERIFY(Main());
        auto* next = windows::find("frmLicense")->findChild<QPushButton*>("cmdAccess");
        next->click();
        auto* login = qobject_cast<frmLogin*>(windows::find("frmLogin"));
        QVERIFY(login);
        // "OK" during the one-second wait does not start a second login.
        QTimer::singleShot(0, login, [login] {
            login->txtPassword->setText("wrong");
            login->cmdOK->click();
        });
        ScriptedPrompter p;  // no box at all
        WindowTestKit::flush();
        QVERIFY(p.shown().isEmpty());
        QVERIFY(frmMDImain::instance());
        QCOMPARE(CurrentStaffName, QString("Admin"));
        QVERIFY(windows::find("frmLicense") && !windows::find("frmLicense")->isVisible());
    }

    void automaticLoginNamingNobodyLeavesManualLogin()
    {
        TestInstallation inst;
        WindowTestKit kit;
        setAutoLogin(inst, true, "Nobody's here");
        ScriptedPrompter p;
        p.expect("Invalid login as !");
        frmLogin* w = showLogin();
        WindowTestKit::flush();
        QVERIFY(p.done());
        QVERIFY(!frmMDImain::instance());
        // No second attempt; a manual login works.
        w->hide();
        w->show();
        WindowTestKit::flush();
        QCOMPARE(p.shown().size(), 1);
        typeLogin(w, "admin", "admin-pass");
        w->cmdOK->click();
        QVERIFY(frmMDImain::instance());
    }

    void signOutLogsTheAutomaticUserInAgain()
    {
        TestInstallation inst;
        WindowTestKit kit;
        setAutoLogin(inst, true, "Admin");
        showLogin();
        WindowTestKit::flush();
        frmMDImain* first = frmMDImain::instance();
        QVERIFY(first);
        QVERIFY(windows::find("frmPrintmenu"));  // opened at the main window's first activation
        auto* signOut = windows::find("frmPrintmenu")->findChild<QPushButton*>("cmdReturn");
        QCOMPARE(signOut->text(), QString("Sign Out"));
        CurrentStaffName = "changed";
        signOut->click();
        QVERIFY(!frmMDImain::instance());
        QVERIFY(windows::find("frmLogin"));
        WindowTestKit::flush();
        QVERIFY(!windows::find("frmLogin"));
        QVERIFY(frmMDImain::instance());
        QVERIFY(frmMDImain::instance() != first);
        QCOMPARE(CurrentStaffName, QString("Admin"));
    }

    void adminConfirmation_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("loginBoxAfter");
        QTest::newRow("administrator") << "admin" << "admin-pass" << "" << true << "admin";
        QTest::newRow("administrator type in capitals") << "boss" << "boss-pass" << "" << true << "boss";
        QTest::newRow("not an administrator")
            << "clerk" << "clerk-pass" << "You have no right.This can only be used for Administrator." << false << "";
        QTest::newRow("a name of Admin grants nothing")
            << "fake" << "fake-pass" << "You have no right.This can only be used for Administrator." << false << "";
        QTest::newRow("wrong password, do not continue")
            << "admin" << "nope" << "Invalid Password or LoginID! Do you want to continue?" << false << "";
    }
    void adminConfirmation()
    {
        QFETCH(QString, login);
        QFETCH(QString, pwd);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        QFETCH(QString, loginBoxAfter);
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "2", "Clerk", "clerk", "clerk-pass", "Superior");
        WindowTestKit::addStaff(inst, "3", "Boss", "boss", "boss-pass", "ADMIN");
        WindowTestKit::addStaff(inst, "4", "Admin", "fake", "fake-pass", "Operator");
        CurrentStaffId = "2";
        CurrentStaffName = "Clerk";
        CurrentUserType = "Superior";
        CurrentLoginId = "clerk";
        ScriptedPrompter p;
        if (!message.isEmpty()) p.expect(message, ui::Answer::No);
        QString passwordAtAnswer = "unset";
        kit.onNextDialog([&](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            QVERIFY(c->txtPassword->text().isEmpty());  // each showing starts empty
            c->cboLoginID->setEditText(login);
            c->txtPassword->setText(pwd);
            c->cmdOK->click();
            passwordAtAnswer = c->txtPassword->text();
        });
        QCOMPARE(frmPassConf::confirmAdmin(), accepted);
        QVERIFY(p.done());
        auto* c = windows::get<frmPassConf>("frmPassConf");
        QCOMPARE(c->Accepted, accepted);
        QVERIFY(passwordAtAnswer.isEmpty());  // never kept once checked
        QVERIFY(c->txtPassword->text().isEmpty());
        QCOMPARE(c->cboLoginID->currentText(), loginBoxAfter);
        QVERIFY(!c->isVisible());
        // Authorises the action only: the logged-in user stays.
        QCOMPARE(CurrentStaffName, QString("Clerk"));
        QCOMPARE(CurrentStaffId, QString("2"));
        QCOMPARE(CurrentUserType, QString("Superior"));
        QCOMPARE(CurrentLoginId, QString("clerk"));
    }

    void adminConfirmationRetryCancelAndPreset()
    {
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        // Wrong password, "Yes" to continue: the dialog stays with the password selected.
        p.expect("Invalid Password or LoginID! Do you want to continue?", ui::Answer::Yes);
        kit.onNextDialog([&](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            QCOMPARE(c->cboLoginID->currentText(), QString("admin"));  // preset by the caller
            c->txtPassword->setText("wrong");
            c->cmdOK->click();
            QVERIFY(c->isVisible());
            QCOMPARE(c->txtPassword->selectedText(), QString("wrong"));
            c->txtPassword->setText("admin-pass");
            c->cmdOK->click();
        });
        QVERIFY(frmPassConf::confirmAdmin(nullptr, "admin"));
        QCOMPARE(p.shown().first().title, QString("Error!"));
        // "Cancel" refuses and empties both boxes; so does the window frame.
        kit.onNextDialog([](QDialog* d) { static_cast<frmPassConf*>(d)->cmdCancel->click(); });
        QVERIFY(!frmPassConf::confirmAdmin());
        QVERIFY(windows::get<frmPassConf>("frmPassConf")->cboLoginID->currentText().isEmpty());
        kit.onNextDialog([](QDialog* d) {
            static_cast<frmPassConf*>(d)->txtPassword->setText("admin-pass");
            d->close();
        });
        QVERIFY(!frmPassConf::confirmAdmin(nullptr, "admin"));
        QVERIFY(windows::get<frmPassConf>("frmPassConf")->txtPassword->text().isEmpty());
        QCOMPARE(kit.dialogsShown, 3);
        QCOMPARE(windows::find("frmPassConf"), windows::get<frmPassConf>("frmPassConf"));  // stays loaded
    }

    // The administrator confirmation is held back like the login: an operator
    // cannot guess the administrator's password there either.
    void adminConfirmationIsThrottled()
    {
        TestInstallation inst;
        WindowTestKit kit;
        ScriptedPrompter p;
        for (int i = 0; i < loginthrottle::FreeTries; ++i)
            p.expect("Invalid Password or LoginID! Do you want to continue?", ui::Answer::Yes);
        p.expect("Please wait 1 second and try again.");
        p.expect("Invalid Password or LoginID! Do you want to continue?", ui::Answer::No);
        kit.onNextDialog([&](QDialog* d) {
            auto* c = static_cast<frmPassConf*>(d);
            for (int i = 0; i < loginthrottle::FreeTries; ++i) {
                c->txtPassword->setText("wrong");
                c->cmdOK->click();
            }
            c->txtPassword->setText("admin-pass");  // held back: not even checked
            c->cmdOK->click();
            QVERIFY(c->isVisible());
            kit.clock.advance(1000);
            c->txtPassword->setText("wrong");
            c->cmdOK->click();
        });
        QVERIFY(!frmPassConf::confirmAdmin(nullptr, "admin"));
        QVERIFY2(p.done(), qPrintable(p.texts().join(" | ")));
    }

    void autoLoginPasswordCheck()
    {
        TestInstallation inst;
        WindowTestKit kit;
        WindowTestKit::addStaff(inst, "2", "desk", "desk", "desk-pass", "Operator");
        // Right password.
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPasscheck*>(d);
            QVERIFY(!c->cboLoginID->isEnabled());  // the user cannot change the login id
            QCOMPARE(c->cboLoginID->currentText(), QString("desk"));
            c->txtPassword->setText("desk-pass");
            c->cmdOK->click();
        });
        QVERIFY(frmPasscheck::check("desk"));
        auto* c = windows::get<frmPasscheck>("frmPasscheck");
        QVERIFY(c->Pass);
        // Wrong password, then "Cancel" after an earlier success, then the frame.
        kit.onNextDialog([](QDialog* d) {
            auto* c = static_cast<frmPasscheck*>(d);
            QVERIFY(c->txtPassword->text().isEmpty());
            c->txtPassword->setText("desk-PASS");
            c->cmdOK->click();
        });
        QVERIFY(!frmPasscheck::check("desk"));
        kit.onNextDialog([](QDialog* d) { static_cast<frmPasscheck*>(d)->cmdCancel->click(); });
        QVERIFY(!frmPasscheck::check("desk"));
        QVERIFY(!c->Pass);
        QVERIFY(c->cboLoginID->currentText().isEmpty());
        kit.onNextDialog([](QDialog* d) {
            static_cast<frmPasscheck*>(d)->txtPassword->setText("desk-pass");
            d->close();
        });
        QVERIFY(!frmPasscheck::check("desk"));
        // A staff name that is no login id cannot pass.
        kit.onNextDialog([](QDialog* d) {
            static_cast<frmPasscheck*>(d)->txtPassword->setText("admin-pass");
            static_cast<frmPasscheck*>(d)->cmdOK->click();
        });
        QVERIFY(!frmPasscheck::check("Admin "));
    }
};

QTEST_MAIN(tst_login)
#include "tst_login.moc"
