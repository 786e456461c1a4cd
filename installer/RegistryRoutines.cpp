/*
 * Wraps the current registry in routines that report success as a bool and keep a name for each
 * handle they open or create. Creating a subkey, or writing a value with `log` set, is bracketed
 * as a logged action: begun before the change, then committed or aborted. Reads and opens fail
 * quietly, while a failed creation or write shows a message and, in silent mode, ends the
 * installation.
 */
#include "RegistryRoutines.h"

#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"

#include <QRegularExpression>
#include <QtEndian>
#include <cmath>
#include <limits>

namespace instavo {

QList<KeyNameEntry> OpenKeyNames;

namespace {

registry::Registry& reg() { return registry::current(); }

// Text 462, then the action undone; in silent mode the installation ends.
void registryFailed(bool actionBegun)
{
    ShowAndLogMessage(LoadUiText(462), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
    if (actionBegun) AbortLoggedAction();
    if (basInstavo.SilentInstall) EndInstall(EndFailure);
}

bool writeValue(HKEY key, const QString& valueName, const registry::Value& v, bool log)
{
    if (log) BeginLoggedAction("RegValue", quoted(RegistryKeyName(key)) + ", " + quoted(valueName));
    if (reg().setValue(key, valueName, v) == registry::ERROR_SUCCESS) {
        if (log) CommitLoggedAction();
        return true;
    }
    registryFailed(log);
    return false;
}

}  // namespace

QString RootKeyName(HKEY key)
{
    switch (key) {
    case registry::HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case registry::HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case registry::HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case registry::HKEY_USERS: return "HKEY_USERS";
    default: return QString();
    }
}

int FindRememberedKey(HKEY key)
{
    for (int i = 0; i < OpenKeyNames.size(); ++i)
        if (OpenKeyNames[i].KeyHandle == key) return i;
    return -1;
}

// Closing a key leaves its entry in the list. If the registry hands out the same number again, the
// entry is overwritten here, so the lookup cannot return the former key's name.
void RememberKeyName(HKEY key, const QString& fullName)
{
    const int i = FindRememberedKey(key);
    if (i >= 0) OpenKeyNames[i].KeyPath = fullName;
    else OpenKeyNames << KeyNameEntry{key, fullName};
}

// Root keys are answered without the list; a handle never remembered gives an empty name.
QString RegistryKeyName(HKEY key)
{
    if (registry::Registry::isRoot(key)) return RootKeyName(key);
    const int i = FindRememberedKey(key);
    return i >= 0 ? OpenKeyNames[i].KeyPath : QString();
}

// Only the `subkey` part counts as new and is logged; with an empty one `keyPath` is created
// without a log entry. For "SOFTWARE\A" and "\B" the key is "SOFTWARE\A\B" and the log names the
// subkey "B". `newKey` is set only on success.
bool CreateRegistryKey(HKEY parent, const QString& keyPath, const QString& subkey, HKEY* newKey)
{
    if (keyPath.isEmpty()) return false;
    const QString sub = subkey.startsWith('\\') ? subkey.mid(1) : subkey;
    const QString full = sub.isEmpty() ? keyPath : keyPath + '\\' + sub;
    const bool logged = !sub.isEmpty();
    if (logged)
        BeginLoggedAction("RegKey", quoted(RegistryKeyName(parent) + '\\' + keyPath) + ", " + quoted(sub));
    HKEY k = 0;
    if (reg().createKey(parent, full, &k) == registry::ERROR_SUCCESS) {
        if (logged) CommitLoggedAction();
        RememberKeyName(k, RegistryKeyName(parent) + '\\' + full);
        *newKey = k;
        return true;
    }
    registryFailed(logged);
    return false;
}

// Failure shows no message and leaves `key` unchanged, so callers can use this to probe for a key.
bool OpenRegistryKey(HKEY parent, const QString& keyPath, HKEY* key)
{
    HKEY k = 0;
    if (reg().openKey(parent, keyPath, &k) != registry::ERROR_SUCCESS) return false;
    RememberKeyName(k, RegistryKeyName(parent) + '\\' + keyPath);
    *key = k;
    return true;
}

bool CloseRegistryKey(HKEY key) { return reg().closeKey(key) == registry::ERROR_SUCCESS; }

bool DeleteRegistryKey(HKEY key, const QString& subkey)
{
    return reg().deleteKey(key, subkey) == registry::ERROR_SUCCESS;
}

// Passes on the registry's own status instead of a bool, and sets `name` only on success, cut at
// its first NUL.
long GetSubkeyName(HKEY key, int index, QString* name)
{
    QString n;
    const long r = reg().enumKey(key, index, &n);
    if (r == registry::ERROR_SUCCESS) *name = n.left(n.indexOf(QChar(0)) < 0 ? n.size() : n.indexOf(QChar(0)));
    return r;
}

bool ReadRegistryText(HKEY key, const QString& valueName, QString* text)
{
    registry::Value v;
    // Values of another type are refused, not converted.
    if (reg().queryValue(key, valueName, &v) != registry::ERROR_SUCCESS || v.type != registry::ValueType::Text)
        return false;
    const int nul = v.data.indexOf('\0');
    *text = QString::fromUtf8(nul < 0 ? v.data : v.data.left(nul));
    return true;
}

// Accepts four bytes stored as number or binary, or a text that begins with a number. "12.5abc"
// gives 12 (halves round to even by default) and "1e3" gives 1000; a text without a leading number
// succeeds with 0.
bool ReadRegistryNumber(HKEY key, const QString& valueName, std::int32_t* number)
{
    registry::Value v;
    if (reg().queryValue(key, valueName, &v) != registry::ERROR_SUCCESS) return false;
    if ((v.type == registry::ValueType::Number || v.type == registry::ValueType::Binary) && v.data.size() == 4) {
        *number = qFromLittleEndian<std::int32_t>(v.data.constData());
        return true;
    }
    if (v.type != registry::ValueType::Text) return false;
    QString text;
    ReadRegistryText(key, valueName, &text);
    static const QRegularExpression lead(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))");
    const auto m = lead.match(text);
    const double n = m.hasMatch() ? std::nearbyint(m.captured(1).toDouble()) : 0.0;
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined.
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
    *number = std::int32_t(n);
    return true;
}

bool WriteRegistryText(HKEY key, const QString& valueName, const QString& text, bool log)
{
    // A zero handle is turned away before anything is logged or shown.
    if (key == 0) return false;
    return writeValue(key, valueName, registry::textValue(text), log);
}

bool WriteRegistryNumber(HKEY key, const QString& valueName, std::int32_t number, bool log)
{
    // The cast keeps the bits: -1 is handed over as 0xFFFFFFFF.
    return writeValue(key, valueName, registry::numberValue(std::uint32_t(number)), log);
}

}  // namespace instavo
