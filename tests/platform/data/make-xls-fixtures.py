#!/usr/bin/env python3
# Makes the .xls workbooks the sheet and import tests read; .xls cannot be written by the program itself, so they are
# committed. Run with Debian's python3-xlwt: python3 make-xls-fixtures.py (in this folder).
import datetime
import struct

import xlwt

DATE = xlwt.easyxf(num_format_str="YYYY-MM-DD")
DATETIME = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
TIME = xlwt.easyxf(num_format_str="HH:MM:SS")


def fill_data(sheet):
    # Header: a name with blanks around it, an empty heading, then further names.
    for col, text in enumerate([" Name ", "", "Club", "Born", "Score", "Code", "Start"]):
        if text:
            sheet.write(0, col, text)
    sheet.write(1, 0, "Anna")
    sheet.write(1, 2, "TC Rot")
    sheet.write(1, 3, datetime.date(1990, 5, 17), DATE)
    sheet.write(1, 4, 2.5)
    sheet.write(1, 5, "12")
    sheet.write(1, 6, datetime.datetime(2001, 2, 3, 4, 5, 6), DATETIME)
    sheet.write(2, 0, "Ben")
    sheet.write(2, 2, "TC Blau")
    sheet.write(2, 4, 3.5)
    sheet.write(2, 5, "12a")
    sheet.write(2, 6, datetime.time(18, 30, 0), TIME)


# Three sheets, only the second holding cells.
book = xlwt.Workbook(encoding="utf-8")
book.add_sheet("Leer")
fill_data(book.add_sheet("Data"))
book.add_sheet("Notes")
book.save("fixture.xls")


# A workbook saved with a password: the FILEPASS record after the first BOF marks the file as encrypted.
class PasswordBook(xlwt.Workbook):
    def _Workbook__bof_rec(self):
        filepass = struct.pack("<HH", 0x002F, 6) + struct.pack("<HHH", 0, 0x1234, 0x5678)
        return xlwt.Workbook._Workbook__bof_rec(self) + filepass


book = PasswordBook(encoding="utf-8")
fill_data(book.add_sheet("Data"))
book.save("password.xls")
