// A formula text read into postfix order: the tokenizer and the operator-stack
// conversion of the formula language, with ranges, thinning and lists resolved
// while reading. Used by the evaluator.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/tables/DisplayTexts.h"
#include "core/tables/FormulaCellIndex.h"
#include "core/tables/formula/CellFormula.h"

namespace phonotab::formula {

enum class Op : std::uint8_t {
    Group,  // "(" left on the stack
    Plus,
    Minus,
    Multiply,
    Divide,
    Power,
    Range,  // ":" that met no second reference
    List,   // ";" that met no reference
    Esum,
    Wsum,
    Lin,
    Log,
    Vatovs,
    Max,
    Min,
    Sum,
    Sqrt,
};

// One value of a list: a number, a formula cell whose value is read when the
// list is used, or the mark of a cell whose text is no number.
struct ListElement {
    double value = 0.0;
    CellFormula* formula = nullptr;
    bool noNumber = false;
};

struct Item {
    enum class Kind : std::uint8_t { Reference, List, Operator };
    Kind kind = Kind::List;
    Op op = Op::Group;
    int a = 0;  // Reference: column; List: first element
    int b = 0;  // Reference: row; List: one past the last element
};

struct Program {
    std::vector<Item> items;
    std::vector<ListElement> elements;
    bool failed = false;  // an error while reading
};

// What reading and running a formula needs from the table: where its
// formulas and merged cells are (the index) and the numbers its display texts
// hold. Asked several times for every reference of a million formulas, so
// everything but reading a text is inline.
class CellAccess {
public:
    CellAccess(const FormulaCellIndex& index, const DisplayTexts& shown)
        : index_(index), shown_(shown), rows_(index.table().rowCount()), columns_(index.table().columnCount()) {}
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    bool covered(int column, int row) const { return index_.covered(column, row); }
    CellFormula* formulaAt(int column, int row) const { return index_.formulaAt(column, row); }
    // The number the cell's display text holds; false when none.
    bool textNumber(int column, int row, double& out) const;

private:
    const FormulaCellIndex& index_;
    const DisplayTexts& shown_;
    int rows_;
    int columns_;
};

// Reads a formula text (not the "#book#index" form) as if upper-cased and
// stripped of "$", blanks and tabs, and converts it to postfix order.
void Compile(std::string_view text, const CellAccess& cells, Program& out);

}  // namespace phonotab::formula
