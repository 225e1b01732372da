#pragma once
// Draws a prepared print format on the printer, page after page: on every
// page all elements at their places, then the list rows that belong there.
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>

#include "db/result.h"
#include "output/print_data.h"
#include "output/print_format.h"
#include "platform/page_painter.h"

namespace output {

struct RenderJob {
    const QList<PrintElement>& elements;
    const PrintData& data;
    const PrintLayout& layout;
    platform::PagePainter& printer;
    // The picture of a picture element: its text, width and height in millimetres.
    std::function<QImage(const QString& text, double width, double height)> picture;
    // Prints a table element by its number; PrintTable() when not set.
    std::function<void(int element)> table;
    // Failures met on the way (a table query that failed); the job goes on without that table's rows.
    QList<db::DbError> errors;
    // The rows of each table element (values of its named columns), read by
    // ReadTables before drawing: every page shows the same rows. Nothing when
    // its query failed; no entry when it has no query.
    std::map<int, std::optional<QList<QVariantList>>> tableRows;
};

// Reads the rows of every table element, its own query with the caller's
// parameters bound, up to its row count, into job.tableRows. A failed query
// goes to job.errors and its table prints without rows.
void ReadTables(RenderJob& job);

// Prints every page of the job and ends the print job. A format without
// elements draws nothing, so nothing at all reaches the printer. Drawing
// reads nothing from the database: the tables' rows come from ReadTables.
void RenderPages(RenderJob& job);

// Prints the table element numbered `element` (from 1): its grid, the rows
// ReadTables read for it, and its total row.
void PrintTable(RenderJob& job, int element);

// Sets the printer's font from an element's font columns; a size of "" is 9 points.
void SetElementFont(platform::PagePainter& printer, const PrintElement& element);

}  // namespace output
