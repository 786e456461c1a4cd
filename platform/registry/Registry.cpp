/*
 * Keeps a tree of keys with named, typed values and answers with error codes in the style of the
 * Windows registry. A Registry call turns its handle into a root and a path, adds the subkey's
 * names where one is given, and passes the result to a Store, which lives in memory or in an
 * SQLite file. Both stores compare names by their folded form and keep the first spelling. Handles
 * stand for paths and not for stored rows, so a key deleted while open is noticed only when the
 * store is next asked. current() picks the Registry in use.
 */
#include "Registry.h"
#include "RegistryTestSeams.h"

#include "platform/db/Database.h"
#include "platform/disk/FileModes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <unistd.h>

namespace registry {
namespace {

// An empty name (the default value) is stored as empty text, never as NULL.
QString fold(const QString& name) { return name.isEmpty() ? QString("") : name.toCaseFolded(); }
// A null QString would be bound as NULL, which the name column refuses; the default value
// therefore needs real empty text.
QString spelt(const QString& name) { return name.isEmpty() ? QString("") : name; }

// ---- memory ------------------------------------------------------------------------
class MemoryStore final : public Store {
    struct Named { QString name; Value v; };
    // A root gets a node of its own when its first key is created, to hold the list of top-level
    // keys.
    struct Node {
        QStringList children;  // spelt names, in order of creation
        QList<Named> values;
    };
    QHash<QString, Node> nodes;  // by root and folded path

    // With root number 1, the path {"Soft", "App"} gives "1\soft\app". The text stays unique
    // because splitPath leaves no backslash inside a name.
    static QString id(Root r, const QStringList& path)
    {
        QString s = QString::number(int(r));
        for (const QString& n : path) s += '\\' + fold(n);
        return s;
    }
    static int findValue(const Node& n, const QString& name)
    {
        for (int i = 0; i < n.values.size(); ++i)
            if (fold(n.values[i].name) == fold(name)) return i;
        return -1;
    }

public:
    // Walks down from the root and adds each missing level, so "A\B\C" also makes A and A\B.
    // Levels that exist keep their spelling.
    bool createKey(Root r, const QStringList& path) override
    {
        QStringList at;
        for (const QString& name : path) {
            Node& parent = nodes[id(r, at)];
            at << name;
            if (!nodes.contains(id(r, at))) {
                // The child is listed before its node is inserted: inserting may move the hash's
                // entries and leave the parent reference dangling.
                parent.children << name;
                nodes.insert(id(r, at), Node{});
            }
        }
        return true;
    }
    // The empty path is the root itself, which exists even before it has a node.
    bool keyExists(Root r, const QStringList& path) const override
    {
        return path.isEmpty() || nodes.contains(id(r, path));
    }
    // Refuses a root, an absent key and a key that still has subkeys; a tree is deleted from its
    // leaves upwards.
    bool deleteKey(Root r, const QStringList& path) override
    {
        if (path.isEmpty() || !nodes.contains(id(r, path)) || !nodes[id(r, path)].children.isEmpty())
            return false;
        nodes.remove(id(r, path));
        Node& parent = nodes[id(r, path.mid(0, path.size() - 1))];
        // Removing an entry shifts the later ones down, so the index steps back to avoid skipping
        // one.
        for (int i = 0; i < parent.children.size(); ++i)
            if (fold(parent.children[i]) == fold(path.last())) parent.children.removeAt(i--);
        return true;
    }
    // Indexes follow the order of creation and close up after a deletion: once child 0 is gone,
    // the former child 1 answers to 0.
    std::optional<QString> subkeyName(Root r, const QStringList& path, int index) const override
    {
        const auto it = nodes.constFind(id(r, path));
        if (it == nodes.constEnd() || index < 0 || index >= it->children.size()) return std::nullopt;
        return it->children[index];
    }
    // Does not create the key: a missing key or a root is refused. An existing value is changed in
    // place, keeping its name and its position in the list.
    bool setValue(Root r, const QStringList& path, const QString& name, const Value& v) override
    {
        if (path.isEmpty() || !keyExists(r, path)) return false;
        Node& n = nodes[id(r, path)];
        const int i = findValue(n, name);
        if (i >= 0) n.values[i].v = v;
        else n.values << Named{name, v};
        return true;
    }
    std::optional<Value> value(Root r, const QStringList& path, const QString& name) const override
    {
        const auto it = nodes.constFind(id(r, path));
        if (it == nodes.constEnd()) return std::nullopt;
        const int i = findValue(*it, name);
        if (i < 0) return std::nullopt;
        return it->values[i].v;
    }
    QStringList valueNames(Root r, const QStringList& path) const override
    {
        QStringList out;
        // An absent key yields a default Node here, and so an empty list.
        for (const Named& n : nodes.value(id(r, path)).values) out << n.name;
        return out;
    }
};

// ---- SQLite file -------------------------------------------------------------------
// Keys form a tree of rows; the folded name is the key, the spelt one is kept beside.
// The file and its folder are made by the first change: a registry that is only read
// (an installation that ends before it changes anything) leaves nothing behind.
class FileStore final : public Store {
    const QString fileName;
    // Opened on first need and then shared by reads and changes; mutable because const reads may
    // be the first to open it.
    mutable db::ConnectionPtr c;

