/*
 * Puts messages and questions to the user and looks after the dialog font and the mouse pointer.
 * AskUser is the fork: in a silent run SilentAnswer supplies the answer and the prompt can go to
 * the silent log, otherwise PlainMessageBox shows a box, through the function given to
 * setMessageBox or else the desktop's own. A box changes the pointer while it is up and puts it
 * back, so it shares the pointer state with SetMousePointer. GetDialogFont chooses a face by the
 * user's locale and caches it for ApplyDialogFont.
 */
#include "Messages.h"

#include "TestSeams.h"
#include "UiText.h"
#include "basInstavo.h"
#include "platform/disk/FileModes.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <cmath>

namespace instavo {
namespace {

// The desktop's modal box with the Windows button sets and answers.
int desktopBox(const QString& prompt, int style, const QString& title)
{
    struct Button { QMessageBox::StandardButton b; int id; };
    QList<Button> set;
    // The low three bits of the style hold the button set and the bits under 0x70 the icon, so
    // each is masked out before it is compared.
    switch (style & 7) {
    case MB_OKCANCEL: set = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        set = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        set = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: set = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: set = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: set = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox box;
    // The prompt may carry names from the setup list: shown as the text it is.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    box.setWindowTitle(title);
    switch (style & 0x70) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    for (const Button& b : set) box.addButton(b.b);
    // A zero-based index into the set: MB_YESNO with MB_DEFBUTTON2 gives 1, the No button. An
    // index beyond the set falls back to the first button.
    const int def = (style & MB_DEFBUTTON2) ? 1 : (style & MB_DEFBUTTON3) ? 2 : 0;
    box.setDefaultButton(set.value(def < set.size() ? def : 0).b);
    box.exec();
    for (const Button& b : set)
        if (box.standardButton(box.clickedButton()) == b.b) return b.id;
    return set.size() == 1 ? IDOK : IDCANCEL;
}

MessageBoxFunction& messageBox()
{
    static MessageBoxFunction f;
    return f;
}

// Hourglass requests still open. The pointer on screen is kept apart from it, because a message
// box changes the pointer without touching this count.
int busyCount = 0;
int screenPointer = PointerDefault;
bool overrideSet = false;

void showPointer(int kind)
{
    // Recorded before the test for a GUI application, so ScreenPointer also answers in a run
    // without one.
    screenPointer = kind;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (kind == PointerDefault) {
        if (overrideSet) QGuiApplication::restoreOverrideCursor();
        overrideSet = false;
        return;
    }
    const QCursor c(kind == PointerHourglass ? Qt::WaitCursor : kind == 13 ? Qt::BusyCursor : Qt::ArrowCursor);
    // Qt stacks override cursors. Changing the one already set keeps the stack at one entry, so a
    // single restore brings the normal pointer back.
    if (overrideSet) QGuiApplication::changeOverrideCursor(c);
    else QGuiApplication::setOverrideCursor(c);
    overrideSet = true;
}

// An empty face means that no font has been settled yet.
DialogFont cache;
std::optional<std::uint32_t> localeOverride;
FontProbe& fontProbe()
{
    static FontProbe p;
    return p;
}

}  // namespace

MessageBoxFunction setMessageBox(MessageBoxFunction f)
{
    MessageBoxFunction old = messageBox();
    messageBox() = std::move(f);
    return old;
}

// Gives the answer of the style's default button: MB_YESNO with MB_DEFBUTTON2 yields IDNO, and
// MB_ABORTRETRYIGNORE with no default named yields IDABORT.
int SilentAnswer(int style)
{
    const int def = (style & MB_DEFBUTTON2) ? 2 : (style & MB_DEFBUTTON3) ? 3 : 1;
    struct Set { int mask; int answers[3]; };
    static const Set sets[] = {
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL, IDCANCEL}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_OKCANCEL, {IDOK, IDCANCEL, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNO, {IDYES, IDNO, IDNO}},
    };
    // The order of the table matters, because the set values share bits. MB_RETRYCANCEL is 5,
    // which contains MB_YESNO (4) and MB_OKCANCEL (1), and MB_YESNOCANCEL is 3, which contains 1
    // and 2; the combined values must be tried first.
    for (const Set& s : sets)
        if ((style & s.mask) == s.mask) return s.answers[def - 1];
    return IDOK;
}

void WriteSilentLog(const QString& line)
{
    if (!basInstavo.SilentLogEnabled || basInstavo.SilentLogPath.isEmpty()) return;
    filemodes::appendTo(basInstavo.SilentLogPath, (line + "\r\n").toUtf8(), 0644);
}

int AskUser(const QString& prompt, int style, const QString& title)
{
    if (basInstavo.SilentInstall) {
        const int answer = SilentAnswer(style);
        // The prompt alone is logged, not the answer that was chosen for it.
        if (basInstavo.SilentLogEnabled) WriteSilentLog(prompt);
        return answer;
    }
    return PlainMessageBox(prompt, style, title);
}

// Shows the box in a silent run too; a caller that must stay silent has to go through AskUser.
int PlainMessageBox(const QString& prompt, int style, const QString& title)
{
    // Under an hourglass the user gets the normal pointer for the box, and the earlier one returns
    // afterwards with the busy count unchanged.
    const int before = screenPointer;
    showPointer(PointerDefault);
    const int answer = messageBox() ? messageBox()(prompt, style, title) : desktopBox(prompt, style, title);
    showPointer(before);
    return answer;
}

// ---- dialog font ---------------------------------------------------------------------

std::uint32_t GetUserDefaultLCID()
{
    if (localeOverride) return *localeOverride;
    const QLocale l = QLocale::system();
    switch (l.language()) {
    case QLocale::Japanese: return 0x0411;
    case QLocale::Korean: return 0x0412;
    case QLocale::Chinese:
        // Either the script or the territory is enough to select the traditional form; other
        // Chinese locales get the simplified one.
        return l.script() == QLocale::TraditionalChineseScript || l.territory() == QLocale::Taiwan
                       || l.territory() == QLocale::HongKong
                   ? 0x0404
                   : 0x0804;
    default: return 0x0409;
    }
}

void setUserLocaleId(std::optional<std::uint32_t> lcid) { localeOverride = lcid; }

// The low ten bits: 0x0411 gives 17, 0x0412 gives 18, and both 0x0404 and 0x0804 give 4, the cases
// GetDialogFont switches on.
int PrimaryLanguageOf(std::uint32_t lcid) { return int(lcid & 1023); }

int SubLanguageOf(std::uint32_t lcid)
{
    // Dividing by 1024 and rounding brings out the bits above the language: 0x0404 is 1028 / 1024,
    // so 1, and 0x0804 is 2052 / 1024, so 2.
    return int(std::nearbyint(double(std::int16_t(lcid & 0xFFFF)) / 1024.0));
}

// The desktop has no font signature per locale: the ANSI character set.
int GetLocaleCharset() { return 0; }

bool FontIsInstalled(QString& name)
{
    if (fontProbe()) return fontProbe()(name);
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QFont f;
    f.setFamily(name);
    const QString reported = QFontInfo(f).family();
    const bool same = reported.compare(name, Qt::CaseInsensitive) == 0;
    // The caller's name is overwritten with the family Qt really uses, even when the answer is
    // false, so it must be set again before another face is tried.
    name = reported;
    return same;
}

FontProbe setFontProbe(FontProbe p)
{
    FontProbe old = fontProbe();
    fontProbe() = std::move(p);
    return old;
}

// Needed after a change of locale or font probe, since neither setter clears the cache and
// GetDialogFont would go on returning the earlier face.
void forgetDialogFont() { cache = DialogFont{}; }

DialogFont GetDialogFont()
{
    if (!cache.face.isEmpty()) return cache;
    const std::uint32_t lcid = GetUserDefaultLCID();
    const int sub = SubLanguageOf(lcid);
    DialogFont f;
    switch (PrimaryLanguageOf(lcid)) {
    case 17:
        f = {QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"), 9, 128};
        break;
    case 18:
        f = {sub == 1 || sub == 2 ? QString::fromUtf16(u"\uAD74\uB9BC") : QString(), 9, 129};
        break;
    case 4:
        if (sub == 1) f = {QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4"), 9, 136};
        else if (sub == 2) f = {QString::fromUtf16(u"\u5B8B\u4F53"), 9, 134};
        break;
    default: {
        QString face = "Tahoma";
        if (!FontIsInstalled(face)) {
            face = "Arial";
            if (!FontIsInstalled(face)) {
                face = "System";
                // The last resort, so the result is ignored: the call is made for its effect on
                // face, which may become the family that stands in for it.
                FontIsInstalled(face);
            }
        }
        f = {face, 8, GetLocaleCharset()};
        break;
    }
    }
    // A font without a face, as for a Korean sublanguage other than 1 or 2, is returned but not
    // cached, so the next call works it out again.
    if (!f.face.isEmpty()) cache = f;
    return f;
}

void ApplyDialogFont(QWidget* window)
{
    if (!window) return;
    const DialogFont d = GetDialogFont();
    QFont font;
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    // An empty face or a size of 0 leaves Qt's default for that property.
    if (!d.face.isEmpty()) font.setFamily(d.face);
    if (d.size > 0) font.setPointSize(d.size);
    // Qt fonts carry no character set; the face covers the script.
    window->setFont(font);
    // Children are set one by one, because a widget with a font of its own does not take over the
    // window's.
    for (QWidget* w : window->findChildren<QWidget*>()) w->setFont(font);
}

// ---- mouse pointer -------------------------------------------------------------------

void SetMousePointer(int kind)
{
    if (kind == PointerHourglass || kind == PointerDefault) {
        // Requests nest: after two hourglass calls and one default call the count is 1 and the
        // hourglass stays. Surplus default calls stop at 0, so they cannot swallow a later
        // hourglass.
        busyCount = kind == PointerHourglass ? busyCount + 1 : std::max(0, busyCount - 1);
        showPointer(busyCount > 0 ? PointerHourglass : PointerDefault);
    } else {
        // Other kinds are shown at once and leave the count alone; the next hourglass or default
        // call replaces them.
        showPointer(kind);
    }
}

int BusyPointerCount() { return busyCount; }
int ScreenPointer() { return screenPointer; }

}  // namespace instavo
