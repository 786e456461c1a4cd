#pragma once
// What the windows read back from the print history: whether a waybill was
// printed and how, the labels of a printed pair, and where the next run starts.
// Waybill and house numbers are compared trimmed; errors (db::Error) reach the caller.
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace history {

// The waybill has a PRINTREC row.
bool WaybillPrinted(db::Connection& c, const QString& mawb);
// The waybill has a PRINTREC row without a house (printed as master only).
bool PrintedAsMasterOnly(db::Connection& c, const QString& mawb);
// The waybill has a PRINTRECBAK row (printed as master with house).
bool PrintedWithHouse(db::Connection& c, const QString& mawb);

// SN of the pair's first PRINTREC row (empty counts 0); nothing when the pair has no row.
std::optional<qint64> PairLabels(db::Connection& c, const QString& mawb, const QString& hawb);
// SN of the waybill's first PRINTREC row (empty counts 0); nothing when it has no row.
std::optional<qint64> WaybillLabels(db::Connection& c, const QString& mawb);

// The highest piece printed for the waybill (and house, when one is given) plus
// one; 1 when nothing was printed. Never an arbitrary first row.
qint64 NextStartPiece(db::Connection& c, const QString& mawb, const QString& hawb = QString());

// The next piece of a house by its full key (house waybill, destination, user,
// forwarder, each as given): the PQTY of its newest counting row (not marked
// printed), 1 when there is none, never below 1.
qint32 NextHousePiece(db::Connection& c, const QString& hawb, const QString& hdest, const QString& user,
                      const QString& comName);

}  // namespace history