    // The open file; null while there is none, or none that can be read (every key
    // is then absent, and a change is refused).
    db::Connection* reading() const
    {
        // Checking for the file first keeps a mere read from creating it. A failed open leaves c
        // null, so the next call tries again.
        if (!c && QFileInfo::exists(fileName)) {
            try {
                c = opened(db::Connection::Mode::OpenExisting);
            } catch (const db::Error&) {
            }
        }
        return c.get();
    }
    // Unlike reading(), this lets a database error pass to the caller, where guarded() turns it
    // into a refusal.
    db::Connection& writing()
    {
        if (!c) {
            filemodes::makeFolder(QFileInfo(fileName).absolutePath(), 0755);
            c = opened(db::Connection::Mode::Create);
        }
        return *c;
    }
    db::ConnectionPtr opened(db::Connection::Mode mode) const
    {
        db::ConnectionPtr made = db::Connection::open(fileName, {}, mode);
        // Run at every opening, which IF NOT EXISTS makes harmless for tables already there. The
        // UNIQUE rule keeps names that differ only in case from becoming two keys under one
        // parent.
        made->executeScript(
            "CREATE TABLE IF NOT EXISTS reg_key (id INTEGER PRIMARY KEY, root INTEGER NOT NULL,"
            " parent INTEGER NOT NULL, name TEXT NOT NULL, fold TEXT NOT NULL,"
            " UNIQUE (root, parent, fold));"
            "CREATE TABLE IF NOT EXISTS reg_value (key INTEGER NOT NULL, name TEXT NOT NULL,"
            " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB, PRIMARY KEY (key, fold));");
        return made;
    }

