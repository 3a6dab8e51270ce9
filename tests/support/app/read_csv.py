#!/usr/bin/python3
"""A CSV file read back with Python's csv module as UTF-8, as a spreadsheet or a GIS reads it, printed
for the tests one record a line, each field as the hexadecimal digits of its UTF-8, separated by tabs."""
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for record in csv.reader(f):
        print("\t".join(field.encode("utf-8").hex() for field in record))
