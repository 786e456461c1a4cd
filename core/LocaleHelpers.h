#pragma once
// Formats the reporter prepares when it loads: the locale's short-date format,
// the time format, the SQL date-time format of a report server kind, and the
// standard settings of the reporter's input controls.
#include <QString>

class QWidget;

inline constexpr int LOCALE_SSHORTDATE = 31;

// Locale item as text; locale 0 is the user's default locale. Unknown items: "".
QString GetLocaleString(int locale, int lctype);
void InitDateTimeFormats();
void SetSqlDialect();
// Gives `form` its icon (ICON/palvex.ico beside the program; throws db::Error when
// it is missing) and the standard settings of its combos, dates, numbers, times,
// texts, grids and tabs.
void InitFormControls(QWidget* form);
// The lower-case date format ("dd/mm/yyyy", mm = month) as Qt writes it.
QString QtDateFormat(const QString& lowerCaseFormat);
