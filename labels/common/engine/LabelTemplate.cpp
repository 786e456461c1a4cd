/*
 * Expands a printer template, a run of commands ending in "|}", into the texts to send, or into
 * one refusal for the whole label. ExpandLabelTemplate first checks the catalogue's fill values,
 * then cuts off one command at a time, upper-cases it and passes it through runSteps, runEffects
 * and apply. These three call each other again for nested effects and share one TemplateCommand,
 * so a step sees what the earlier ones left. The command keeps template text and inserted text in
 * separate pieces, and having no pieces at all means dropped. A non-empty string returned from any
 * of these levels is a refusal and ends the expansion.
 */
#include "LabelTemplate.h"

#include "core/LabelFormat.h"
#include "core/Public.h"

#include <QRegularExpression>

namespace labels {

// ---- one command ---------------------------------------------------------------

TemplateCommand::TemplateCommand(const QString& templateText)
{
    // An empty template gives no piece, so such a command counts as dropped from the start.
    if (!templateText.isEmpty()) pieces.append({templateText, true});
}

bool TemplateCommand::contains(const QString& placeholder) const
{
    // A catalogue tests every command for each of its placeholders, most of which
    // it does not hold: an "@" placeholder can stand only where an "@" does, so
    // only those places are compared.
    const bool atSign = placeholder.startsWith(QLatin1Char('@'));
    for (const Piece& p : pieces) {
        // Inserted text is passed over, so an "@" inside a value cannot trigger a later step.
        if (!p.fromTemplate) continue;
        if (!atSign) {
            if (p.text.contains(placeholder, Qt::CaseSensitive)) return true;
            continue;
        }
        const QStringView text(p.text);
        for (qsizetype at = text.indexOf(QLatin1Char('@')); at >= 0; at = text.indexOf(QLatin1Char('@'), at + 1))
            if (text.sliced(at).startsWith(placeholder, Qt::CaseSensitive)) return true;
    }
    return false;
}

// Matches by plain substring: filling "@NAME" also hits the front of "@NAME2" and leaves the "2"
// behind. A placeholder that begins another one therefore has to come after the longer one in the
// catalogue.
void TemplateCommand::fill(const QString& placeholder, const QString& value)
{
    // An empty placeholder would match at the same position forever, since from would not move on.
    if (placeholder.isEmpty()) return;
    QList<Piece> out;
    for (const Piece& p : pieces) {
        if (!p.fromTemplate) {
            out.append(p);
            continue;
        }
        // Cuts the piece at each hit: "A@XB" with @X as "7" becomes "A" (template), "7"
        // (inserted), "B" (template). The template parts stay open to later fills.
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = p.text.indexOf(placeholder, from, Qt::CaseSensitive);
            if (at < 0) break;
            if (at > from) out.append({p.text.mid(from, at - from), true});
            // An empty value adds no piece, yet the text on its two sides stays in separate
            // pieces, so no new placeholder can form across the gap.
            if (!value.isEmpty()) out.append({value, false});
            from = at + placeholder.size();
        }
        if (from < p.text.size()) out.append({p.text.mid(from), true});
    }
    // Filling a dropped command would turn it into an emptied one through the line below, so
    // callers must stop at a drop, as runEffects does.
    pieces = out;
    // An emptied command that still had text stays a command; only drop() drops.
    if (pieces.isEmpty()) pieces.append({QString(), false});
}

void TemplateCommand::replaceWhole(const QString& text)
{
    // The new text counts as inserted, so contains() finds nothing in it and later steps pass the
    // command by. Effects left in the current step still run.
    pieces.clear();
    pieces.append({text, false});
}

void TemplateCommand::drop() { pieces.clear(); }

QString TemplateCommand::text() const
{
    QString t;
    for (const Piece& p : pieces) t += p.text;
    return t;
}

