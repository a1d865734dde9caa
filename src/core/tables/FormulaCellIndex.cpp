#include "core/tables/FormulaCellIndex.h"

#include <algorithm>

#include "core/base/LargeVector.h"

namespace phonotab {

FormulaCellIndex FormulaCellIndex::forWholeTable(ReportTable& table, bool resetAll) {
    FormulaCellIndex index(table);
    if (table.formulas.size() < DenseFrom) {
        if (resetAll)
            for (auto& [k, f] : table.formulas) f.state = FormulaState::Pending;
        return index;
    }
    const int rows = table.rowCount(), columns = table.columnCount();
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    index.formulas_.reserve(cells);
    adviseHugePages(index.formulas_.data(), cells * sizeof(CellFormula*));
    index.formulas_.assign(cells, nullptr);
    // The map's nodes are mostly made in key order (a table read from its
    // file, rows filled one after the other), so the nodes still to come lie
    // after this one in memory: they are asked for well ahead, as stepping
    // through the tree alone waits for each of them in turn.
    for (auto it = table.formulas.begin(); it != table.formulas.end(); ++it) {
        __builtin_prefetch(reinterpret_cast<const char*>(&*it) + 8192);
        auto& [k, f] = *it;
        if (resetAll) f.state = FormulaState::Pending;
        if (table.inside(k)) index.formulas_[index.slot(k.column, k.row)] = &f;
    }
    // The grid lies row by row and the index column by column: the grid is
    // turned over a band of rows at a time, so that each column's slots of
    // the band are written together while every row of the band is read in
    // its own order (slots written a column apart, one row at a time, cost a
    // cache and page miss each).
    index.covered_.resize(cells);
    index.numberFormats_.resize(cells);
    std::uint8_t* const covered = index.covered_.data();
    std::int32_t* const numberFormats = index.numberFormats_.data();
    constexpr int kBand = 16;
    const TableCell* band[kBand];
    std::uint8_t anyCovered = 0;
    for (int top = 0; top < rows; top += kBand) {
        const int height = std::min(kBand, rows - top);
        for (int r = 0; r < height; ++r) band[r] = table.grid()[static_cast<std::size_t>(top + r)].data();
        for (int c = 0; c < columns; ++c) {
            const std::size_t at = index.slot(c, top);
            for (int r = 0; r < height; ++r) {
                const TableCell& cell = band[r][c];
                const std::uint8_t isCovered = cell.covered() ? 1 : 0;
                covered[at + static_cast<std::size_t>(r)] = isCovered;
                anyCovered |= isCovered;
                numberFormats[at + static_cast<std::size_t>(r)] = cell.numberFormat;
            }
        }
    }
    index.anyCovered_ = anyCovered != 0;
    return index;
}

}  // namespace phonotab
