#pragma once
// A long numbered queue of a batch house window: `houses` houses of one forwarder,
// each its own house (waybill prefix and its number) on piece 1, two labels each,
// of staff member 1.
#include "TestInstallation.h"

inline void QueueManyHouses(const TestInstallation& inst, const QString& form, int houses, const QString& forwarder,
                            const QString& prefix, const QString& depart)
{
    inst.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "INSERT INTO tmp_househawb (COM_NAME, HAWB, HTPCS, HDEST, DEPART, PQTY, STAFF_ID, USER, StartFrom, "
              "PrintHTPCS, FORMNAME) SELECT ?, ? || i, 5, 'HKG', ?, 2, '1', 'Admin', 1, 1, ? FROM n",
              {houses, forwarder, prefix, depart, form});
}
