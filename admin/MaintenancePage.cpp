/*
 * Holds what the administration pages share: a "Return" button that stamps the activity time and
 * then emits closeRequested() for the window.
 */
#include "MaintenancePage.h"

#include "AdminCommon.h"

#include "core/Activity.h"

#include <QPushButton>

MaintenancePage::MaintenancePage(QWidget* parent) : QWidget(parent) {}

QPushButton* MaintenancePage::makeReturn(QWidget* parent, const QString& name)
{
    QPushButton* b = admin::makeButton(parent, name, "Return");
    connect(b, &QPushButton::clicked, this, [this] {
        MarkActivity();
        emit closeRequested();
    });
    return b;
}
