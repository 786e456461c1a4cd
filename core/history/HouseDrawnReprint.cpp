/*
 * Fills a HistoryValues from a reprint's screen figures and hands it to WriteRows with a single
 * row write. Both row writes share one column list, so the PRINTREC row and its PRINTRECRPT twin
 * cannot drift apart.
 */
#include "HouseDrawnReprint.h"

#include "HistoryWriters.h"

namespace history {

namespace {

using V = Value;

// Label is the labels reprinted times the label length: SN carries that count.
const QList<Column> reprintColumns{
    {"MAWB", V::Blank},          {"HAWB", V::Hawb},        {"P_DATE", V::Today},
    {"printdate", V::Now},       {"Printed", V::Zero},     {"Label", V::SnTimesLength},
    {"USER", V::User},           {"MDEST", V::Blank},      {"HDEST", V::Hdest},
    {"COM_NAME", V::ComName},    {"PQTY", V::Pqty},        {"HTPCS", V::HtpcsNonZero},
    {"MTPCS", V::Mtpcs},         {"SN", V::Sn},            {"SCRHTPCS", V::ScrHtpcs},
    {"SCRHEXTRA", V::ScrHextra}, {"PRINTONLY_QTY", V::Zero}, {"reprint_qty", V::ReprintQty},
};

// An empty update list goes with Append: no earlier row is looked for or changed.
const RowWrite DrawnReprint{"HouseDrawnReprint", "PRINTREC", Match::Append, reprintColumns, {}};
const RowWrite DrawnReprintReport{"HouseDrawnReprintReport", "PRINTRECRPT", Match::Append, reprintColumns, {}};

}  // namespace

void WriteHouseDrawnReprint(db::Connection& c, const HouseDrawnReprint& r, bool report)
{
    HistoryValues v;
    v.labelLength = r.labelLength;
    v.COM_NAME = r.comName;
    v.HAWB = r.hawb;
    v.HDEST = r.hdest;
    v.MTPCS = r.mtpcs;
    v.SCRHTPCS = r.screen[0];
    // screen[2] is not read here. SN and reprint_qty both take screen[3], so 3 labels of length
    // 5.0 give a Label of 15.
    v.SCRHEXTRA = r.screen[1];
    v.SN = r.screen[3];
    v.reprint_qty = r.screen[3];
    v.HTPCS = r.htpcs;
    v.PQTY = r.pqty;
    v.USER = r.user;
    WriteRows(c, {report ? &DrawnReprintReport : &DrawnReprint}, v);
}

}  // namespace history
