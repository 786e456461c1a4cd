#pragma once
// What the printer-language road and its devices share: the printer settings row a
// job reads once, the port a job's hand-off chose, and how a hand-off ended. The
// devices (core/devices) and the road (core/OutputRoad.h) both build on this
// header; neither includes the other's.
#include <QString>

// The one TEC row, as a job reads it once when it starts.
struct TecRow {
    QString printer;   // resolution: "300DPI" or "200DPI"
    QString output;    // as stored: "COM1", "Lpt1", "Temp.tmp", ...
    QString baud;
    bool checkCom = false;
    QString density, sensor, mode, speed, ribbon;
};

// The parallel port chosen (or reused) for one job, which the sent notice names.
// Each job has its own, so an old cancel or port never changes a later job.
struct PortChoice {
    QString SelectedLptPort;             // the port chosen or reused in this job
    bool LptSelectCancelled = false;     // the port choice was cancelled
};

// InDoubt: the copy stopped (cancelled, the device took no data for the wait, a
// device error, the wait ended from outside) after part of it had gone out, so
// the printer may still print it: the run is recorded as printed and the user
// told which pieces to check (its message told, the pieces left to the job).
enum class HandOffResult { NotNeeded, HandedOn, Cancelled, Failed, InDoubt };
