#include "PrintHistory.h"

#include "Globals.h"
#include "core/history/HistoryWriters.h"
#include "platform/ui/Ui.h"

#include <QStringList>
#include <utility>

namespace {

db::Connection& mainDb()
{
    if (!MainConnection) throw db::Error(QStringLiteral("The main database is not open."));
    return *MainConnection;
}

using history::HistoryValues;
using history::WriteRows;
namespace rows = history::rows;

// The values of a house print's rows, as the house writers take them.
HistoryValues houseValues(double labelLength, const QString& comName, const QString& hawb, const QString& hdest,
                          qint32 mtpcs, const HouseScreenValues& screen, qint32 htpcs, qint32 pqty)
{
    HistoryValues v;
    v.labelLength = labelLength;
    v.COM_NAME = comName;
    v.HAWB = hawb;
    v.HDEST = hdest;
    v.MTPCS = mtpcs;
    v.SCRHTPCS = screen[0];
    v.SCRHEXTRA = screen[1];
    v.SN = screen[2];
    v.HTPCS = htpcs;
    v.PQTY = pqty;
    v.USER = CurrentStaffName;
    return v;
}

}  // namespace

void AddHousePrintRecord(double labelLength, const QString& comName, const QString& hawb,
                         const QString& hdest, const QString& /*depart*/, qint32 mtpcs,
                         const HouseScreenValues& screenValues, qint32 htpcs, qint32 pqty)
{
    WriteRows(mainDb(), {&rows::HousePrint, &rows::HousePrintBackup},
              houseValues(labelLength, comName, hawb, hdest, mtpcs, screenValues, htpcs, pqty));
}

void AddHousePrintReport(double labelLength, const QString& comName, const QString& hawb,
                         const QString& hdest, const QString& /*depart*/, qint32 mtpcs,
                         const HouseScreenValues& screenValues, qint32 htpcs, qint32 pqty)
{
    WriteRows(mainDb(), {&rows::HousePrintReport},
              houseValues(labelLength, comName, hawb, hdest, mtpcs, screenValues, htpcs, pqty));
}

void SaveMasterPrintReport(const PrintRecord& record)
{
    WriteRows(mainDb(), {&rows::MasterReport}, HistoryValues(record));
}

void AddReprintReport(const PrintRecord& record)
{
    WriteRows(mainDb(), {&rows::ReprintReport}, HistoryValues(record));
}

history::Outcome RecordRun(history::Family family, history::Run run, history::HistoryValues values)
{
    values.USER = CurrentStaffName;
    return history::WriteRun(mainDb(), family, run, values);
}

int ResetMasterCounter(const QString& mawb, qint32 resetTo)
{
    HistoryValues v;
    v.MAWB = mawb;
    v.resetTo = resetTo;
    return history::WriteRun(mainDb(), history::Family::MasterOnly, history::Run::Reset, v).changed;
}

QString PrintHistoryFailedMessage(const QString& description)
{
    return description + QStringLiteral("\n\nThe print history of this job was not recorded.");
}

namespace {
QString describe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->description();
    return QString::fromLocal8Bit(e.what());
}
}  // namespace

bool WritePrintHistory(const std::function<void()>& writeRows)
{
    try {
        db::Connection& c = mainDb();
        history::RowGroup group(c);
        writeRows();
        group.commit();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

QString PrintHistoryRefusedMessage(const QString& description)
{
    return description + QStringLiteral("\n\nThe print history cannot be written, so nothing was printed.");
}

struct PendingPrintHistory::Group : history::RowGroup {
    using RowGroup::RowGroup;
};

PendingPrintHistory::PendingPrintHistory() = default;
PendingPrintHistory::~PendingPrintHistory() = default;

bool PendingPrintHistory::write(const std::function<void()>& writeRows)
{
    rollback();
    try {
        db::Connection& c = mainDb();
        // Taking the group waits out a short lock of another workstation.
        auto g = std::make_unique<Group>(c);
        writeRows();
        c.flushCache();
        group = std::move(g);
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryRefusedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

bool PendingPrintHistory::commit()
{
    if (!group) return false;
    std::unique_ptr<Group> g = std::move(group);
    try {
        g->commit();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

void PendingPrintHistory::rollback() { group.reset(); }
