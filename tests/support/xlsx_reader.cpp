/*
 * Runs a Python script in a child process to read a workbook and turns the JSON it prints into an
 * object. A failed run gives an object holding only "error".
 */
#include "support/xlsx_reader.h"

#include <QJsonDocument>
#include <QProcess>

namespace testsupport {

namespace {
// Cells with neither value nor style are left out. Dates become ISO texts, as JSON has no date
// type. "border" is true only when all four sides are thin, and "fill" is null unless the fill is
// solid.
const char* kScript = R"py(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": wb.sheetnames, "cells": {}, "merges": {}, "widths": {},
       "active": wb.active.title, "selected": [ws.title for ws in wb.worksheets if ws.sheet_view.tabSelected]}
for ws in wb.worksheets:
    out["merges"][ws.title] = sorted(str(r) for r in ws.merged_cells.ranges)
    for letter, dim in ws.column_dimensions.items():
        if dim.width is not None:
            out["widths"][ws.title + "!" + letter] = dim.width
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            b = c.border
            out["cells"][ws.title + "!" + c.coordinate] = {
                "v": c.value if not hasattr(c.value, "isoformat") else c.value.isoformat(),
                "fmt": c.number_format,
                "font": c.font.name,
                "size": c.font.sz,
                "bold": bool(c.font.b),
                "border": all(s is not None and s.style == "thin" for s in (b.left, b.right, b.top, b.bottom)),
                "h": c.alignment.horizontal,
                "vt": c.alignment.vertical,
                "fill": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None,
            }
print(json.dumps(out, ensure_ascii=False))
)py";
}  // namespace

QJsonObject readXlsx(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    // waitForFinished() is false when Python cannot start or runs past 60 seconds. The error text
    // may then be empty, so test for the key.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {{"error", QString::fromUtf8(p.readAllStandardError())}};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace testsupport