    // Row id of the key, 0 for the root itself, -1 when absent.
    qint64 find(Root r, const QStringList& path) const
    {
        db::Connection* const file = reading();
        qint64 at = 0;
        for (const QString& name : path) {
            // Checked inside the loop so that the empty path still gives 0, the root, when there
            // is no file.
            if (!file) return -1;
            // Goes down one level per query: for "A\B" it looks for "a" under parent 0, gets an id
            // such as 5, then looks for "b" under 5. SQLite numbers new rows from 1 here, so 0 is
            // free to mean the root.
            const QVariant v = file->scalar("SELECT id FROM reg_key WHERE root = ? AND parent = ? AND fold = ?",
                                            {int(r), at, fold(name)});
            if (v.isNull()) return -1;
            at = v.toLongLong();
        }
        return at;
    }

public:
    explicit FileStore(QString file) : fileName(std::move(file)) {}
    bool createKey(Root r, const QStringList& path) override
    {
        db::Connection& w = writing();
        // All levels of the path are committed together, once the last one is in place.
        db::Transaction t(w);
        qint64 at = 0;
        for (const QString& name : path) {
            const QVariant v = w.scalar("SELECT id FROM reg_key WHERE root = ? AND parent = ? AND fold = ?",
                                        {int(r), at, fold(name)});
            if (v.isNull()) {
                w.execute("INSERT INTO reg_key (root, parent, name, fold) VALUES (?, ?, ?, ?)",
                          {int(r), at, name, fold(name)});
                // The new row becomes the parent of the next name.
                at = w.lastInsertId();
            } else {
                at = v.toLongLong();
            }
        }
        t.commit();
        return true;
    }
    bool keyExists(Root r, const QStringList& path) const override { return find(r, path) >= 0; }
    bool deleteKey(Root r, const QStringList& path) override
    {
        const qint64 k = path.isEmpty() ? -1 : find(r, path);
        // An id above 0 can only come from an open file, so c may be used without a check from
        // here on.
        if (k <= 0 || !c->scalar("SELECT 1 FROM reg_key WHERE parent = ?", {k}).isNull()) return false;
        db::Transaction t(*c);
        // The values must go with their key: SQLite may give a deleted row's id to a later key,
        // which would then inherit them.
        c->execute("DELETE FROM reg_value WHERE key = ?", {k});
        c->execute("DELETE FROM reg_key WHERE id = ?", {k});
        t.commit();
        return true;
    }
    std::optional<QString> subkeyName(Root r, const QStringList& path, int index) const override
    {
        const qint64 k = find(r, path);
        // For a root, find() gives 0 even without a file, so c needs its own check.
        if (k < 0 || index < 0 || !c) return std::nullopt;
        const QVariant v = c->scalar("SELECT name FROM reg_key WHERE root = ? AND parent = ?"
                                     " ORDER BY id LIMIT 1 OFFSET ?", {int(r), k, index});
        if (v.isNull()) return std::nullopt;
        return v.toString();
    }
    bool setValue(Root r, const QStringList& path, const QString& name, const Value& v) override
    {
        const qint64 k = find(r, path);
        if (k <= 0) return false;  // a root holds no values of its own
        // An existing value keeps its first spelling, as a key does.
        if (c->execute("UPDATE reg_value SET type = ?, data = ? WHERE key = ? AND fold = ?",
                       {int(v.type), v.data, k, fold(name)}) == 0)
            c->execute("INSERT INTO reg_value (key, name, fold, type, data) VALUES (?, ?, ?, ?, ?)",
                       {k, spelt(name), fold(name), int(v.type), v.data});
        return true;
    }
    std::optional<Value> value(Root r, const QStringList& path, const QString& name) const override
    {
        const qint64 k = find(r, path);
        if (k < 0 || !c) return std::nullopt;
        auto rs = c->query("SELECT type, data FROM reg_value WHERE key = ? AND fold = ?", {k, fold(name)});
        if (rs.eof()) return std::nullopt;
        return Value{ValueType(rs.value(0).toUInt()), rs.value(1).toByteArray()};
    }
    // Rows come in order of insertion, and since an update keeps the rowid, a changed value keeps
    // its place.
    QStringList valueNames(Root r, const QStringList& path) const override
    {
        QStringList out;
        const qint64 k = find(r, path);
        if (k < 0 || !c) return out;
        auto rs = c->query("SELECT name FROM reg_value WHERE key = ? ORDER BY rowid", {k});
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    }
};

// "A\B" -> {A, B}; an empty text is no name at all. Empty names inside are refused.
std::optional<QStringList> splitPath(const QString& text)
{
    // Splitting an empty text would give one empty part, which the loop refuses; openKey needs an
    // empty path instead.
    if (text.isEmpty()) return QStringList{};
    // "A\\B" written with two backslashes splits into A, an empty name and B and is refused, as is
    // a backslash at either end.
    const QStringList parts = text.split('\\');
    for (const QString& p : parts)
        if (p.isEmpty()) return std::nullopt;
    return parts;
}

// Not owned; null means that current() uses its own fallback.
Registry* installed = nullptr;

// A store that cannot be read or written refuses the call.
template <typename F>
long guarded(F call)
{
    // Only database errors become a code; other exceptions pass through to the caller.
    try {
        return call();
    } catch (const db::Error&) {
        return ERROR_ACCESS_DENIED;
    }
}

}  // namespace

std::unique_ptr<Store> memoryStore() { return std::make_unique<MemoryStore>(); }
std::unique_ptr<Store> fileStore(const QString& path) { return std::make_unique<FileStore>(path); }

QString defaultFilePath(Scope scope)
{
    if (scope == Scope::Machine) return QStringLiteral("/var/lib/instavo/registry.sqlite");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/instavo/registry.sqlite";
}

// Goes by the effective user, so a program run with root's rights uses the machine's file.
Scope defaultScope() { return geteuid() == 0 ? Scope::Machine : Scope::User; }

// The closing zero byte is part of the data: "ab" becomes 61 62 00, and an empty text one zero
// byte.
Value textValue(const QString& text)
{
    QByteArray b = text.toUtf8();
    b.append('\0');
    return {ValueType::Text, b};
}

// Fixed at four bytes, lowest first, whatever the host's byte order: 258 becomes 02 01 00 00.
Value numberValue(std::uint32_t n)
{
    QByteArray b(4, '\0');
    qToLittleEndian(n, b.data());
    return {ValueType::Number, b};
}

std::optional<Registry::Place> Registry::place(HKEY key) const
{
    // The root handles are consecutive from HKEY_CLASSES_ROOT, which is Root 0, so Root has to
    // keep the same order.
    if (isRoot(key)) return Place{Root(key - HKEY_CLASSES_ROOT), {}};
    const auto it = open.constFind(key);
    if (it == open.constEnd()) return std::nullopt;
    return *it;
}

// Gives nothing for a bad handle and for a bad subkey alike; callers check place() first to tell
// the two apart.
std::optional<Registry::Place> Registry::below(HKEY parent, const QString& subkey) const
{
    auto p = place(parent);
    const auto names = splitPath(subkey);
    if (!p || !names) return std::nullopt;
    // p is a copy, so the parent's remembered path does not change.
    p->path += *names;
    return p;
}

// Takes the lowest free number: with 1 and 3 open, the next is 2. A closed number is soon used
// again, so a handle must not be kept after closeKey.
HKEY Registry::remember(const Place& p)
{
    HKEY h = 1;
    while (open.contains(h)) ++h;
    open.insert(h, p);
    return h;
}

long Registry::createKey(HKEY parent, const QString& subkey, HKEY* result)
{
    if (!place(parent)) return ERROR_INVALID_HANDLE;
    const auto p = below(parent, subkey);
    if (!p || p->path.isEmpty()) return ERROR_INVALID_PARAMETER;
    return guarded([&] {
        // A key that already exists counts as success too and simply gets another handle.
        if (!data.createKey(p->root, p->path)) return ERROR_ACCESS_DENIED;
        *result = remember(*p);
        return ERROR_SUCCESS;
    });
}

// With an empty subkey, an open key gets a second handle that needs its own closeKey, while a root
// is returned as it is.
long Registry::openKey(HKEY parent, const QString& subkey, HKEY* result)
{
    if (!place(parent)) return ERROR_INVALID_HANDLE;
    const auto p = below(parent, subkey);
    if (!p) return ERROR_INVALID_PARAMETER;
    return guarded([&] {
        if (!data.keyExists(p->root, p->path)) return ERROR_FILE_NOT_FOUND;
        *result = p->path.isEmpty() ? parent : remember(*p);
        return ERROR_SUCCESS;
    });
}

long Registry::closeKey(HKEY key)
{
    // Roots are never in the table of open handles, so closing one changes nothing.
    if (isRoot(key)) return ERROR_SUCCESS;
    return open.remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

long Registry::deleteKey(HKEY parent, const QString& subkey)
{
    if (!place(parent)) return ERROR_INVALID_HANDLE;
    const auto p = below(parent, subkey);
    if (!p || p->path.isEmpty()) return ERROR_INVALID_PARAMETER;
    return guarded([&] {
        // Asked first so that a missing key is told apart from one the store will not delete, such
        // as a key with subkeys.
        if (!data.keyExists(p->root, p->path)) return ERROR_FILE_NOT_FOUND;
        return data.deleteKey(p->root, p->path) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    });
}

// Callers count index up from 0 until ERROR_NO_MORE_ITEMS, which also comes back when the key
// itself has been deleted.
long Registry::enumKey(HKEY key, int index, QString* name)
{
    const auto p = place(key);
    if (!p) return ERROR_INVALID_HANDLE;
    return guarded([&] {
        const auto n = data.subkeyName(p->root, p->path, index);
        if (!n) return ERROR_NO_MORE_ITEMS;
        *name = *n;
        return ERROR_SUCCESS;
    });
}

// A missing key and a missing value give the same code, and *value is written only on success.
long Registry::queryValue(HKEY key, const QString& name, Value* value)
{
    const auto p = place(key);
    if (!p) return ERROR_INVALID_HANDLE;
    return guarded([&] {
        const auto v = data.value(p->root, p->path, name);
        if (!v) return ERROR_FILE_NOT_FOUND;
        *value = *v;
        return ERROR_SUCCESS;
    });
}

long Registry::setValue(HKEY key, const QString& name, const Value& value)
{
    const auto p = place(key);
    if (!p) return ERROR_INVALID_HANDLE;
    return guarded([&] {
        // The store says false when the key is gone or is a root; a failing database gives
        // ERROR_ACCESS_DENIED through guarded() instead.
        return data.setValue(p->root, p->path, name, value) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

Registry& current()
{
    if (installed) return *installed;
    // Built only if a call finds nothing installed, so installing a Registry beforehand keeps the
    // default file out of play. The store comes before the fallback that uses it and is therefore
    // destroyed after it.
    static std::unique_ptr<Store> store = fileStore(defaultFilePath(defaultScope()));
    static Registry fallback(*store);
    return fallback;
}

// The caller keeps ownership, and r must outlive its use here; null goes back to the fallback.
void setCurrent(Registry* r) { installed = r; }

}  // namespace registry
