// Test names from the sentences that name the rows of a table, so that a
// failing row of a parameterised test names its rule:
// "on at the odd channel moves to the even one" becomes
// "OnAtTheOddChannelMovesToTheEvenOne", "44 + 28 + 28 = 100 fits" becomes
// "44_28_28_100Fits".
//
//   INSTANTIATE_TEST_SUITE_P(StereoLink, PrmCheckerRule, ::testing::ValuesIn(kRows), test::RowName());
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace test {

inline std::string CaseName(const std::string& sentence)
{
    std::string name;
    bool wordStart = true;
    for (const char ch : sentence) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '\'') continue;  // "image's" stays one word
        if (!std::isalnum(c)) {
            wordStart = true;
            continue;
        }
        if (wordStart && std::isdigit(c) && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
            name += '_';
        name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
        wordStart = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// The name generator for rows that carry their sentence in `name`.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return CaseName(info.param.name);
    }
};

}  // namespace test
