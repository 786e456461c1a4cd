#pragma once
// The 4"x5" house label: its placeholder catalogue and the composition of one run
// from a template. The composition works on a copy of the entry taken when the job
// started and returns the finished commands, so a job can refuse a label it cannot
// fill completely before anything is opened or sent. Inserted values are never
// searched again for placeholders: a forwarder name holding "@HAWBNO" stays text.
#include "labels/common/HouseEntry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace house45 {

enum class Pass { Dpi300, Dpi200 };

// The template column of a pass.
QString TemplateColumn(Pass pass);
// The pass of a TEC.Printer value, compared trimmed and without regard to case.
std::optional<Pass> PassOf(const QString& printer);

// Which of the three routines composes the label. The print button, the sheet row
// and the reprint read the fields by slightly different rules; these are the
// points where they differ.
struct Rules {
    // The gross weight is printed only while its box is shown (print, reprint), or
    // whenever it holds text (sheet row).
    bool grossNeedsShownBox = true;
    // In the total style the readable line and barcode carry the label total, extra
    // pieces included, behind a prefix judged by the total box (print), or the total
    // box's own text filled to four digits (sheet row).
    bool totalFormUsesLabelTotal = true;
    // The separate piece serial is printed when "Print" is ticked and the style is
    // serial, with the extra box shown or the total format off (print); or when
    // "Print" is ticked and the total format is off, with the extra box shown or the
    // serial style (sheet row).
    bool serialNumNeedsSerialStyle = true;
    // The 200-dpi reprint fills the readable line, barcode, house total and serial
    // position by forms of its own.
    bool reprint = false;

    static Rules print() { return {}; }
    static Rules sheetRow() { return {false, false, false, false}; }
    static Rules reprintRun() { Rules r; r.reprint = true; return r; }
};

// The TEC values the issue command joins.
struct IssueSettings {
    QString sensor, mode, speed, ribbon;
};

// What one run composes from.
struct Job {
    house::HouseEntry entry;  // startFrom and pqty are the run's first piece and count
    int intPrintPCS = 1;      // 1: "Total with Extra PCS", 0: "Serial per Total PCS"
    bool optPrintFormat = false;  // the print format "Total+ Extra"
    IssueSettings issue;
};

// The forwarder row the logo and name commands consult.
struct Forwarder {
    bool found = false;
    QString logo;  // as stored; blank means none
    bool hasLogo() const { return !logo.trimmed().isEmpty(); }
};
using ForwarderLookup = std::function<Forwarder(const QString& trimmedName, Pass pass)>;
// COMNAME of the company database: HLogo300 at 300 dpi, Hlogo at 200 dpi.
Forwarder LookUpForwarder(const QString& trimmedName, Pass pass);

struct Composition {
    QStringList commands;  // dropped commands are left out
    QString problem;       // why the label cannot be sent whole; empty when it can
    bool ok() const { return problem.isEmpty(); }
};

// Cuts the template at "|}", upper-cases each command, fills its placeholders in
// the pass's order and returns the commands. Text after the last "|}" is not sent.
Composition Compose(const QString& templ, Pass pass, const Job& job, const Rules& rules,
                    const ForwarderLookup& forwarder = LookUpForwarder);

// Placeholders of each pass, in the order they are tested.
const QStringList& PlaceholderOrder(Pass pass);

// The issue command: "{XS;I," + four-digit count + ",000" + settings + "00|}".
QString IssueCommand(const QString& qty, const IssueSettings& s);

}  // namespace house45
