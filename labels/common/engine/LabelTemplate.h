#pragma once
// The printer-language template engine every label family shares. A template is
// a run of TEC commands, each ending with "|}", with "@NAME" placeholders in it.
// Each command is upper-cased and then run through the family's catalogue: an
// ordered list of steps, each testing for one placeholder and, on a hit, applying
// its effects in order (fill, replace the whole command, drop it, place a name by
// its length band, stop the job). The catalogue is data; the engine is one.
//
// Safety rules the engine keeps for every family:
// - a filled value is never searched again for placeholders, and values that hold
//   "{", "|", "}" or a control character are refused before anything is sent;
// - no command is sent with an unfilled "@" placeholder: the whole label is
//   expanded first, and a template that would leave one is refused with a message
//   before the output opens; so is a stop rule (a missing airline row), a print
//   quantity the four-digit issue count cannot hold, and an empty printer setting
//   that a built command needs.
#include "core/LabelValues.h"
#include "core/OutputRoad.h"
#include "core/StoredLogo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace labels {

// Six placement values of one length band: digit 0 the field command's
// identifier, 1 and 2 the x and y position, 3 and 4 the character sizes, 5 the font.
using NameBand = std::array<QString, 6>;
// Bands of the trimmed length n: (0,7], (7,10], (10,13], (13,16], (16,19],
// (19,22], (22,25], (25,28], (28,30].
using NameBandTable = std::array<NameBand, 9>;

// One command while it is being expanded: the template's own text, searched for
// placeholders, and inserted text (values, logos, built commands), never searched.
class TemplateCommand {
public:
    explicit TemplateCommand(const QString& templateText);
    bool contains(const QString& placeholder) const;
    // Replaces every occurrence of the placeholder in the template text.
    void fill(const QString& placeholder, const QString& value);
    // The command becomes `text` alone (a logo, a built command).
    void replaceWhole(const QString& text);
    void drop();
    bool dropped() const { return pieces.isEmpty(); }
    QString text() const;
    // The first "@NAME" still in the template text, "" when none.
    QString unfilledPlaceholder() const;

private:
    struct Piece {
        QString text;
        bool fromTemplate;
    };
    QList<Piece> pieces;
};

enum class BandFit { Filled, Empty, Overflow };
// Index of the band of the trimmed name: -1 for an empty name, 9 above 30.
int NameBandIndex(const QString& name);
// Fills prefix+"0" .. prefix+"5" with the band of the name's trimmed length.
// Empty: nothing is replaced. Overflow (> 30): nothing is replaced either; the
// caller decides (message and drop, or the last band).
BandFit FitNameBand(const QString& name, const NameBandTable& table, const QString& prefix,
                    TemplateCommand& command);

// The command that replaces a command holding @DENSITY whole:
// "{AY;" + trimmed density + ",0|}".
QString BuildDensityCommand(const TecRow& tec);
// "{XS;I," + four-digit quantity + ",000" + Sensor Mode Speed Ribbon + "00|}".
// Nothing when the trimmed quantity is not a whole number from 1 to 9999.
std::optional<QString> BuildIssueCommand(const QString& quantity, const TecRow& tec);

// Waybill forms of the master families (MAWB: 11 characters).
// "123 4567 8905".
QString SpacedWaybill(const QString& mawb);
// The first piece serial as four digits ("7" -> "0007"); nothing when it is not a
// whole number from 0 to 9999.
std::optional<QString> FourDigitSerial(const QString& startFrom);
// Trimmed MAWB + "0" + four-digit serial: "1234567890500007".
std::optional<QString> PieceBarcodeData(const QString& mawb, const QString& startFrom);
// Spaced waybill + " 0 " + four-digit serial: "123 4567 8905 0 0007".
std::optional<QString> ReadablePieceLine(const QString& mawb, const QString& startFrom);

// A logo column as text (core/StoredLogo.h).
using ::StoredLogoText;

// ---- catalogues ------------------------------------------------------------

struct ExpandContext;
struct Step;

