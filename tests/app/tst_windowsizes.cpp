// Every registered window, opened through the main window as the program opens it
// (menus, print menu and pickers, or by name for the dialogs the label windows
// show): its frame holds its designed size and nothing visible in it is cut, by
// the font metrics of the fonts in use. With KELVANE_SCREENSHOT_DIR set, each
// window is also written there as a PNG for review (scripts/screenshot-all).
#include "core/CoreTestSeams.h"
#include "LayoutFaults.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "XlsFixture.h"
#include "core/FrmMsgbox.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/LabelMenuWindow.h"
#include "core/PickerRoutes.h"
#include "core/WindowRegistry.h"
#include "core/frmImportDlg.h"
#include "core/frmMDImain.h"
#include "labels/common/engine/SheetRefusals.h"
#include "reports/DeliveredReports.h"
#include "MainWindowRoutes.h"
#include "../core/WindowTestKit.h"
#include "platform/ui/UiTestSeams.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include "labels/common/engine/SheetRefusals.h"

#include <QTest>
#include <QTextDocument>

void registerAllWindows();

using namespace app_test;

namespace {

// Designed frame sizes of the child windows, width x height in twips.
struct Designed {
    const char* name;
    int width;
    int height;
};
constexpr Designed ChildSizes[] = {
    {"frmPrintmenu", 4155, 3930},  {"frmSelMaster", 4605, 3120},  {"frmSelFull", 4605, 4400},
    {"frmSelhouse", 4605, 4335},   {"frmProsetting", 7830, 6700}, {"frmAbout", 6000, 3600},
    {"frmMaster", 6675, 6500},     {"frmMaster165", 6675, 6500},  {"frmMasterocx", 6675, 5895},  {"frmFull", 7155, 7000},
    {"frmFullocx", 7155, 6870},
    {"frmFull43", 7255, 5805},     {"frmFull165", 7155, 5805},    {"frmTlFull", 7155, 5805},
    {"frmHouse45", 7680, 6135},    {"frmStaff", 9360, 6720},
    {"frmHouse45ocx", 7140, 6135}, {"frmHouse43ocx", 7140, 5190}, {"frmHouse42ocx", 7140, 5820}, {"frmHouse41ocx", 7140, 5775},
    {"frmPrnSetting", 9360, 6720}, {"frmMaintence", 9360, 6900},  {"FrmModifyDatabase", 8775, 6960},
    {"frmQuery", 14400, 8400},
    {"frmHouse43ocxgrid", 11430, 7320}, {"frmHouse42ocxGrid", 11430, 7320}, {"FrmHouse41ocxGrid", 11430, 7320},
    {"frmFullGrid", 11895, 7275},
    {"frmHouse43", 7140, 5190},    {"frmHouse42", 7140, 5820},    {"frmHouse41", 7140, 5775},
    {"frmFullocxGrid", 11900, 7275},
    {"frmHouse45Grid", 11430, 7320}, {"frmHouse43Grid", 11430, 7320},
    {"frmHouse42Grid", 11430, 7320}, {"frmHouse41Grid", 11430, 7320},
    {"frmHouse45ocxGrid", 11430, 7320},
};

// A new installation and the demo both hold a settings row in the serial style, in
// which the 4"x5" house window takes its full layout.
const Designed* designedSize(const QString& name)
{
    for (const Designed& d : ChildSizes)
        if (name.compare(d.name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

// A control of the window's own, named or not: not a part inside one of Qt's
// composite widgets (a combo box's list, a scroll bar's buttons, a tool bar).
bool ours(const QWidget* w, const QWidget* window)
{
    if (w->objectName().startsWith("qt_")) return false;
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p)
            || qobject_cast<const QToolBar*>(p) || qobject_cast<const QMenuBar*>(p) || p->objectName().startsWith("qt_"))
            return false;
    return true;
}

QString plain(QString text) { return text.remove('&'); }

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName(),
                                          w->metaObject()->className());
}

