-- The demo's switches and remembered ticks, so a clerk's first label is complete.
-- Kept apart from the reference data, which the tests build on with the design
-- defaults of every window.
-- Screen Select as a clerk's first label needs it: airline title, totals and the
-- extra-pieces boxes printed and shown, the gross weight visible. The 4"x5" house
-- label prints in the delivered serial style, each label its own piece of the
-- house total; its extra box stays hidden, so the total is the house's pieces.
INSERT INTO tblPrintCheck (Formname, ControlName, Value) VALUES
  ('frmMaster', 'chkTitlep', 1), ('frmMaster', 'chkTotalP', 1), ('frmMaster', 'txtExtra', 1),
  ('frmFull', 'chkTitlep', 1), ('frmFull', 'chkCrossWeight', 1), ('frmFull', 'chkTotalP', 1),
  ('frmFull', 'chkHTOTALP', 1), ('frmFull', 'Txthextra', 1),
  ('frmHouse45', 'chkh45CrossWeight', 1), ('frmHouse45', 'chkHTOTALP', 1), ('frmHouse45', 'txthExtra', 0),
  ('frmHouse43', 'chkHTOTALP', 1), ('frmHouse43', 'txthExtra', 1),
  ('frmHouse42', 'chkHTOTALP', 1), ('frmHouse42', 'txthExtra', 1),
  ('frmHouse41', 'chkHTOTALP', 1), ('frmHouse41', 'txthExtra', 1);
-- The total check boxes start ticked, as if a clerk had printed totals before.
INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES
  ('frmFull', 'chkTotalP', '1'), ('frmFull', 'chkHTOTALP', '1'), ('frmFull43', 'chkTotalP', '1'),
  ('frmFull43', 'chkHTOTALP', '1'), ('frmHouse45', 'chkHTOTALP', '1');
-- Every other label window a menu opens starts with its totals' "Print" ticked too,
-- so the demo's first label of each size shows its pieces.
INSERT INTO tblFormEntry (Formname, ControlName, Value) VALUES
  ('frmMaster', 'chkTotalP', '1'), ('frmMasterocx', 'chkTotalP', '1'), ('frmMaster165', 'chkTotalP', '1'),
  ('frmFullocx', 'chkTotalP', '1'), ('frmFullocx', 'chkHTOTALP', '1'), ('frmFull165', 'chkTotalP', '1'),
  ('frmFull165', 'chkHTOTALP', '1'), ('frmTlFull', 'chkTotalP', '1'), ('frmTlFull', 'chkHTOTALP', '1'),
  ('frmFullGrid', 'chkTotalP', '1'), ('frmFullGrid', 'chkHTOTALP', '1'), ('frmFullocxGrid', 'chkTotalP', '1'),
  ('frmFullocxGrid', 'chkHTOTALP', '1'),
  ('frmHouse45ocx', 'chkHTOTALP', '1'), ('frmHouse45Grid', 'chkHTOTALP', '1'), ('frmHouse45ocxGrid', 'chkHTOTALP', '1'),
  ('frmHouse43', 'chkHTOTALP', '1'), ('frmHouse43ocx', 'chkHTOTALP', '1'), ('frmHouse43Grid', 'chkHTOTALP', '1'),
  ('frmHouse43ocxgrid', 'chkHTOTALP', '1'),
  ('frmHouse42', 'chkHTOTALP', '1'), ('frmHouse42ocx', 'chkHTOTALP', '1'), ('frmHouse42Grid', 'chkHTOTALP', '1'),
  ('frmHouse42ocxGrid', 'chkHTOTALP', '1'),
  ('frmHouse41', 'chkHTOTALP', '1'), ('frmHouse41ocx', 'chkHTOTALP', '1'), ('frmHouse41Grid', 'chkHTOTALP', '1'),
  ('FrmHouse41ocxGrid', 'chkHTOTALP', '1');
