#pragma once
// Printer-logo files: a file of printer commands that a label sends unchanged in
// place of its logo command. The file is read whole, each byte one character of
// single-byte text, so the text's Latin-1 bytes are the file's bytes again.
// Airlines keep that text; forwarders keep it as UTF-16 little-endian bytes, where
// one blank (0x20 0x00) means "no logo".
#include "core/StoredLogo.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace admin {

// Larger files are no logo: they are refused before anything is stored.
inline constexpr qint64 MaxLogoBytes = 1024 * 1024;

class LogoError : public std::runtime_error {
public:
    explicit LogoError(const QString& text) : std::runtime_error(text.toStdString()), message(text) {}
    QString description() const { return message; }
private:
    QString message;
};

// Reads the file at `path` whole, opened for reading only. A missing or unreadable
// file, or one above MaxLogoBytes, throws LogoError (nothing is created).
QString ReadLogoFile(const QString& path);


}  // namespace admin
