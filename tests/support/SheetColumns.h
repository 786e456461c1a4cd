#pragma once
// The header rows of the workbook's sheets as a sound workbook writes them, for the
// tests that build one; a test of a header that differs writes its own.
#include <QVariantList>

namespace sheetcolumns {

// "masteronly": one master waybill a row.
inline const QVariantList MasterOnly{"MAWB#",      "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1",
                                     "TOTAL_PCS2", "PrintTOTAL_PCS",  "PRINT_QTY"};

// "masterhouse": a master waybill and one of its houses a row.
inline const QVariantList MasterHouse{"MAWB#",          "FORWARDERS_NAME",  "DESTINATION",
                                      "TOTAL_PCS1",     "TOTAL_PCS2",       "PRINT_TOTAL",
                                      "HAWB#",          "HOUSE_DEST",       "HOUSE_TOTAL_PCS1",
                                      "HOUSE_TOTAL_PCS2", "Print_HOUSE_TOTAL_PCS", "DEPARTURE",
                                      "GROSS_WEIGHT",   "PRINT_QTY"};

// "masterhouse" as the 4"x1.65" windows read it: no house total's Print column, a
// remark last.
inline const QVariantList MasterHouse165{"MAWB#",          "FORWARDERS_NAME",  "DESTINATION",
                                         "TOTAL_PCS1",     "TOTAL_PCS2",       "PRINT_TOTAL",
                                         "HAWB#",          "HOUSE_DEST",       "HOUSE_TOTAL_PCS1",
                                         "HOUSE_TOTAL_PCS2", "DEPARTURE",      "GROSS_WEIGHT",
                                         "PRINT_QTY",      "REMARK"};

// "house45": one house a row.
inline const QVariantList House45{"FORWARDERS_NAME", "HAWB#",      "HOUSE_DEST",   "HOUSE_TOTAL_PCS1", "TOTAL_PCS2",
                                  "Print_HOUSE_TOTAL_PCS", "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"};

}  // namespace sheetcolumns
