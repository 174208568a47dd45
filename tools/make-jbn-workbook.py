#!/usr/bin/env python3
# Writes data/events/jbn.xlsx, the event list of the Dutch judo federation profiles: per age class the
# weight classes of boys and girls (men and women for the seniors) with their contest minutes. Column A names
# the age class on each of its weight rows, which the judo category picker lists once. Run from the
# repository root after changing the classes below; the workbook is committed.
import zipfile
# Dutch judo age classes: (age class, max age or 0, min age or 0, contest minutes, boys' weights, girls' weights)
classes = [
    ("-11", 10, 0, 2, [24, 27, 30, 34, 38, 42], [22, 25, 28, 32, 36, 40]),
    ("-13", 12, 0, 2, [30, 34, 38, 42, 46, 50, 55], [28, 32, 36, 40, 44, 48, 52]),
    ("-15", 14, 0, 3, [34, 38, 42, 46, 50, 55, 60, 66], [32, 36, 40, 44, 48, 52, 57, 63]),
    ("-18", 17, 0, 4, [46, 50, 55, 60, 66, 73, 81, 90], [40, 44, 48, 52, 57, 63, 70]),
    ("-21", 20, 0, 4, [60, 66, 73, 81, 90, 100], [48, 52, 57, 63, 70, 78]),
    ("Senioren", 0, 15, 4, [60, 66, 73, 81, 90, 100], [48, 52, 57, 63, 70, 78]),
]
rows = [["Name", "Geslacht", "Soort", "Niveau", "Min leeftijd", "Max leeftijd", "Min gewicht", "Max gewicht", "Wedstrijdtijd"]]
for name, maxage, minage, minutes, boys, girls in classes:
    for gender, label, weights in (("M", "Jongens" if maxage else "Heren", boys), ("W", "Meisjes" if maxage else "Dames", girls)):
        prev = 0
        for w in weights:
            rows.append([f"{label} {name}", gender, "S", "", minage, maxage, prev, w, minutes])
            prev = w
        rows.append([f"{label} {name}", gender, "S", "", minage, maxage, weights[-1], 0, minutes])


strings = []
def si(s):
    if s not in strings:
        strings.append(s)
    return strings.index(s)
def col(c): return "ABCDEFGHI"[c]
def esc(s): return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
sheet_rows = []
for r, row in enumerate(rows, 1):
    cells = []
    for c, v in enumerate(row):
        ref = f"{col(c)}{r}"
        if isinstance(v, int):
            if v:
                cells.append(f'<c r="{ref}"><v>{v}</v></c>')
        elif v != "":
            cells.append(f'<c r="{ref}" t="s"><v>{si(v)}</v></c>')
    sheet_rows.append(f'<row r="{r}">{"".join(cells)}</row>')
sheet = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
         + "".join(sheet_rows) + '</sheetData></worksheet>')
sst = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
       f'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="{len(strings)}" uniqueCount="{len(strings)}">'
       + "".join(f"<si><t>{esc(s)}</t></si>" for s in strings) + "</sst>")
ct = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
      '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      '<Default Extension="xml" ContentType="application/xml"/>'
      '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
      '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
      '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
      '</Types>')
rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
        '</Relationships>')
wb = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
      '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
      '<sheets><sheet name="Gewichtsklassen" sheetId="1" r:id="rId1"/></sheets></workbook>')
wbrels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
          '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
          '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
          '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
          '</Relationships>')
import os

with zipfile.ZipFile("data/events/jbn.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    for name, data in (("[Content_Types].xml", ct), ("_rels/.rels", rels), ("xl/workbook.xml", wb),
                       ("xl/_rels/workbook.xml.rels", wbrels), ("xl/worksheets/sheet1.xml", sheet),
                       ("xl/sharedStrings.xml", sst)):
        zi = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
        zi.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(zi, data)
print(len(rows) - 1, "rows")
