#pragma once
// Signs in as the administrator and opens a window through the main window's
// toolbar key, as a user reaches the reporter ("report") and the query ("query").
#include "TestInstallation.h"
#include "core/WindowRegistry.h"
#include "core/frmLogin.h"
#include "core/frmMDImain.h"
#include "tests/core/WindowTestKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

template <typename Window>
Window* OpenThroughToolbar(const QString& key, const QString& windowName)
{
    auto* login = qobject_cast<frmLogin*>(windows::show("frmLogin"));
    WindowTestKit::flush();
    login->cboLoginID->setEditText("admin");
    login->txtPassword->setText(TestInstallation::AdminPassword);
    login->cmdOK->click();
    WindowTestKit::flush();
    frmMDImain* m = frmMDImain::instance();
    if (!m) return nullptr;
    m->Toolbarmain_ButtonClick(key);
    WindowTestKit::flush();
    return qobject_cast<Window*>(windows::find(windowName));
}
