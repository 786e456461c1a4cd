// A step of the installation as the runner takes it: its operations in order, a
// failure answered with the step's message, and a Retry that repeats only the
// operation that failed, never those done before it (the uninstall log begun twice,
// a folder made twice).
#include "InstallerFixture.h"

#include "InstallationRunner.h"
#include "Step.h"

using namespace instavo;
using installer_test::InstallerFixture;

class tst_steps : public QObject {
    Q_OBJECT
private slots:
    void failedOperationIsTriedAgainAlone()
    {
        InstallerFixture fx;
        Step step("files");
        QStringList ran;
        int failures = 1;
        step.then([&] { ran << "first"; });
        step.then([&] {
            ran << "second";
            if (failures-- > 0) throw SetupError("Path not found: /opt/Kelvane");
        });
        step.then([&] { ran << "third"; });

        StepResult result = step.exec();
        QVERIFY(!result.ok);
        QCOMPARE(result.message, QString("Path not found: /opt/Kelvane"));
        QCOMPARE(result.details, QString("files 2"));
        QCOMPARE(step.prettyName(), QString("files"));
        QCOMPARE(ran, QStringList({"first", "second"}));

        result = step.exec();
        QVERIFY(result.ok);
        QCOMPARE(ran, QStringList({"first", "second", "second", "third"}));
        QVERIFY(step.exec().ok);
        QCOMPARE(ran.size(), 4);
    }

    // An operation may name the one to run after it: a question asked again until
    // its answer holds, or the rest of a loop skipped.
    void operationsJump()
    {
        InstallerFixture fx;
        Step step("destination");
        QStringList ran;
        int unusable = 2;
        const int check = step.operationCount();
        step.then([&] {
            ran << "check";
            if (unusable == 0) step.goTo(check + 2);
        });
        step.then([&] {
            ran << "ask";
            --unusable;
            step.goTo(check);
        });
        step.then([&] { ran << "confirm"; });
        QVERIFY(step.exec().ok);
        QCOMPARE(ran, QStringList({"check", "ask", "check", "ask", "check", "confirm"}));
    }

    // Through the runner: the user's Retry runs the failed operation again and goes
    // on; the operations before it ran once.
    void runnerRetriesTheFailedOperation()
    {
        InstallerFixture fx;
        fx.answers = {IDRETRY};
        Step step("uninstall log");
        int begun = 0, enabled = 0, after = 0;
        step.then([&] { ++begun; });
        step.then([&] {
            if (++enabled == 1) throw SetupError("Permission denied");
        });
        step.then([&] { ++after; });
        QCOMPARE(fx.endsWith([&] { RunToItsEnd(step); }), 0);
        QCOMPARE(begun, 1);
        QCOMPARE(enabled, 2);
        QCOMPARE(after, 1);
        QCOMPARE(fx.boxes.size(), 1);
        QCOMPARE(fx.boxes[0].prompt, "Permission denied\n\n" + LoadUiText(507));
    }
};

QTEST_MAIN(tst_steps)
#include "tst_steps.moc"
