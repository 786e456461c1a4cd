/*
 * Turns a table of controls into live Qt widgets. BuildLayout makes each control in table order,
 * applies its switches, records it, and then links the tab order by name. Parents and tab entries
 * are looked up among the widgets already built, so the table's order and its names have to agree.
 */
#include "TwipsTable.h"

#include "labels/common/window/LabelWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace labelwindow {

namespace {

using layouttable::Control;
using layouttable::Kind;

QFont designedFont()
{
    QFont font(QString::fromLatin1(layouttable::DesignedFontFamily));
    font.setPointSizeF(layouttable::DesignedFontPoints);
    return font;
}

QWidget* make(QWidget* parent, const Control& c)
{
    const QString caption = QString::fromLatin1(c.caption);
    switch (c.kind) {
    case Kind::Frame: {
        auto* frame = place<QGroupBox>(parent, c.name, c.left, c.top, c.width, c.height);
        if (!caption.isEmpty()) frame->setTitle(caption);
        return frame;
    }
    case Kind::Label:
        return place<QLabel>(parent, c.name, c.left, c.top, c.width, c.height, caption);
    case Kind::Box:
        return textBox(parent, c.name, c.left, c.top, c.width, c.height, c.maxLength);
    case Kind::Check:
        return place<QCheckBox>(parent, c.name, c.left, c.top, c.width, c.height, caption);
    case Kind::Button:
        return place<QPushButton>(parent, c.name, c.left, c.top, c.width, c.height, caption);
    case Kind::Option:
        return place<QRadioButton>(parent, c.name, c.left, c.top, c.width, c.height, caption);
    case Kind::Grid:
        return place<QTableView>(parent, c.name, c.left, c.top, c.width, c.height);
    }
    return nullptr;
}

// The order decides when switches are combined: ApplicationFont replaces DesignedFont, NoFocus
// replaces TabFocusOnly, and Bold comes after both fonts because it copies whichever font the
// widget has by then. A switch meant for other widget types, such as Checked on a label, fails its
// cast and does nothing.
void applySwitches(QWidget* w, unsigned s)
{
    using namespace layouttable;
    if (s & DesignedFont) w->setFont(designedFont());
    if (s & ApplicationFont) w->setFont(QApplication::font());
    if (s & Bold) {
        QFont bold = w->font();
        bold.setBold(true);
        w->setFont(bold);
    }
    if (s & Centered) {
        if (auto* label = qobject_cast<QLabel*>(w)) label->setAlignment(Qt::AlignCenter);
        if (auto* box = qobject_cast<QLineEdit*>(w)) box->setAlignment(Qt::AlignCenter);
    }
    if (s & Disabled) w->setEnabled(false);
    if (s & Checked)
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(true);
    // NoEcho keeps the typed text in the box but displays nothing, not even its length.
    if (s & Carrier)
        if (auto* box = qobject_cast<QLineEdit*>(w)) box->setEchoMode(QLineEdit::NoEcho);
    if (s & TabFocusOnly) w->setFocusPolicy(Qt::TabFocus);
    if (s & NoFocus) w->setFocusPolicy(Qt::NoFocus);
    if (s & AutoDefault)
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setAutoDefault(true);
    if (s & Hidden) w->hide();
}

}  // namespace

BuiltLayout BuildLayout(QWidget* window, const layouttable::Layout& layout)
{
    if (layout.windowFont) window->setFont(designedFont());
    BuiltLayout built;
    for (const Control& c : layout.controls) {
        // A parent has to stand before its children in the table, as only controls already made
        // can be found; the assertion checks this in debug builds only.
        QWidget* parent = c.parent ? built.get<QWidget>(c.parent) : window;
        Q_ASSERT(parent);
        QWidget* w = make(parent, c);
        applySwitches(w, c.switches);
        built.add(w);
    }
    // Links neighbours in pairs: names A, B, C give A to B, then B to C.
    QWidget* previous = nullptr;
    for (const char* name : layout.tabOrder) {
        QWidget* w = built.get<QWidget>(name);
        Q_ASSERT(w);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return built;
}

}  // namespace labelwindow
