#pragma once
// Printer logos as the reference tables keep them. A logo is a run of printer
// commands sent unchanged in place of a label's logo command. Airlines keep it as
// text; forwarders keep it as two bytes a character (UTF-16 little-endian), where
// one blank (0x20 0x00) means "no logo". Whoever writes or reads a logo column
// goes through here, so the two forms can never drift apart.
#include <QByteArray>
#include <QString>
#include <QVariant>

// The logo text of a stored column: "" for null, a text column as it is, a byte
// column read two bytes a character (an odd last byte is dropped).
QString StoredLogoText(const QVariant& stored);
// The stored forwarder form of a logo text.
QByteArray ForwarderLogoBytes(const QString& text);
// The value stored when a forwarder logo is written without a file.
QByteArray ForwarderNoLogo();
