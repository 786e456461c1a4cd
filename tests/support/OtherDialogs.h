#pragma once
// Routes the modal dialogs of a window fixture on the printer-language road: the
// sent notice and the port picker go on to the road fixture's runner; every other
// dialog (reprint, file chooser) is recorded in `dialogs` by class name and acted
// on by `dialog` (absent: the test fails). The road's runner is put back on
// destruction, so a fixture lists this after its road-holding base.
#include "core/frmImportDlg.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QDialog>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

struct OtherDialogs {
    std::function<void(QDialog*)> dialog;
    QStringList dialogs;
    // Runs as each sent notice is shown.
    std::function<void()> onNotice;

    OtherDialogs()
    {
        *roads = ui::setModalRunner([this, roads = roads](QDialog* d) {
            const QString name = d->metaObject()->className();
            if (name == "FrmMsgbox" && onNotice) onNotice();
            if (name == "FrmMsgbox" || name == "frmSelLpt") return (*roads)(d);
            dialogs << name;
            if (!dialog) {
                QTest::qFail(qPrintable("unexpected dialog " + name), __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            dialog(d);
            return d->result();
        });
    }
    ~OtherDialogs() { ui::setModalRunner(*roads); }

    // The file chooser that PRINT opens with "Database Linking" on picks `book`.
    void chooseSheet(const QString& book)
    {
        dialog = [book](QDialog* d) {
            auto* chooser = qobject_cast<frmImportDlg*>(d);
            QVERIFY(chooser);
            chooser->Imp_Filename = book;
            d->setResult(QDialog::Accepted);
        };
    }
    OtherDialogs(const OtherDialogs&) = delete;
    OtherDialogs& operator=(const OtherDialogs&) = delete;

private:
    std::shared_ptr<ui::ModalRunner> roads = std::make_shared<ui::ModalRunner>();
};
