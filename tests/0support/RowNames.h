#pragma once
// A parameterised table whose rows have a name prints each row as that name, in the test's
// name and in its failures. A test file brings the printer in with `using qxtest::PrintTo;`
// in the namespace of its rows, where the test framework looks for it, and names the tests
// with `qxtest::RowName{}` as the last argument of INSTANTIATE_TEST_SUITE_P. A table of
// plain numbers names its tests with `qxtest::NumberName{"Word"}`, and one of the two
// interface languages (0, 1) with `qxtest::LanguageName{}`.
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

// A word and the row's number: NumberName{"Channel"} names the row 5 "Channel5".
struct NumberName {
    const char* word;
    template <class Info>
    std::string operator()(const Info& info) const {
        return word + std::to_string(info.param);
    }
};

// The interface language of the row: 0 English, 1 Chinese.
struct LanguageName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param == 0 ? "English" : "Chinese";
    }
};

}  // namespace qxtest
