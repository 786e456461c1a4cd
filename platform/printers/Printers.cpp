/*
 * Picks a queue by a tag in its name, draws pages into a PDF held in memory and passes the bytes
 * to CUPS. A job is made in two steps, first created empty and then given its document, so its id
 * is known before any data goes out. A job left between the two steps has no document, and
 * CancelUnsentJobs looks for exactly that. The spooler calls share the default CUPS connection and
 * its last error text, so a reason has to be read before the next call.
 */
#include "Printers.h"

#include "platform/disk/ProcessInstance.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace printers {

namespace {
QString currentPrinter;
constexpr int PageResolution = 1200;  // dots per inch of the PDF page's painter
}

QStringList InstalledPrinters() { return QPrinterInfo::availablePrinterNames(); }

QString FindLabelPrinter(const QStringList& names, const QString& tag)
{
    // Every name contains the empty text, so an empty tag would match the first printer.
    if (tag.isEmpty()) return {};
    QString small = tag, capital = tag;
    // Each x in the tag changes, not just the first: "4x5" is looked for as "4x5" and as "4X5".
    small.replace(QChar('X'), QChar('x'));
    capital.replace(QChar('x'), QChar('X'));
    for (const QString& name : names) {
        if (name.contains(small, Qt::CaseSensitive) || name.contains(capital, Qt::CaseSensitive))
            return name;
    }
    return {};
}

bool SelectLabelPrinter(const QString& tag)
{
    const QString found = FindLabelPrinter(InstalledPrinters(), tag);
    if (found.isEmpty()) return false;
    currentPrinter = found;
    return true;
}

// Until a printer was chosen, the program prints where the system prints by default.
QString CurrentPrinter() { return currentPrinter.isEmpty() ? QPrinterInfo::defaultPrinterName() : currentPrinter; }
void SetCurrentPrinter(const QString& name) { currentPrinter = name; }

// Members are destroyed from last to first: the painter goes before the writer it draws on, the
// writer before its buffer, and the buffer before the bytes it fills. Keep this order.
struct LabelPage::Impl {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool finished = false;
};

LabelPage::LabelPage(QSizeF sizeMm, const QString& title) : d(std::make_unique<Impl>())
{
    d->buffer.open(QIODevice::WriteOnly);
    d->writer = std::make_unique<QPdfWriter>(&d->buffer);
    d->writer->setResolution(PageResolution);
    d->writer->setCreator("Kelvane");
    d->writer->setTitle(title);
    // The page size and resolution must be set before the painter begins, because beginning starts
    // the first page with them.
    d->writer->setPageLayout(QPageLayout(QPageSize(sizeMm, QPageSize::Millimeter, QString(),
                                                   QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
    d->painter.begin(d->writer.get());
}

LabelPage::~LabelPage()
{
    if (d->painter.isActive()) d->painter.end();
}

QPainter& LabelPage::painter() { return d->painter; }
// 1200 / 25.4 is about 47.24, so a label 100 mm wide measures about 4724 dots.
double LabelPage::dotsPerMm() const { return PageResolution / 25.4; }
void LabelPage::newPage() { d->writer->newPage(); }

// May be called again: the flag skips the closing steps and the same bytes are returned.
QByteArray LabelPage::finish()
{
    if (!d->finished) {
        d->finished = true;
        // Ending the painter writes out the rest of the PDF, so the bytes are complete only after
        // this.
        if (d->painter.isActive()) d->painter.end();
        d->buffer.close();
    }
    return d->bytes;
}

namespace {
// The job attribute that names the program instance that created a job.
constexpr const char* InstanceAttribute = "kelvane-instance";
}  // namespace

JobResult CreateJob(const QString& queue, const QString& title)
{
    JobResult result;
    // The UTF-8 copies are kept in variables because the C calls take pointers into them.
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const QByteArray instance = process::ThisInstance().toUtf8();
    cups_option_t* options = nullptr;
    // Starting from 0 options and a null list, this allocates the list and returns its new length,
    // which the freeing call needs too.
    const int count = cupsAddOption(InstanceAttribute, instance.constData(), 0, &options);
    result.id = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, options);
    cupsFreeOptions(count, options);
    if (result.id <= 0) {
        result.id = 0;
        result.error = QString::fromUtf8(cupsLastErrorString());
    }
    return result;
}

JobResult SendDocument(const QString& queue, int id, const QString& title, const QByteArray& pdf)
{
    JobResult result;
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    // The closing 1 marks this as the job's last document, so the spooler need not wait for more.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, jobTitle.constData(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    if (sent)
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size()))
               == HTTP_STATUS_CONTINUE;
    // Finishing fetches the spooler's answer, so the document can still be refused here after
    // every byte was written.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
    // IPP keeps 0x0000 to 0x00ff for success: 0x0001 passes, 0x0400 (bad request) does not.
    if (!sent || int(finished) >= 0x100) {  // anything but a successful-ok status
        // Read before the cancel below, which would replace the last error with its own.
        result.error = QString::fromUtf8(cupsLastErrorString());
        if (result.error.isEmpty()) result.error = "The printer did not take the label.";
        // A job the spooler holds without its whole document must not print later.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), id, 1);
        return result;
    }
    // The id is filled in only here, so taken() stays false on the failing path.
    result.id = id;
    return result;
}

