#pragma once
// The installed printers (CUPS queues, as Qt lists them), the program's current label
// printer, a label page drawn in millimetres onto a PDF page of the label's size, and
// the hand-off of that page to a queue as one print job. The spooler's job id is the
// only proof that a label was taken: Qt's own submission reports success also for a
// queue that refuses jobs, so jobs go through libcups here.
#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;

namespace printers {

// The installed printers in the system's order (CUPS's list, sorted by queue name).
QStringList InstalledPrinters();

// The first name that holds the tag with a small x or with a capital X ("4x5" or
// "4X5"), each tried in turn on every name before the next name; case counts
// otherwise. Empty when none does.
QString FindLabelPrinter(const QStringList& names, const QString& tag);

// Makes the first installed printer holding the tag the current printer; false (and
// the current printer unchanged) when none does.
bool SelectLabelPrinter(const QString& tag);
// The program's printer: the one last chosen, else the system's default printer.
QString CurrentPrinter();
void SetCurrentPrinter(const QString& name);

// A PDF document of pages of a given size in millimetres, origin at each page's
// top-left corner; it starts on its first page. The painter works in device dots
// (dotsPerMm() of them to the millimetre) so that font point sizes come out true on
// paper. The fonts drawn are embedded once for the whole document.
class LabelPage {
public:
    explicit LabelPage(QSizeF sizeMm, const QString& title = QString());
    ~LabelPage();
    LabelPage(const LabelPage&) = delete;
    LabelPage& operator=(const LabelPage&) = delete;

    QPainter& painter();
    double dotsPerMm() const;
    // Ends the page drawn so far and starts the next one, of the same size.
    void newPage();
    // Ends the page and returns the whole PDF document.
    QByteArray finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct JobResult {
    int id = 0;      // the spooler's job id; 0 when the job was not taken
    QString error;   // the spooler's reason when it was not
    bool taken() const { return id > 0; }
};

// Hands one PDF document to the queue as one job: CreateJob, then SendDocument. A
// job the spooler refuses part-way is cancelled, so nothing of it prints later.
JobResult SubmitPdf(const QString& queue, const QString& title, const QByteArray& pdf);
// Creates a job with no document yet. The job carries this program instance
// (process::ThisInstance()), so that a job the program created and could not send
// because it ended in between is found again at the next start.
JobResult CreateJob(const QString& queue, const QString& title);
// Sends the whole document of job `id` of CreateJob; when the spooler does not take
// it, the job is cancelled and the result names the reason.
JobResult SendDocument(const QString& queue, int id, const QString& title, const QByteArray& pdf);

// Cancels every job that a program instance of this computer created and never
// sent its document to, where that instance is gone (ended or killed); returns how
// many were cancelled. Jobs of running instances, of other computers and jobs that
// have their document are left alone. Nothing when the spooler cannot be asked.
int CancelUnsentJobs();

// Of `jobs` (ids this process submitted to the queue), those the spooler still
// holds as pending, held or printing. Nothing when the spooler cannot be asked.
QList<int> ActiveJobs(const QString& queue, const QList<int>& jobs);

}  // namespace printers
