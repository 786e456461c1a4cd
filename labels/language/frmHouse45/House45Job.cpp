#include "House45Job.h"

#include "frmHouse45.h"

#include "core/Globals.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <stdexcept>

namespace house45job {

std::optional<TecRow> ReadTec()
{
    auto rs = MainConnection->query(QStringLiteral(
        "SELECT PRINTER, OUTPUT, BAUD, CheckCom, Sensor, Mode, Speed, Ribbon FROM TEC ORDER BY rowid LIMIT 1"));
    if (rs.eof()) return std::nullopt;
    TecRow t;
    t.printer = db::text(rs.value("PRINTER"));
    t.output = db::text(rs.value("OUTPUT"));
    t.baud = db::text(rs.value("BAUD"));
    t.checkCom = values::FieldBool(rs.value("CheckCom"));
    t.issue = {db::text(rs.value("Sensor")), db::text(rs.value("Mode")), db::text(rs.value("Speed")),
               db::text(rs.value("Ribbon"))};
    return t;
}

QString LabelTemplate(const QString& column)
{
    // The column comes from the window's fixed pair of template columns.
    return db::text(MainConnection->scalar(QStringLiteral("SELECT %1 FROM TBLLBLFORMAT ORDER BY rowid LIMIT 1").arg(column)));
}

SendResult SendJob(const QStringList&, const TecRow&)
{
    ui::MsgBox(QStringLiteral("The printer output is not available in this build."));
    return {};
}

void ShowSentNotice(const QString&) {}

void WriteHousePrint(const HouseHistory&) { throw std::runtime_error("The print history is not available in this build."); }

void WriteHouseReprint(const HouseHistory&, qint32)
{
    throw std::runtime_error("The print history is not available in this build.");
}

void SaveHouseEntry(frmHouse45&) {}

void ShowReprintDialog(frmHouse45&, int) {}

QString PickForwarder(QWidget*) { return QString(); }

QString ChooseWorkbook() { return QString(); }

int Sheet::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].trimmed().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Sheet ReadSheet(const QString&, const QString&) { throw std::runtime_error("The sheet reader is not available in this build."); }

}  // namespace house45job
