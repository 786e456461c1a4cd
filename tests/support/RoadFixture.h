#pragma once
// A test installation set up for printer-language jobs: the TEC row, the device
// map of Zorvic.ini (ports pointing at pipes or a PrinterStandIn), short
// time limits, and a modal runner that records every sent notice and answers the
// parallel-port picker as the test says. Registers the core windows.
#include "TestInstallation.h"
// The road's tests print through the program's own talk (labels::ProgramTalk).
#include "core/CoreTestSeams.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class frmSelLpt;
class PipePrinter;

class RoadFixture {
public:
    RoadFixture();
    ~RoadFixture();

    TestInstallation installation;

    // Rewrites the TEC row (the other columns keep the delivered values).
    void setTec(const QString& output, const QString& printer = "300DPI", bool checkCom = false,
                const QString& baud = "9600");
    void setTecColumn(const QString& column, const QVariant& value);
    // Sets tbl_Setting.SetatPrinting (adds the row when missing).
    void setAskPort(bool on);
    // Sets a key of the DEVICES section (the time limits are short by default).
    void device(const QString& key, const QString& value);
    // Maps LPTn to a fresh printer behind a named pipe (a PipePrinter, outside the
    // database folder) and returns its path.
    QString lptFile(int n);
    // What a printer of lptFile() received, every job of it; otherwise the file's bytes.
    QByteArray fileBytes(const QString& path) const;
    QByteArray spool() const;
    // Whether this process still holds the spool file open (a job's device that
    // did not close it).
    bool spoolHeldOpen() const;
    void setTemplate(const QString& column, const QString& text);

    // Every sent notice (FrmMsgbox text) shown so far.
    QStringList notices;
    // Answers the picker; the default clicks Cancel. Returns nothing.
    std::function<void(frmSelLpt*)> pickPort;
    int pickerShown = 0;
    // Answers the picker by choosing port n and clicking OK.
    static std::function<void(frmSelLpt*)> choose(int n);

private:
    void writeIni();
    QMap<QString, QString> devices;
    std::map<QString, std::unique_ptr<PipePrinter>> printers;
};
