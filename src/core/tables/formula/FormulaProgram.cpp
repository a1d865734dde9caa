#include "core/tables/formula/FormulaProgram.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <string>

#include "core/base/CFormat.h"
#include "core/tables/formula/CellNumberFormat.h"

namespace phonotab::formula {

namespace {

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int level(Op op) {
    switch (op) {
        case Op::Group: return 0;
        case Op::Plus:
        case Op::Minus: return 1;
        case Op::Multiply:
        case Op::Divide: return 3;
        case Op::Power: return 5;
        case Op::Range:
        case Op::List: return 6;
        default: return 16;  // functions
    }
}

bool functionOp(std::string_view name, Op& op) {
    // By length first: each length has at most five names to compare.
    switch (name.size()) {
        case 3:
            if (name == "LIN") op = Op::Lin;
            else if (name == "LOG") op = Op::Log;
            else if (name == "MAX") op = Op::Max;
            else if (name == "MIN") op = Op::Min;
            else if (name == "SUM") op = Op::Sum;
            else return false;
            return true;
        case 4:
            if (name == "ESUM") op = Op::Esum;
            else if (name == "WSUM") op = Op::Wsum;
            else if (name == "SQRT") op = Op::Sqrt;
            else return false;
            return true;
        case 6:
            if (name != "VATOVS") return false;
            op = Op::Vatovs;
            return true;
        default: return false;
    }
}

// Digits with at most one point and few enough digits that the value is their
// integer divided by an exact power of ten, which one correctly rounded
// division gives exactly as a full decimal reading would.
bool readPlainDecimal(std::string_view text, double& v) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (text.size() > 15) return false;
    std::uint64_t digits = 0;
    int decimals = -1;
    for (char c : text) {
        if (c == '.') {
            if (decimals >= 0) return false;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (decimals >= 0) ++decimals;
    }
    v = static_cast<double>(digits);
    if (decimals > 0) v /= kPowers[decimals];
    return true;
}

// The text as the reader sees it: each character upper-cased, and "$", blanks
// and tabs dropped (kept 0).
struct CharFold {
    char upper[256];
    unsigned char kept[256];
    unsigned char plain[256];  // 1: kept as it is
    constexpr CharFold() : upper(), kept(), plain() {
        for (int c = 0; c < 256; ++c) {
            upper[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            kept[c] = c == '$' || c == ' ' || c == '\t' ? 0 : 1;
            plain[c] = kept[c] && upper[c] == static_cast<char>(c) ? 1 : 0;
        }
    }
};
constexpr CharFold kFold;

// Scratch kept from one formula to the next (a table has a million).
struct Scratch {
    std::vector<Op> stack;
    std::string text;
};

class Reader {
public:
    Reader(const CellAccess& cells, Program& out, Scratch& scratch)
        : cells_(cells), p_(out), stack_(scratch.stack), text_(scratch.text) {
        stack_.clear();
    }

    void run(std::string_view text) {
        // Most formulas are typed upper-case without "$" or blanks: those are
        // read as they stand, without the folded copy.
        unsigned char plain = 1;
        for (char c : text) plain &= kFold.plain[static_cast<unsigned char>(c)];
        const std::string_view s = plain ? text : folded(text);
        std::size_t i = 0;
        const std::size_t n = s.size();
        while (i < n && !p_.failed) {
            const char c = s[i];
            if (isLetter(c)) {
                // One or two letters and digits make a reference, its row read
                // as "%d" reads it (whatever follows in the word is ignored).
                std::size_t j = i + 1;
                while (j < n && isLetter(s[j])) ++j;
                const std::size_t letters = j - i;
                std::size_t digits = 0;
                long long row = 0;
                for (; j < n && isDigit(s[j]); ++j, ++digits)
                    if (digits < 12) row = row * 10 + (s[j] - '0');
                while (j < n && (isLetter(s[j]) || isDigit(s[j]) || s[j] == '_')) ++j;
                if (letters <= 2 && digits > 0)
                    cellReference(letters == 1 ? c - 'A' : (c - 'A' + 1) * 26 + (s[i + 1] - 'A'), row);
                else
                    functionName(s.substr(i, j - i));
                i = j;
            } else if (isDigit(c)) {
                std::size_t j = i + 1;
                while (j < n && (isDigit(s[j]) || s[j] == '.' || s[j] == 'E' ||
                                 ((s[j] == '+' || s[j] == '-') && s[j - 1] == 'E')))
                    ++j;
                number(s.substr(i, j - i));
                // A number directly followed by a letter is an error.
                if (j < n && isLetter(s[j])) p_.failed = true;
                i = j;
            } else {
                operatorChar(c);
                ++i;
            }
        }
        while (!stack_.empty()) {
            emitOp(stack_.back());
            stack_.pop_back();
        }
    }

private:
    std::string_view folded(std::string_view text) {
        std::string& s = text_;
        s.resize(text.size());
        char* out = s.data();
        for (char c : text) {
            const auto u = static_cast<unsigned char>(c);
            *out = kFold.upper[u];
            out += kFold.kept[u];
        }
        s.resize(static_cast<std::size_t>(out - s.data()));
        return s;
    }

