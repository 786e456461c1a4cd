/*
 * Fills the shared format texts and puts a form's input controls into their standard starting
 * state. The shared texts keep the old notation, lower-case dates and "nn" for minutes, and are
 * turned into Qt's only when they are set on a control. InitDateTimeFormats must therefore run
 * before InitFormControls: a missing date format falls back to "dd/mm/yyyy", but the time format
 * has no fallback. SetSqlDialect reads DatabaseKind, so that has to be set first; for other kinds
 * it leaves SqlDateTimeFormat as it was.
 */
#include "LocaleHelpers.h"

#include "Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>

QString GetLocaleString(int locale, int lctype)
{
    const QLocale l = locale == 0 ? QLocale::system() : QLocale(QLocale::Language(locale));
    if (lctype == LOCALE_SSHORTDATE) return l.dateFormat(QLocale::ShortFormat);
    return QString();
}

void InitDateTimeFormats()
{
    ShortDateFormat = GetLocaleString(0, LOCALE_SSHORTDATE).toLower();
    TimeFormat = "hh:nn:ss";
}

void SetSqlDialect()
{
    if (DatabaseKind == "SQL7.0") SqlDateTimeFormat = "MM/DD/YYYY HH:MM:SS";
}

QString QtDateFormat(const QString& f)
{
    QString out = f;
    // Qt reads "M" as month and "m" as minute, so "dd/mm/yyyy" becomes "dd/MM/yyyy". Use it for
    // dates only: in a time format the minutes would turn into months.
    out.replace('m', 'M');
    return out;
}

void InitFormControls(QWidget* form)
{
    const QString icon = ui::programFile("ICON/palvex.ico");
    // Checked before anything is changed, so a missing icon leaves the form as it was.
    if (!QFile::exists(icon)) throw db::Error(QStringLiteral("File not found: %1").arg(icon));
    form->setWindowIcon(QIcon(icon));

    const QString dateFormat = QtDateFormat(ShortDateFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : ShortDateFormat);
    // The replacement works on a copy: "hh:nn:ss" gives "hh:mm:ss" here while TimeFormat keeps its
    // own notation.
    const QString timeFormat = QString(TimeFormat).replace("nn", "mm");
    // This empties combo choices, texts and numbers, so run it before a form is filled; anything
    // entered earlier is lost. Date and time boxes keep their values and get only a format.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable() && c->completer()) {
                c->completer()->setCompletionMode(QCompleter::PopupCompletion);
                c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
            }
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCurrentIndex(-1);
            c->setProperty("Tag", QString());
        } else if (auto* t = qobject_cast<QTimeEdit*>(w)) {
            t->setDisplayFormat(timeFormat);
            t->setProperty("Tag", QString());
        } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
            d->setDisplayFormat(dateFormat);
            d->setCalendarPopup(true);
            d->setProperty("Tag", QString());
        } else if (auto* n = qobject_cast<QDoubleSpinBox*>(w)) {
            n->setRange(0, 999999999);
            n->setDecimals(2);
            n->setValue(0);
            n->setProperty("Tag", QString());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Spin boxes, date boxes and editable combos hold a line edit of their own, which this
            // search finds too. Clearing it would blank the text its owner shows.
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            e->clear();
            e->setProperty("Tag", QString());
        } else if (auto* g = qobject_cast<QTableView*>(w)) {
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
            g->setSelectionBehavior(QAbstractItemView::SelectRows);
            g->horizontalHeader()->setSectionsMovable(true);
            g->setStyleSheet("QTableView { selection-background-color: rgb(0,255,255); selection-color: black; }");
        } else if (auto* tab = qobject_cast<QTabWidget*>(w)) {
            tab->setCurrentIndex(0);
        }
    }
}
