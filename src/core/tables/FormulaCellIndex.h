// Where a table's formulas are, which cells merged blocks cover and how each
// cell formats its number, as evaluating and drawing the formulas ask for
// them. A whole-table recalculation of a large table reads them from dense
// arrays laid out column by column, in the order of the formula map (and of
// the formulas in memory, which are made in that order): references need no
// map search, and nothing reads the large cell grid, which lies row by row
// and would cost a cache miss per cell in that order. Evaluating one formula
// alone asks the map and the grid directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/tables/CellKey.h"
#include "core/tables/ReportTable.h"

namespace phonotab {

class FormulaCellIndex {
public:
    // Below this many formulas the map and the grid are asked directly.
    static constexpr std::size_t DenseFrom = 512;

    // Asks the map and the grid (one formula, a macro's expression).
    explicit FormulaCellIndex(ReportTable& table) : table_(table) {}

    // For recalculating the whole table: dense when the table is large.
    // resetAll: every formula is set to Pending on the way.
    static FormulaCellIndex forWholeTable(ReportTable& table, bool resetAll);

    ReportTable& table() const { return table_; }

    // The formula of a cell inside the grid, or null.
    CellFormula* formulaAt(int column, int row) const {
        if (!formulas_.empty()) return formulas_[slot(column, row)];
        auto it = table_.formulas.find({column, row});
        return it == table_.formulas.end() ? nullptr : &it->second;
    }
    // Whether a merged block covers a cell inside the grid.
    bool covered(int column, int row) const {
        if (!covered_.empty()) return anyCovered_ && covered_[slot(column, row)] != 0;
        return table_.covered(column, row);
    }

    // The number format of a cell inside the grid.
    std::int32_t numberFormat(int column, int row) const {
        if (!numberFormats_.empty()) return numberFormats_[slot(column, row)];
        return table_.cell(column, row).numberFormat;
    }

    // Calls visit(key, formula) for every formula inside the grid, in key
    // order (column by column).
    template <class Visit>
    void forEachFormula(Visit&& visit) const {
        if (formulas_.empty()) {
            for (auto& [k, f] : table_.formulas)
                if (table_.inside(k)) visit(k, f);
            return;
        }
        const int rows = table_.rowCount(), columns = table_.columnCount();
        CellFormula* const* p = formulas_.data();
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r, ++p)
                if (*p) visit(CellKey{c, r}, **p);
    }

private:
    std::size_t slot(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(table_.rowCount()) +
               static_cast<std::size_t>(row);
    }

    ReportTable& table_;
    // Column by column; all empty when not dense.
    std::vector<CellFormula*> formulas_;
    std::vector<std::uint8_t> covered_;  // 1 for a covered cell
    bool anyCovered_ = false;            // most tables merge no cells
    std::vector<std::int32_t> numberFormats_;
};

}  // namespace phonotab