    void emitOp(Op op) { p_.items.push_back({Item::Kind::Operator, op, 0, 0}); }

    // Inlined, as the two element readers below: they run for every
    // operator and reference of a million formulas, and a call cost about as
    // much as their work.
    [[gnu::always_inline]] void pushOperator(Op op) {
        const int lv = level(op);
        while (!stack_.empty() && stack_.back() != Op::Group && level(stack_.back()) >= lv) {
            emitOp(stack_.back());
            stack_.pop_back();
        }
        stack_.push_back(op);
    }

    void operatorChar(char c) {
        switch (c) {
            case '(': stack_.push_back(Op::Group); return;
            case ')':
                while (!stack_.empty()) {
                    const Op top = stack_.back();
                    stack_.pop_back();
                    if (top == Op::Group) return;
                    emitOp(top);
                }
                return;  // an unmatched ")" has emptied the stack
            case ',':
                while (!stack_.empty() && stack_.back() != Op::Group) {
                    emitOp(stack_.back());
                    stack_.pop_back();
                }
                return;
            case '+': pushOperator(Op::Plus); return;
            case '-': pushOperator(Op::Minus); return;
            case '*': pushOperator(Op::Multiply); return;
            case '/': pushOperator(Op::Divide); return;
            case '^': pushOperator(Op::Power); return;
            case ':': pushOperator(Op::Range); return;
            case ';': pushOperator(Op::List); return;
            default: p_.failed = true;
        }
    }

    bool topIs(Op op) const { return !stack_.empty() && stack_.back() == op; }

    // A word that is no reference (run() reads those): a function's
    // name, or an error.
    void functionName(std::string_view name) {
        Op op;
        if (functionOp(name, op))
            pushOperator(op);
        else
            p_.failed = true;
    }

    // A reference by its column and its row's number as written.
    void cellReference(int column, long long row) {
        if (row < 1 || row > cells_.rowCount() || column >= cells_.columnCount()) {
            p_.failed = true;
            return;
        }
        reference(column, static_cast<int>(row - 1));
    }

    // A single reference used in a list: it must be a value cell.
    [[gnu::always_inline]] bool strictElement(int column, int row, ListElement& e) const {
        if (cells_.covered(column, row)) return false;
        if (CellFormula* f = cells_.formulaAt(column, row)) {
            e.formula = f;
            return true;
        }
        return cells_.textNumber(column, row, e.value);
    }

    // Adds the element of a range's cell, made in place.
    [[gnu::always_inline]] void addRangeElement(int column, int row) {
        ListElement& e = p_.elements.emplace_back();
        if (CellFormula* f = cells_.formulaAt(column, row))
            e.formula = f;
        else if (!cells_.textNumber(column, row, e.value))
            e.noNumber = true;
    }

