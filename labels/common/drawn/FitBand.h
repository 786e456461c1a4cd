#pragma once
// Fitting a text of varying length into its place: an ordered list of bands, each an
// inclusive upper bound of the length in characters with the point size and the
// whole-millimetre Y of texts that long; the last band has no bound.
#include <QList>
#include <QString>

namespace drawn {

inline constexpr int NoBound = -1;

struct FitBand {
    int upTo = NoBound;  // longest text of the band, blanks counted; NoBound: any length
    double size = 10;    // points
    int y = 0;           // millimetres
};

struct FitResult {
    double size = 0;
    int y = 0;
    bool operator==(const FitResult&) const = default;
};

// The first band whose bound is not below the text's length (untrimmed), the last
// band when the text is longer than every bound. An empty table gives size 0.
FitResult FitTextSize(const QString& text, const QList<FitBand>& bands);

}  // namespace drawn