QString TemplateCommand::unfilledPlaceholder() const
{
    // Only capitals are looked for because the command was upper-cased before its steps ran. An
    // "@" without a letter right after it is ordinary text.
    static const QRegularExpression re(QStringLiteral("@[A-Z][A-Z0-9_]*"));
    for (const Piece& p : pieces) {
        if (!p.fromTemplate) continue;
        const auto m = re.match(p.text);
        if (m.hasMatch()) return m.captured();
    }
    return QString();
}

// ---- name bands and built commands -----------------------------------------------

int NameBandIndex(const QString& name)
{
    // Highest length of each band, inclusive: 7 characters give band 0, 8 give band 1, 30 give
    // band 8.
    static constexpr int upper[9] = {7, 10, 13, 16, 19, 22, 25, 28, 30};
    const qsizetype n = name.trimmed().size();
    if (n == 0) return -1;
    for (int i = 0; i < 9; ++i)
        if (n <= upper[i]) return i;
    // One past the last band, so it must not be used as an index into a NameBandTable.
    return 9;
}

BandFit FitNameBand(const QString& name, const NameBandTable& table, const QString& prefix,
                    TemplateCommand& command)
{
    const int band = NameBandIndex(name);
    if (band < 0) return BandFit::Empty;
    if (band > 8) return BandFit::Overflow;
    // Inserts the placement values only, not the name. A name of 12 characters takes table[2], and
    // prefix+"0" gets table[2][0].
    for (int digit = 0; digit < 6; ++digit)
        command.fill(prefix + QString::number(digit), table[band][digit]);
    return BandFit::Filled;
}

QString BuildDensityCommand(const TecRow& tec)
{
    // An empty density is not caught here; apply refuses it before calling.
    return QStringLiteral("{AY;") + tec.density.trimmed() + QStringLiteral(",0|}");
}

std::optional<QString> FourDigitSerial(const QString& startFrom)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    const QString t = startFrom.trimmed();
    if (!digits.match(t).hasMatch()) return std::nullopt;
    // Pads on the left by keeping the last four characters: "42" becomes "000042", then "0042".
    return QStringLiteral("0000").append(t).right(4);
}

std::optional<QString> BuildIssueCommand(const QString& quantity, const TecRow& tec)
{
    const auto four = FourDigitSerial(quantity);
    // Zero is a valid serial but not a valid quantity, hence the extra test after the shared
    // four-digit check.
    if (!four || four->toInt() < 1) return std::nullopt;
    return QStringLiteral("{XS;I,") + *four + QStringLiteral(",000") + tec.sensor + tec.mode + tec.speed
           + tec.ribbon + QStringLiteral("00|}");
}

QString SpacedWaybill(const QString& mawb)
{
    // Cuts by position without trimming. Short input does not fail, it only leaves groups short:
    // "12345" gives "123 45 ".
    return mawb.mid(0, 3) + QLatin1Char(' ') + mawb.mid(3, 4) + QLatin1Char(' ') + mawb.mid(7, 4);
}

std::optional<QString> PieceBarcodeData(const QString& mawb, const QString& startFrom)
{
    const auto four = FourDigitSerial(startFrom);
    if (!four) return std::nullopt;
    return mawb.trimmed() + QLatin1Char('0') + *four;
}

std::optional<QString> ReadablePieceLine(const QString& mawb, const QString& startFrom)
{
    const auto four = FourDigitSerial(startFrom);
    if (!four) return std::nullopt;
    return SpacedWaybill(mawb) + QStringLiteral(" 0 ") + *four;
}

// ---- effects -------------------------------------------------------------------

namespace {
// Shared by the factories below; fields a kind does not use keep their defaults. A flag name is
// stored in key just like a value name, and the kind decides in apply which lookup it goes to.
Effect make(Effect::Kind kind, const QString& key = QString(), const QString& target = QString(),
            const QString& text = QString())
{
    Effect e;
    e.kind = kind;
    e.key = key;
    e.target = target;
    e.text = text;
    return e;
}
}  // namespace

