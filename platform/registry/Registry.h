#pragma once
// A registry of our own for the installer: four roots, keys in a tree, values of
// text, number and binary type. Key and value names compare without regard to case
// and keep the spelling they were created with. A store holds the data (an SQLite
// file, machine-wide or per user, or memory for tests); `Registry` puts the handle
// calls the installer makes on top of a store.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace registry {

enum class Root { ClassesRoot, CurrentUser, LocalMachine, Users };

// Value types, numbered as the registry has always numbered them.
enum class ValueType : std::uint32_t { Text = 1, Binary = 3, Number = 4 };

struct Value {
    ValueType type = ValueType::Text;
    QByteArray data;  // text: its 8-bit bytes and a terminating zero; number: 4 bytes, little-endian
};

// A key path is its names joined by "\"; names are matched without regard to case.
class Store {
public:
    virtual ~Store() = default;
    // Creates the key and every missing parent; true when it exists afterwards.
    virtual bool createKey(Root root, const QStringList& path) = 0;
    virtual bool keyExists(Root root, const QStringList& path) const = 0;
    // Deletes a key with its values; refused when it is absent or has subkeys.
    virtual bool deleteKey(Root root, const QStringList& path) = 0;
    // Name of the index-th subkey in order of creation, as it was spelt then.
    virtual std::optional<QString> subkeyName(Root root, const QStringList& path, int index) const = 0;
    // Sets a value of an existing key; an empty name is the key's default value.
    virtual bool setValue(Root root, const QStringList& path, const QString& name, const Value& v) = 0;
    virtual std::optional<Value> value(Root root, const QStringList& path, const QString& name) const = 0;
    virtual QStringList valueNames(Root root, const QStringList& path) const = 0;
};

// Data in an SQLite file, made with its folder by the first change; a missing file
// reads as empty and is not made by reading.
std::unique_ptr<Store> fileStore(const QString& path);

// Where the registry file lies: machine-wide for an installation for every user,
// otherwise in the user's own data folder.
enum class Scope { Machine, User };
QString defaultFilePath(Scope scope);
Scope defaultScope();  // Machine when run by the super-user

// ---- handles ---------------------------------------------------------------------
using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

// Result codes of the handle calls.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;

// The handle calls over a store. Handles of closed keys are given out again, lowest
// first, as the system does.
class Registry {
public:
    explicit Registry(Store& store) : data(store) {}
    long createKey(HKEY parent, const QString& subkey, HKEY* result);
    long openKey(HKEY parent, const QString& subkey, HKEY* result);
    long closeKey(HKEY key);
    long deleteKey(HKEY parent, const QString& subkey);
    long enumKey(HKEY key, int index, QString* name);
    long queryValue(HKEY key, const QString& name, Value* value);
    long setValue(HKEY key, const QString& name, const Value& value);

    static bool isRoot(HKEY key) { return key >= HKEY_CLASSES_ROOT && key <= HKEY_USERS; }

private:
    struct Place { Root root; QStringList path; };
    std::optional<Place> place(HKEY key) const;
    std::optional<Place> below(HKEY parent, const QString& subkey) const;
    HKEY remember(const Place& p);
    Store& data;
    QHash<HKEY, Place> open;
};

// The registry the installer uses.
Registry& current();

Value textValue(const QString& text);
Value numberValue(std::uint32_t n);

}  // namespace registry
