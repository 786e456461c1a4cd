/*
 * Shows the user how a running print stands: a modal window with a Cancel button during a waiting
 * hand-off, and a line in the main window's status bar. The first wait builds the window; later
 * ones only refresh its text and hand back the flag the button sets. Closing drops both window and
 * flag, so the next hand-off starts uncancelled.
 */
#include "PrintScreens.h"
#include "CoreTestSeams.h"

#include "WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

namespace labels {

HandOffWindow::HandOffWindow() = default;
HandOffWindow::~HandOffWindow() = default;

bool HandOffWindow::waits(const QString& port, qint64 taken, qint64 size)
{
    // Without a QApplication no widget may be created, so status stays null and the answer stays
    // false.
    if (!window && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        cancelled = false;
        window = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window->setObjectName(QStringLiteral("frmPrinting"));
        window->setWindowTitle(QStringLiteral("Printing"));
        window->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(window.get());
        status = new QLabel(window.get());
        status->setObjectName(QStringLiteral("lblPrinting"));
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), window.get());
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(status);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, window.get(), [this] { cancelled = true; });
        window->show();
    }
    if (status) status->setText(PrintingText(port, taken, size));
    return cancelled;
}

void HandOffWindow::close()
{
    window.reset();
    // The label was a child of the window and died with it.
    status = nullptr;
    cancelled = false;
}

QString PrintingText(const QString& port, qint64 taken, qint64 size)
{
    return QStringLiteral("Printing to %1 ... %2 of %3 bytes taken").arg(port).arg(taken).arg(size);
}

namespace {
QString shownLine;
}  // namespace

void ShowStatusLine(const QString& line)
{
    shownLine = line;
    if (auto* main = qobject_cast<QMainWindow*>(windows::find(QStringLiteral("frmMDImain")))) {
        main->statusBar()->showMessage(line);
        // Draws at once instead of waiting for the event loop.
        main->statusBar()->repaint();
    }
}

QString StatusLine() { return shownLine; }

}  // namespace labels
