#pragma once
// The font of the current printer, as the platform's standard font object keeps it:
// switching bold on sets the weight to 700 (off: 400), and a weight set afterwards
// holds until bold is switched again. The order of a layout's font settings therefore
// decides the weight each text prints in.
#include <QString>

namespace drawn {

// The one font of every printer-driver label.
inline constexpr const char* LabelFontName = "BarFont PDF417";

struct LabelFont {
    QString name;
    bool bold = false;
    int weight = 400;
    double size = 10;  // points

    void setBold(bool on)
    {
        bold = on;
        weight = on ? 700 : 400;
    }
    void setWeight(int w) { weight = w; }
    bool operator==(const LabelFont&) const = default;
};

// The face drawn for a font name: the font itself when it is installed, otherwise
// DejaVu Sans, so a label looks alike on every workstation.
QString DrawnFace(const QString& name);

}  // namespace drawn
