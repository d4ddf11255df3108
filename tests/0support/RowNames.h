#pragma once
// A parameterised table whose rows have a name prints each row as that name, in the test's
// name and in its failures. A test file brings the printer in with `using qxtest::PrintTo;`
// in the namespace of its rows, where the test framework looks for it, and names the tests
// with `qxtest::RowName{}` as the last argument of INSTANTIATE_TEST_SUITE_P.
#include <concepts>
#include <ostream>
#include <string>

namespace qxtest {

template <class Row>
    requires requires(const Row& row) {
        { row.name } -> std::convertible_to<const char*>;
    }
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The row's name as the test's name.
struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace qxtest
