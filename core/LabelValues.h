#pragma once
// The values a label job captured when it started, on either road: texts by name
// (entry fields, looked-up names, stored logos, the piece number of a drawn label)
// and yes/no switches by name (layout switches, check boxes, "row found", "has a
// logo"). The printer-language templates read them through a family's catalogue;
// the drawn layouts through their items' fields and conditions.
#include <QHash>
#include <QString>

namespace labels {

class LabelValues {
public:
    LabelValues& set(const QString& key, const QString& value)
    {
        texts.insert(key, value);
        return *this;
    }
    LabelValues& setFlag(const QString& key, bool on)
    {
        flags.insert(key, on);
        return *this;
    }
    // The same as setFlag, so a label's switches read as a list.
    LabelValues& flag(const QString& key, bool on) { return setFlag(key, on); }

    bool hasText(const QString& key) const { return texts.contains(key); }
    bool hasFlag(const QString& key) const { return flags.contains(key); }
    QString text(const QString& key) const { return texts.value(key); }
    bool flag(const QString& key) const { return flags.value(key); }

private:
    QHash<QString, QString> texts;
    QHash<QString, bool> flags;
};

}  // namespace labels