Effect Effect::fill(const QString& key, const QString& target) { return make(Kind::Fill, key, target); }
Effect Effect::fillText(const QString& text, const QString& target) { return make(Kind::FillText, {}, target, text); }
Effect Effect::replaceWith(const QString& key) { return make(Kind::ReplaceWith, key); }
Effect Effect::replaceWithText(const QString& text) { return make(Kind::ReplaceWithText, {}, {}, text); }
Effect Effect::density() { return make(Kind::Density); }
Effect Effect::issue(const QString& key) { return make(Kind::Issue, key); }
Effect Effect::drop() { return make(Kind::Drop); }
Effect Effect::dropIf(const QString& flag) { return make(Kind::DropIf, flag); }
Effect Effect::dropUnless(const QString& flag) { return make(Kind::DropUnless, flag); }
Effect Effect::stopIf(const QString& flag, const QString& message) { return make(Kind::StopIf, flag, {}, message); }

Effect Effect::placeName(const QString& prefix, const QString& nameKey, const NameBandTable& table,
                         const QString& overflowMessage)
{
    Effect e = make(Kind::Bands, nameKey, prefix, overflowMessage);
    // Only the address is kept, so the table must outlive the effect and every catalogue copied
    // from it.
    e.bands = &table;
    return e;
}

Effect Effect::customEffect(std::function<QString(TemplateCommand&, const ExpandContext&)> f)
{
    Effect e = make(Kind::Custom);
    e.custom = std::move(f);
    return e;
}

Effect Effect::when(const QString& flag, const QList<Effect>& set, const QList<Effect>& unset)
{
    Effect e = make(Kind::When, flag);
    // The lists are shared and const, so copying an effect copies pointers and no copy can change
    // another's nested effects.
    e.whenSet = std::make_shared<const QList<Effect>>(set);
    e.whenUnset = std::make_shared<const QList<Effect>>(unset);
    return e;
}

Effect Effect::block(const QList<Step>& steps)
{
    Effect e = make(Kind::Block);
    e.steps = std::make_shared<const QList<Step>>(steps);
    return e;
}

// ---- messages ------------------------------------------------------------------

QString CommandCharacterMessage(const QString& value)
{
    return QStringLiteral("\"%1\" holds a character the printer would take as a command "
                          "({, |, } or a control character). Nothing was printed.").arg(value);
}

QString UnfilledPlaceholderMessage(const QString& column, const QString& placeholder)
{
    // Both arguments go in with one call, so a "%2" inside the column name is not taken for a
    // marker.
    return QStringLiteral("The label template %1 holds %2, which this label cannot fill. "
                          "Nothing was printed.").arg(column, placeholder);
}

QString QuantityMessage(const QString& quantity)
{
    return QStringLiteral("The print quantity %1 is not a number from 1 to 9999. Nothing was printed.")
        .arg(quantity.trimmed());
}

QString EmptySettingMessage(const QString& column)
{
    return QStringLiteral("The printer setting %1 is empty. Nothing was printed.").arg(column);
}

QString EmptyNameMessage(const QString& placeholder)
{
    return QStringLiteral("The name placed by %1 is empty. Nothing was printed.").arg(placeholder);
}

namespace {
QString missingValue(const QString& key)
{
    return QStringLiteral("The label value %1 is missing. Nothing was printed.").arg(key);
}
}  // namespace

namespace {
// Walks the catalogue, not the template: a Fill value must be present and free of command
// characters even if no command holds its placeholder. Both branches of a When are checked,
// whatever the flag says.
QString checkEffects(const QList<Effect>& effects, const LabelValues& values)
{
    for (const Effect& e : effects) {
        QString refusal;
        if (e.kind == Effect::Kind::Fill) {
            // Only Fill values are tested. ReplaceWith inserts its value as stored, because a logo
            // is itself made of printer commands.
            if (!values.hasText(e.key)) return missingValue(e.key);
            if (HasCommandCharacters(values.text(e.key))) return CommandCharacterMessage(values.text(e.key));
        }
        if (e.whenSet) refusal = checkEffects(*e.whenSet, values);
        if (refusal.isEmpty() && e.whenUnset) refusal = checkEffects(*e.whenUnset, values);
        // A block's steps go back through CheckCatalogueValues, so nesting may be of any depth.
        if (refusal.isEmpty() && e.steps) refusal = CheckCatalogueValues(*e.steps, values);
        if (!refusal.isEmpty()) return refusal;
    }
    return QString();
}
}  // namespace

