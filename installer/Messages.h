#pragma once
// The installer's message boxes, silent mode and its log, the dialog font chosen
// from the locale, and the counted hourglass pointer.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace instavo {

// Message-box styles: buttons, icon and default button, as the standard flags.
enum : int {
    MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4,
    MB_RETRYCANCEL = 5,
    MB_ICONHAND = 16, MB_ICONQUESTION = 32, MB_ICONEXCLAMATION = 48, MB_ICONASTERISK = 64,
    MB_DEFBUTTON2 = 256, MB_DEFBUTTON3 = 512,
};
// Answers.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };



int AskUser(const QString& prompt, int style, const QString& title);
// A box that is shown in silent mode too and goes to no log.
int PlainMessageBox(const QString& prompt, int style, const QString& title);
// The answer of the style's default button.
int SilentAnswer(int style);
// Appends the line and CR LF to the silent log; every failure is ignored.
void WriteSilentLog(const QString& line);

// ---- dialog font ---------------------------------------------------------------------
struct DialogFont {
    QString face;      // empty: none chosen
    int size = 0;      // 0: none chosen
    int charset = -1;  // -1: none chosen
};
DialogFont GetDialogFont();
void ApplyDialogFont(QWidget* window);
// True when the font system has the face; `name` becomes the face it reports.
bool FontIsInstalled(QString& name);
int GetLocaleCharset();
int PrimaryLanguageOf(std::uint32_t lcid);
int SubLanguageOf(std::uint32_t lcid);
// The user's locale as a locale identifier.
std::uint32_t GetUserDefaultLCID();

// ---- mouse pointer -------------------------------------------------------------------
inline constexpr int PointerDefault = 0;
inline constexpr int PointerHourglass = 11;
void SetMousePointer(int kind);

}  // namespace instavo
