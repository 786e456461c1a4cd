#include "RunProgress.h"
#include "CoreTestSeams.h"

#include "PrintScreens.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool running = false;
QList<QPair<QString, int>> sentTo;  // port, labels; in the order the ports were first used

// "5 labels to COM1, 1 label to Lpt1"
QString labelsByPort()
{
    QStringList parts;
    for (const auto& [port, labels] : sentTo)
        parts << QStringLiteral("%1 label%2 to %3").arg(labels).arg(labels == 1 ? "" : "s", port);
    return parts.join(QStringLiteral(", "));
}

void add(int count, const QString& port)
{
    for (auto& entry : sentTo)
        if (entry.first.compare(port, Qt::CaseInsensitive) == 0) {
            entry.second += count;
            return;
        }
    sentTo.append({port, count});
}

}  // namespace

RunProgress::RunProgress(int total, labels::PrintTalk& talk) : total(total), talk(talk)
{
    running = true;
    sentTo.clear();
}

void RunProgress::row(int n) { talk.progress(QStringLiteral("Row %1 of %2").arg(n).arg(total)); }

RunProgress::~RunProgress()
{
    running = false;
    talk.progress(sentTo.isEmpty() ? QStringLiteral("Run ended: no label was sent")
                                   : QStringLiteral("Run ended: ") + labelsByPort());
    sentTo.clear();
}

namespace runprogress {

void JobBegins(labels::PrintTalk& talk)
{
    if (running) return;
    sentTo.clear();
    talk.progress(QString());
}

void LabelsSent(int count, const QString& port, labels::PrintTalk& talk)
{
    if (count <= 0) return;
    add(count, port);
    // A single print says at once what went out, and the line stays until the next
    // print or run replaces it.
    if (!running) talk.progress(QStringLiteral("Printed: ") + labelsByPort());
}

QString StatusText() { return labels::StatusLine(); }

int IssuedLabels(const QString& commands)
{
    static const QRegularExpression issue(QStringLiteral("\\{XS;I,(\\d{4}),"));
    int labels = 0;
    for (auto it = issue.globalMatch(commands); it.hasNext();) labels += it.next().captured(1).toInt();
    return labels;
}

}  // namespace runprogress
