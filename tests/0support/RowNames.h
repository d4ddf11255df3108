#pragma once
// A parameterised table whose rows have a name prints each row as that name, in the test's
// name and in its failures. A test file brings the printer in with `using qxtest::PrintTo;`
// in the namespace of its rows, where the test framework looks for it.
#include <concepts>
#include <ostream>

namespace qxtest {

template <class Row>
    requires requires(const Row& row) {
        { row.name } -> std::convertible_to<const char*>;
    }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

}  // namespace qxtest