struct Effect {
    enum class Kind { Fill, FillText, ReplaceWith, ReplaceWithText, Density, Issue, Drop, DropIf,
                      DropUnless, Bands, StopIf, Custom, When, Block };
    Kind kind = Kind::Drop;
    QString target;  // placeholder to fill (Fill, FillText); empty: the step's own
    QString key;     // value or flag key
    QString text;    // literal text, stop message or overflow message
    const NameBandTable* bands = nullptr;
    // Custom: works on the command; returns a refusal message to stop the job.
    std::function<QString(TemplateCommand&, const ExpandContext&)> custom;
    std::shared_ptr<const QList<Effect>> whenSet, whenUnset;  // When
    std::shared_ptr<const QList<Step>> steps;                 // Block

    // Every occurrence of the placeholder gets the text of value `key`.
    static Effect fill(const QString& key, const QString& target = QString());
    // Every occurrence gets fixed text; fillText("") removes a marker.
    static Effect fillText(const QString& text, const QString& target = QString());
    // The whole command becomes value `key` as stored (a logo); a value that is
    // blank after trimming counts as none and drops the command.
    static Effect replaceWith(const QString& key);
    // The whole command becomes fixed text (a reverse box).
    static Effect replaceWithText(const QString& text);
    static Effect density();
    // The issue command for the quantity in value `key`.
    static Effect issue(const QString& key);
    static Effect drop();
    static Effect dropIf(const QString& flag);
    static Effect dropUnless(const QString& flag);
    // Places the name in value `nameKey` by its band into prefix+"0".."5". With an
    // overflow message, a name above 30 characters tells it and drops the command;
    // without one it takes the last band. An empty name stops the job (a label
    // would go out with the group's placeholders): put the drop rules of the
    // command (a logo sent, a title switched off) before this effect.
    static Effect placeName(const QString& prefix, const QString& nameKey, const NameBandTable& table,
                            const QString& overflowMessage = QString());
    // Ends the job before anything is sent, with `message`, when the flag is set.
    static Effect stopIf(const QString& flag, const QString& message);
    static Effect customEffect(std::function<QString(TemplateCommand&, const ExpandContext&)> f);
    // The effects of `set` when the flag is set, else those of `unset` (a value
    // that depends on the job, such as a position chosen by another field).
    static Effect when(const QString& flag, const QList<Effect>& set, const QList<Effect>& unset = {});
    // Runs its own steps on this command, in their order, as the catalogue runs its
    // steps: a group of placeholders tested only on a command that carries the
    // placeholder of the step that holds the block.
    static Effect block(const QList<Step>& steps);
};

// A test for one placeholder and what a hit does.
struct Step {
    QString placeholder;
    QList<Effect> effects;
};
using Catalogue = QList<Step>;

struct ExpandContext {
    const LabelValues& values;
    const TecRow& tec;
    QStringList* notices = nullptr;  // what the expansion tells and goes on after
};

struct Expansion {
    QStringList commands;  // what is sent, in order; dropped commands are left out
    QString refusal;       // not empty: nothing may be sent, and this says why
    // Told as they were met, before the refusal if any: a name above its band's
    // length whose command was dropped (its overflow message).
    QStringList notices;
    // The template's commands that send nothing (dropped or emptied): how many stood
    // right before each sent command (one entry per command) and after the last,
    // for a job that asks a question before every command of the template.
    QList<int> droppedBefore;
    int droppedAfter = 0;
    bool ok() const { return refusal.isEmpty(); }
};

// Refusal message for values that would become printer commands, "" when none:
// every value a Fill effect of the catalogue inserts is checked.
QString CheckCatalogueValues(const Catalogue& catalogue, const LabelValues& values);

// Expands the whole template (as read from column `column`) through the
// catalogue. Name overflow messages are kept in the notices as they are met.
Expansion ExpandLabelTemplate(const QString& column, const QString& templateText, const Catalogue& catalogue,
                              const LabelValues& values, const TecRow& tec);

// Message texts of the refusals.
QString CommandCharacterMessage(const QString& value);
QString UnfilledPlaceholderMessage(const QString& column, const QString& placeholder);
QString QuantityMessage(const QString& quantity);
QString EmptySettingMessage(const QString& column);
QString EmptyNameMessage(const QString& placeholder);

}  // namespace labels
