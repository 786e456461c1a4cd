#include "PdfSplitter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <climits>
#include <vector>

namespace printers {

namespace {

// A document that nests its values deeper than this is not one the label pages make.
constexpr int MaxDepth = 32;

bool isWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool isDelimiter(char c)
{
    switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return true;
    default:
        return false;
    }
}

// A whole number of digits only (no sign), within qint64 and a sane length.
bool wholeNumber(const QByteArray& t, qint64* n)
{
    if (t.isEmpty() || t.size() > 15) return false;
    qint64 v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *n = v;
    return true;
}

bool isNumber(const QByteArray& t)
{
    qsizetype i = (t.startsWith('+') || t.startsWith('-')) ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') digits = true;
        else if (t[i] == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

struct Value {
    enum class Kind { Null, Boolean, Number, String, Name, Array, Dict, Ref, Keyword };
    Kind kind = Kind::Null;
    qsizetype begin = 0, end = 0;  // its bytes in the document
    QByteArray token;              // Number, Name (without the slash), Boolean, Keyword
    int ref = 0;                   // Ref: the object number
    QList<Value> items;            // Array: its elements; Dict: key, value, key, value ...

    const Value* get(const char* key) const
    {
        if (kind != Kind::Dict) return nullptr;
        for (qsizetype i = 0; i + 1 < items.size(); i += 2)
            if (items[i].token == key) return &items[i + 1];
        return nullptr;
    }
    bool isName(const char* name) const { return kind == Kind::Name && token == name; }
};

// Reads values from the document's bytes.
class Reader {
public:
    Reader(const QByteArray& d, qsizetype pos) : d(d), pos(pos) {}

    bool atEnd() const { return pos >= d.size(); }
    char at(qsizetype i) const { return i < d.size() ? d[i] : '\0'; }

    void skipSpace()
    {
        while (pos < d.size()) {
            const char c = d[pos];
            if (c == '%') {
                while (pos < d.size() && d[pos] != '\n' && d[pos] != '\r') ++pos;
            } else if (isWhite(c)) {
                ++pos;
            } else {
                break;
            }
        }
    }

    QByteArray regular()
    {
        const qsizetype b = pos;
        while (pos < d.size() && !isWhite(d[pos]) && !isDelimiter(d[pos])) ++pos;
        return d.mid(b, pos - b);
    }

    QByteArray keyword()
    {
        skipSpace();
        return regular();
    }

    bool value(Value& v, int depth)
    {
        if (depth > MaxDepth) return false;
        skipSpace();
        if (atEnd()) return false;
        v = Value();
        v.begin = pos;
        const char c = d[pos];
        if (c == '<' && at(pos + 1) == '<') {
            v.kind = Value::Kind::Dict;
            pos += 2;
            for (;;) {
                skipSpace();
                if (atEnd()) return false;
                if (d[pos] == '>' && at(pos + 1) == '>') {
                    pos += 2;
                    break;
                }
                Value key, item;
                if (!value(key, depth + 1) || key.kind != Value::Kind::Name || !value(item, depth + 1)) return false;
                v.items << key << item;
            }
        } else if (c == '[') {
            v.kind = Value::Kind::Array;
            ++pos;
            for (;;) {
                skipSpace();
                if (atEnd()) return false;
                if (d[pos] == ']') {
                    ++pos;
                    break;
                }
                Value item;
                if (!value(item, depth + 1)) return false;
                v.items << item;
            }
        } else if (c == '(') {
            v.kind = Value::Kind::String;
            int open = 0;
            while (pos < d.size()) {
                const char s = d[pos++];
                if (s == '\\') ++pos;
                else if (s == '(') ++open;
                else if (s == ')' && --open == 0) break;
            }
            if (open != 0 || pos > d.size()) return false;
        } else if (c == '<') {
            v.kind = Value::Kind::String;
            const qsizetype close = d.indexOf('>', pos);
            if (close < 0) return false;
            pos = close + 1;
        } else if (c == '/') {
            v.kind = Value::Kind::Name;
            ++pos;
            v.token = regular();
        } else if (isDelimiter(c)) {
            return false;
        } else {
            v.token = regular();
            if (v.token == "true" || v.token == "false") {
                v.kind = Value::Kind::Boolean;
            } else if (v.token == "null") {
                v.kind = Value::Kind::Null;
            } else if (isNumber(v.token)) {
                v.kind = Value::Kind::Number;
                qint64 number = 0, generation = 0;
                if (wholeNumber(v.token, &number)) {
                    // "N G R" is a reference to object N.
                    const qsizetype after = pos;
                    skipSpace();
                    if (wholeNumber(regular(), &generation)) {
                        skipSpace();
                        if (at(pos) == 'R' && (isWhite(at(pos + 1)) || isDelimiter(at(pos + 1)))) {
                            ++pos;
                            if (number <= 0 || number > INT_MAX || generation != 0) return false;
                            v.kind = Value::Kind::Ref;
                            v.ref = int(number);
                            v.end = pos;
                            return true;
                        }
                    }
                    pos = after;
                }
            } else {
                v.kind = Value::Kind::Keyword;
            }
        }
        v.end = pos;
        return true;
    }

    const QByteArray& d;
    qsizetype pos;
};

// A reference inside an object's value: its bytes and the object it names.
struct RefAt {
    qsizetype begin, end;
    int number;
};

void collectRefs(const Value& v, QList<RefAt>& out)
{
    if (v.kind == Value::Kind::Ref) out.append({v.begin, v.end, v.ref});
    for (const Value& item : v.items) collectRefs(item, out);
}

struct Object {
    bool present = false;
    qsizetype at = 0;         // "N 0 obj"
    qsizetype bodyBegin = 0;  // just after "obj"
    qsizetype end = 0;        // just after "endobj"
    qsizetype dataBegin = -1; // a stream's data
    Value value;              // a stream's dictionary
    QList<RefAt> refs;        // in the order they stand
};

}  // namespace

struct PdfSplitter::Impl {
    QByteArray doc;
    QString error;
    std::vector<Object> objects;

    QByteArray header;     // "%PDF-1.x" and the binary comment line
    int pagesTree = 0;     // the page tree's object number in the document
    int infoNumber = 0;    // the information dictionary's new number, 0 for none
    int sharedCount = 0;   // S: shared objects are numbered 1 to S
    QHash<int, int> sharedNumbers;  // document number -> new number, for the shared objects
    QList<QByteArray> sharedBytes;  // shared object i + 1, serialised once
    QByteArray catalogBytes;        // number S + 1
    QByteArray pagesBytes;          // number S + 2: the tree of the one page S + 3
    QByteArray trailerExtra;        // the trailer's other entries, as they are
    struct PageParts {
        QList<int> shared;  // the new numbers of the shared objects the page needs
        QList<int> own;     // its own objects in the document, the page first
    };
    QList<PageParts> pageParts;

    bool fail(const QString& why)
    {
        if (error.isEmpty()) error = why;
        pageParts.clear();
        return false;
    }
    bool present(int n) const { return n > 0 && size_t(n) < objects.size() && objects[size_t(n)].present; }
    const Object& object(int n) const { return objects[size_t(n)]; }

    bool read();
    bool readXref(Value& trailer);
    bool readObject(int n);
    bool finishStream(int n);
    bool reach(int start, qsizetype skipRefAt, const QSet<int>& forbidden, QList<int>& out);
    QByteArray serialise(int n, int as, const QHash<int, int>& numbers) const;
};

bool PdfSplitter::Impl::readXref(Value& trailer)
{
    const qsizetype start = doc.lastIndexOf("startxref");
    if (start < 0) return fail("no startxref");
    Reader r(doc, start + 9);
    qint64 xrefAt = 0;
    if (!wholeNumber(r.keyword(), &xrefAt) || xrefAt >= doc.size()) return fail("startxref points nowhere");
    r.pos = qsizetype(xrefAt);
    if (r.keyword() != "xref") return fail("no cross-reference table");
    // Every object takes more bytes than this, so no table may name more of them.
    const qint64 most = doc.size() / 8 + 8;
    for (;;) {
        const QByteArray t = r.keyword();
        if (t == "trailer") break;
        qint64 first = 0, count = 0;
        if (!wholeNumber(t, &first) || !wholeNumber(r.keyword(), &count) || first + count > most)
            return fail("a cross-reference section that cannot be read");
        if (objects.size() < size_t(first + count)) objects.resize(size_t(first + count));
        for (qint64 i = 0; i < count; ++i) {
            qint64 offset = 0, generation = 0;
            const bool numbers = wholeNumber(r.keyword(), &offset) && wholeNumber(r.keyword(), &generation);
            const QByteArray type = r.keyword();
            if (!numbers || (type != "n" && type != "f")) return fail("a cross-reference entry that cannot be read");
            if (type == "f" || first + i == 0) continue;
            if (generation != 0 || offset >= doc.size()) return fail("an object of a later generation or out of the file");
            Object& o = objects[size_t(first + i)];
            o.present = true;
            o.at = qsizetype(offset);
        }
    }
    if (!r.value(trailer, 0) || trailer.kind != Value::Kind::Dict) return fail("no trailer");
    if (trailer.get("Prev") || trailer.get("Encrypt") || trailer.get("XRefStm"))
        return fail("an updated, encrypted or hybrid document");
    return true;
}

bool PdfSplitter::Impl::readObject(int n)
{
    Object& o = objects[size_t(n)];
    Reader r(doc, o.at);
    qint64 number = 0, generation = 0;
    if (!wholeNumber(r.keyword(), &number) || number != n || !wholeNumber(r.keyword(), &generation)
        || generation != 0 || r.keyword() != "obj")
        return fail(QString("object %1 is not where the cross-reference table says").arg(n));
    o.bodyBegin = r.pos;
    if (!r.value(o.value, 0) || o.value.kind == Value::Kind::Keyword)
        return fail(QString("object %1 cannot be read").arg(n));
    collectRefs(o.value, o.refs);
    const QByteArray next = r.keyword();
    if (next == "endobj") {
        o.end = r.pos;
        return true;
    }
    if (next != "stream" || o.value.kind != Value::Kind::Dict) return fail(QString("object %1 does not end").arg(n));
    // The data starts after the end of the line of "stream".
    if (r.at(r.pos) == '\r') ++r.pos;
    if (r.at(r.pos) != '\n') return fail(QString("stream %1 does not start on a line of its own").arg(n));
    o.dataBegin = r.pos + 1;
    return true;
}

bool PdfSplitter::Impl::finishStream(int n)
{
    Object& o = objects[size_t(n)];
    const Value* length = o.value.get("Length");
    if (length && length->kind == Value::Kind::Ref && present(length->ref)) length = &object(length->ref).value;
    qint64 bytes = -1;
    if (!length || length->kind != Value::Kind::Number || !wholeNumber(length->token, &bytes)
        || bytes > doc.size() - o.dataBegin)
        return fail(QString("stream %1 has no length that fits").arg(n));
    Reader r(doc, o.dataBegin + qsizetype(bytes));
    if (r.keyword() != "endstream" || r.keyword() != "endobj")
        return fail(QString("stream %1 does not end where its length says").arg(n));
    o.end = r.pos;
    return true;
}

// Every object that `start` leads to, `start` included, in ascending order; the
// reference at `skipRefAt` (a page's own /Parent) is not followed. Refuses a reference
// to an object that is not there or to one in `forbidden`.
bool PdfSplitter::Impl::reach(int start, qsizetype skipRefAt, const QSet<int>& forbidden, QList<int>& out)
{
    QSet<int> seen{start};
    QList<int> todo{start};
    while (!todo.isEmpty()) {
        const int n = todo.takeLast();
        for (const RefAt& ref : object(n).refs) {
            if (n == start && ref.begin == skipRefAt) continue;
            if (!present(ref.number))
                return fail(QString("object %1 refers to object %2, which is not there").arg(n).arg(ref.number));
            if (forbidden.contains(ref.number))
                return fail(QString("object %1 refers to a page, the page tree or the catalog").arg(n));
            if (!seen.contains(ref.number)) {
                seen.insert(ref.number);
                todo.append(ref.number);
            }
        }
    }
    out = QList<int>(seen.begin(), seen.end());
    std::sort(out.begin(), out.end());
    return true;
}

QByteArray PdfSplitter::Impl::serialise(int n, int as, const QHash<int, int>& numbers) const
{
    const Object& o = object(n);
    QByteArray out = QByteArray::number(as) + " 0 obj";
    out.reserve(out.size() + (o.end - o.bodyBegin) + 16);
    qsizetype at = o.bodyBegin;
    for (const RefAt& ref : o.refs) {
        out.append(doc.constData() + at, ref.begin - at);
        out += QByteArray::number(numbers.value(ref.number)) + " 0 R";
        at = ref.end;
    }
    out.append(doc.constData() + at, o.end - at);
    out += '\n';
    return out;
}

bool PdfSplitter::Impl::read()
{
    if (!doc.startsWith("%PDF-")) return fail("not a PDF document");
    Value trailer;
    if (!readXref(trailer)) return false;
    qsizetype firstObject = doc.size();
    for (size_t n = 1; n < objects.size(); ++n) {
        if (!objects[n].present) continue;
        firstObject = qMin(firstObject, objects[n].at);
        if (!readObject(int(n))) return false;
    }
    for (size_t n = 1; n < objects.size(); ++n)
        if (objects[n].present && objects[n].dataBegin >= 0 && !finishStream(int(n))) return false;
    if (firstObject > 64) return fail("a header that is not the writer's");
    header = doc.left(firstObject);

    // The catalog, the one-level page tree and its pages.
    const Value* root = trailer.get("Root");
    if (!root || root->kind != Value::Kind::Ref || !present(root->ref)) return fail("no catalog");
    const int catalog = root->ref;
    const Value* pagesRef = object(catalog).value.get("Pages");
    if (!object(catalog).value.get("Type") || !object(catalog).value.get("Type")->isName("Catalog") || !pagesRef
        || pagesRef->kind != Value::Kind::Ref || !present(pagesRef->ref))
        return fail("no page tree");
    pagesTree = pagesRef->ref;
    const Value& tree = object(pagesTree).value;
    const Value* kids = tree.get("Kids");
    if (!tree.get("Type") || !tree.get("Type")->isName("Pages") || !kids || kids->kind != Value::Kind::Array
        || kids->items.isEmpty())
        return fail("no pages");
    for (const RefAt& ref : object(pagesTree).refs)
        if (ref.begin < kids->begin || ref.end > kids->end) return fail("the page tree refers to more than its pages");
    QList<int> pageNumbers;
    QSet<int> forbidden{catalog, pagesTree};
    for (const Value& kid : kids->items) {
        if (kid.kind != Value::Kind::Ref || !present(kid.ref) || forbidden.contains(kid.ref)) return fail("a page that is not there");
        const Value& page = object(kid.ref).value;
        const Value* parent = page.get("Parent");
        if (!page.get("Type") || !page.get("Type")->isName("Page") || !parent || parent->kind != Value::Kind::Ref
            || parent->ref != pagesTree)
            return fail("a page tree of more than one level");
        pageNumbers.append(kid.ref);
        forbidden.insert(kid.ref);
    }

    // What the document itself holds: its information and what the catalog names
    // besides its pages.
    QSet<int> documentLevel;
    QList<int> reached;
    const Value* info = trailer.get("Info");
    if (info) {
        if (info->kind != Value::Kind::Ref || !present(info->ref) || forbidden.contains(info->ref))
            return fail("no information dictionary");
        if (!reach(info->ref, -1, forbidden, reached)) return false;
        for (int n : reached) documentLevel.insert(n);
    }
    if (!reach(catalog, pagesRef->begin, forbidden, reached)) return false;
    for (int n : reached)
        if (n != catalog) documentLevel.insert(n);

    // What each page leads to; what more than one page uses is shared.
    QList<QList<int>> pageObjects;
    QHash<int, int> uses;
    for (int page : pageNumbers) {
        if (!reach(page, object(page).value.get("Parent")->begin, forbidden, reached)) return false;
        pageObjects.append(reached);
        for (int n : reached) ++uses[n];
    }
    QSet<int> shared = documentLevel;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1) shared.insert(it.key());
    QList<int> sharedList(shared.begin(), shared.end());
    std::sort(sharedList.begin(), sharedList.end());
    sharedCount = int(sharedList.size());
    for (int i = 0; i < sharedCount; ++i) sharedNumbers.insert(sharedList[i], i + 1);
    for (int n : sharedList) sharedBytes.append(serialise(n, sharedNumbers.value(n), sharedNumbers));
    if (info) infoNumber = sharedNumbers.value(info->ref);

    QHash<int, int> catalogNumbers = sharedNumbers;
    catalogNumbers.insert(pagesTree, sharedCount + 2);
    catalogBytes = serialise(catalog, sharedCount + 1, catalogNumbers);
    pagesBytes = QByteArray::number(sharedCount + 2) + " 0 obj\n<<";
    for (qsizetype i = 0; i + 1 < tree.items.size(); i += 2) {
        const Value& key = tree.items[i];
        const Value& value = tree.items[i + 1];
        pagesBytes += '\n' + doc.mid(key.begin, key.end - key.begin) + ' ';
        if (key.token == "Kids") pagesBytes += '[' + QByteArray::number(sharedCount + 3) + " 0 R]";
        else if (key.token == "Count") pagesBytes += '1';
        else pagesBytes += doc.mid(value.begin, value.end - value.begin);
    }
    pagesBytes += "\n>>\nendobj\n";
    for (qsizetype i = 0; i + 1 < trailer.items.size(); i += 2) {
        const QByteArray& key = trailer.items[i].token;
        if (key == "Size" || key == "Root" || key == "Info") continue;
        QList<RefAt> refs;
        collectRefs(trailer.items[i + 1], refs);
        if (!refs.isEmpty()) return fail("a trailer that refers to more than the catalog and the information");
        trailerExtra += doc.mid(trailer.items[i].begin, trailer.items[i + 1].end - trailer.items[i].begin) + '\n';
    }

    for (qsizetype k = 0; k < pageNumbers.size(); ++k) {
        PageParts parts;
        QSet<int> need;
        for (int n : documentLevel) need.insert(sharedNumbers.value(n));
        parts.own.append(pageNumbers[k]);
        for (int n : pageObjects[k]) {
            if (shared.contains(n)) need.insert(sharedNumbers.value(n));
            else if (n != pageNumbers[k]) parts.own.append(n);
        }
        parts.shared = QList<int>(need.begin(), need.end());
        std::sort(parts.shared.begin(), parts.shared.end());
        pageParts.append(parts);
    }
    return true;
}

PdfSplitter::PdfSplitter(const QByteArray& pdf) : d(std::make_unique<Impl>())
{
    d->doc = pdf;
    d->read();
}

PdfSplitter::~PdfSplitter() = default;

bool PdfSplitter::ok() const { return d->error.isEmpty(); }
QString PdfSplitter::error() const { return d->error; }
int PdfSplitter::pages() const { return int(d->pageParts.size()); }

QByteArray PdfSplitter::page(int k) const
{
    if (k < 0 || k >= pages()) return {};
    const Impl::PageParts& parts = d->pageParts[k];
    const int s = d->sharedCount;
    const int size = s + 3 + int(parts.own.size());
    QList<qsizetype> offsets(size, -1);
    QByteArray out = d->header;
    for (int n : parts.shared) {
        offsets[n] = out.size();
        out += d->sharedBytes[n - 1];
    }
    offsets[s + 1] = out.size();
    out += d->catalogBytes;
    offsets[s + 2] = out.size();
    out += d->pagesBytes;
    QHash<int, int> numbers = d->sharedNumbers;
    numbers.insert(d->pagesTree, s + 2);
    for (qsizetype i = 0; i < parts.own.size(); ++i) numbers.insert(parts.own[i], s + 3 + int(i));
    for (qsizetype i = 0; i < parts.own.size(); ++i) {
        offsets[s + 3 + i] = out.size();
        out += d->serialise(parts.own[i], s + 3 + int(i), numbers);
    }

    // The table: object 0 heads the list of free numbers, the shared objects this
    // page does not need.
    const qsizetype xrefAt = out.size();
    out += "xref\n0 " + QByteArray::number(size) + '\n';
    const auto entry = [&out](qint64 number, const char* generation, char type) {
        out += QByteArray::number(number).rightJustified(10, '0') + ' ' + generation + ' ' + type + " \n";
    };
    const auto nextFree = [&offsets, size](int after) {
        for (int n = after + 1; n < size; ++n)
            if (offsets[n] < 0) return n;
        return 0;
    };
    entry(nextFree(0), "65535", 'f');
    for (int n = 1; n < size; ++n) {
        if (offsets[n] >= 0) entry(offsets[n], "00000", 'n');
        else entry(nextFree(n), "00001", 'f');
    }
    out += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(s + 1) + " 0 R\n";
    if (d->infoNumber > 0) out += "/Info " + QByteArray::number(d->infoNumber) + " 0 R\n";
    out += d->trailerExtra + ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

}  // namespace printers