QString CheckCatalogueValues(const Catalogue& catalogue, const LabelValues& values)
{
    for (const Step& s : catalogue) {
        const QString refusal = checkEffects(s.effects, values);
        if (!refusal.isEmpty()) return refusal;
    }
    return QString();
}

// ---- the expansion ----------------------------------------------------------------

namespace {

// Declared ahead because apply calls both for nested effects while they in turn lead back to
// apply.
QString runSteps(const QList<Step>& steps, TemplateCommand& cmd, const ExpandContext& ctx);
QString runEffects(const Step& step, const QList<Effect>& effects, TemplateCommand& cmd, const ExpandContext& ctx);

// Applies one effect; returns a refusal, or "".
QString apply(const Step& step, const Effect& e, TemplateCommand& cmd, const ExpandContext& ctx)
{
    // For Bands the target is the prefix, so without one the step's own placeholder serves as
    // prefix.
    const QString target = e.target.isEmpty() ? step.placeholder : e.target;
    switch (e.kind) {
    case Effect::Kind::Fill:
        cmd.fill(target, ctx.values.text(e.key));
        break;
    case Effect::Kind::FillText:
        cmd.fill(target, e.text);
        break;
    case Effect::Kind::ReplaceWith: {
        const QString v = ctx.values.text(e.key);
        // Trimming serves the test only; the value goes in with its blanks.
        if (v.trimmed().isEmpty()) cmd.drop();
        else cmd.replaceWhole(v);
        break;
    }
    case Effect::Kind::ReplaceWithText:
        cmd.replaceWhole(e.text);
        break;
    case Effect::Kind::Density:
        if (ctx.tec.density.trimmed().isEmpty()) return EmptySettingMessage(QStringLiteral("Density"));
        cmd.replaceWhole(BuildDensityCommand(ctx.tec));
        break;
    case Effect::Kind::Issue: {
        // Tested in this order, and the first empty setting is the one named. They are not
        // trimmed, so a single blank passes and is sent as it stands.
        const std::pair<const char*, const QString*> needed[] = {
            {"Sensor", &ctx.tec.sensor}, {"Mode", &ctx.tec.mode}, {"Speed", &ctx.tec.speed},
            {"Ribbon", &ctx.tec.ribbon}};
        for (const auto& [name, value] : needed)
            if (value->isEmpty()) return EmptySettingMessage(QString::fromLatin1(name));
        const auto issue = BuildIssueCommand(ctx.values.text(e.key), ctx.tec);
        // The settings were checked above, so only the quantity can be at fault here.
        if (!issue) return QuantityMessage(ctx.values.text(e.key));
        cmd.replaceWhole(*issue);
        break;
    }
    case Effect::Kind::Drop:
        cmd.drop();
        break;
    case Effect::Kind::DropIf:
        if (ctx.values.flag(e.key)) cmd.drop();
        break;
    case Effect::Kind::DropUnless:
        if (!ctx.values.flag(e.key)) cmd.drop();
        break;
    case Effect::Kind::Bands: {
        const QString name = ctx.values.text(e.key);
        const BandFit fit = FitNameBand(name, *e.bands, target, cmd);
        // Refuses the whole label, unlike an overflow, which costs at most this one command.
        if (fit == BandFit::Empty) return EmptyNameMessage(target);
        if (fit == BandFit::Overflow) {
            if (e.text.isEmpty()) {
                // Without a message a name above 30 characters is placed with the values for 29
                // and 30.
                for (int digit = 0; digit < 6; ++digit)
                    cmd.fill(target + QString::number(digit), (*e.bands)[8][digit]);
            } else {
                // A notice is not a refusal: the label goes on without this command.
                if (ctx.notices) ctx.notices->append(e.text);
                cmd.drop();
            }
        }
        break;
    }
    case Effect::Kind::StopIf:
        // An empty message would read as no refusal and the job would go on, so a stop rule needs
        // a text.
        if (ctx.values.flag(e.key)) return e.text;
        break;
    case Effect::Kind::Custom:
        if (e.custom) return e.custom(cmd, ctx);
        break;
    case Effect::Kind::When: {
        const auto& chosen = ctx.values.flag(e.key) ? e.whenSet : e.whenUnset;
        // The outer step is passed on, so nested effects without a target still fill its
        // placeholder.
        if (chosen) return runEffects(step, *chosen, cmd, ctx);
        break;
    }
    case Effect::Kind::Block:
        if (e.steps) return runSteps(*e.steps, cmd, ctx);
        break;
    }
    return QString();
}

// The effects in order, until one refuses or the command is dropped.
QString runEffects(const Step& step, const QList<Effect>& effects, TemplateCommand& cmd, const ExpandContext& ctx)
{
    for (const Effect& e : effects) {
        const QString refusal = apply(step, e, cmd, ctx);
        if (!refusal.isEmpty()) return refusal;
        // Effects after a drop must not run, since a fill or replacement would bring the command
        // back. A drop inside a nested When or Block is seen here too.
        if (cmd.dropped()) break;
    }
    return QString();
}

// Every step whose placeholder the command holds, in order, each on the command as
// the earlier ones left it.
QString runSteps(const QList<Step>& steps, TemplateCommand& cmd, const ExpandContext& ctx)
{
    for (const Step& step : steps) {
        // Tested anew at each step, so a placeholder already filled by an earlier step gives no
        // hit.
        if (cmd.dropped() || !cmd.contains(step.placeholder)) continue;
        const QString refusal = runEffects(step, step.effects, cmd, ctx);
        if (!refusal.isEmpty()) return refusal;
    }
    return QString();
}

}  // namespace

