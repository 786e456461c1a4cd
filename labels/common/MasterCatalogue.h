#pragma once
// The placeholders of the master-only labels: 4"x5" (templates master, master200)
// and 4"x1.65" (master165, master165200), for a print and for a reprint. A pass
// expands one upper-cased template command at a time, in the order the label
// kind tests its placeholders; the values it puts in keep their own case and are
// never searched again for placeholders.
//
// The name bands, the waybill forms and the built commands are those of the
// master-with-house catalogue where they are the same.
#include "MasterHouseCatalogue.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace master {

using masterhouse::Band;
using masterhouse::BandTable;
using masterhouse::Dpi;
using masterhouse::Settings;

enum class Size { S45, S165 };
enum class Run { Print, Reprint };

// The entry of the window as the label reads it.
struct Entry {
    QString mawb;  // whole waybill, untrimmed
    QString title;
    bool titleOn = false;
    QString comName;
    QString dest;
    QString total;
    QString extra;
    bool extraShown = true;
    bool totalOn = false;
    QString startFrom;  // first piece of the run (the reprint's first piece)
    QString qty;        // labels of the run
};

// The logo columns of one AIRLINE or COMNAME row (null where the column holds
// nothing). AIRLINE: logo300, Logo, hLOGO300, hLOGO; COMNAME: logo300, Logo,
// HLogo300, Hlogo.
struct Row {
    bool found = false;
    QVariant logo300, logo, hlogo300, hlogo;
};
// A logo column as stored ("" for null; the company database keeps two bytes a
// character).
QString LogoText(const QVariant& column);
bool HasLogo(const QVariant& column);

struct Lookups {
    std::function<Row(const QString& prefix)> airline;
    std::function<Row(const QString& name)> forwarder;
    std::function<void(const QString& message)> message;  // the too-large messages
    static Lookups fromDatabase();
};

inline constexpr const char* AirlineTooLarge = "THE AIRLINE NAME IS TOO LARGE";
inline constexpr const char* CompanyTooLarge = "THE COMPANY NAME IS TOO LARGE";
inline constexpr const char* CompanyTooLarge200 = "THE Company NAME IS TOO LARGE";

// The template column of a label kind and resolution.
QString TemplateColumn(Size size, Dpi dpi);

const BandTable& airlineBands(Size size, Dpi dpi, Run run);
const BandTable& forwarderBands(Size size, Dpi dpi);

// The template text of a pass as it is cut into commands.
QString PrepareTemplate(Size size, Dpi dpi, Run run, QString text);

// The 4"x5" forwarder text: a field and its data with the typed name, put in place
// of the forwarder logo command when the forwarder has no logo; "" for no name.
QString ForwarderSegment(const QString& comName);

class Pass {
public:
    Pass(Entry entry, Settings settings, Dpi dpi, Size size, Run run,
         Lookups lookups = Lookups::fromDatabase());

    // The text to send for one command; "" drops it. Once a missing airline row
    // has stopped the pass it returns "" always.
    QString expand(const QString& command);
    bool stopped() const { return halted; }

private:
    struct Filling;
    void readAirline();
    void readForwarder();
    void airlineSteps(Filling& f);
    void forwarderSteps45(Filling& f);
    void forwarderSteps165(Filling& f);
    void pieceSteps(Filling& f);

    Entry e;
    Settings set;
    Dpi dpi;
    Size size;
    Run run;
    Lookups look;
    bool halted = false;
    bool airlineRead = false;
    Row airline;
    bool forwarderRead = false;
    Row forwarder;
};

}  // namespace master
