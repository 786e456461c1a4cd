/*
 * Chooses the installed face for a font name, and the size and Y for a text from its length.
 */
#include "LabelFont.h"
#include "FitBand.h"

#include <QFontDatabase>
#include <QHash>

namespace drawn {

QString DrawnFace(const QString& name)
{
    // Each name is looked up once; the answer then holds until the program ends, whatever fonts
    // are installed meanwhile.
    static QHash<QString, QString> known;
    const auto it = known.constFind(name);
    if (it != known.constEnd()) return *it;
    const QString face = QFontDatabase::hasFamily(name) ? name : QStringLiteral("DejaVu Sans");
    known.insert(name, face);
    return face;
}

FitResult FitTextSize(const QString& text, const QList<FitBand>& bands)
{
    if (bands.isEmpty()) return {};
    const qsizetype length = text.size();
    for (const FitBand& band : bands) {
        if (band.upTo == NoBound || length <= band.upTo) return {band.size, band.y};
    }
    return {bands.last().size, bands.last().y};
}

}  // namespace drawn
