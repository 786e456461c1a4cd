// Writes the first label of every printer-driver layout, filled with sample values, as
// the PDF page the printer gets and as a PNG for review: render-driver-labels FOLDER.
#include "LongestLabels.h"
#include "PdfProbe.h"
#include "SampleLayout.h"
#include "labels/common/drawn/HouseLabel45.h"
#include "labels/common/drawn/LabelLayout.h"
#include "labels/common/drawn/LabelOutput.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/drawn/MasterLabel.h"
#include "labels/common/drawn/SmallHouseLabels.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// Fills one set of sample values per layout, composes each into a label and renders it once to PDF
// bytes, which are both saved and turned into the PNG, so the two show the same page. A layout
// that cannot be composed or written is reported on standard error and the loop goes on with the
// rest; the exit status is then 1. The path of each finished PNG goes to standard output.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-driver-labels FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    struct Entry { QString file; drawn::LabelLayout layout; drawn::LabelValues values; };
    // A copy with the title's condition off, so that the sample layout draws its three blanks in
    // the title's place.
    auto untitled = sample::Label(1);
    untitled.flag("chkTitlep", false);
    drawn::MasterLabelEntry master;
    master.mawb = "16012345675";
    master.title = "CATHAY PACIFIC";
    master.titleOn = true;
    master.dest = "HKG";
    master.total = "20";
    master.extra = "2";
    master.totalOn = true;
    drawn::MasterHouseLabelEntry pair = longest::HouseEntry();
    // HouseEntry has blanks around this number; here it is set without them.
    pair.hawb = "KVR-A1";
    drawn::HouseLabel45Entry house;
    house.comName = "ORIENT FREIGHT";
    house.hawb = "KVR-A1";
    house.hdest = "HKG";
    house.depa = "FRA";
    house.gross = "12.5";
    house.total = 10;
    house.totalOn = true;
    drawn::SmallHouseLabelEntry small;
    small.comName = "ORIENT FREIGHT";
    small.hawb = "KVR-A1";
    small.hdest = "HKG";
    small.depa = "FRA";
    small.htpcs = "10";
    small.hextra = "2";
    small.totalOn = true;
    // The run functions give a list of labels, of which only the first is drawn. The three small
    // house sizes share one set of values.
    const QList<Entry> entries = {
        {"sample-4x5", sample::Layout(), sample::Label(1)},
        {"sample-4x5-no-title", sample::Layout(), untitled},
        {"master-4x5", drawn::MasterLabel45(), drawn::MasterLabelRun(master, 7, 1).first()},
        {"master-house-4x5", drawn::MasterHouseLabel45(), drawn::MasterHouseLabelRun(pair, 7, 1).first()},
        {"house-4x5", drawn::HouseLabel45(), drawn::HouseLabel45Run(house, {7}).first()},
        {"house-4x3", drawn::HouseLabel43(), drawn::SmallHouseLabelValues(small)},
        {"house-4x2", drawn::HouseLabel42(), drawn::SmallHouseLabelValues(small)},
        {"house-4x1.65", drawn::HouseLabel41(), drawn::SmallHouseLabelValues(small)},
    };
    int status = 0;
    for (const Entry& e : entries) {
        QString error;
        const auto labels = drawn::ComposeLabels(e.layout, {e.values}, &error);
        // An empty list is the sign of failure, and error then holds the reason; first() below
        // needs at least one label.
        if (labels.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(e.file), qPrintable(error));
            status = 1;
            continue;
        }
        const QByteArray pdf = drawn::LabelPdf(labels.first());
        QFile f(folder + "/" + e.file + ".pdf");
        // The order matters: the PNG is tried only after the PDF was opened and all its bytes were
        // accepted. A short write counts as a failure too.
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()
            || !pdfprobe::writePng(pdf, folder + "/" + e.file + ".png", 203)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(e.file));
            status = 1;
            continue;
        }
        std::printf("%s/%s.png\n", qPrintable(folder), qPrintable(e.file));
    }
    return status;
}
