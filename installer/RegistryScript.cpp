/*
 * Merges a registry script into the current registry in two stages. The whole file is first
 * decoded and parsed into a list of KeyBlocks, so a syntax error is reported before the registry
 * is touched. The blocks are then applied in file order, each removing a key tree or creating a
 * key and setting its values. The parsing helpers throw ParseError, which MergeRegistryFile turns
 * into its error text.
 */
#include "RegistryScript.h"

#include "platform/registry/Registry.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>
#include <QtEndian>
#include <optional>

namespace instavo {
namespace {

using registry::HKEY;

struct ValueLine {
    QString name;  // empty: the default value
    registry::Value value;
};

// One bracketed key section. After parsing, `root` is a known root and `path` is not empty; a
// block with `remove` set carries no values.
struct KeyBlock {
    HKEY root = 0;
    QString path;
    bool remove = false;
    QList<ValueLine> values;
};

// Internal to the parser: the helpers give the reason, parse puts the line number before it, and
// MergeRegistryFile catches it.
struct ParseError {
    QString text;
};

QString decodeScript(const QByteArray& bytes, bool* wide)
{
    *wide = bytes.startsWith("\xFF\xFE");
    if (*wide) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Bytes that are not valid UTF-8 set the decoder's error state, and the whole body is then
    // read again as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(body);
    // An older script is in the 8-bit code page of the machine that wrote it.
    return utf8.hasError() ? QString::fromLatin1(body) : text;
}

// Only the full names match, in any case; an abbreviation such as "HKLM" gives 0, which parse
// rejects.
HKEY rootOf(const QString& name)
{
    static const struct { const char* name; HKEY key; } roots[] = {
        {"HKEY_CLASSES_ROOT", registry::HKEY_CLASSES_ROOT}, {"HKEY_CURRENT_USER", registry::HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", registry::HKEY_LOCAL_MACHINE}, {"HKEY_USERS", registry::HKEY_USERS}};
    for (const auto& r : roots)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0) return r.key;
    return 0;
}

// A quoted text from position `i` (on the opening quote); `i` ends past the closing one.
QString quotedText(const QString& line, int& i)
{
    QString out;
    for (++i; i < line.size(); ++i) {
        const QChar c = line[i];
        // A backslash makes the next character literal, whichever it is: `\\` gives one backslash
        // and `\"` a quote that does not end the text.
        if (c == '\\' && i + 1 < line.size()) {
            out += line[++i];
        } else if (c == '"') {
            ++i;
            return out;
        } else {
            out += c;
        }
    }
    throw ParseError{QStringLiteral("a text without its closing quote")};
}

QByteArray hexBytes(const QString& text)
{
    QByteArray out;
    // Empty parts are skipped, so a trailing comma or one left at a line join does no harm.
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const QString p = part.trimmed();
        const uint b = p.toUInt(&ok, 16);
        if (!ok || p.size() > 2) throw ParseError{QStringLiteral("a byte that is not two hexadecimal digits")};
        out.append(char(b));
    }
    return out;
}

// `data` is the trimmed text after the equals sign. `wide` comes from the script's header and
// tells whether hex-coded texts hold two bytes per character or one.
registry::Value valueOf(const QString& data, bool wide)
{
    if (data.startsWith('"')) {
        int i = 0;
        const QString text = quotedText(data, i);
        if (!data.mid(i).trimmed().isEmpty()) throw ParseError{QStringLiteral("text after the value")};
        return registry::textValue(text);
    }
    // Removing a single value is not supported, and refusing it here rejects the whole script.
    if (data == "-") throw ParseError{QStringLiteral("the removal of a value")};
    if (data.startsWith("dword:", Qt::CaseInsensitive)) {
        bool ok = false;
        const QString digits = data.mid(6).trimmed();
        const uint n = digits.toUInt(&ok, 16);
        // The length test also refuses nine digits with leading zeros, which toUInt would accept:
        // "dword:0000000a" gives 10, "dword:00000000a" is an error.
        if (!ok || digits.size() > 8) throw ParseError{QStringLiteral("a dword that is not eight hexadecimal digits")};
        return registry::numberValue(n);
    }
    int type = -1;
    QString bytes;
    if (data.startsWith("hex:", Qt::CaseInsensitive)) {
        type = 3;
        bytes = data.mid(4);
    } else if (data.startsWith("hex(", Qt::CaseInsensitive) && data.indexOf("):") > 4) {
        bool ok = false;
        type = int(data.mid(4, data.indexOf("):") - 4).toUInt(&ok, 16));
        if (!ok) throw ParseError{QStringLiteral("a value type that is not a number")};
        bytes = data.mid(data.indexOf("):") + 2);
    } else {
        throw ParseError{QStringLiteral("a value of no known kind")};
    }
    const QByteArray raw = hexBytes(bytes);
    // Our registry knows texts, numbers and bytes: an expandable text is a text, and
    // the other kinds keep their bytes.
    if (type == 1 || type == 2) {
        // With `wide`, the bytes 25,00,41,00,00,00 become "%A": three 16-bit units, the last being
        // the NUL at which the text is cut below.
        QString text = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2)
                            : QString::fromLatin1(raw);
        const int nul = text.indexOf(QChar(0));
        return registry::textValue(nul < 0 ? text : text.left(nul));
    }
    // `hex(4):0a,00,00,00` becomes the number 10; with any other byte count the value stays
    // binary.
    if (type == 4 && raw.size() == 4) return registry::numberValue(qFromLittleEndian<quint32>(raw.constData()));
    return registry::Value{registry::ValueType::Binary, raw};
}

// The first line that is not blank must be one of the two headers. The rest is read line by line:
// comments and blank lines are skipped, a bracketed line opens a block, and a value line is added
// to the latest block.
QList<KeyBlock> parse(const QString& script)
{
    QStringList lines = script.split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    int n = 0;
    while (n < lines.size() && lines[n].trimmed().isEmpty()) ++n;
    if (n >= lines.size()) throw ParseError{QStringLiteral("an empty file")};
    const QString head = lines[n].trimmed();
    const bool wideHead = head == "Windows Registry Editor Version 5.00";
    if (head != "REGEDIT4" && !wideHead) throw ParseError{QStringLiteral("line 1: no registry script header")};
    QList<KeyBlock> blocks;
    for (++n; n < lines.size(); ++n) {
        // Taken before joined lines move `n` on, so an error names the line where the entry
        // starts.
        const int number = n + 1;
        QString line = lines[n].trimmed();
        // Byte lists go on over lines that end with a backslash.
        while (line.endsWith('\\') && n + 1 < lines.size() && line.contains(QLatin1String("=hex"), Qt::CaseInsensitive))
            line = line.chopped(1) + lines[++n].trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        try {
            if (line.startsWith('[')) {
                if (!line.endsWith(']')) throw ParseError{QStringLiteral("a key without its closing bracket")};
                KeyBlock b;
                QString name = line.mid(1, line.size() - 2);
                // A minus directly after the bracket, as in "[-HKEY_USERS\X]", asks for the key's
                // removal.
                b.remove = name.startsWith('-');
                if (b.remove) name = name.mid(1);
                const int slash = name.indexOf('\\');
                b.root = rootOf(slash < 0 ? name : name.left(slash));
                b.path = slash < 0 ? QString() : name.mid(slash + 1);
                if (!b.root) throw ParseError{QStringLiteral("a key under no known root")};
                // This also refuses a bare root, so no script can remove or create a root key
                // itself.
                if (b.path.isEmpty() || b.path.contains("\\\\") || b.path.endsWith('\\'))
                    throw ParseError{QStringLiteral("a key path with an empty name")};
                blocks << b;
                continue;
            }
            // A removal block ends the key before it, so values may not follow until another key
            // is opened.
            if (blocks.isEmpty() || blocks.last().remove) throw ParseError{QStringLiteral("a value outside a key")};
            ValueLine v;
            int i = 0;
            // "@" leaves the name empty, which stands for the default value.
            if (line.startsWith('@')) i = 1;
            else if (line.startsWith('"')) v.name = quotedText(line, i);
            else throw ParseError{QStringLiteral("a value without a name")};
            while (i < line.size() && line[i] == ' ') ++i;
            if (i >= line.size() || line[i] != '=') throw ParseError{QStringLiteral("a value without \"=\"")};
            v.value = valueOf(line.mid(i + 1).trimmed(), wideHead);
            blocks.last().values << v;
        } catch (const ParseError& e) {
            throw ParseError{QStringLiteral("line %1: %2").arg(number).arg(e.text)};
        }
    }
    return blocks;
}

// Works depth first, so each key's listed subkeys are gone before it is deleted itself. A failure
// stops the walk, and what was deleted up to then stays deleted.
bool removeTree(registry::Registry& reg, HKEY root, const QString& path)
{
    HKEY key = 0;
    if (reg.openKey(root, path, &key) != registry::ERROR_SUCCESS) return true;  // nothing to remove
    QStringList children;
    QString name;
    // The names are collected before anything is deleted, because deleting during the walk could
    // shift the indexes and skip subkeys.
    for (int i = 0; reg.enumKey(key, i, &name) == registry::ERROR_SUCCESS; ++i) children << name;
    reg.closeKey(key);
    for (const QString& child : children)
        if (!removeTree(reg, root, path + '\\' + child)) return false;
    return reg.deleteKey(root, path) == registry::ERROR_SUCCESS;
}

}  // namespace

