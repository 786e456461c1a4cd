/*
 * Copies the report files held in the program's Qt resources into the program folder, and draws an
 * icon there when none exists. The list comes from walking Root, so a file is installed at the
 * same relative path it has there. A failed write throws and ends the run, leaving files already
 * copied in place.
 */
#include "DeliveredReports.h"

#include "platform/db/Database.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace reports {
namespace {

const QString Root = QStringLiteral(":/reports/delivered/");

void writeIcon(const QString& path)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0, 90, 160));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(1, 1, 30, 30, 6, 6);
        p.setPen(Qt::white);
        QFont f;
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("K"));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // PNG data under the same name is the fallback where Qt cannot write ICO.
    if (!image.save(path, "ICO") && !image.save(path, "PNG"))
        throw db::Error(QStringLiteral("The icon %1 cannot be written.").arg(path));
}

}  // namespace

QStringList DeliveredReportFiles()
{
    QStringList out;
    QDirIterator it(Root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(Root.size());
    // QDirIterator promises no order, so sorting keeps the list stable.
    out.sort();
    return out;
}

void InstallReportFiles(const QString& programFolder)
{
    const QString folder = programFolder.endsWith('/') ? programFolder : programFolder + '/';
    for (const QString& rel : DeliveredReportFiles()) {
        const QString target = folder + rel;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy() does not overwrite, and an earlier run left its copy read-only.
        if (QFileInfo::exists(target)) {
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile::remove(target);
        }
        if (!QFile::copy(Root + rel, target))
            throw db::Error(QStringLiteral("The report file %1 cannot be written.").arg(target));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const QString icon = folder + QStringLiteral("ICON/palvex.ico");
    if (!QFileInfo::exists(icon)) writeIcon(icon);
}

}  // namespace reports