// A caption whose text lies under a control stacked above it (a box placed over
// the end of its caption) is cut as well, however wide its own control is.
void coveredBySibling(QLabel* l, const QRect& room, int need, QStringList& out)
{
    QWidget* parent = l->parentWidget();
    if (!parent) return;
    QRect text = room;
    const Qt::Alignment h = l->alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignRight) text.setLeft(room.right() - need + 1);
    else if (h & Qt::AlignHCenter) text.setLeft(room.left() + (room.width() - need) / 2);
    text.setWidth(std::min(need, room.width()));
    text.translate(l->pos());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(l) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        if (!above || qobject_cast<QLabel*>(above) || above->isWindow() || !above->isVisibleTo(parent)) continue;
        if (above->geometry().intersects(text))
            out << QStringLiteral("%1: \"%2\" lies under %3").arg(describe(l), l->text(), describe(above));
    }
}

// What of `w` itself is cut: its text by the width of its control, or the control
// by its parent.
QStringList cutParts(QWidget* w)
{
    QStringList out;
    const QFontMetrics fm(w->font());
    QWidget* parent = w->parentWidget();
    if (parent && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)) {
        QRect room = parent->rect();
        if (auto* g = qobject_cast<QGroupBox*>(parent); g && !g->title().isEmpty()) room.setTop(0);
        if (!room.contains(w->geometry()))
            out << QStringLiteral("%1 at (%2,%3 %4x%5) outside %6 (%7x%8)")
                       .arg(describe(w))
                       .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                       .arg(parent->objectName()).arg(parent->width()).arg(parent->height());
    }
    auto tooNarrow = [&](const QString& text, int room, int height) {
        const int need = fm.horizontalAdvance(plain(text));
        if (need > room)
            out << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describe(w), text).arg(need).arg(room);
        if (fm.height() > height + 1)
            out << QStringLiteral("%1: \"%2\" needs %3 px high, has %4").arg(describe(w), text).arg(fm.height()).arg(height);
    };
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return out;
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const bool rich = l->textFormat() == Qt::RichText
                       || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap()) doc.setTextWidth(r.width());
            const QSizeF need(doc.idealWidth(), doc.size().height());
            if (need.height() > r.height() + 1 || need.width() > r.width() + 1)
                out << QStringLiteral("%1: text needs %2x%3 px, has %4x%5")
                           .arg(describe(w)).arg(need.width()).arg(need.height()).arg(r.width()).arg(r.height());
        } else if (l->wordWrap() || l->text().contains('\n')) {
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect need = fm.boundingRect(QRect(0, 0, r.width(), 100000), flags, l->text());
            if (need.height() > r.height() + 1 || need.width() > r.width())
                out << QStringLiteral("%1: text needs %2x%3 px, has %4x%5")
                           .arg(describe(w)).arg(need.width()).arg(need.height()).arg(r.width()).arg(r.height());
        } else {
            tooNarrow(l->text(), r.width(), r.height());
            coveredBySibling(l, r, fm.horizontalAdvance(plain(l->text())), out);
        }
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const auto contents = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        const QRect r = b->style()->subElementRect(contents, &o, b);
        if (!b->text().isEmpty()) tooNarrow(b->text(), r.width(), r.height());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        if (!b->text().isEmpty()) tooNarrow(b->text(), b->width() - margin, b->height() - 4);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (!g->title().isEmpty()) tooNarrow(g->title(), g->width() - 16, g->height());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int frame = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        if (fm.height() > e->height() - frame + 1)
            out << QStringLiteral("%1: text needs %2 px high, has %3").arg(describe(w)).arg(fm.height()).arg(e->height() - frame);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->height() < c->minimumSizeHint().height() - 2)
            out << QStringLiteral("%1: %2 px high, needs %3").arg(describe(w)).arg(c->height()).arg(c->minimumSizeHint().height());
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
        // A grid shows at least its heading and two whole rows; a grid without a
        // header of its own keeps its heading in its first row.
        const int row = t->model() && t->model()->rowCount() > 0 ? t->rowHeight(0) : t->verticalHeader()->defaultSectionSize();
        const int rows = t->horizontalHeader()->isVisible() ? 2 : 3;
        if (t->viewport()->height() < rows * row)
            out << QStringLiteral("%1: room for %2 rows of %3 px").arg(describe(w)).arg(double(t->viewport()->height()) / row, 0, 'f', 1).arg(row);
    }
    return out;
}