// `error` must point to a text; it is set only when the result is false.
bool MergeRegistryFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    bool wide = false;
    QList<KeyBlock> blocks;
    try {
        blocks = parse(decodeScript(f.readAll(), &wide));
    } catch (const ParseError& e) {
        *error = e.text;
        return false;
    }
    registry::Registry& reg = registry::current();
    // Order counts: "[-K]" followed by "[K]" rebuilds the key from nothing. There is no rollback,
    // so blocks applied before a failure remain.
    for (const KeyBlock& b : blocks) {
        if (b.remove) {
            if (!removeTree(reg, b.root, b.path)) {
                *error = QStringLiteral("the key %1 could not be removed").arg(b.path);
                return false;
            }
            continue;
        }
        HKEY key = 0;
        if (reg.createKey(b.root, b.path, &key) != registry::ERROR_SUCCESS) {
            *error = QStringLiteral("the key %1 could not be created").arg(b.path);
            return false;
        }
        bool ok = true;
        // After the first failed write the remaining values are skipped, yet the key is still
        // closed before the error is returned.
        for (const ValueLine& v : b.values) ok = ok && reg.setValue(key, v.name, v.value) == registry::ERROR_SUCCESS;
        reg.closeKey(key);
        if (!ok) {
            *error = QStringLiteral("a value of the key %1 could not be written").arg(b.path);
            return false;
        }
    }
    return true;
}

}  // namespace instavo
