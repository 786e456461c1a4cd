-- The demo's switches and remembered ticks, so a clerk's first label is complete.
-- Kept apart from the reference data, which the tests build on with the design
-- defaults of every window.
UPDATE tbl_Setting SET PrintPCS = 1;
-- Screen Select as a clerk's first label needs it: airline title, totals and the
-- extra-pieces boxes printed and shown, the gross weight visible.
INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES
  ('frmMaster', 'chkTitlep', 1), ('frmMaster', 'chkTotalP', 1), ('frmMaster', 'txtExtra', 1),
  ('frmFull', 'chkTitlep', 1), ('frmFull', 'chkCrossWeight', 1), ('frmFull', 'chkTotalP', 1),
  ('frmFull', 'chkHTOTALP', 1), ('frmFull', 'Txthextra', 1),
  ('frmHouse45', 'chkh45CrossWeight', 1), ('frmHouse45', 'chkHTOTALP', 1), ('frmHouse45', 'txthExtra', 1),
  ('frmHouse43', 'chkHTOTALP', 1), ('frmHouse43', 'txthExtra', 1),
  ('frmHouse42', 'chkHTOTALP', 1), ('frmHouse42', 'txthExtra', 1),
  ('frmHouse41', 'chkHTOTALP', 1), ('frmHouse41', 'txthExtra', 1);
-- The total check boxes start ticked, as if a clerk had printed totals before.
INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES
  ('frmFull', 'chkTotalP', '1'), ('frmFull', 'chkHTOTALP', '1'), ('frmFull43', 'chkTotalP', '1'),
  ('frmFull43', 'chkHTOTALP', '1'), ('frmHouse45', 'chkHTOTALP', '1');
