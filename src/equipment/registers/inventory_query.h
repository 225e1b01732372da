#pragma once
// The equipment inventory: the statement built from the chosen departments,
// categories, names, states and committees, and the 17-column grid it fills.
#include <QString>
#include <QStringList>
#include <optional>

#include "db/query.h"

namespace platform {
class FlexGrid;
}

namespace equipment {

// The conditions of one query; a condition switched off is nothing.
struct InventoryConditions {
    QStringList departments;
    std::optional<QStringList> categories;
    std::optional<QStringList> names;
    std::optional<QStringList> states;
    std::optional<QStringList> committees;
};

// The message that stops the query, in the order departments, categories,
// names, states, committees; empty when it may run.
QString InventoryRefusal(const InventoryConditions& conditions);
// The statement of a query that passed InventoryRefusal: every chosen value bound.
db::Statement InventoryStatement(const InventoryConditions& conditions);

// The grid's design: 17 columns, four of them fixed, headers widened by their
// trailing blanks, every fixed cell centred.
void SetUpInventoryGrid(platform::FlexGrid& grid);
// Replaces the grid's rows with the statement's: the row number, then the
// 16 fields; even rows banded from 型号 on; columns only widen.
db::Result<int> FillInventoryGrid(platform::FlexGrid& grid, const db::Statement& statement);

}  // namespace equipment
