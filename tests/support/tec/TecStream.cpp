/*
 * Parses a TEC printer command stream into labels and lists what is wrong with it, each finding
 * tied to a byte offset. run() walks the bytes and cuts them into commands, take() records each
 * and hands it to interpret(), which fills the current label directly or through format() and
 * data(). A label stays current until an issue command closes it, and the next command that needs
 * a label starts a new one. Faults do not stop the parse: they become findings, which finish()
 * sorts and turns into the report. The Field, Label and Stream queries at the end work on that
 * finished result.
 */
#include "TecStream.h"

#include <QRegularExpression>

#include <optional>

namespace tec {

namespace {

// Line ends and tabs are skipped between commands, but inside a command isBinary() counts the same
// bytes as binary and they become an error.
bool isBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
bool isBinary(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A short, printable excerpt of a command for messages.
QString excerpt(const QByteArray& text)
{
    // Works byte by byte as Latin-1, so bytes from 0x80 up stay single characters. A control byte
    // becomes four characters, for example 0x1B turns into \x1b.
    QString out;
    for (unsigned char c : text.left(60)) {
        if (isBinary(c))
            out += QStringLiteral("\\x%1").arg(int(c), 2, 16, QChar('0'));
        else
            out += QChar::fromLatin1(char(c));
    }
    if (text.size() > 60)
        out += QStringLiteral("...");
    return out;
}

bool digits(const QString& s, int count) { return s.size() == count && QRegularExpression("^[0-9]+$").match(s).hasMatch(); }

// Magnification of a bitmap font: 1-9 times, or two digits in half steps (05-95).
std::optional<int> magnification(const QString& s)
{
    // The result is in tenths so that half steps stay whole numbers: "2" gives 20, "15" gives 15
    // and "05" gives 5. "0", "00" and "12" give nothing.
    if (digits(s, 1) && s != "0")
        return s.toInt() * 10;
    if (digits(s, 2)) {
        const int v = s.toInt();
        if (v >= 5 && v <= 95 && v % 5 == 0)
            return v;
    }
    return std::nullopt;
}

// Text fields write the rotation as a doubled digit. The index in the list gives the same 0-3
// numbering that barcode fields carry as one digit, so "22" becomes 2.
std::optional<int> rotation(const QString& s)
{
    static const QStringList forms{"00", "11", "22", "33"};
    const int i = int(forms.indexOf(s));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

// The sign is required. It tells an increment such as +0000000001 from the other optional parts of
// a text field, which have at most four digits and no sign.
bool isIncrement(const QString& s) { return QRegularExpression("^[+-][0-9]{10}$").match(s).hasMatch(); }

// Holds the state of one pass over one stream: the result so far, the label being built and which
// order faults that label has already reported. Use a fresh object for each stream, as parse()
// does.
class Parser {
public:
    explicit Parser(const QByteArray& b) : bytes(b) {}

    // Each turn of the loop moves pos forward: by one blank, to the next brace or the end, or to
    // the position command() returns, which lies past its start. That is what ends the loop on
    // broken input.
    Stream run()
    {
        qsizetype pos = 0;
        const qsizetype n = bytes.size();
        while (pos < n) {
            if (isBlank(bytes[pos])) {
                ++pos;
                continue;
            }
            if (bytes[pos] != '{') {
                qsizetype next = bytes.indexOf('{', pos);
                if (next < 0)
                    next = n;
                junk(pos, bytes.mid(pos, next - pos), next == n);
                pos = next;
                continue;
            }
            pos = command(pos);
        }
        // Has to run before finish(), because it adds the findings of the last label, and finish()
        // sorts the list and writes the report from it.
        finishLabel(n);
        return finish();
    }

private:
    // A reference, not a copy: the byte array must outlive the parser. The commands keep their own
    // pieces of it.
    const QByteArray& bytes;
    Stream out;
    // Index into out.labels, or -1 before the first label. An index stays right when the list
    // grows, while a reference to a label may not.
    int current = -1;  // label being built
    // Let each order fault be reported once per label instead of once for every drawing command.
    // label() resets them.
    bool reportedNoClear = false, reportedNoSize = false;

    void error(qsizetype at, const QString& msg) { out.findings.append({Severity::Error, at, msg}); }
    void note(qsizetype at, const QString& msg) { out.findings.append({Severity::Note, at, msg}); }

    // run() calls this with a first byte that is neither blank nor a brace, so something is left
    // after trimming the end.
    void junk(qsizetype at, const QByteArray& text, bool atEnd)
    {
        QByteArray trimmed = text;
        while (!trimmed.isEmpty() && isBlank(trimmed.back()))
            trimmed.chop(1);
        const bool binary = std::any_of(trimmed.begin(), trimmed.end(), [](char c) { return isBinary(uchar(c)); });
        // The "after the last terminator" wording needs at least one complete command before it.
        // Commands that were cut off are not in the list and do not count.
        QString what = atEnd && !out.commands.isEmpty() ? QStringLiteral("text after the last terminator |}")
                                                        : QStringLiteral("text outside a command");
        if (binary)
            what += QStringLiteral(" (binary bytes)");
        error(at, QStringLiteral("%1: \"%2\"").arg(what, excerpt(trimmed)));
    }

    // Scans one command starting at "{"; returns where the next one may start.
    qsizetype command(qsizetype start)
    {
        // Graphic data may hold any byte, including a brace or the terminator, so its end is
        // worked out from the header first. If that fails, the command is scanned like any other
        // and its control bytes are reported.
        if (bytes.mid(start, 4) == "{SG;") {
            if (const auto end = graphicEnd(start))
                return take(start, *end, true);
        }
        const qsizetype term = bytes.indexOf("|}", start + 1);
        const qsizetype nextOpen = bytes.indexOf('{', start + 1);
        if (term < 0) {
            if (nextOpen >= 0) {
                error(start, QStringLiteral("missing terminator |}: \"%1\" runs into the next command")
                                 .arg(excerpt(bytes.mid(start, nextOpen - start))));
                // The broken command is dropped without being recorded or interpreted, and reading
                // resumes at the next brace so that later commands are still checked.
                return nextOpen;
            }
            error(start, QStringLiteral("stream cut off: \"%1\" has no terminator |}")
                             .arg(excerpt(bytes.mid(start))));
            return bytes.size();
        }
        // A brace before the terminator is taken as the start of the next command. This also means
        // that a literal brace in field data reads as a missing terminator.
        if (nextOpen >= 0 && nextOpen < term) {
            error(start, QStringLiteral("missing terminator |}: \"%1\" runs into the next command")
                             .arg(excerpt(bytes.mid(start, nextOpen - start))));
            return nextOpen;
        }
        return take(start, term + 2, false);
    }

    // The end of a graphic command, from the data length its header gives.
    std::optional<qsizetype> graphicEnd(qsizetype start)
    {
        static const QRegularExpression header("^\\{SG;([0-9]{4}),([0-9]{4}),([0-9]{4}),([0-9]{4}),([01]),");
        // The header is 26 bytes long when complete, so 30 are enough. Latin-1 gives one character
        // per byte, which lets the matched length serve as a byte count below.
        const auto m = header.match(QString::fromLatin1(bytes.mid(start, 30)));
        if (!m.hasMatch())
            return std::nullopt;
        const qsizetype w = m.captured(3).toInt(), h = m.captured(4).toInt();
        // Rows are padded to whole bytes, and mode 0 takes two bytes where mode 1 takes one. A
        // width of 20 gives 27 / 8 = 3, so 6 bytes a row in mode 0 and 3 in mode 1.
        const qsizetype perRow = (w + 7) / 8 * (m.captured(5) == "0" ? 2 : 1);
        const qsizetype end = start + m.capturedLength(0) + perRow * h;
        // The length counts only if a terminator stands exactly where it ends. Otherwise the
        // header and the data disagree, and the caller falls back to searching for the terminator.
        if (end + 2 > bytes.size() || bytes.mid(end, 2) != "|}")
            return std::nullopt;
        return end + 2;
    }

    // Records a complete command and then interprets it, returning the position after it. With
    // graphic set, control bytes are accepted and only the first 30 bytes are searched for
    // placeholders, since image data could contain such a pattern by chance.
    qsizetype take(qsizetype start, qsizetype end, bool graphic)
    {
        Command c;
        c.text = bytes.mid(start, end - start);
        c.offset = start;
        // Drops the opening brace and the two terminator characters: "{C|}" has 4 bytes, so one is
        // kept, "C". An empty "{|}" gives an empty body, which interpret() rejects.
        const QByteArray body = c.text.mid(1, c.text.size() - 3);
        if (!graphic) {
            const auto bad = std::find_if(body.begin(), body.end(), [](char ch) { return isBinary(uchar(ch)); });
            if (bad != body.end())
                error(start, QStringLiteral("binary byte 0x%1 in \"%2\"")
                                 .arg(int(uchar(*bad)), 2, 16, QChar('0'))
                                 .arg(excerpt(c.text)));
        }
        static const QRegularExpression placeholder("@[A-Z][A-Z0-9]*");
        const QString latin = QString::fromLatin1(graphic ? c.text.left(30) : c.text);
        auto it = placeholder.globalMatch(latin);
        while (it.hasNext())
            error(start, QStringLiteral("unfilled placeholder %1 in \"%2\"").arg(it.next().captured(0), excerpt(c.text)));
        out.commands.append(c);
        // Appended first, because interpret() completes the stored command in place with its code
        // and label. Nothing may be added to out.commands while it runs, as it holds a reference
        // into that list.
        interpret(out.commands.size() - 1, body);
        return end;
    }

    // Returns the current label, starting one if there is none or the last was issued. The
    // reference is into out.labels, so fetch it again after anything that may add a label. Fields
    // formatted before an issue cannot be reached after it.
    Label& label()
    {
        if (current < 0 || out.labels[current].issued) {
            out.labels.append(Label());
            current = int(out.labels.size() - 1);
            reportedNoClear = reportedNoSize = false;
        }
        return out.labels[current];
    }

    // A command that draws or formats: the label must be cleared and sized.
    Label& drawing(qsizetype at, const QByteArray& text)
    {
        Label& l = label();
        if (!l.cleared && !reportedNoClear) {
            error(at, QStringLiteral("\"%1\" comes before the image buffer clear {C|}").arg(excerpt(text)));
            reportedNoClear = true;
        }
        if (!l.hasSize && !reportedNoSize) {
            error(at, QStringLiteral("\"%1\" comes before the label size {D...|}").arg(excerpt(text)));
            reportedNoSize = true;
        }
        // The label is returned even after an error, so the drawing is still recorded and checked.
        return l;
    }

    // Points on the edge count as inside: in a label 1000 wide, x = 1000 passes and 1001 does not.
    // Only the point given is tested, not how far the drawing extends from it. Without a size
    // there is nothing to compare with, and drawing() reports that case.
    void inside(const Label& l, qsizetype at, const QByteArray& text, int x, int y)
    {
        if (!l.hasSize)
            return;
        if (x < 0 || y < 0 || x > l.width || y > l.length)
            error(at, QStringLiteral("\"%1\": point %2,%3 lies outside the label (%4 x %5)")
                          .arg(excerpt(text)).arg(x).arg(y).arg(l.width).arg(l.length));
    }

    // Splits the code from its parameters and tries the known forms in turn; what fits none ends
    // as unknown. The code is set before the parameters are checked, so a malformed command still
    // carries its code.
    void interpret(qsizetype index, const QByteArray& body)
    {
        Command& c = out.commands[index];
        const qsizetype at = c.offset;
        const QString s = QString::fromLatin1(body);
        static const QRegularExpression codeForm("^([A-Za-z]+)([0-9]*)(;?)");
        const auto cm = codeForm.match(s);
        const QString letters = cm.captured(1);
        if (letters.isEmpty()) {
            error(at, QStringLiteral("not a command: \"%1\"").arg(excerpt(c.text)));
            return;
        }
        if (letters != letters.toUpper()) {
            error(at, QStringLiteral("lower-case command \"%1\": the printer knows only capitals").arg(excerpt(c.text)));
            return;
        }
        const QString number = cm.captured(2);
        const bool semicolon = !cm.captured(3).isEmpty();
        const QString rest = s.mid(cm.capturedLength(0));
        auto bad = [&](const QString& why) {
            error(at, QStringLiteral("malformed \"%1\": %2").arg(excerpt(c.text), why));
        };
        auto unknown = [&] { error(at, QStringLiteral("unknown command \"%1\"").arg(excerpt(c.text))); };

        if (letters == "D" && !semicolon) {
            static const QRegularExpression form("^([0-9]{4}),([0-9]{4}),([0-9]{4})$");
            // The size command has no semicolon, so its first number was split off as if it were a
            // field number. For "D0760,1000,0740" the parts are "0760" and ",1000,0740", and
            // joining them restores the list.
            const auto m = form.match(number + rest);
            c.code = "D";
            if (!m.hasMatch())
                return bad("expected {Dpppp,wwww,llll|}");
            Label& l = label();
            c.label = current;
            if (!l.steps.isEmpty())
                error(at, QStringLiteral("label size changed inside a label that was not issued"));
            l.pitch = m.captured(1).toInt();
            l.width = m.captured(2).toInt();
            l.length = m.captured(3).toInt();
            l.hasSize = true;
            // These two checks report without returning: the size is already stored, and one
            // command can raise both.
            if (l.width == 0 || l.length == 0)
                bad("the label has no area");
            if (l.pitch < l.length)
                bad("the pitch is shorter than the label");
            return;
        }
        if (letters == "C" && number.isEmpty() && !semicolon && rest.isEmpty()) {
            c.code = "C";
            Label& l = label();
            // Only drawn steps count as lost work. A clear before anything is drawn, the usual
            // order, raises no error.
            if (!l.steps.isEmpty()) {
                error(at, QStringLiteral("image buffer cleared before the label was issued: its drawing is lost"));
                // The clear discards fields, lines, areas, graphics and steps, but the size and
                // density were set by commands of their own and carry over. Without the copy, the
                // drawing after the clear would be reported as coming before the label size.
                const Label keep = l;
                l = Label();
                l.pitch = keep.pitch;
                l.width = keep.width;
                l.length = keep.length;
                l.hasSize = keep.hasSize;
                l.density = keep.density;
            }
            l.cleared = true;
            c.label = current;
            return;
        }
        if (letters == "WS" && number.isEmpty() && !semicolon && rest.isEmpty()) {
            // Belongs to no label, so it neither starts one nor needs the clear and the size.
            c.code = "WS";
            return;
        }
        // The forms without a semicolon are dealt with above. What follows has the form
        // code;parameters, so the lack of one settles it.
        if (!semicolon)
            return unknown();

        const QStringList p = rest.split(',');
        if (letters == "AY" && number.isEmpty()) {
            c.code = "AY";
            static const QRegularExpression form("^[+-]?[0-9]{1,2},[01]$");
            if (!form.match(rest).hasMatch())
                return bad("expected {AY;+dd,0|}");
            // Uses label() and not drawing(), as the density may be set before the clear and the
            // size.
            Label& l = label();
            c.label = current;
            l.density = p[0];
            return;
        }
        if (letters == "LC" && number.isEmpty()) {
            c.code = "LC";
            // A seventh part is accepted but neither checked nor stored. The size test comes
            // first, so the indexes after it stay within the list.
            if (p.size() < 6 || p.size() > 7 || !digits(p[0], 4) || !digits(p[1], 4) || !digits(p[2], 4)
                || !digits(p[3], 4) || (p[4] != "0" && p[4] != "1") || !(digits(p[5], 1) || digits(p[5], 2))
                || p[5].toInt() == 0)
                return bad("expected {LC;xxxx,yyyy,XXXX,YYYY,t,w|} with t 0 or 1 and w 1-99 dots");
            Label& l = drawing(at, c.text);
            c.label = current;
            Line ln{p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4] == "1", p[5].toInt()};
            inside(l, at, c.text, ln.x1, ln.y1);
            inside(l, at, c.text, ln.x2, ln.y2);
            l.lines.append(ln);
            // The steps keep the drawing order across all kinds, each pointing into the list of
            // its own kind. Add the item first, since its index is taken from the new size.
            l.steps.append({Label::Step::Line, int(l.lines.size() - 1)});
            return;
        }
        if (letters == "XR" && number.isEmpty()) {
            c.code = "XR";
            if (p.size() != 5 || !digits(p[0], 4) || !digits(p[1], 4) || !digits(p[2], 4) || !digits(p[3], 4)
                || (p[4] != "A" && p[4] != "B"))
                return bad("expected {XR;xxxx,yyyy,XXXX,YYYY,m|} with m A or B");
            Label& l = drawing(at, c.text);
            c.label = current;
            Area a{p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt(), p[4] == "B"};
            // Reported, but the area is still recorded with its corners as given, so code that
            // uses it has to cope with a second corner above or left of the first.
            if (a.x2 < a.x1 || a.y2 < a.y1)
                bad("the second corner lies above or left of the first");
            inside(l, at, c.text, a.x1, a.y1);
            inside(l, at, c.text, a.x2, a.y2);
            l.areas.append(a);
            l.steps.append({Label::Step::Area, int(l.areas.size() - 1)});
            return;
        }
        if (letters == "SG" && number.isEmpty()) {
            c.code = "SG";
            static const QRegularExpression form("^([0-9]{4}),([0-9]{4}),([0-9]{4}),([0-9]{4}),([0-9]),");
            const auto m = form.match(rest);
            if (!m.hasMatch())
                return bad("expected {SG;xxxx,yyyy,wwww,hhhh,m,data|}");
            Label& l = drawing(at, c.text);
            c.label = current;
            // The image bytes come from the raw body, not from the string. The 3 skips "SG;", and
            // the match covers the rest of the header up to its last comma.
            Graphic g{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                      m.captured(5).toInt(), body.mid(3 + m.capturedLength(0))};
            if (g.mode > 1)
                note(at, QStringLiteral("graphic mode %1 is not drawn by the checker").arg(g.mode));
            inside(l, at, c.text, g.x, g.y);
            l.graphics.append(g);
            l.steps.append({Label::Step::Graphic, int(l.graphics.size() - 1)});
            return;
        }
        if (letters == "XS" && number.isEmpty()) {
            c.code = "XS";
            // Only the first number, the quantity, is kept; the rest is just checked for form. The
            // final 00 is matched apart from the block before it, so that block needs four
            // characters of its own.
            static const QRegularExpression form("^I,([0-9]{4}),([0-9]{3})([0-9A-Z]{4,})00$");
            const auto m = form.match(rest);
            if (!m.hasMatch())
                return bad("expected {XS;I,qqqq,000 sensor mode speed ribbon 00|}");
            // Tests the label directly, because label() would start an empty one and hide that
            // there was nothing to issue.
            if (current < 0 || out.labels[current].issued) {
                error(at, QStringLiteral("issue without a label: \"%1\"").arg(excerpt(c.text)));
                return;
            }
            Label& l = out.labels[current];
            c.label = current;
            l.quantity = m.captured(1).toInt();
            // Set even when the quantity is zero or the label is empty, so that the next drawing
            // command starts a new label and does not add to this one.
            l.issued = true;
            l.issue = c.text;
            if (l.quantity == 0)
                error(at, QStringLiteral("issue of no labels: \"%1\"").arg(excerpt(c.text)));
            if (l.steps.isEmpty())
                error(at, QStringLiteral("issue of an empty label"));
            return;
        }
        if (letters == "PC" || letters == "PV" || letters == "XB") {
            c.code = letters.toLatin1();
            format(c, letters, number, rest);
            return;
        }
        if (letters == "RC" || letters == "RV" || letters == "RB") {
            c.code = letters.toLatin1();
            data(c, letters, number, rest);
            return;
        }
        unknown();
    }

    // Reads a field's format into a local Field and adds it to the label only when every check has
    // passed. A malformed format therefore leaves no field behind, and data sent for it later is
    // reported as never formatted.
    void format(Command& c, const QString& letters, const QString& number, const QString& rest)
    {
        const qsizetype at = c.offset;
        auto bad = [&](const QString& why) {
            error(at, QStringLiteral("malformed \"%1\": %2").arg(excerpt(c.text), why));
        };
        Field f;
        f.kind = letters == "PC" ? Field::Text : letters == "PV" ? Field::Outline : Field::Barcode;
        const int width = f.kind == Field::Text ? 3 : 2;
        if (!digits(number, width))
            return bad(QStringLiteral("the field number must have %1 digits").arg(width));
        f.number = number.toInt();
        if (f.number > 99)
            return bad(QStringLiteral("field numbers run from 00 to 99"));
        f.format = c.text;
        f.formatOffset = at;

        QString params = rest;
        if (f.kind != Field::Barcode) {
            // Cut at the first equals sign before splitting at commas, as the data may contain
            // both. In "0100,0200,1,1,A,00,B=1,50" the data is "1,50" and the parameters end at B.
            const qsizetype eq = params.indexOf('=');
            if (eq >= 0) {
                f.data = params.mid(eq + 1);
                f.hasData = true;
                f.dataOffset = at;
                params.truncate(eq);
            }
        }
        const QStringList p = params.split(',');
        if (p.size() < 2 || !digits(p[0], 4) || !digits(p[1], 4))
            return bad("expected the position xxxx,yyyy first");
        f.x = p[0].toInt();
        f.y = p[1].toInt();
        if (f.kind == Field::Barcode) {
            if (p.size() < 7 || p[2].size() != 1 || !digits(p[3], 1) || !digits(p[4], 2) || !digits(p[5], 1)
                || !digits(p[6], 4))
                return bad("expected {XBnn;xxxx,yyyy,t,d,mm,r,hhhh...|}");
            f.barcodeType = p[2][0];
            if (f.barcodeType != '9')
                return bad(QStringLiteral("barcode type %1 is not one the checker knows (9 = Code 128)").arg(p[2]));
            f.module = p[4].toInt();
            f.rotation = p[5].toInt();
            f.height = p[6].toInt();
            if (f.module == 0 || f.rotation > 3 || f.height == 0)
                return bad("module width, rotation 0-3 or height out of range");
            // The optional parts of a barcode go by position, so a later one can only be given
            // together with those before it. The second and fourth are checked but not stored.
            const QStringList opt = p.mid(7);
            if (opt.size() > 4 || (opt.size() > 0 && !isIncrement(opt[0])) || (opt.size() > 1 && !digits(opt[1], 3))
                || (opt.size() > 2 && opt[2] != "0" && opt[2] != "1") || (opt.size() > 3 && !digits(opt[3], 2)))
                return bad("expected the optional parts +iiiiiiiiii,ooo,p,zz");
            if (!opt.isEmpty())
                f.increment = opt[0].toLongLong();
            f.printDigits = opt.size() > 2 && opt[2] == "1";
        } else {
            if (p.size() < 7)
                return bad("too few parameters");
            if (f.kind == Field::Text) {
                const auto h = magnification(p[2]), v = magnification(p[3]);
                if (!h || !v)
                    return bad("magnification must be 1-9 or 05-95 in half steps");
                // The unit depends on the kind of field: tenths of a magnification here, the
                // four-digit character size for outline fonts below.
                f.hSize = *h;
                f.vSize = *v;
                if (p[4].size() != 1 || p[4][0] < 'A' || p[4][0] > 'Z')
                    return bad("the font must be a letter A-Z");
            } else {
                if (!digits(p[2], 4) || !digits(p[3], 4) || p[2].toInt() == 0 || p[3].toInt() == 0)
                    return bad("character width and height must be four digits, not zero");
                f.hSize = p[2].toInt();
                f.vSize = p[3].toInt();
                if (p[4] != "A" && p[4] != "B")
                    return bad("the outline font must be A or B");
            }
            f.font = p[4][0];
            const auto r = rotation(p[5]);
            if (!r)
                return bad("rotation must be 00, 11, 22 or 33");
            f.rotation = *r;
            if (p[6] != "B" && p[6] != "W")
                return bad("colour must be B or W");
            f.white = p[6] == "W";
            // Unlike those of a barcode, these parts are told apart by their form, in any order.
            // Only the increment is kept, and the last one wins if there are several.
            for (const QString& o : p.mid(7)) {
                if (isIncrement(o))
                    f.increment = o.toLongLong();
                else if (!QRegularExpression("^[A-Z]?[0-9]{1,4}$").match(o).hasMatch())
                    return bad(QStringLiteral("unknown optional part \"%1\"").arg(o));
            }
        }

        Label& l = drawing(at, c.text);
        c.label = current;
        inside(l, at, c.text, f.x, f.y);
        // Reuse is only a note if the earlier field has its data and does not count. One without
        // data could no longer receive any, because data() picks the newest match. The pointer
        // leads into l.fields, so it must not be used after the append below.
        if (const Field* old = l.field(f.kind, f.number)) {
            if (!old->hasData || old->increment != 0)
                error(at, QStringLiteral("field %1 used twice in one label: \"%2\" after \"%3\"")
                              .arg(f.name(), excerpt(c.text), excerpt(old->format)));
            else
                note(at, QStringLiteral("field %1 formatted again after its data was drawn").arg(f.name()));
        }
        l.fields.append(f);
        // A field is drawn when its data arrives. With data in the format command that is now;
        // otherwise data() adds the step later, so the steps may differ from the order of the
        // formats.
        if (f.hasData)
            l.steps.append({Label::Step::Field, int(l.fields.size() - 1)});
    }

    // Gives data to a field formatted earlier in the same label. Everything after the semicolon is
    // taken as it stands, commas and equals signs included.
    void data(Command& c, const QString& letters, const QString& number, const QString& rest)
    {
        const qsizetype at = c.offset;
        if (number.isEmpty() || number.size() > 3) {
            error(at, QStringLiteral("malformed \"%1\": the field number must have 2 or 3 digits").arg(excerpt(c.text)));
            return;
        }
        const Field::Kind kind = letters == "RC" ? Field::Text : letters == "RV" ? Field::Outline : Field::Barcode;
        Label& l = drawing(at, c.text);
        c.label = current;
        const int n = number.toInt();
        int index = -1;
        // Searches from the newest field back, so a number formatted again gets its data in the
        // latest format. The kind must match too: text field 5 and outline field 5 are different
        // fields.
        for (int i = int(l.fields.size()) - 1; i >= 0 && index < 0; --i)
            if (l.fields[i].kind == kind && l.fields[i].number == n)
                index = i;
        if (index < 0) {
            error(at, QStringLiteral("data for field %1%2, which this label never formatted: \"%3\"")
                          .arg(letters, number, excerpt(c.text)));
            return;
        }
        Field& f = l.fields[index];
        // The first data stays and no second step is added, so the field is drawn once.
        if (f.hasData) {
            error(at, QStringLiteral("field %1 given data twice").arg(f.name()));
            return;
        }
        f.data = rest;
        f.hasData = true;
        f.dataOffset = at;
        if (rest.isEmpty())
            note(at, QStringLiteral("field %1 given empty data").arg(f.name()));
        l.steps.append({Label::Step::Field, index});
    }

    // Checks the last label at the end of the stream. A label before it must have been issued, or
    // no newer one would have been started, so only this one can lack its issue.
    void finishLabel(qsizetype end)
    {
        if (current < 0)
            return;
        const Label& l = out.labels[current];
        if (!l.issued)
            error(end, QStringLiteral("the last label is never issued: no {XS;I,...|} after it"));
        for (const Field& f : l.fields)
            if (!f.hasData)
                note(f.formatOffset, QStringLiteral("field %1 is formatted but given no data").arg(f.name()));
    }

    // Covers the labels before the last, which finishLabel() has already handled; including it
    // here would repeat its notes.
    Stream finish()
    {
        // Fields without data of earlier labels too.
        for (int i = 0; i + 1 < out.labels.size(); ++i)
            for (const Field& f : out.labels[i].fields)
                if (!f.hasData)
                    note(f.formatOffset, QStringLiteral("field %1 is formatted but given no data").arg(f.name()));
        // Notes on fields without data are added at the end but point back to the format command,
        // so the list is not yet in stream order. The stable sort keeps findings at the same byte
        // in the order they were reported.
        std::stable_sort(out.findings.begin(), out.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
        QString r;
        for (const Finding& f : out.findings)
            r += QStringLiteral("%1 at byte %2: %3\n")
                     .arg(f.severity == Severity::Error ? "error" : "note")
                     .arg(f.offset)
                     .arg(f.message);
        if (r.isEmpty())
            r = QStringLiteral("no findings\n");
        out.reportBytes = r.toUtf8();
        return out;
    }
};

}  // namespace

// Gives the text printed on the given label of an issue. Label 1 shows the data unchanged; later
// ones add the increment once per label to the last run of digits. "A-0099" with increment 1 gives
// "A-0100" on label 2.
QString Field::value(int labelNumber) const
{
    if (increment == 0 || labelNumber <= 1)
        return data;
    // Looks from the end for the last digit, skipping any suffix, then for the start of its run.
    // In "B7-12X" the counter is "12", and "B7-" and "X" are kept.
    qsizetype end = data.size();
    while (end > 0 && !data[end - 1].isDigit())
        --end;
    qsizetype begin = end;
    while (begin > 0 && data[begin - 1].isDigit())
        --begin;
    if (begin == end)
        return data;
    const qsizetype width = end - begin;
    // The counter keeps its width and wraps like the printer's digit counter.
    qint64 mod = 1;
    // Ten to the number of digits, capped at 18 because 10^19 no longer fits in a qint64.
    for (qsizetype i = 0; i < width && i < 18; ++i)
        mod *= 10;
    qint64 v = data.mid(begin, width).right(18).toLongLong();
    // The remainder of a negative number is negative in C++, hence the added mod. Counting down by
    // 1 from "00" gives -1, then 99; counting up from "99" gives 0, padded back to "00".
    v = ((v + increment * (labelNumber - 1)) % mod + mod) % mod;
    return data.left(begin) + QString::number(v).rightJustified(width, '0') + data.mid(end);
}

QString Field::name() const
{
    switch (kind) {
    case Text: return QStringLiteral("PC%1").arg(number, 3, 10, QChar('0'));
    case Outline: return QStringLiteral("PV%1").arg(number, 2, 10, QChar('0'));
    case Barcode: break;
    }
    return QStringLiteral("XB%1").arg(number, 2, 10, QChar('0'));
}

// Returns the newest match, the one that counts after a number was formatted again, or null. The
// pointer leads into the label's own list and is lost when that list changes.
const Field* Label::field(Field::Kind kind, int number) const
{
    for (qsizetype i = fields.size() - 1; i >= 0; --i)
        if (fields[i].kind == kind && fields[i].number == number)
            return &fields[i];
    return nullptr;
}

// Searches from the oldest field on, unlike field(), and skips fields without data. An empty text
// matches the first field that has data.
const Field* Label::find(const QString& text, int labelNumber) const
{
    for (const Field& f : fields)
        if (f.hasData && f.value(labelNumber).contains(text))
            return &f;
    return nullptr;
}

// Follows the steps, so the texts come in drawing order and fields without data are left out. The
// kind is tested first, because the index of another kind of step points into a different list.
QStringList Label::texts(int labelNumber) const
{
    QStringList out;
    for (const Step& s : steps)
        if (s.kind == Step::Field && fields[s.index].kind != Field::Barcode)
            out << fields[s.index].value(labelNumber);
    return out;
}

// Notes do not count against a stream; only errors do.
bool Stream::ok() const { return errorCount() == 0; }

int Stream::errorCount() const
{
    return int(std::count_if(findings.begin(), findings.end(),
                             [](const Finding& f) { return f.severity == Severity::Error; }));
}

// Counts labels that were issued, not copies: one with a quantity of 5 counts once.
int Stream::issuedLabels() const
{
    return int(std::count_if(labels.begin(), labels.end(), [](const Label& l) { return l.issued; }));
}

// The pointer leads into this Stream's own bytes, so keep the Stream alive while using it and do
// not call this on a temporary whose text is needed later.
const char* Stream::report() const { return reportBytes.constData(); }

// Looks at message texts only, of notes as well as errors, and is case-sensitive. The offset and
// severity shown in the report are not searched.
bool Stream::reports(const QString& fragment) const
{
    return std::any_of(findings.begin(), findings.end(),
                       [&](const Finding& f) { return f.message.contains(fragment); });
}

Stream parse(const QByteArray& bytes) { return Parser(bytes).run(); }

}  // namespace tec
