#pragma once
// Reads a workbook back with openpyxl (an independent reader), so export tests
// check what a spreadsheet program would see.
#include <QJsonObject>
#include <QString>

namespace testsupport {

// {"sheets": [names], "cells": {"Sheet!A1": {"v": value, "fmt": "...", "font": "name", "size": 10.5,
//  "bold": b, "border": b, "h": "center", "vt": "top", "fill": "FFC0C0FF" or null}},
//  "merges": {"Sheet": ["A1:C1", ...]},
//  "widths": {"Sheet!A": 15.0}, "active": the sheet it opens on, "selected": [names of the selected tabs]};
//  an "error" key when the file could not be read.
QJsonObject readXlsx(const QString& path);

}  // namespace testsupport