JobResult SubmitPdf(const QString& queue, const QString& title, const QByteArray& pdf)
{
    const JobResult created = CreateJob(queue, title);
    if (!created.taken()) return created;
    return SendDocument(queue, created.id, title, pdf);
}

// Works in two passes: the answer is first copied into a list and freed, then the jobs in the list
// are cancelled over the same connection.
int CancelUnsentJobs()
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    static const char* const wanted[] = {"job-id", "job-printer-uri", "number-of-documents", InstanceAttribute};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    // cupsDoRequest frees the request itself; only the response is left to delete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response) return 0;
    struct Job {
        int id = 0;
        QString queue;
        int documents = -1;  // unknown until the spooler says
        QString instance;
    };
    QList<Job> jobs;
    Job job;
    // Each job's attributes form one group; a separator or another group ends it.
    auto endJob = [&] {
        if (job.id > 0) jobs.append(job);
        job = Job();
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        const char* attr = ippGetName(a);
        if (!attr || ippGetGroupTag(a) != IPP_TAG_JOB) {
            endJob();
            continue;
        }
        const QByteArray n(attr);
        if (n == "job-id") job.id = ippGetInteger(a, 0);
        else if (n == "number-of-documents") job.documents = ippGetInteger(a, 0);
        else if (n == InstanceAttribute) job.instance = QString::fromUtf8(ippGetString(a, 0, nullptr));
        else if (n == "job-printer-uri") {
            // The queue is the last part of the URI: ".../printers/Label4x5" gives "Label4x5".
            const QString uri = QString::fromUtf8(ippGetString(a, 0, nullptr));
            job.queue = uri.mid(uri.lastIndexOf('/') + 1);
        }
    }
    // No separator follows the last group, so its job is added here.
    endJob();
    ippDelete(response);
    int cancelled = 0;
    for (const Job& j : jobs) {
        // Only a reported count of 0 qualifies; a job whose count stayed at -1 is kept.
        if (j.documents != 0 || j.queue.isEmpty() || !process::InstanceIsGone(j.instance)) continue;
        if (cupsCancelJob2(CUPS_HTTP_DEFAULT, j.queue.toUtf8().constData(), j.id, 0) == IPP_STATUS_OK) ++cancelled;
    }
    return cancelled;
}

QList<int> ActiveJobs(const QString& queue, const QList<int>& jobs)
{
    QList<int> active;
    if (jobs.isEmpty()) return active;
    cups_job_t* list = nullptr;
    const QByteArray name = queue.toUtf8();
    // The 1 limits the list to the user's own jobs. On failure the count is -1, so the loop does
    // not run and the result is empty.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < n; ++i)
        if (jobs.contains(list[i].id)) active.append(list[i].id);
    cupsFreeJobs(n, list);
    return active;
}

}  // namespace printers
