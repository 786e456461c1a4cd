// Fuzz target of the template reader: the bytes as a label template, expanded
// through the master catalogues of both passes with a full set of job values.
#include "labels/common/families/MasterCatalogue.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <cstdint>

// Each input is expanded six times, three kinds by two resolutions, with the same job values, so a
// template that fails under only one catalogue is still reached. The expanded text is dropped:
// only a crash or a sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static's initialiser runs on the first call only, so the prompter is set once per
    // process and answers Ok to a box, with nobody there to press it.
    static const bool quiet = [] {
        ui::setPrompter([](const ui::Box&) { return ui::Answer::Ok; });
        return true;
    }();
    (void)quiet;
    // The size is passed because the bytes need not end in a zero; invalid UTF-8 becomes
    // replacement characters.
    const QString templ = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    master::Entry e;
    e.mawb = "16012345675";
    e.title = "KELVANE AIR CARGO";
    e.titleOn = true;
    e.comName = "ORIENT FREIGHT INTERNATIONAL";
    e.dest = "HKG";
    e.total = "20";
    e.extra = "2";
    e.totalOn = true;
    e.startFrom = "9998";
    e.qty = "3";
    const master::Row airline{true, QVariant("{LC;0000,0000,0100,0100,0,3|}"), QVariant(), QVariant(), QVariant()};
    const master::Row forwarder{true, QVariant(), QVariant(" "), QVariant(), QVariant()};
    const TecRow tec{"300DPI", "temp.tmp", "9600", false, "", "0", "C", "3", "2"};
    for (const master::Kind kind : {master::Kind::Print45, master::Kind::Reprint165, master::Kind::NewPrint})
        for (const bool d300 : {true, false})
            (void)labels::ExpandLabelTemplate("master", templ, master::MasterCatalogue(kind, d300 ? labels::Resolution::D300 : labels::Resolution::D200),
                                              master::JobValues(e, kind, airline, forwarder), tec);
    // Zero lets libFuzzer keep the input in its corpus.
    return 0;
}