// Everything cut in the window: its caption in its frame's title bar, and every
// visible control of ours.
// Controls that the design puts outside the view on purpose, for the keyboard alone
// (Tab past RETURN): the print and reprint buttons and the gross-weight switch of
// the 4"x1.65" master-with-house windows; and the start-from row of the 4"x5" house
// window, which its compact layout moves below the frame's lower edge.
bool placedOffView(const QWidget* window, const QWidget* w)
{
    static const QStringList windowsWithThem{"frmFull165", "frmTlFull"};
    static const QStringList controls{"cmdPrint", "cmdReprint", "chkCrossWeight"};
    if (window->objectName() == "frmHouse45")
        return (w->objectName() == "Label1" || w->objectName() == "txtStartFrom")
            && w->parentWidget() && w->y() >= w->parentWidget()->height();
    return windowsWithThem.contains(window->objectName()) && controls.contains(w->objectName());
}

QStringList cutIn(QWidget* window)
{
    QStringList out;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(windows::frameOf(window)); frame != window && frame) {
        QStyleOptionTitleBar o;
        o.initFrom(frame);
        o.text = frame->windowTitle();
        o.titleBarFlags = frame->windowFlags();
        o.subControls = QStyle::SC_All;
        o.titleBarState = frame->windowState();
        o.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, frame));
        const QRect label = frame->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, frame);
        QFont f = frame->font();
        f.setBold(true);
        const int need = QFontMetrics(f).horizontalAdvance(o.text);
        if (need > label.width())
            out << QStringLiteral("caption \"%1\" needs %2 px, has %3").arg(o.text).arg(need).arg(label.width());
    }
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (ours(w, window) && w->isVisibleTo(window) && !w->isWindow() && !placedOffView(window, w))
            out << cutParts(w);
    return out;
}

// The main window of the administrator signed in on the printer-language road.
frmMDImain* signedInMainWindow()
{
    UseTecPrinter = true;
    return WindowTestKit::openMain();
}

void saveScreenshot(QWidget* window, const QString& file)
{
    const QString folder = qEnvironmentVariable("KELVANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QWidget* shown = window->isWindow() ? window : window->window();
    // A child in its place in the main window (with the print menu beneath it where
    // the program leaves it open); a top-level window by itself.
    (windows::frameOf(window) != window ? shown : window)->grab().save(folder + "/" + file + ".png");
}

}  // namespace

