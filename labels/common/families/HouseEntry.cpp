/*
 * Works out piece figures, entry checks and the counter key from a house entry whose numbers are
 * kept as text, so each figure is parsed again whenever it is asked for. The checks change nothing
 * and give back the first problem they meet, or nullopt, so the order in which a caller runs them
 * decides which message appears. For a sheet run, OpenHouseSheet finds the columns by name and
 * ReadSheetRow fills an entry from one row by column index. KeyOf trims an entry into the key
 * under which NextHousePiece asks the history for the house's counter.
 */
#include "HouseEntry.h"

#include <algorithm>
#include <limits>

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/history/HistoryLookups.h"

#include <algorithm>
#include "labels/common/families/Lookups.h"
#include "platform/sheet/Sheet.h"

namespace house {

using values::IsBlank;
using values::Val;
using values::ValInt;

qint32 HouseEntry::totalValue() const { return ValInt(htpcs); }
// The extra pieces count only while their box is shown: 100 and 5 give 105 with the box shown, 100
// with it hidden. The sum is made in 64 bits so that two large 32-bit figures cannot overflow.
qint64 HouseEntry::labelTotal() const { return qint64(ValInt(htpcs)) + (hextraShown ? ValInt(hextra) : 0); }
// Unlike labelTotal, this adds the extra pieces even while their box is hidden.
qint64 HouseEntry::houseSum() const { return qint64(ValInt(htpcs)) + ValInt(hextra); }
qint32 HouseEntry::startValue() const { return ValInt(startFrom); }
qint32 HouseEntry::qtyValue() const { return ValInt(pqty); }
// Start 11 with quantity 5 ends at 15, as the start is itself printed. A quantity of 0 gives the
// piece before the start.
qint64 HouseEntry::lastPiece() const { return qint64(startValue()) + qtyValue() - 1; }
qint32 HouseEntry::screenExtra() const { return hextraShown ? ValInt(hextra) : 0; }

// The sum replaces the typed text only when a shown extra is above zero; otherwise the text stays
// as typed apart from trimming, so a blank total stays blank instead of turning into 0.
QString HouseEntry::totalText() const
{
    if (hextraShown && Val(hextra) > 0) return values::Str(qint64(labelTotal()));
    return htpcs.trimmed();
}

// Zero stands for an entry not in the total style. houseSum can be used here because the branch
// has already made sure that the extra box is shown.
qint32 HouseEntry::printedTotal() const
{
    if (!printTotal) return 0;
    if (hextraShown && Val(hextra) > 0)
        return values::Clamp32(houseSum());
    return ValInt(htpcs);
}

QString WholeHawb(const QString& prefix, const QString& number) { return prefix + number; }

// Prefix and number share 15 characters: a prefix of 4 leaves 11 for the number, and one longer
// than 15 leaves 0, not a negative length.
int HawbNumberMaxLength(const QString& prefix) { return std::max(0, 15 - int(prefix.size())); }

bool DestinationExists(const QString& code) { return labels::DestinationInDatabase(code); }

bool ForwarderExists(const QString& name) { return labels::ForwarderInDatabase(name); }

// Blank fields are refused before the database is asked, so a look-up never runs on an empty code.
// The departure is tested only when checkDeparture is set. A look-up that throws is not caught
// here and reaches the caller.
std::optional<EntryProblem> CheckHouseFields(const HouseFields& f, const QString& numberBox)
{
    const QString txtHdest = QStringLiteral("txtHdest");
    const QString txtDepa = QStringLiteral("txtDepa");
    auto unknown = [](const QString& code) {
        return QStringLiteral("The destinaton ") + code + QStringLiteral(" is not existing in DATABASE !");
    };
    if (IsBlank(f.hawb)) return EntryProblem{QStringLiteral("THE HAWB SHOULD NOT BE BLANK !"), numberBox};
    const QString dest = f.hdest.trimmed();
    const QString depa = f.depa.trimmed();
    if (dest.isEmpty()) return EntryProblem{QStringLiteral("THE HOUSE DESTINATION SHOULD NOT BE BLANK !"), txtHdest};
    if (f.checkDeparture && depa.isEmpty()) return EntryProblem{QStringLiteral("THE DEPATURE SHOULD NOT BE BLANK !"), txtDepa};
    if (!DestinationExists(dest)) return EntryProblem{unknown(dest), txtHdest};
    if (f.checkDeparture && !DestinationExists(depa)) return EntryProblem{unknown(depa), txtDepa};
    const QString name = f.comName.trimmed();
    // A forwarder name of up to two characters, or none at all, passes without a look-up.
    if (name.size() > 2 && !ForwarderExists(name))
        return EntryProblem{QStringLiteral("The company name: ") + name + QStringLiteral(" is not existing in DATABASE !"),
                            QStringLiteral("txtCom_name")};
    return std::nullopt;
}

// The departure is not handed over, and checkDeparture keeps the default of HouseFields.
std::optional<EntryProblem> CheckHouse(const HouseEntry& e, const QString& numberBox)
{
    HouseFields f;
    f.hawb = e.hawb;
    f.hdest = e.hdest;
    f.comName = e.comName;
    return CheckHouseFields(f, numberBox);
}

std::optional<EntryProblem> CheckCommandCharacters(const HouseEntry& e, const QString& numberBox)
{
    // The table points at the entry's own strings instead of copying them, so it must not outlive
    // e. Its order decides which field is reported when several hold forbidden characters.
    struct Field { const QString* value; const char* caption; QString box; };
    const Field fields[] = {
        {&e.comName, "FORWARDERS NAME", QStringLiteral("txtCom_name")},
        {&e.hawb, "H.A.W.B.#", numberBox},
        {&e.htpcs, "HOUSE TOTAL PCS", QStringLiteral("txtHtpcs")},
        {&e.hextra, "HOUSE EXTRA PCS", QStringLiteral("Txthextra")},
        {&e.hdest, "HOUSE DESTINATION", QStringLiteral("txtHdest")},
        {&e.gross, "GROSS WEIGHT", QStringLiteral("txtGross")},
        {&e.depa, "DEPARTURE", QStringLiteral("txtDepa")},
        {&e.pqty, "PRINT QTY", QStringLiteral("txtPQty")},
    };
    for (const Field& f : fields)
        if (HasCommandCharacters(*f.value))
            return EntryProblem{QStringLiteral("The %1 must not hold the characters { | } or control characters !")
                                    .arg(QLatin1String(f.caption)),
                                f.box};
    return std::nullopt;
}

QString GrossWeightMessage(const QString& gross)
{
    return QStringLiteral("The Gross Weight ") + gross + QStringLiteral(" should not be less than 1");
}

// A blank weight passes as not given; any other text must be numeric and above zero.
std::optional<EntryProblem> CheckGrossWeight(const QString& gross)
{
    if (IsBlank(gross)) return std::nullopt;
    if (!values::IsNumeric(gross) || Val(gross) <= 0)
        return EntryProblem{GrossWeightMessage(gross), QStringLiteral("txtGross")};
    return std::nullopt;
}

bool NumberKeyAccepted(const QString& current, QChar key)
{
    // Backspace; Tab, which moves the focus on and never reaches the text.
    if (key == QChar(8) || key == QChar(9)) return true;
    // isDigit also accepts the digits of other scripts, so the code limit keeps the input to 0 to
    // 9.
    if (!key.isDigit() || key.unicode() > 127) return false;
    return !(key == '0' && current.trimmed().isEmpty());
}

bool GrossKeyAccepted(const QString& current, QChar key)
{
    if (key == QChar(8) || key == QChar(9)) return true;
    const bool digit = key.isDigit() && key.unicode() <= 127;
    if (!digit && key != '.') return false;
    const QString t = current.trimmed();
    // After a lone 0 only the point is taken, so 0.5 can be typed but 05 cannot.
    if (t.size() == 1 && Val(t) == 0) return key == '.';
    return true;
}

// The total is read only for the HouseTotal bound; the other bounds ignore it.
std::optional<EntryProblem> CheckHouseQty(const HouseEntry& e, QtyBound bound, double total)
{
    const double qty = Val(e.pqty);
    const char* tail = nullptr;
    switch (bound) {
    case QtyBound::LeastOne:
        if (qty < 1) tail = " should not be less than < 1 > ! ";
        break;
    case QtyBound::HouseTotal:
        if (qty > total) tail = " must less than house total pcs! ";
        break;
    // Never cut to four digits.
    case QtyBound::IssueCount:
    case QtyBound::WholeIssueCount:
        // IssueCount compares the number with its fraction, so 9999.5 is refused; WholeIssueCount
        // compares the integer that qtyValue makes of it.
        if (bound == QtyBound::IssueCount ? qty > MaxIssueQty : e.qtyValue() > MaxIssueQty)
            return EntryProblem{QtyOverIssueMessage(e.pqty.trimmed()), QStringLiteral("txtPQty")};
        break;
    }
    if (!tail) return std::nullopt;
    return EntryProblem{QStringLiteral("The print Qty ") + e.pqty.trimmed() + QLatin1String(tail), QStringLiteral("txtPQty")};
}

QString QtyOverIssueMessage(const QString& qty)
{
    return QStringLiteral("The print Qty ") + qty + QStringLiteral(" must not be more than 9999 !");
}

// The four-digit limit is tested on the sum: 9990 with a shown extra of 10 makes 10000 and is
// refused, with no box named because two fields share the blame.
std::optional<EntryProblem> CheckLabelQuantities(const HouseEntry& e)
{
    if (auto p = CheckHouseQty(e, QtyBound::LeastOne)) return p;
    if (e.hextraShown && Val(e.htpcs) + Val(e.hextra) > 9999)
        return EntryProblem{QString::fromLatin1(labels::TotalPcsOver9999Message), QString()};
    if (auto p = CheckHouseQty(e, QtyBound::HouseTotal, double(e.labelTotal()))) return p;
    return CheckHouseQty(e, QtyBound::IssueCount);
}

// The one count rule of every sheet run.
QString SheetNumber(const QString& cell) { return sheet::countText(QVariant(cell)); }

// The positions in col are fixed: forwarder, waybill, destination, total, extra, print style,
// departure, gross weight, quantity. The start is not read from the row, so the caller has to set
// it from the house's counter.
HouseEntry ReadSheetRow(const sheet::Table& t, int row, const int (&col)[9])
{
    auto cell = [&](int i) { return t.text(row, col[i]); };
    HouseEntry e;
    e.comName = cell(0);
    e.hawb = cell(1);
    e.hdest = cell(2);
    e.htpcs = SheetNumber(cell(3));
    e.hextra = SheetNumber(cell(4));
    const QString p = cell(5).trimmed();
    // A blank cell counts as 1, the total style; any other value selects the serials.
    e.printTotal = p.isEmpty() || p == QLatin1String("1");
    e.depa = cell(6);
    e.gross = cell(7);
    e.pqty = SheetNumber(cell(8));
    return e;
}

// An empty problem means the sheet can be used. The structure flag is raised only for too few
// columns, which lets a caller tell that case from the other failures.
HouseSheet OpenHouseSheet(const QString& path, int leastColumns, const QStringList& names, const QList<bool>& needed)
{
    HouseSheet s;
    try {
        s.table = sheet::readSheet(path, QStringLiteral("house45"));
    } catch (const sheet::Error& ex) {
        s.problem = ex.description();
        return s;
    }
    if (s.table.columnCount() < leastColumns) {
        s.problem = QStringLiteral("Invalid file structure.");
        s.structure = true;
        return s;
    }
    for (int i = 0; i < names.size(); ++i) {
        const int c = s.table.columnIndex(names[i]);
        // A name past the end of the needed list counts as required. A missing optional column is
        // still appended with its negative index, so that columns stays in step with names.
        if (c < 0 && needed.value(i, true)) {
            s.problem = QStringLiteral("The sheet house45 has no column ") + names[i] + QStringLiteral(".");
            return s;
        }
        s.columns << c;
    }
    if (s.table.isEmpty()) s.problem = QStringLiteral("The sheet house45 holds no rows.");
    return s;
}

// The user goes in untrimmed, unlike the other three parts. Reading and recording a counter must
// use the same four values, or they would concern different houses.
HouseKey KeyOf(const HouseEntry& e, const QString& user)
{
    return HouseKey{e.hawb.trimmed(), e.hdest.trimmed(), user, e.comName.trimmed()};
}

qint32 NextHousePiece(db::Connection& main, const HouseKey& key)
{
    return history::NextHousePiece(main, key.hawb, key.hdest, key.user, key.comName);
}

// MainConnection is dereferenced unchecked, so it must be set before this overload is called.
qint32 NextHousePiece(const HouseKey& key) { return NextHousePiece(*MainConnection, key); }

}  // namespace house
