#pragma once
// The stock names the administration window offers in its combo box. Names only: the user types
// the page address of each row.

#include <QStringList>

namespace admin {

// Size of the window's name list; entries past the fixed names stay empty.
inline constexpr int kStockNameCapacity = 100;

// The fixed names in the order the combo box lists them (46 entries, "Adidas" first).
const QStringList& fixedStockNames();

} // namespace admin
