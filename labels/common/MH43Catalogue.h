#pragma once
// The placeholders of the 4"x3" master-with-house label (templates MH43 and
// MH43200): what each one tests, in which order, and the value it takes at 300 and
// 200 dpi. The label carries no piece numbers: its master barcode holds the master
// total. A pass expands one upper-cased template command at a time; the values it
// inserts are never searched again for placeholders.
#include "MasterHouseCatalogue.h"

#include <QString>

namespace mh43 {

using masterhouse::BandTable;
using masterhouse::Dpi;
using masterhouse::Lookups;
using masterhouse::LogoRow;
using masterhouse::Settings;

// The entry of the window as the label shows it; the gross weight and the start
// piece stay unused, since this label carries neither.
using masterhouse::Entry;

const BandTable& airlineBands(Dpi dpi);
const BandTable& forwarderBands(Dpi dpi);

// The master barcode: the waybill as it stands, "0", and the total padded to four
// digits ("12345678905", "5" -> "1234567890500005"); the extra pieces never enter it.
QString masterBarcode(const QString& mawb, const QString& total);
// A total with its extra pieces when these are shown and above 0, else the total.
QString piecesWithExtra(const QString& total, const QString& extra, bool extraShown);

// The template column of a resolution.
inline QString templateColumn(Dpi dpi) { return dpi == Dpi::D300 ? "MH43" : "MH43200"; }

// The rows the pass reads: the airline as every master label does, the forwarder
// with its logo of this label (MH43LOGO300 / MH43LOGO200).
Lookups lookupsFromDatabase();

class Pass {
public:
    Pass(Entry entry, Settings settings, Dpi dpi, Lookups lookups = lookupsFromDatabase());

    // True when the airline title is to be printed and its airline has no row: the
    // run must end before anything is sent.
    bool titleRowMissing();
    // The text to send for one upper-cased command of the template; "" drops it.
    // After a missing airline row stopped the pass, returns "" always.
    QString expand(const QString& command);
    bool stopped() const { return halted; }

private:
    void readAirline();

    Entry e;
    Settings set;
    Dpi dpi;
    Lookups look;
    bool halted = false;
    bool airlineRead = false;
    LogoRow airline;
    bool forwarderRead = false;
    LogoRow forwarder;
};

}  // namespace mh43
