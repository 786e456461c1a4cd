#pragma once
// A stand-in for a TEC label printer in tests: it reads a command stream as the
// printer would, reports everything the printer would reject or print wrongly, and
// hands the labels back as data (sizes, lines, areas, fields with their values).
//
//   tec::Stream s = tec::parse(bytes);
//   QVERIFY2(s.ok(), s.report());
//   const tec::Label& l = s.labels.first();
//   QCOMPARE(l.field(tec::Field::Barcode, 1)->value(3), "1234567890500009");
//
// Coordinates are in 0.1 mm from the top left of the label. A bitmap-font field's
// origin is the bottom left of its first character cell, an outline-font field's the
// left end of its baseline, a barcode's the top left of its bars; rotation turns a
// field clockwise about its origin.
// The parser never throws and never reads past the stream, whatever the bytes are.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tec {

enum class Severity {
    Error,  // the printer would reject it or print a wrong label
    Note,   // worth a look, but the label prints as meant
};

struct Finding {
    Severity severity = Severity::Error;
    qsizetype offset = 0;  // byte offset in the stream
    QString message;
};

struct Command {
    QByteArray code;  // D C AY LC XR PC RC PV RV XB RB XS WS SG; empty when not understood
    QByteArray text;  // the command as it stands, "{" to "|}"
    qsizetype offset = 0;
    int label = -1;   // index into Stream::labels, -1 outside a label
};

struct Line {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool box = false;  // rectangle instead of a line
    int width = 1;     // in dots
};

struct Area {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool reverse = false;  // mode B reverses the area, mode A clears it
};

struct Graphic {
    int x = 0, y = 0;           // 0.1 mm
    int width = 0, height = 0;  // dots
    int mode = 0;               // 0 four dots a byte, 1 eight dots a byte
    QByteArray data;
};

struct Field {
    enum Kind { Text, Outline, Barcode };
    Kind kind = Text;
    int number = 0;
    int x = 0, y = 0;
    // Text: horizontal and vertical magnification in tenths (2 -> 20, "15" -> 15).
    // Outline: character width and height in 0.1 mm.
    int hSize = 0, vSize = 0;
    QChar font;          // text and outline fields
    int rotation = 0;    // quarter turns clockwise, 0-3
    bool white = false;  // colour W
    QChar barcodeType;   // barcode fields: 9 = Code 128
    int module = 0;      // narrow module in dots
    int height = 0;      // bar height in 0.1 mm
    bool printDigits = false;
    qint64 increment = 0;  // added per label by the printer
    QByteArray format;     // the format command as sent
    qsizetype formatOffset = 0;
    QString data;
    bool hasData = false;
    qsizetype dataOffset = 0;

    // The field's value on label labelNumber (1 = the first) of the issue: the data
    // with its last run of digits counted up by the increment, width kept.
    QString value(int labelNumber = 1) const;
    QString name() const;  // "PC005", "PV00", "XB01"
};

struct Label {
    int pitch = 0, width = 0, length = 0;  // 0.1 mm
    bool hasSize = false;
    bool cleared = false;
    QString density;
    QList<Line> lines;
    QList<Area> areas;
    QList<Field> fields;  // one per format command, in stream order
    QList<Graphic> graphics;
    struct Step {
        enum Kind { Line, Area, Field, Graphic };
        Kind kind;
        int index;
    };
    QList<Step> steps;  // the drawing order: a data command draws when it arrives
    int quantity = 0;
    bool issued = false;
    QByteArray issue;  // the issue command as sent

    // The last format of that kind and number, or null.
    const Field* field(Field::Kind kind, int number) const;
    // The first field whose value on that label contains the text, or null.
    const Field* find(const QString& text, int labelNumber = 1) const;
    // The values of the text and outline fields, in drawing order.
    QStringList texts(int labelNumber = 1) const;
};

struct Stream {
    QList<Label> labels;
    QList<Command> commands;
    QList<Finding> findings;

    bool ok() const;                  // no errors (notes allowed)
    const char* report() const;       // every finding, one a line; "no findings" when none
    QString reportText() const { return QString::fromUtf8(reportBytes); }
    bool reports(const QString& fragment) const;  // some finding's message contains it
    int errorCount() const;
    // The labels whose issue command {XS;...|} stands whole in the stream. A stream
    // read while it still arrives holds a label from its first command on, but the
    // label is all there (its quantity among it) only once it is issued.
    int issuedLabels() const;

    QByteArray reportBytes;
};

Stream parse(const QByteArray& bytes);

}  // namespace tec

// For tests that assert a printer-language stream: the stream must be well formed.
#define TEC_VERIFY_STREAM(bytes)                          \
    do {                                                  \
        const tec::Stream tecStream_ = tec::parse(bytes); \
        QVERIFY2(tecStream_.ok(), tecStream_.report());   \
    } while (false)
