#pragma once
// A label layout as data: a table of items (texts, numbers, bars, barcodes and the
// font settings between them) with their conditions, in millimetres. A window fills
// one LabelValues per label and the composer walks the table; no window draws.
#include "FitBand.h"
#include "core/LabelValues.h"
#include "LabelCanvas.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>

namespace drawn {

// The values of one label: texts by field name and yes/no switches by name
// (layout switches, check boxes); the type both roads fill.
using LabelValues = labels::LabelValues;

struct LabelItem {
    enum class Kind { Font, Bold, Weight, Text, Number, Bar, Barcode };
    Kind kind = Kind::Text;
    double x = 0, y = 0;    // text and number: top-left; bar: first corner; barcode: left, top
    double x2 = 0, y2 = 0;  // bar: opposite corner; barcode: width, height
    double size = 0;        // text and number: points
    QString text;           // literal text (when no field is named)
    QString field;          // the value drawn: a field of LabelValues
    bool trim = false;      // the field's text trimmed
    bool setsBold = false;  // text and number: bold switched on before the size is set
    int weight = 0;         // Weight item
    QString bands;          // text: the layout's band table that gives size and Y
    QString fitField;       // the field whose length picks the band (default: the drawn text)
    // Empty: always. "name": the flag of that name is on or, without such a flag, the
    // field of that name holds text. "!name": the opposite.
    QString when;

    // The table's vocabulary.
    static LabelItem Font() { return make(Kind::Font); }
    static LabelItem Bold(bool on = true)
    {
        LabelItem i = make(Kind::Bold);
        i.setsBold = on;
        return i;
    }
    static LabelItem Weight(int w)
    {
        LabelItem i = make(Kind::Weight);
        i.weight = w;
        return i;
    }
    static LabelItem Literal(double x, double y, double size, const QString& text)
    {
        LabelItem i = make(Kind::Text, x, y, 0, 0, size);
        i.text = text;
        return i;
    }
    static LabelItem Field(double x, double y, double size, const QString& field)
    {
        return make(Kind::Text, x, y, 0, 0, size, field);
    }
    static LabelItem Number(double x, double y, double size, const QString& field)
    {
        return make(Kind::Number, x, y, 0, 0, size, field);
    }
    static LabelItem Bar(double x1, double y1, double x2, double y2) { return make(Kind::Bar, x1, y1, x2, y2); }
    static LabelItem Barcode(const QString& field, double left, double top, double width, double height)
    {
        return make(Kind::Barcode, left, top, width, height, 0, field);
    }
    LabelItem If(const QString& condition) const
    {
        LabelItem i = *this;
        i.when = condition;
        return i;
    }
    LabelItem Trimmed() const
    {
        LabelItem i = *this;
        i.trim = true;
        return i;
    }
    LabelItem WithBold() const
    {
        LabelItem i = *this;
        i.setsBold = true;
        return i;
    }
    // Size and Y from the layout's band table over the length of `ofField` (the
    // item's own text when empty); X stays the item's.
    LabelItem Fitted(const QString& table, const QString& ofField = QString()) const
    {
        LabelItem i = *this;
        i.bands = table;
        i.fitField = ofField;
        return i;
    }

private:
    static LabelItem make(Kind kind, double x = 0, double y = 0, double x2 = 0, double y2 = 0, double size = 0,
                          const QString& field = QString())
    {
        LabelItem i;
        i.field = field;
        i.kind = kind;
        i.x = x;
        i.y = y;
        i.x2 = x2;
        i.y2 = y2;
        i.size = size;
        return i;
    }
};

struct LabelLayout {
    QString name;
    QSizeF pageMm;
    // LabelShiftX: whole millimetres added to the X of every text and number item and
    // to the left edge of every barcode, never to bars.
    int shiftX = 0;
    QHash<QString, QList<FitBand>> bands;
    QList<LabelItem> items;
};

// The X of a shifted item: the sum taken in double precision and kept in single
// precision, as the label's positions are (5.05 + 1 gives 6.05).
double ShiftedX(double baseX, int shift);

// Composes one label of the layout onto the canvas and ends it. False when a value
// cannot be drawn; the canvas then holds the description.
bool ComposeLabel(const LabelLayout& layout, const LabelValues& values, LabelCanvas& canvas);

// Every label of a run, composed whole; an empty list and the description in *error
// when any label fails.
QList<DrawnLabel> ComposeLabels(const LabelLayout& layout, const QList<LabelValues>& labels,
                                QString* error = nullptr);

}  // namespace drawn
