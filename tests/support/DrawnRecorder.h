#pragma once
// A drawn back-end for tests: it keeps every label handed to it, with what a PDF does
// not show (font weights, the requested font name), and can refuse from a given label
// on, as a printer that stops taking jobs. It also notes whether the run guard and the
// hourglass were held while each label was handed on.
#include "core/Activity.h"
#include "labels/common/drawn/LabelOutput.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>

class DrawnRecorder : public drawn::LabelOutput {
public:
    drawn::Handed hand(const drawn::DrawnLabel& label) override
    {
        ++offered;
        guarded.append(RunInProgress());
        const QCursor* cursor = QGuiApplication::overrideCursor();
        hourglass.append(cursor && cursor->shape() == Qt::WaitCursor);
        if (refuseFrom > 0 && offered >= refuseFrom) return {0, refusal};
        labels.append(label);
        return {int(labels.size()), {}};
    }

    // The texts of a label's text items in drawing order.
    QStringList texts(qsizetype label) const
    {
        QStringList t;
        for (const auto& item : labels.value(label).items)
            if (item.kind == drawn::DrawnItem::Kind::Text) t.append(item.text);
        return t;
    }
    // The text item of a label that draws `text`, or nullptr.
    const drawn::DrawnItem* text(qsizetype label, const QString& text) const
    {
        if (label >= labels.size()) return nullptr;
        for (const auto& item : labels[label].items)
            if (item.kind == drawn::DrawnItem::Kind::Text && item.text == text) return &item;
        return nullptr;
    }

    QList<drawn::DrawnLabel> labels;  // the labels taken
    int offered = 0;                  // labels handed on, refused ones included
    int refuseFrom = 0;               // 1-based; 0: take every label
    QString refusal = "The printer is not accepting jobs.";
    QList<bool> guarded;
    QList<bool> hourglass;
};
