#pragma once
// The history row of a reprint on the printer-driver 4"x5" house windows
// (frmHouse45ocx and its batch window): one PRINTREC row and the same row in
// PRINTRECRPT, never marked printed, whose PQTY is the house's next piece as it
// stood when the reprint began, so the counter stays where it was. No PRINTRECBAK row.
#include <QString>
#include <array>

namespace db { class Connection; }

namespace history {

// House total as typed, extra pieces as typed (0 unless printed and shown), labels
// of a new print (0 in a reprint), labels reprinted.
using HouseReprintScreenValues = std::array<qint32, 4>;

struct HouseDrawnReprint {
    double labelLength = 5.0;
    QString comName, hawb, hdest;  // stored trimmed
    qint32 mtpcs = 0;
    HouseReprintScreenValues screen{};
    qint32 htpcs = 0;  // 0 leaves HTPCS empty
    qint32 pqty = 0;   // the house's next piece
    QString user;
};

// The PRINTREC row (`report` false) or its PRINTRECRPT twin. Throws db::Error; the
// caller holds the transaction of the whole reprint.
void WriteHouseDrawnReprint(db::Connection& c, const HouseDrawnReprint& r, bool report);

}  // namespace history
