#!/usr/bin/python3
"""A DXF file read back with ezdxf, as a CAD program reads it, printed for the tests one item a line:
fields separated by tabs, every text as the hexadecimal digits of its UTF-8 (\\U+XXXX already decoded,
as CAD shows it), numbers as Python writes them.

    audit ERRORS FIXES             then "error MESSAGE" for each error
    header VERSION ENCODING CODEPAGE INSUNITS EXTMIN_X EXTMIN_Y EXTMAX_X EXTMAX_Y
    layer NAME COLOUR
    insert BLOCK LAYER X Y [TAG VALUE]...
    point LAYER X Y
    text LAYER X Y HEIGHT VALUE
    polyline LAYER [X Y]...
    line LAYER X1 Y1 X2 Y2
    circle LAYER X Y RADIUS
    other TYPE LAYER
    bounds MIN_X MIN_Y MAX_X MAX_Y   what the model space covers, by ezdxf's own measure
"""
import sys

import ezdxf
from ezdxf import bbox


def hexed(text):
    return ezdxf.decode_dxf_unicode(text).encode("utf-8").hex()


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out = [["audit", len(auditor.errors), len(auditor.fixes)]]
    out += [["error", str(e.message).encode("utf-8").hex()] for e in auditor.errors]
    header = doc.header
    out.append(["header", doc.dxfversion, doc.encoding, header.get("$DWGCODEPAGE", ""),
                header.get("$INSUNITS", -1), *header["$EXTMIN"][:2], *header["$EXTMAX"][:2]])
    for layer in doc.layers:
        out.append(["layer", hexed(layer.dxf.name), layer.dxf.color])
    msp = doc.modelspace()
    for e in msp:
        kind, layer = e.dxftype(), hexed(e.dxf.layer)
        if kind == "INSERT":
            row = ["insert", hexed(e.dxf.name), layer, e.dxf.insert.x, e.dxf.insert.y]
            for a in e.attribs:
                row += [hexed(a.dxf.tag), hexed(a.dxf.text)]
            out.append(row)
        elif kind == "POINT":
            out.append(["point", layer, e.dxf.location.x, e.dxf.location.y])
        elif kind == "TEXT":
            out.append(["text", layer, e.dxf.insert.x, e.dxf.insert.y, e.dxf.height, hexed(e.dxf.text)])
        elif kind == "LWPOLYLINE":
            row = ["polyline", layer]
            for x, y in e.vertices():
                row += [x, y]
            out.append(row)
        elif kind == "LINE":
            out.append(["line", layer, e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y])
        elif kind == "CIRCLE":
            out.append(["circle", layer, e.dxf.center.x, e.dxf.center.y, e.dxf.radius])
        else:
            out.append(["other", kind, layer])
    box = bbox.extents(msp)
    out.append(["bounds", box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y])
    sys.stdout.write("".join("\t".join(str(field) for field in row) + "\n" for row in out))


if __name__ == "__main__":
    main(sys.argv[1])
