#pragma once
// The three-box master waybill every master-waybill window types: the prefix, the
// two serial parts and the check digit kept in step with the hidden whole number.
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <functional>

#include "labels/common/families/MasterHouseEntry.h"

class QWidget;

namespace entry {

// How a window splits the master waybill into boxes.
enum class MawbForm {
    // prefix txtAWBNO1, serial parts txtAWBNO2 (4) and txtAWBNO4 (3), the check
    // digit computed into txtAWBNO3 as the serial is typed
    Split,
    // prefix txtAWBNO1, the whole serial txtAWBNO2 (7), the check digit typed into
    // txtAWBNO3 beside the computed one in txtCheckdigit; the whole number is
    // joined only when a box is left
    Typed,
};

// The master waybill boxes of a window: prefix txtAWBNO1, serial parts txtAWBNO2 and
// txtAWBNO4 (the split form), check digit txtAWBNO3, hidden whole txtAWBNO, check
// digit copy txtCheckdigit and airline name txtTitle. It keeps the whole number and
// its check digit in step with the typed parts and moves the focus on when a part is
// full (not while `loading` says the window is restoring its values).
class MawbBoxes : public QObject {
public:
    MawbBoxes(QWidget* window, std::function<bool()> loading, MawbForm form = MawbForm::Split);

    QLineEdit* prefix() const { return p1; }
    QLineEdit* serial1() const { return p2; }
    QLineEdit* serial2() const { return p4; }  // nullptr in the typed form
    QLineEdit* digit() const { return p3; }
    QLineEdit* whole() const { return all; }

    // txtAWBNO1 & txtAWBNO2 & txtAWBNO4 & txtAWBNO3 (typed form: txtAWBNO1 &
    // txtAWBNO2 & txtAWBNO3), untrimmed.
    QString joined() const;
    void join();
    // Leaving the prefix: airline name, join, hidden check-digit copy.
    void leavePrefix();
    // Leaving a serial part: join, hidden check-digit copy.
    void leaveSerial();
    // Leaving the typed check digit (typed form): join, computed check digit.
    void leaveDigit();
    // Splits a stored whole waybill into the parts (a remembered value). Split
    // form: only a number of 11 characters, other lengths fill only the whole box.
    // Typed form: characters 1-3, 4-10 and 11 of the trimmed number, whatever its
    // length (an empty number empties the three boxes).
    void restoreWhole(const QString& value);

    // The boxes' texts (split form), and the same written back without running their
    // change handlers: a run that made a row into its entry shows it so.
    masterhouse::WaybillTexts texts() const;
    void show(const masterhouse::WaybillTexts& t);
    // The box of a part (split form).
    QLineEdit* part(masterhouse::WaybillPart which) const;

private:
    void serialChanged(QLineEdit* box, int advanceAt);
    void prefixChanged();
    void copyDigitWhenWhole();

    QWidget* win;
    std::function<bool()> isLoading;
    MawbForm form;
    QLineEdit* p1;
    QLineEdit* p2;
    QLineEdit* p4;
    QLineEdit* p3;
    QLineEdit* all;
    QLineEdit* copy;
};

}  // namespace entry
