/*
 * Walks the child widgets of a window and measures them as laid out, turning each finding into one
 * line of text that names the control and its class. The three checks start from the same list,
 * the shown controls that are not inner parts of Qt's composite widgets, and then narrow it by
 * widget type. Nothing is changed in the window, and no state is kept between calls.
 */
#include "LayoutFaults.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

namespace layout {
namespace {

QString describeControl(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName(),
                                          w->metaObject()->className());
}

// A control of the window's own, not a part inside one of Qt's composite widgets.
bool ours(const QWidget* w, const QWidget* window)
{
    // Child dialogs are windows with a layout of their own, so they are left out although
    // findChildren reaches them.
    if (w->objectName().startsWith(QLatin1String("qt_")) || w->isWindow()) return false;
    // The whole parent chain is walked because an inner part can sit several levels deep, such as
    // the line edit of a spin box or a list's viewport.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p)
            || p->objectName().startsWith(QLatin1String("qt_")))
            return false;
    return true;
}

QList<QWidget*> shownControls(QWidget* window)
{
    QList<QWidget*> out;
    // isVisibleTo asks whether the control would show if the window did, so the window itself need
    // not be on screen.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (ours(w, window) && w->isVisibleTo(window)) out << w;
    return out;
}

bool workedWith(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}

QString withoutMnemonics(QString text)
{
    // The escaped pair is parked as character 1 while single marks are removed: "&Save && Close"
    // becomes "Save & Close".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove('&');
    return text.replace(QChar(1), QChar('&'));
}

}  // namespace

QStringList Overlaps(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* w : shownControls(window))
        if (workedWith(w)) controls << w;
    QStringList out;
    // Starting at i + 1 reports each pair once and never compares a control with itself.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A child lies within its parent by design.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            // A widget's own position is relative to its parent, so both are mapped to the window
            // before they can be compared across containers.
            const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
            // Frames that share a border pixel or two do not hide anything.
            const QRect both = ra.intersected(rb);
            // Both sides must exceed 2 px: a 2x40 strip passes, a 3x3 patch is reported.
            if (both.width() > 2 && both.height() > 2)
                out << QStringLiteral("%1 lies over %2 (%3x%4 px)")
                           .arg(describeControl(a), describeControl(b)).arg(both.width()).arg(both.height());
        }
    return out;
}

QStringList LiteralAmpersands(QWidget* window)
{
    QStringList out;
    for (QWidget* w : shownControls(window))
        if (auto* l = qobject_cast<QLabel*>(w)) {
            QString t = l->text();
            t.remove(QLatin1String("&&"));
            // In rich text a "&" starts an entity such as "&amp;", so it says nothing about what
            // is drawn.
            if (t.contains('&') && !l->buddy() && l->textFormat() != Qt::RichText)
                out << QStringLiteral("%1 shows \"%2\" with its \"&\"").arg(describeControl(l), l->text());
        }
    return out;
}

QStringList CutCaptions(QWidget* window)
{
    QStringList out;
    for (QWidget* w : shownControls(window)) {
        const QFontMetrics fm(w->font());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            // The contents rectangle leaves out the label's frame and margins.
            const QRect room = l->contentsRect();
            const QString text = l->buddy() ? withoutMnemonics(l->text()) : l->text();
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            // The height is practically unlimited, so wrapped text grows downwards and shows up as
            // too high, while unwrapped text shows up as too wide.
            const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
            if (need.height() > room.height() + 1 || need.width() > room.width())
                out << QStringLiteral("%1: \"%2\" needs %3x%4 px, has %5x%6")
                           .arg(describeControl(l), l->text()).arg(need.width()).arg(need.height())
                           .arg(room.width()).arg(room.height());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty()) continue;
            // The style's button margin is not available to the caption: a button 80 px wide with
            // a margin of 6 has 74 px for its text.
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            const int need = fm.horizontalAdvance(withoutMnemonics(b->text()));
            if (need > b->width() - margin)
                out << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describeControl(b), b->text()).arg(need)
                           .arg(b->width() - margin);
        }
    }
    return out;
}

QStringList Faults(QWidget* window) { return Overlaps(window) + LiteralAmpersands(window) + CutCaptions(window); }

}  // namespace layout
