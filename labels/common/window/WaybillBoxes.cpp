/*
 * Derives the whole waybill number and its check digit from the part boxes. In the split form each
 * change of a serial part rejoins the number at once and may fill in the digit. In the typed form
 * a change only moves the focus, and joining waits until the window calls leavePrefix, leaveSerial
 * or leaveDigit. The loading callback holds back the focus moves alone; joining goes on while
 * values are restored.
 */
#include "WaybillBoxes.h"

#include "core/Public.h"
#include "labels/common/window/WaybillChecks.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/LabelWindow.h"

#include <QWidget>

namespace entry {

namespace {
// Boxes are looked up by object name at construction, so the window must have made and named them
// before it creates MawbBoxes.
QLineEdit* box(QWidget* window, const char* name)
{
    auto* b = window->findChild<QLineEdit*>(name);
    Q_ASSERT_X(b, "MawbBoxes", name);
    return b;
}
}  // namespace

MawbBoxes::MawbBoxes(QWidget* window, std::function<bool()> loading, MawbForm f)
    : QObject(window), win(window), isLoading(std::move(loading)), form(f),
      p1(box(window, "txtAWBNO1")), p2(box(window, "txtAWBNO2")),
      p4(f == MawbForm::Split ? box(window, "txtAWBNO4") : nullptr),
      p3(box(window, "txtAWBNO3")), all(box(window, "txtAWBNO")), copy(box(window, "txtCheckdigit"))
{
    connect(p1, &QLineEdit::textChanged, this, [this] { prefixChanged(); });
    if (form == MawbForm::Typed) {
        // The serial moves on once it is whole; the typed check digit never does.
        connect(p2, &QLineEdit::textChanged, this, [this] {
            if (!isLoading() && p2->text().trimmed().size() == 7) MoveFocusOn(p2);
        });
        return;
    }
    // Only the split form gets this far; in the typed form p4 is null and has no signal to
    // connect.
    connect(p2, &QLineEdit::textChanged, this, [this] { serialChanged(p2, 4); });
    connect(p4, &QLineEdit::textChanged, this, [this] { serialChanged(p4, 3); });
}

QString MawbBoxes::joined() const
{
    return p1->text() + p2->text() + (p4 ? p4->text() : QString()) + p3->text();
}

void MawbBoxes::join() { labelwindow::writeBox(all, joined()); }

void MawbBoxes::prefixChanged()
{
    if (!isLoading() && p1->text().trimmed().size() == 3) MoveFocusOn(p1);
}

void MawbBoxes::serialChanged(QLineEdit* part, int advanceAt)
{
    join();
    // Prefix and serial make ten characters (3 + 4 + 3): 123, 4567 and 890 join to 1234567890, the
    // digit is computed from that, and the second join takes it into the whole number.
    if (all->text().trimmed().size() >= 10) {
        labelwindow::writeBox(copy, CheckDigitOf(all->text()));
        labelwindow::writeBox(p3, copy->text());
        join();
    }
    if (!isLoading() && part->text().trimmed().size() == advanceAt) MoveFocusOn(part);
}

void MawbBoxes::copyDigitWhenWhole()
{
    join();
    // Eleven is prefix, serial and digit together (3 + 7 + 1); at any other length the copy keeps
    // its text.
    if (all->text().trimmed().size() == 11) labelwindow::writeBox(copy, CheckDigitOf(all->text()));
}

void MawbBoxes::leavePrefix()
{
    labelwindow::ShowAirlineName(win, p1->text());
    copyDigitWhenWhole();
}

void MawbBoxes::leaveSerial() { copyDigitWhenWhole(); }

void MawbBoxes::leaveDigit()
{
    join();
    // No length is asked for here, so the copy is rewritten even when the number is incomplete.
    copy->setText(CheckDigitOf(all->text()));
}

void MawbBoxes::restoreWhole(const QString& value)
{
    all->setText(value);
    const QString v = value.trimmed();
    if (form == MawbForm::Typed) {
        // 12345678901 gives 123, 4567890 and 1; mid past the end yields an empty text, so a short
        // number is no error.
        p1->setText(v.mid(0, 3));
        p2->setText(v.mid(3, 7));
        p3->setText(v.mid(10, 1));
        return;
    }
    if (value.size() != 11) return;
    p1->setText(v.mid(0, 3));
    p2->setText(v.mid(3, 4));
    p4->setText(v.mid(7, 3));
    // The stored digit goes in last, because filling the serial parts can write a computed one
    // into this box.
    p3->setText(v.mid(10, 1));
}

masterhouse::WaybillTexts MawbBoxes::texts() const
{
    masterhouse::WaybillTexts t;
    t.prefix = p1->text();
    t.serial1 = p2->text();
    if (p4) t.serial2 = p4->text();
    t.digit = p3->text();
    t.digitCopy = copy->text();
    t.whole = all->text();
    return t;
}

void MawbBoxes::show(const masterhouse::WaybillTexts& t)
{
    const auto set = labelwindow::showBox;
    set(p1, t.prefix);
    set(p2, t.serial1);
    set(p4, t.serial2);
    set(p3, t.digit);
    set(copy, t.digitCopy);
    set(all, t.whole);
}

// Gives nullptr for None, and for Serial2 in the typed form, so the result needs a test before
// use.
QLineEdit* MawbBoxes::part(masterhouse::WaybillPart which) const
{
    switch (which) {
    case masterhouse::WaybillPart::Prefix:
        return p1;
    case masterhouse::WaybillPart::Serial1:
        return p2;
    case masterhouse::WaybillPart::Serial2:
        return p4;
    case masterhouse::WaybillPart::None:
        break;
    }
    return nullptr;
}

}  // namespace entry
