#include "FileDevice.h"

#include "SpoolFile.h"

#include "platform/spool/Spool.h"

#include <QDir>

namespace {

class File final : public road::PrinterDevice {
public:
    Connection connection() const override { return Connection::File; }
    bool names(const QString& output) const override
    {
        return output.trimmed().compare(QLatin1String("temp.tmp"), Qt::CaseInsensitive) == 0;
    }
    QString setting(const QString&) const override { return QStringLiteral("Temp.tmp"); }

    // The spool file is the job's result: nothing is handed on.
    std::unique_ptr<road::PrinterJob> open(const TecRow& tec, labels::PrintTalk& talk, bool) const override
    {
        return road::OpenSpoolJob<road::SpoolJob>(*this, tec, talk);
    }
    // The file is the result: the status line says where it is.
    QString progressPlace(const TecRow& tec) const override
    {
        return tec.output.trimmed() + QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(spool::SpoolPath()));
    }
    // Only the setting spelt exactly "temp.tmp" leaves the notice out; "Temp.tmp",
    // as the printer page stores it, shows it.
    bool noticeLeftOut(const TecRow& tec) const override { return tec.output == QLatin1String("temp.tmp"); }
};

}  // namespace

const road::PrinterDevice& road::FileDevice()
{
    static const File device;
    return device;
}