    void reference(int column, int row) {
        if (topIs(Op::Range)) {
            stack_.pop_back();
            if (p_.items.empty() || p_.items.back().kind != Item::Kind::Reference) {
                p_.failed = true;
                return;
            }
            const int x = p_.items.back().a, y = p_.items.back().b;
            p_.items.pop_back();
            const int first = static_cast<int>(p_.elements.size());
            if (y == row) {
                for (int c = x; c <= column; ++c)
                    if (!cells_.covered(c, row)) addRangeElement(c, row);
            } else if (x == column) {
                for (int r = y; r <= row; ++r)
                    if (!cells_.covered(column, r)) addRangeElement(column, r);
            } else {
                p_.failed = true;  // neither one row nor one column
                return;
            }
            const int last = static_cast<int>(p_.elements.size());
            if (last == first) {
                p_.failed = true;
                return;
            }
            p_.items.push_back({Item::Kind::List, Op::Group, first, last});
            return;
        }
        if (topIs(Op::List)) {
            stack_.pop_back();
            if (p_.items.empty()) {
                p_.failed = true;
                return;
            }
            Item& prev = p_.items.back();
            ListElement e;
            if (!strictElement(column, row, e)) {
                p_.failed = true;
                return;
            }
            if (prev.kind == Item::Kind::Reference) {
                ListElement x;
                if (!strictElement(prev.a, prev.b, x)) {
                    p_.failed = true;
                    return;
                }
                const int first = static_cast<int>(p_.elements.size());
                p_.elements.push_back(x);
                p_.elements.push_back(e);
                prev = {Item::Kind::List, Op::Group, first, first + 2};
            } else if (prev.kind == Item::Kind::List && prev.b == static_cast<int>(p_.elements.size())) {
                p_.elements.push_back(e);
                ++prev.b;
            } else {
                p_.failed = true;
            }
            return;
        }
        p_.items.push_back({Item::Kind::Reference, Op::Group, column, row});
    }

    // The token holds digits, points, "E" and signs after an "E": its longest
    // prefix that reads as a decimal number, as "%lg" reads it.
    void number(std::string_view text) {
        double v = 0;
        const std::errc ec =
            readPlainDecimal(text, v) ? std::errc() : std::from_chars(text.data(), text.data() + text.size(), v).ec;
        if (ec == std::errc::result_out_of_range) {
            // Beyond the doubles: the scan's infinity or zero.
            const std::string copy(text);
            scanLg(copy.c_str(), v);
        } else if (ec != std::errc()) {
            p_.failed = true;
            return;
        }
        if (topIs(Op::Range)) {
            // Thinning X:Y:n drops the elements at positions n, 2n, 3n ...
            stack_.pop_back();
            if (p_.items.empty() || p_.items.back().kind != Item::Kind::List ||
                p_.items.back().b != static_cast<int>(p_.elements.size())) {
                p_.failed = true;
                return;
            }
            const double rounded = std::floor(v + 0.5);
            if (!(rounded >= 2)) {
                p_.failed = true;
                return;
            }
            Item& list = p_.items.back();
            const long long step = rounded > 1e9 ? 1000000000LL : static_cast<long long>(rounded);
            int out = list.a;
            for (int pos = list.a; pos < list.b; ++pos)
                if ((pos - list.a + 1) % step != 0) p_.elements[static_cast<std::size_t>(out++)] = p_.elements[static_cast<std::size_t>(pos)];
            p_.elements.resize(static_cast<std::size_t>(out));
            list.b = out;
            return;
        }
        const int first = static_cast<int>(p_.elements.size());
        p_.elements.emplace_back().value = v;
        p_.items.push_back({Item::Kind::List, Op::Group, first, first + 1});
    }

    const CellAccess& cells_;
    Program& p_;
    std::vector<Op>& stack_;
    std::string& text_;
};

}  // namespace

bool CellAccess::textNumber(int column, int row, double& out) const {
    const std::optional<double> v = ParseCellNumber(shown_.at(column, row));
    if (!v) return false;
    out = *v;
    return true;
}

void Compile(std::string_view text, const CellAccess& cells, Program& out) {
    static thread_local Scratch scratch;
    out.items.clear();
    out.elements.clear();
    out.failed = false;
    Reader(cells, out, scratch).run(text);
}

}  // namespace phonotab::formula
