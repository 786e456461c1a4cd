#pragma once
// The three-box master waybill every master-waybill window types: the prefix, the
// two serial parts and the check digit kept in step with the hidden whole number.
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace entry {

// The master waybill boxes of a window: prefix txtAWBNO1, serial parts txtAWBNO2 and
// txtAWBNO4, check digit txtAWBNO3, hidden whole txtAWBNO, hidden copy txtCheckdigit
// and airline name txtTitle. It keeps the whole number and its check digit in step
// with the typed parts and moves the focus on when a part is full (not while
// `loading` says the window is restoring its values).
class MawbBoxes : public QObject {
public:
    MawbBoxes(QWidget* window, std::function<bool()> loading);

    QLineEdit* prefix() const { return p1; }
    QLineEdit* serial1() const { return p2; }
    QLineEdit* serial2() const { return p4; }
    QLineEdit* digit() const { return p3; }
    QLineEdit* whole() const { return all; }

    // txtAWBNO1 & txtAWBNO2 & txtAWBNO4 & txtAWBNO3, untrimmed.
    QString joined() const;
    void join();
    // Leaving the prefix: airline name, join, hidden check-digit copy.
    void leavePrefix();
    // Leaving a serial part: join, hidden check-digit copy.
    void leaveSerial();
    // Splits a stored whole waybill of 11 characters into the parts (a remembered
    // value); other lengths fill only the whole box.
    void restoreWhole(const QString& value);
    // Fills the parts from the first ten characters of a sheet's waybill.
    void fillFromText(const QString& mawb);

private:
    void serialChanged(QLineEdit* box, int advanceAt);
    void prefixChanged();
    void copyDigitWhenWhole();

    QWidget* win;
    std::function<bool()> isLoading;
    QLineEdit* p1;
    QLineEdit* p2;
    QLineEdit* p4;
    QLineEdit* p3;
    QLineEdit* all;
    QLineEdit* copy;
};

}  // namespace entry
