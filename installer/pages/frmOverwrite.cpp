/*
 * Asks one overwrite question and keeps the answer in two flags, which ReturnVal turns into a
 * number. The setters store a text and refill the labels, so they can be called in any order
 * before the dialog is shown. The mouse pointer follows the object's lifetime: an arrow from
 * construction, an hourglass from destruction.
 */
#include "frmOverwrite.h"

#include "DialogLayout.h"
#include "Messages.h"
#include "UiText.h"

#include <QLabel>
#include <QPushButton>

namespace instavo {
namespace {

QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(px(left), px(top), px(width), px(height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, int left, int text)
{
    auto* b = new QPushButton(LoadUiText(text), parent);
    b->setObjectName(name);
    b->setGeometry(px(left), px(3480), px(1315), px(375));
    return b;
}

}  // namespace

frmOverwrite::frmOverwrite(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmOverwrite");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(5160), px(3990));
    lblTopInfo = label(this, "lblTopInfo", 120, 120, 4935, 615);
    lblFileName = label(this, "lblFileName", 120, 840, 4935, 615);
    lblDescription = label(this, "lblDescription", 120, 1560, 4935, 615);
    lblVersion = label(this, "lblVersion", 120, 2280, 4935, 255);
    lblCopy = label(this, "lblCopy", 120, 2640, 4935, 615);
    cmdYes = button(this, "cmdYes", 840, 1007);
    cmdNo = button(this, "cmdNo", 2280, 1008);
    cmdNoAll = button(this, "cmdNoAll", 3720, 1006);
    // Enter therefore gives the answer that keeps the existing file.
    cmdYes->setDefault(true);
    ApplyDialogFont(this);
    setWindowTitle(LoadUiText(1000));
    lblTopInfo->setText(LoadUiText(1001));
    lblCopy->setText(LoadUiText(1005));
    refill();
    // All three buttons close with the same result code, so the caller has to read ReturnVal
    // rather than the dialog's result. Yes sets no flag and so counts the same as the close box.
    connect(cmdYes, &QPushButton::clicked, this, [this] { done(0); });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        noClicked = true;
        done(0);
    });
    connect(cmdNoAll, &QPushButton::clicked, this, [this] {
        noAllClicked = true;
        done(0);
    });
    // The arrow while the question waits, the hourglass again once it is answered.
    SetMousePointer(PointerDefault);
}

// The hourglass returns when the object is destroyed, not when a button is clicked, so a dialog
// kept alive after its answer keeps the arrow.
frmOverwrite::~frmOverwrite() { SetMousePointer(PointerHourglass); }

// Rebuilds all three lines from the stored values; a value not yet set fills its place with
// nothing.
void frmOverwrite::refill()
{
    lblFileName->setText(LoadUiText(1002, {"|1", fileName}));
    lblDescription->setText(LoadUiText(1003, {"|1", description}));
    lblVersion->setText(LoadUiText(1004, {"|1", version}));
}

void frmOverwrite::setFileName(const QString& value)
{
    fileName = value;
    refill();
}

void frmOverwrite::setDescription(const QString& value)
{
    description = value;
    refill();
}

void frmOverwrite::setVersion(const QString& value)
{
    version = value;
    refill();
}

unsigned char frmOverwrite::ReturnVal() const { return noAllClicked ? 2 : noClicked ? 1 : 0; }

}  // namespace instavo
