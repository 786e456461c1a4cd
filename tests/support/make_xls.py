#!/usr/bin/env python3
"""Writes an Excel 97-2003 workbook (.xls) for the tests from a JSON description.

    make_xls.py OUTPUT.xls < description.json

The description: {"sheets": [{"name": "house45", "rows": [[...], ...],
                              "fill": {"count": N, "row": [...]},
                              "after": [[...], ...]}]}
Each row is a list of cells: a string is written as text, an integer or a float as
a number, true/false as a boolean, null leaves the cell empty, {"date": "YYYY-MM-DD"}
is a date cell, {"time": "HH:MM"} a time cell, {"formula": "1+2"} a formula (written
without a stored result, as xlwt writes every formula) and {"blank": true} an empty
cell that carries a format. "fill" adds
N rows after "rows", each a copy of its "row" with "{n}" in a text replaced by the
row's number (1, 2, ...); "after" lists rows written after those.
"""
import datetime
import json
import sys

import xlwt

DATE = xlwt.easyxf(num_format_str="YYYY-MM-DD")
TIME = xlwt.easyxf(num_format_str="HH:MM")
BOLD = xlwt.easyxf("font: bold on")


def put(ws, r, c, cell, n):
    if cell is None:
        return
    if isinstance(cell, dict):
        if "date" in cell:
            ws.write(r, c, datetime.date.fromisoformat(cell["date"]), DATE)
        elif "time" in cell:
            ws.write(r, c, datetime.time.fromisoformat(cell["time"]), TIME)
        elif "formula" in cell:
            ws.write(r, c, xlwt.Formula(cell["formula"]))
        elif cell.get("blank"):
            ws.write(r, c, None, BOLD)
        return
    if isinstance(cell, str) and n is not None:
        cell = cell.replace("{n}", str(n))
    ws.write(r, c, cell)


def main():
    out = sys.argv[1]
    book = json.load(sys.stdin)
    wb = xlwt.Workbook()
    for sheet in book["sheets"]:
        ws = wb.add_sheet(sheet["name"])
        r = 0
        for row in sheet.get("rows", []):
            for c, cell in enumerate(row):
                put(ws, r, c, cell, None)
            r += 1
        fill = sheet.get("fill")
        if fill:
            for n in range(1, fill["count"] + 1):
                for c, cell in enumerate(fill["row"]):
                    put(ws, r, c, cell, n)
                r += 1
                if n % 4096 == 0:
                    ws.flush_row_data()
        for row in sheet.get("after", []):
            for c, cell in enumerate(row):
                put(ws, r, c, cell, None)
            r += 1
    wb.save(out)


if __name__ == "__main__":
    main()
