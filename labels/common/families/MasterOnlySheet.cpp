#include "MasterOnlySheet.h"

#include "MasterChecks.h"
#include "MasterOnlyPrint.h"
#include "PrintedBefore.h"
#include "core/OutputRoad.h"
#include "core/RunLookups.h"
#include "platform/sheet/Sheet.h"

namespace master {

std::optional<QString> OpenSheet(const QString& fileName, sheet::Table& t)
{
    try {
        t = sheet::readSheet(fileName, "masteronly");
        t.requireRows();
    } catch (const sheet::Error& e) {
        return e.description();
    }
    if (t.columnCount() < labels::MasterOnly45Family().sheetColumns) return QStringLiteral("Invalid file structure.");
    try {
        t.requireColumns({"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS",
                          "PRINT_QTY"});
    } catch (const sheet::Error& e) {
        return e.description();
    }
    return std::nullopt;
}

SheetRows::SheetRows(const sheet::Table& t, SheetView view) : t(t), view(std::move(view))
{
}

int SheetRows::rowCount() const { return t.rowCount(); }

sheetrun::RowTaken SheetRows::take(int row, Entry& e, QString& message)
{
    const QString cell = t.text(row, "MAWB#");
    // The boxes show the cell's waybill and its next start piece even when the row
    // is refused for it; the rest of the entry is the row before's, as the boxes hold it.
    e.mawb = cell;
    next = cell.trimmed().isEmpty() ? 0 : printed::NextStartPiece(cell);
    if (!cell.trimmed().isEmpty()) e.startFrom = StartFromText(next);
    auto refuse = [&](const QString& m, sheetrun::RowTaken way) {
        part = SheetView::Part::WaybillCell;
        if (view.show) view.show(e, part);
        message = m;
        return way;
    };
    if (cell.size() < 8) return refuse("Invalid MAWB# " + cell, sheetrun::RowTaken::EndsRun);
    // The row prints the waybill the sheet names, or nothing; the run goes on.
    std::optional<QString> refusal = labels::SheetWaybillRefusal(cell);
    // A count cell that holds a date, a formula or the like is no number.
    if (!refusal) refusal = labels::NumberCellRefusal(t, row, {"TOTAL_PCS1", "TOTAL_PCS2", "PRINT_QTY"});
    if (refusal) return refuse(*refusal, sheetrun::RowTaken::Refused);
    return sheetrun::RowTaken::Taken;
}

bool SheetRows::complete(int row, Entry& e, labels::PrintTalk& talk)
{
    const QString prefix = t.text(row, "MAWB#").trimmed().left(3);
    const std::optional<QString> title = AirlineTitle(prefix);
    if (!title) talk.tell({labels::Problem{AirlineMissingMessage(prefix)}});
    const Entry r = ReadSheetRow(t, row);
    e = SheetRowEntry(r, e, title.value_or(QString()), next);
    if (CodeBoxCuts(r.dest) && view.codeCut) view.codeCut();
    // The code is checked with the row in the boxes, so what it says is said of this
    // row, and a code the reference data lacks is said once, by the print.
    part = SheetView::Part::Whole;
    if (view.show) view.show(e, part);
    return !view.codeChecked || view.codeChecked(e);
}

bool RunSheet(const sheet::Table& t, Size size, const Entry& base, labels::PrintTalk& talk,
              const sheetrun::Screen& screen, QString& runPort, const SheetView& view)
{
    // The port asked at the first printed row serves the rows after it, this run only.
    const SheetRunPort port(runPort);
    SheetRows rows(t, view);
    const Kind kind = KindOf(size, Run::Print);
    Entry e = base;
    // The rows the print refused, and why: a refusal is held while the rows after it
    // may be refused for the same reason, and shown with the last row it names in
    // the boxes again, so what it says is said of that row.
    struct Refused {
        Entry row;
        labels::Problem problem;
    };
    QList<Refused> refused;
    // The procedure speaks through the run's talk, which tells the refusals held
    // before anything the row says or asks.
    const sheetrun::RowPrintTalk<Entry> print = [&](Entry& row, labels::PrintTalk& said) {
        labels::PrintResult r = PrintNew(row, kind, said, true, &runPort);
        if (r.refused()) refused << Refused{row, r.problems.first()};
        return r;
    };
    sheetrun::Screen shown = screen;
    if (view.show && screen.show) {
        shown.show = [&](const labels::PrintResult& r) {
            qsizetype held = r.refused() ? refused.size() - 1 : -1;
            for (; held >= 0; --held) {
                const labels::Problem& p = refused[held].problem;
                if (r.problems.first().message.startsWith(p.message) && r.problems.first().title == p.title) break;
            }
            if (held < 0) {
                screen.show(r);
                return;
            }
            view.show(refused[held].row, SheetView::Part::Whole);
            screen.show(r);
            refused.remove(0, held + 1);
            view.show(e, rows.shown());
        };
    }
    // A printed row moves the start on, and the boxes show it until the next row.
    const auto printed = [&view](Entry& row, const labels::PrintResult& r) {
        if (!r.nextStart) return;
        row.startFrom = StartFromText(*r.nextStart);
        if (view.show) view.show(row, SheetView::Part::WaybillCell);
    };
    // The reference rows and settings hold for the run: each is read once, and a
    // row's reads share one read transaction.
    RunLookups lookups;
    return sheetrun::Run<Entry>(rows, print, talk, e, shown, printed);
}

}  // namespace master
