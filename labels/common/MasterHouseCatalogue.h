#pragma once
// The placeholders of the 4"x5" master-with-house label (templates masterhouse and
// masterhouse200): what each one tests, in which order, and the value it takes, at
// 300 and 200 dpi, for a print and for a reprint. A pass expands one upper-cased
// template command at a time; the values it inserts are never searched again for
// placeholders.
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace masterhouse {

enum class Dpi { D300, D200 };
enum class Run { Print, Reprint };

// The entry of the window as the label shows it (texts as they stand in the boxes).
struct Entry {
    QString mawb;  // whole waybill, untrimmed
    QString dest;
    QString title;
    bool titleOn = false;
    QString total;
    QString extra;
    bool extraShown = true;
    bool totalOn = false;
    QString hawb;
    QString hdest;
    QString htpcs;
    QString hextra;
    bool hextraShown = true;
    bool htotalOn = false;
    QString depa;
    QString comName;
    QString gross;
    bool grossShown = true;
    QString grossUnit = "Kg";
    QString startFrom;  // first piece serial of the run
    QString qty;        // labels of the run
};

// The printer settings row the built commands use.
struct Settings {
    QString density, sensor, mode, speed, ribbon;
};

// A row of AIRLINE or COMNAME as the pass needs it: found, and its logo column of
// the pass's resolution (null when the column holds nothing).
struct LogoRow {
    bool found = false;
    QVariant logo;
    QString logoText() const;  // the logo as stored ("" for null)
    bool hasLogo() const { return !logoText().trimmed().isEmpty(); }
};

// Where the pass reads its rows; the defaults read AIRLINE and COMNAME.
struct Lookups {
    std::function<LogoRow(const QString& prefix, Dpi)> airline;
    std::function<LogoRow(const QString& name, Dpi)> forwarder;
    std::function<void(const QString& message)> message;  // overflow messages
    static Lookups fromDatabase();
};

// Six values of a numbered placeholder group per name length band.
using Band = std::array<const char*, 6>;
using BandTable = std::array<Band, 9>;
const BandTable& airlineBands(Dpi dpi, Run run);
const BandTable& forwarderBands(Dpi dpi, Run run);
// The band of a trimmed name length (0..8), or -1 for 0 and for more than 30.
int bandOf(int length);

// Messages of names too long for the label.
inline constexpr const char* AirlineTooLarge = "THE AIRLINE NAME IS TOO LARGE";
inline constexpr const char* ForwarderTooLarge = "THE AIR NAME IS TOO LARGE";

// The forms of the waybill the master labels print.
QString spacedWaybill(const QString& mawb);          // "123 4567 8905"
QString fourDigits(const QString& number);            // "7" -> "0007"
QString issueCommand(const QString& qty, const Settings& s);
QString densityCommand(const Settings& s);

class Pass {
public:
    Pass(Entry entry, Settings settings, Dpi dpi, Run run, Lookups lookups = Lookups::fromDatabase());

    // The text to send for one command of the template, already upper-cased; ""
    // drops it. After a missing airline row stopped the pass, returns "" always.
    QString expand(const QString& command);
    // True when the airline title was to be printed and its airline has no row:
    // the run must end with nothing further sent.
    bool stopped() const { return halted; }

private:
    struct Filling;
    void airlineRow();
    bool gross(Filling& f);

    Entry e;
    Settings set;
    Dpi dpi;
    Run run;
    Lookups look;
    bool halted = false;
    bool airlineRead = false;
    LogoRow airline;
    bool forwarderRead = false;
    LogoRow forwarder;
};

}  // namespace masterhouse