class tst_windowsizes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    void everyWindowWholeInTheMainWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("demoData");
        for (const QString& n : windows::registeredNames())
            if (n.compare("frmMDImain", Qt::CaseInsensitive) != 0 && n.compare("frmLogin", Qt::CaseInsensitive) != 0
                && n.compare("frmLicense", Qt::CaseInsensitive) != 0) {
                QTest::newRow(qPrintable(n)) << n << true;
                // A label window as a new installation opens it: without settings rows
                // or switches, in the layout it takes without them (the batch windows
                // need a settings row that turns batch entry on).
                bool batch = false;
                if (routeTo(n, nullptr, &batch) && !batch)
                    QTest::newRow(qPrintable(n + " on a new installation")) << n << false;
            }
        QTest::newRow("frmMDImain") << QString("frmMDImain") << true;
    }
    void everyWindowWholeInTheMainWindow()
    {
        QFETCH(QString, name);
        QFETCH(bool, demoData);
        TestInstallation inst(true, demoData);
        // The reporter as an installation has it: with the delivered reports listed.
        if (name == "frmReport") reports::InstallReportFiles(inst.programFolder());
        ScriptedPrompter prompt;  // outlives the windows, which close with the kit
        prompt.setLenient(true);
        WindowTestKit kit;
        UseTecPrinter = true;
        auto* m = WindowTestKit::openMain();
        QVERIFY(m);
        m->resize(1280, 800);
        WindowTestKit::flush();

        const bool viaProgram = name == "frmMDImain" || openAsTheProgramDoes(m, name);
        if (!viaProgram) windows::show(name);
        WindowTestKit::flush();
        QWidget* w = name == "frmMDImain" ? m : windows::find(name);
        QVERIFY2(w, qPrintable(name + " did not open"));
        QVERIFY2(w->isVisible(), qPrintable(name + " is not shown"));
        saveScreenshot(w, name);

        QStringList problems;
        if (windows::isChild(name)) {
            QVERIFY2(viaProgram, qPrintable(name + " has no way in through the main window"));
            QWidget* frame = windows::frameOf(w);
            QVERIFY2(frame != w, qPrintable(name + " is not in the main window's MDI area"));
            const Designed* d = designedSize(name);
            QVERIFY2(d, qPrintable(name + " has no designed size in this test"));
            const QSize designed(TwipsToPixels(d->width), TwipsToPixels(d->height));
            if (frame->size() != designed)
                problems << QStringLiteral("frame %1x%2, designed %3x%4")
                                .arg(frame->width()).arg(frame->height()).arg(designed.width()).arg(designed.height());
            if (!m->mdiArea->viewport()->rect().contains(frame->geometry()))
                problems << QStringLiteral("frame at (%1,%2 %3x%4) outside the main window's area")
                                .arg(frame->x()).arg(frame->y()).arg(frame->width()).arg(frame->height());
        }
        problems << cutIn(w) << layout::Overlaps(w) << layout::LiteralAmpersands(w);
        // The other pages of every page tab, each in turn.
        for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
            if (!tabs->isVisibleTo(w)) continue;
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == shown || !tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                WindowTestKit::flush();
                saveScreenshot(w, name + "-" + QString::number(i));
                for (const QString& p : cutIn(tabs->widget(i)) + layout::Overlaps(tabs->widget(i)))
                    problems << QStringLiteral("page \"%1\": %2").arg(tabs->tabText(i), p);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(name + ":\n  " + problems.join("\n  ")));
    }

    // The demo database's switches: every label window a menu opens starts with the
    // "Print" of its totals ticked, so the demo's first label of each size is complete.
    void demoLabelWindowsStartWithTheirPiecesPrinted_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& n : windows::registeredNames())
            if (routeTo(n) && !n.startsWith("frmSel", Qt::CaseInsensitive)) QTest::newRow(qPrintable(n)) << n;
    }
    void demoLabelWindowsStartWithTheirPiecesPrinted()
    {
        QFETCH(QString, name);
        TestInstallation inst;
        QFile defaults(":/db/demo/first-label.sql");
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        MainConnection->executeScript(QString::fromUtf8(defaults.readAll()));
        // The master-only windows tick their "Print" by the piece-number style, not by
        // what they remember: in the delivered serial style they start unticked.
        if (name == "frmMaster" || name == "frmMaster165") inst.exec("UPDATE tbl_Setting SET PrintPCS = 1");
        ScriptedPrompter prompt;
        prompt.setLenient(true);
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        QVERIFY(openAsTheProgramDoes(m, name));
        WindowTestKit::flush();
        QWidget* w = windows::find(name);
        QVERIFY(w);
        int switches = 0;
        for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
            if (box->objectName() != "chkHTOTALP" && box->objectName() != "chkTotalP") continue;
            if (!box->isVisibleTo(w)) continue;
            ++switches;
            QVERIFY2(box->isChecked(), qPrintable(name + "." + box->objectName() + " starts unticked"));
        }
        QVERIFY2(switches > 0, qPrintable(name + " shows no Print switch of its totals"));
    }

    // A sheet run of the sample master workbook, started as the clerk starts it: the
    // main window's status bar shows the row being printed while the run goes (no box
    // waits for a click) and then how many labels went where.
    void sheetRunShowsItsProgressInTheStatusBar()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        TestInstallation inst;
        const QString book = inst.path("master-only.xls");
        QString error;
        QVERIFY2(xlsfixture::writeSample("master-only", book, &error), qPrintable(error));
        inst.exec("UPDATE TEC SET OUTPUT = 'Temp.tmp'");
        inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        ScriptedPrompter prompt;
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        m->resize(1280, 800);
        QWidget* w = openedAsTheProgramDoes(m, "frmMaster");
        QVERIFY(w);
        QStringList during;
        const ui::ModalRunner before = ui::setModalRunner([&](QDialog* d) {
            if (auto* chooser = qobject_cast<frmImportDlg*>(d)) {
                chooser->txtImportFileName->setText(book);
                chooser->cmdImport->click();
            } else if (qobject_cast<FrmMsgbox*>(d)) {
                during << m->statusBar()->currentMessage();
                if (during.size() == 1) saveScreenshot(w, "run-in-progress");
            }
            return int(QDialog::Accepted);
        });
        w->findChild<QPushButton*>("cmdPrint")->click();
        ui::setModalRunner(before);
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(during, QStringList({"Row 1 of 2", "Row 2 of 2"}));
        QCOMPARE(m->statusBar()->currentMessage(), "Run ended: 5 labels to Temp.tmp (" + inst.programFolder() + "temp.tmp)");
    }

    // A new installation holds no airline, destination or forwarder. The clerk enters
    // them in Modify DataBase, ticks the house total's "Print" and prints the first
    // 4"x3" house label: the label carries the forwarder, the house, its pieces and
    // both codes, and the status bar says where it went.
    void newInstallationPrintsItsFirstLabel()
    {
        TestInstallation inst(true, false);
        QCOMPARE(inst.scalar("SELECT (SELECT COUNT(*) FROM AIRLINE) + (SELECT COUNT(*) FROM DEST)").toInt(), 0);
        QCOMPARE(CompanyConnection->scalar("SELECT COUNT(*) FROM COMNAME").toInt(), 0);
        ScriptedPrompter prompt;
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        m->resize(1280, 800);
        QWidget* ref = openedAsTheProgramDoes(m, "FrmModifyDatabase");
        QVERIFY(ref);
        auto* tabs = ref->findChild<QTabWidget*>("STabModifyDatabase");
        auto enter = [&](int tab, const QString& codeBox, const QString& code, const QString& nameBox,
                         const QString& name, const char* save, const char* succeeded) {
            tabs->setCurrentIndex(tab);
            ref->findChild<QLineEdit*>(codeBox)->setText(code);
            if (!nameBox.isEmpty()) ref->findChild<QLineEdit*>(nameBox)->setText(name);
            prompt.expect(succeeded);
            ref->findChild<QPushButton*>(save)->click();
        };
        enter(0, "TxtAirLineCode", "160", "TxtAirLineName", "CATHAY CARGO", "CmdAddLine", "ADD Succeed");
        enter(1, "TxtDestinationCode", "HKG", "TxtDestination", "HONG KONG", "CmdAddDest", "Save New Succeed");
        enter(1, "TxtDestinationCode", "FRA", "TxtDestination", "FRANKFURT", "CmdAddDest", "Save New Succeed");
        QVERIFY2(prompt.done(), qPrintable(prompt.texts().join(" | ")));
        tabs->setCurrentIndex(2);  // a forwarder is saved without a message
        ref->findChild<QLineEdit*>("TxtCompanyName")->setText("PACIFIC CARGO LTD");
        ref->findChild<QPushButton*>("CmdAddCName")->click();
        QVERIFY2(prompt.shown().size() == 3, qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(CompanyConnection->scalar("SELECT COM_NAME FROM COMNAME").toString(), QString("PACIFIC CARGO LTD"));
        ref->findChild<QPushButton*>("CmdExitLine")->click();
        WindowTestKit::flush();

        QWidget* w = openedAsTheProgramDoes(m, "frmHouse43");
        QVERIFY(w);
        auto* tick = w->findChild<QCheckBox*>("chkHTOTALP");
        QVERIFY(!tick->isChecked());  // a new installation remembers no tick
        tick->setChecked(true);
        for (const auto& [box, text] : QList<QPair<const char*, QString>>{
                 {"txtCom_name", "PACIFIC CARGO LTD"}, {"Txthawbno2", "KVR-300001"}, {"txtHtpcs", "3"},
                 {"txtHdest", "HKG"}, {"txtDepa", "FRA"}, {"txtPQty", "3"}})
            w->findChild<QLineEdit*>(box)->setText(text);
        prompt.clear();
        int notices = 0;  // the "sent" notice of the job
        const ui::ModalRunner before = ui::setModalRunner([&](QDialog* d) {
            if (qobject_cast<FrmMsgbox*>(d)) ++notices;
            return int(QDialog::Accepted);
        });
        w->findChild<QPushButton*>("cmdPrint")->click();
        ui::setModalRunner(before);
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(notices, 1);
        QFile spool(inst.programFolder() + "temp.tmp");
        QVERIFY(spool.open(QIODevice::ReadOnly));
        const QString label = QString::fromLatin1(spool.readAll());
        for (const char* part : {"PACIFIC CARGO LTD|}", "{RC003;KVR-300001|}", "{RC005;PIECES|}", "HKG|}", "FRA|}",
                                    "{XS;I,0003,"})
            QVERIFY2(label.contains(part), qPrintable(QString(part) + " is not in " + label));
        QVERIFY2(QRegularExpression("\\{RC006;3\\|\\}").match(label).hasMatch(), qPrintable(label));
        QCOMPARE(m->statusBar()->currentMessage(), "Printed: 3 labels to Temp.tmp (" + inst.programFolder() + "temp.tmp)");
        QCOMPARE(inst.scalar("SELECT HAWB || ' ' || COM_NAME FROM PRINTREC").toString(),
                 QString("KVR-300001 PACIFIC CARGO LTD"));
    }

    // A new installation and the demo start in the style "Serial per Total PCS": the
    // 4"x5" house window opens with Start From and its reprint option, and each
    // label of a run carries its own piece of the house total.
    void housePiecesNumberedFromTheFirstDay_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("new installation") << false;
        QTest::newRow("demo") << true;
    }
    void housePiecesNumberedFromTheFirstDay()
    {
        QFETCH(bool, demo);
        TestInstallation inst(true, demo);
        if (demo) {
            QFile firstLabel(":/db/demo/first-label.sql");
            QVERIFY(firstLabel.open(QIODevice::ReadOnly));
            MainConnection->executeScript(QString::fromUtf8(firstLabel.readAll()));
        } else {
            inst.exec("INSERT INTO DEST (DEST, L_NAME) VALUES ('HKG', 'HONG KONG')");
        }
        QCOMPARE(inst.scalar("SELECT COUNT(*) || ':' || max(PrintPCS) FROM tbl_Setting").toString(), QString("1:0"));
        ScriptedPrompter prompt;
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        QWidget* w = openedAsTheProgramDoes(m, "frmHouse45");
        QVERIFY(w);
        QVERIFY(w->findChild<QLineEdit*>("txtStartFrom")->isVisible());
        QVERIFY(w->findChild<QRadioButton*>("OptReprint")->isEnabled());
        w->findChild<QCheckBox*>("chkHTOTALP")->setChecked(true);
        for (const auto& [box, text] : QList<QPair<const char*, QString>>{
                 {"Txthawbno2", "300001"}, {"txtHtpcs", "2"}, {"Txthextra", ""}, {"txtHdest", "HKG"},
                 {"txtPQty", "2"}})
            w->findChild<QLineEdit*>(box)->setText(text);
        const ui::ModalRunner before = ui::setModalRunner([](QDialog*) { return int(QDialog::Accepted); });
        w->findChild<QPushButton*>("cmdPrint")->click();
        ui::setModalRunner(before);
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));
        QFile spool(inst.programFolder() + "temp.tmp");
        QVERIFY(spool.open(QIODevice::ReadOnly));
        const QString label = QString::fromLatin1(spool.readAll());
        // The first piece, counted up by the printer from label to label, over the total.
        for (const char* part : {"+0000000001,Z00|}{RC010;1|}", "{RC011;/|}", "{RC012;2  |}", "{XS;I,0002,"})
            QVERIFY2(label.contains(part), qPrintable(QString(part) + " is not in " + label));
    }

    // The sample workbooks, imported one after another in the order the README gives
    // them on the demo database, each through its label window: every row prints.
    // Importing a sample a second time prints nothing more of its waybill.
    void samplesImportOneAfterAnother()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        TestInstallation inst;
        inst.exec("UPDATE TEC SET OUTPUT = 'Temp.tmp'");
        inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        ScriptedPrompter prompt;
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        m->resize(1280, 800);
        struct Sample {
            const char* book;
            const char* window;
            const char* print;
            const char* ended;
        };
        const Sample samples[] = {{"master-only", "frmMaster", "cmdPrint", "Run ended: 5 labels to Temp.tmp"},
                                  {"master-with-house", "frmFull", "CmdNewPrint", "Run ended: 6 labels to Temp.tmp"},
                                  {"house", "frmHouse45", "cmdPrint", "Run ended: 5 labels to Temp.tmp"}};
        const QString where = " (" + inst.programFolder() + "temp.tmp)";
        auto import = [&](const Sample& sample) {
            const QString book = inst.path(QString(sample.book) + ".xls");
            QString error;
            if (!QFile::exists(book) && !xlsfixture::writeSample(sample.book, book, &error)) return error;
            QWidget* w = openedAsTheProgramDoes(m, sample.window);
            if (!w) return QString("no way to ") + sample.window;
            const ui::ModalRunner before = ui::setModalRunner([&](QDialog* d) {
                if (auto* chooser = qobject_cast<frmImportDlg*>(d)) {
                    chooser->txtImportFileName->setText(book);
                    chooser->cmdImport->click();
                }
                return int(QDialog::Accepted);
            });
            w->findChild<QPushButton*>(sample.print)->click();
            ui::setModalRunner(before);
            const QString ended = m->statusBar()->currentMessage();
            w->findChild<QPushButton*>("cmdExit")->click();
            WindowTestKit::flush();
            return ended;
        };
        int rows = 0;
        for (const Sample& sample : samples) {
            QCOMPARE(import(sample), QString(sample.ended) + where);
            QVERIFY2(prompt.shown().isEmpty(), qPrintable(QString(sample.book) + ": " + prompt.texts().join(" | ")));
            const int now = inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt();
            QVERIFY2(now >= rows + 2, sample.book);  // a history row for each of its two rows at least
            rows = now;
        }
        // Each row's waybill is printed up to its total: both rows are refused, in one
        // message for the two.
        const QString refused("THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER");
        prompt.expect(labels::AllRowsRefused(refused, 2));
        QCOMPARE(import(samples[0]), QString("Run ended: no label was sent"));
        QVERIFY2(prompt.done(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), rows);
    }

    // The master sample's first row is the samples' own example waybill 160-1234567-5
    // (3 pieces, 3 labels). Once a label of that waybill has been printed (one here,
    // from a workbook of that row alone), the row's labels would go on past its total:
    // the row is refused with the window's message and the sample's other row prints.
    void sampleRowOfAWaybillPrintedBeforeIsRefused()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        TestInstallation inst;
        inst.exec("UPDATE TEC SET OUTPUT = 'Temp.tmp'");
        inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
        const QString own = inst.path("own-print.xls"), sample = inst.path("master-only.xls");
        QString error;
        QVERIFY2(xlsfixture::write(own, {xlsfixture::Sheet("masteronly",
            {{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS", "PRINT_QTY"},
             {"16012345675", "ORIENT FREIGHT", "HKG", 3, 0, 1, 1}})}, &error), qPrintable(error));
        QVERIFY2(xlsfixture::writeSample("master-only", sample, &error), qPrintable(error));
        ScriptedPrompter prompt;
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        m->resize(1280, 800);
        const QString where = " (" + inst.programFolder() + "temp.tmp)";
        auto import = [&](const QString& book) {
            QWidget* w = openedAsTheProgramDoes(m, "frmMaster");
            if (!w) return QString("no way to frmMaster");
            const ui::ModalRunner before = ui::setModalRunner([&](QDialog* d) {
                if (auto* chooser = qobject_cast<frmImportDlg*>(d)) {
                    chooser->txtImportFileName->setText(book);
                    chooser->cmdImport->click();
                }
                return int(QDialog::Accepted);
            });
            w->findChild<QPushButton*>("cmdPrint")->click();
            ui::setModalRunner(before);
            const QString ended = m->statusBar()->currentMessage();
            w->findChild<QPushButton*>("cmdExit")->click();
            WindowTestKit::flush();
            return ended;
        };
        QCOMPARE(import(own), "Run ended: 1 label to Temp.tmp" + where);
        prompt.expect("THE QTY OF PRINTING IS OVER THE TOTAL PCS");
        QCOMPARE(import(sample), "Run ended: 2 labels to Temp.tmp" + where);
        QVERIFY2(prompt.done(), qPrintable(prompt.texts().join(" | ")));
        QCOMPARE(inst.scalar("SELECT COUNT(*) FROM PRINTREC WHERE MAWB = '16012345675'").toInt(), 1);
    }

    // A master or master-with-house window opened through its picker: the print menu
    // stands beneath it but takes no clicks until it closes, no message shows before
    // anything is typed, and the print menu never comes back maximised.
    void printMenuBeneathALabelWindow_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"frmMaster", "frmMaster165", "frmFull", "frmFull43", "frmFull165", "frmTlFull"})
            QTest::newRow(n) << QString(n);
    }
    void printMenuBeneathALabelWindow()
    {
        QFETCH(QString, name);
        TestInstallation inst;
        ScriptedPrompter prompt;  // any message box fails the test
        WindowTestKit kit;
        frmMDImain* m = signedInMainWindow();
        QVERIFY(m);
        QVERIFY(openAsTheProgramDoes(m, name));
        WindowTestKit::flush();
        QWidget* w = windows::find(name);
        QVERIFY(w && w->isVisible());
        QWidget* menu = windows::find("frmPrintmenu");
        QVERIFY2(menu && menu->isVisible(), "the print menu stands beneath the label window");
        for (const char* job : {"cmdMasteronly", "cmdMasterhouse", "cmdHouseonly"})
            QVERIFY2(!menu->findChild<QPushButton*>(job)->isEnabled(), "no second label window while one is open");
        QVERIFY2(menu->findChild<QPushButton*>("cmdReturn")->isEnabled(), "Sign Out closes the label window first");
        QVERIFY(!m->mnuprint->isEnabled());
        QVERIFY2(w->isAncestorOf(QApplication::focusWidget()), "the label window keeps the focus");
        QVERIFY2(prompt.shown().isEmpty(), qPrintable(prompt.texts().join(" | ")));

        // Maximised, then closed: the print menu comes back in its own size. (Leaving
        // the empty prefix box on the way may ask about it; that is not looked at here.)
        prompt.setLenient(true);
        qobject_cast<QMdiSubWindow*>(windows::frameOf(w))->showMaximized();
        WindowTestKit::flush();
        w->close();
        windows::unload(name);
        WindowTestKit::flush();
        menu = windows::find("frmPrintmenu");
        QVERIFY(menu && menu->isVisible());
        QVERIFY(menu->findChild<QPushButton*>("cmdMasteronly")->isEnabled());
        QWidget* frame = windows::frameOf(menu);
        QVERIFY2(!frame->isMaximized(), "the print menu does not come back maximised");
        QCOMPARE(frame->size(), QSize(TwipsToPixels(4155), TwipsToPixels(3930)));
    }
};

QTEST_MAIN(tst_windowsizes)
#include "tst_windowsizes.moc"