Expansion ExpandLabelTemplate(const QString& column, const QString& templateText, const Catalogue& catalogue,
                              const LabelValues& values, const TecRow& tec)
{
    Expansion out;
    // Comes before any command is touched, so a bad value refuses the label whatever the template
    // holds.
    out.refusal = CheckCatalogueValues(catalogue, values);
    if (!out.ok()) return out;
    const ExpandContext ctx{values, tec, &out.notices};
    QString rest = templateText;
    int dropped = 0;
    // Empties the commands gathered so far, so a refused label cannot be sent in part. The notices
    // stay, to be told along with the refusal.
    auto refuse = [&out](const QString& refusal) {
        out.commands.clear();
        out.droppedBefore.clear();
        out.refusal = refusal;
        return out;
    };
    for (QString taken = TakeNextCommand(rest, QStringLiteral("|}")); !taken.isEmpty();
         taken = TakeNextCommand(rest, QStringLiteral("|}"))) {
        // Upper-casing comes before the steps, so inserted values keep their case and catalogue
        // placeholders must be written in capitals to match.
        TemplateCommand cmd(taken.toUpper());
        const QString refusal = runSteps(catalogue, cmd, ctx);
        if (!refusal.isEmpty()) return refuse(refusal);
        if (cmd.dropped()) {
            ++dropped;
            continue;
        }
        // Reached only by commands that were not dropped; a placeholder left in a dropped one does
        // no harm.
        const QString left = cmd.unfilledPlaceholder();
        if (!left.isEmpty()) return refuse(UnfilledPlaceholderMessage(column, left));
        const QString text = cmd.text();
        if (text.isEmpty()) {
            ++dropped;
            continue;
        }
        // Both lists grow together. If of six commands only the second and fifth are sent,
        // droppedBefore is 1, 2 and droppedAfter is 1.
        out.commands.append(text);
        out.droppedBefore.append(dropped);
        dropped = 0;
    }
    out.droppedAfter = dropped;
    return out;
}

}  // namespace labels
