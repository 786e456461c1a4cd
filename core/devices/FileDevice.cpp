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

    bool open(OutputState& out, const TecRow&, bool, bool) const override
    {
        if (!road::OpenSpoolFile(out, road::TalkOf(out))) return false;
        out.OutputKind = QStringLiteral("file");
        return true;
    }
    bool send(OutputState& out, QString& text) const override
    {
        return road::WriteSpoolFile(out, text, road::TalkOf(out));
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
