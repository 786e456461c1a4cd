// A printer-driver window's PRINT in a process of its own, for the test that kills
// it there: the window named by KELVANE_KILLED_WINDOW opened from the main window
// as the program opens it, on a throw-away installation, its entry of the table of
// runs typed and PRINT clicked. Once the spooler took the run's first label the
// process says "taken <job id>" and waits there, the run's history not committed,
// until it is killed. Before PRINT it says "installation <folder>": the folder it
// leaves behind, for the test to start the program again on and then remove.
#include "RunTable.h"
#include "platform/printers/Printers.h"

#include <QTest>
#include <cstdio>
#include <unistd.h>

// The link puts this in place of the spooler's hand-off of one label.
extern "C" printers::JobResult __real__ZN8printers9SubmitPdfERK7QStringS2_RK10QByteArray(const QString& queue,
                                                                                     const QString& title,
                                                                                     const QByteArray& pdf);
extern "C" printers::JobResult __wrap__ZN8printers9SubmitPdfERK7QStringS2_RK10QByteArray(const QString& queue,
                                                                                     const QString& title,
                                                                                     const QByteArray& pdf)
{
    const printers::JobResult job = __real__ZN8printers9SubmitPdfERK7QStringS2_RK10QByteArray(queue, title, pdf);
    if (job.taken()) {
        std::printf("taken %d\n", job.id);
        std::fflush(stdout);
        for (;;) ::pause();
    }
    return job;
}

class drawn_window_helper : public QObject {
    Q_OBJECT
private slots:
    void printUntilKilled()
    {
        const QString window = qEnvironmentVariable("KELVANE_KILLED_WINDOW");
        bool language = true;
        const runs::Family* family = runs::familyOf(window, &language);
        QVERIFY2(family && !language, qPrintable(window + " is no window of the printer-driver road"));
        runs::RunWindow f;
        f.prompt.setLenient(true);
        std::printf("installation %s\n", qPrintable(f.installation.path(QString())));
        std::fflush(stdout);
        QVERIFY2(f.open(*family, false), qPrintable(window + " did not open"));
        f.type(family->entry);
        f.click(family->printButton);
        QFAIL(qPrintable("PRINT ended without a label taken: " + f.prompt.texts().join('\n')));
    }
};

QTEST_MAIN(drawn_window_helper)
#include "drawn_window_helper.moc"
