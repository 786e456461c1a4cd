#pragma once
// Every drawn label size filled with the longest values its boxes take, in the widest
// letters and digits, at each length of the fitted name bands: the labels that come
// nearest their edges and dividers.
#include "labels/common/drawn/HouseLabel45.h"
#include "labels/common/drawn/LabelLayout.h"
#include "labels/common/drawn/MasterHouseLabel.h"
#include "labels/common/drawn/MasterLabel.h"
#include "labels/common/drawn/SmallHouseLabels.h"

#include <QStringList>

namespace longest {

// The drawn label sizes, as LongestLabels names them.
inline const QStringList Sizes = {"house 4x5 serial", "house 4x5 total", "house 4x3", "house 4x2", "house 4x1.65",
                                  "master 4x5", "master with house 4x5"};

// A master-with-house label of ordinary values.
inline drawn::MasterHouseLabelEntry HouseEntry()
{
    drawn::MasterHouseLabelEntry e;
    e.mawb = "16012345675";
    e.title = "CATHAY PACIFIC";
    e.titleOn = true;
    e.dest = "HKG";
    e.total = "20";
    e.extra = "2";
    e.totalOn = true;
    e.comName = "ORIENT FREIGHT";
    e.hawb = " KVR-A1 ";
    e.hdest = "HKG";
    e.depa = "FRA";
    e.htpcs = "10";
    e.hextra = "";
    e.htotalOn = true;
    e.gross = "12.5";
    e.grossOn = true;
    return e;
}

// The labels of one size, one for each name length (two for each on the small house
// sizes, with and without the extra pieces); `error` says what could not be composed.
inline QList<drawn::DrawnLabel> LongestLabels(const QString& size, QString* error)
{
    using namespace drawn;
    const QString Name30 = QString(30, 'W');
    const QString Hawb15 = QString(15, 'W');
    const QString Code = "WWW";
    QList<DrawnLabel> labels;
    for (const QString& name : {Name30, QString(10, 'W'), QString(15, 'W'), QString(20, 'W'), QString(25, 'W')}) {
        if (size.startsWith("house 4x5")) {
            HouseLabel45Entry e;
            e.comName = name;
            e.hawb = Hawb15;
            e.hdest = Code;
            e.depa = Code;
            e.gross = "99999.9";
            e.total = 9999;
            e.totalOn = true;
            e.totalPlusExtra = size.endsWith("total");
            labels += ComposeLabels(HouseLabel45(), HouseLabel45Run(e, {9999}), error);
        } else if (size.startsWith("house")) {
            SmallHouseLabelEntry e;
            e.comName = name;
            e.hawb = Hawb15;
            e.hdest = Code;
            e.depa = Code;
            e.htpcs = "9999";
            e.hextra = "9999";
            e.totalOn = true;
            const LabelLayout layout =
                size == "house 4x3" ? HouseLabel43() : size == "house 4x2" ? HouseLabel42() : HouseLabel41();
            labels += ComposeLabels(layout, {SmallHouseLabelValues(e)}, error);
            e.hextra.clear();  // the 4"x3" number form
            labels += ComposeLabels(layout, {SmallHouseLabelValues(e)}, error);
        } else if (size == "master 4x5") {
            MasterLabelEntry e;
            e.mawb = "99999999999";
            e.title = name;
            e.titleOn = true;
            e.dest = Code;
            e.total = "9999";
            e.extra = "9999";
            e.totalOn = true;
            labels += ComposeLabels(MasterLabel45(), MasterLabelRun(e, 9999, 1), error);
        } else {
            MasterHouseLabelEntry e = HouseEntry();
            e.mawb = "99999999999";
            e.title = name;
            e.comName = name;
            e.dest = Code;
            e.total = e.extra = e.htpcs = e.hextra = "9999";
            e.hextraShown = true;
            e.hawb = Hawb15;
            e.hdest = e.depa = Code;
            e.gross = "99999.9";
            labels += ComposeLabels(MasterHouseLabel45(), MasterHouseLabelRun(e, 9999, 1), error);
        }
        if (!error->isEmpty()) break;
    }
    return labels;
}

}  // namespace longest
