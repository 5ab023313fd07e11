#include <gtest/gtest.h>
#include "Quilmar/Utility/ProjectUtility.h"
#include "Quilmar/Utility/Utility.h"

namespace {

// "d" followed by `zeros` zeros: an amount with zeros + 1 digits.
eng::BigInteger Digits(char lead, int zeros) {
    return *eng::BigInteger::Parse(std::string(1, lead) + std::string(zeros, '0'));
}
eng::BigInteger Nines(int digits) {
    return *eng::BigInteger::Parse(std::string(digits, '9'));
}

struct MoneyCase {
    eng::BigInteger amount;
    const char* text;
};

TEST(MoneyTextTest, LetterUnitsFromPlainDigitsToTheLastUnit) {
    const MoneyCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1a"},
        {1005, "1a"},  // the second digit after the head is 0, the rest is dropped
        {1050, "1.05a"},
        {1500, "1.5a"},
        {1999, "1.99a"},  // cut, never rounded
        {12345, "12.34a"},
        {123456, "123.45a"},
        {999999, "999.99a"},
        {1000000, "1b"},
        {1234567, "1.23b"},
        {1000000000, "1c"},
        {Digits('1', 78), "1z"},
        {Digits('1', 80), "100z"},  // 81 digits: still z
        {Nines(81), "999.99z"},
        {Digits('1', 81), "1aa"},  // 82 digits
        {Digits('5', 81), "5aa"},
        {Digits('1', 84), "1ab"},
        {Digits('1', 159), "1ba"},
        {Digits('1', 2108), "100zz"},  // 2109 digits
        {Digits('1', 2109), "1Aa"},    // 2110 digits
        {Digits('1', 4136), "100Zz"},  // 4137 digits
        {Digits('1', 4137), "1AA"},    // 4138 digits
        {Digits('1', 4140), "1AB"},
        {Nines(6165), "999.99ZZ"},  // the largest amount with a unit of its own
        // Past "ZZ" the unit stays and the head grows, never reading past the letter table.
        {Digits('1', 6165), "1000ZZ"},
        {Digits('1', 6170), "100000000ZZ"},
        {Nines(6170), "99999999.99ZZ"},
        // Negative: the sign and the magnitude's text.
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1a"},
        {-1500, "-1.5a"},
        {-Digits('1', 81), "-1aa"},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Quilmar::Utility::CalculateMoneyToString(c.amount), c.text);
        EXPECT_EQ(ProjectUtility::CalculateMoneyToString(c.amount), c.text);
    }
}

TEST(MoneyTextTest, EveryUnitGroupGetsTheNextLetterPair) {
    // Walks every unit from "a" to "ZZ" and checks each follows the previous one alphabetically.
    std::string previous;
    for (int zeros = 3; zeros <= 6162; zeros += 3) {
        std::string text = Quilmar::Utility::CalculateMoneyToString(Digits('1', zeros));
        ASSERT_EQ(text[0], '1');
        std::string unit = text.substr(1);
        if (!previous.empty()) {
            if (previous.size() == unit.size() && std::tolower(previous[0]) == std::tolower(unit[0]) &&
                previous.size() == 2) {
                EXPECT_EQ(unit[1], previous[1] + 1) << previous << " -> " << unit;
            } else if (previous.size() == 1) {
                EXPECT_TRUE(unit.size() == 1 ? unit[0] == previous[0] + 1 : (previous == "z" && unit == "aa"))
                    << previous << " -> " << unit;
            } else {
                // The first letter advances and the second starts again at a, or the case range changes.
                EXPECT_TRUE((unit[0] == previous[0] + 1 && previous[1] == 'z' && unit[1] == 'a') ||
                            (previous == "zz" && unit == "Aa") || (previous == "Zz" && unit == "AA") ||
                            (unit[0] == previous[0] + 1 && previous[1] == 'Z' && unit[1] == 'A'))
                    << previous << " -> " << unit;
            }
        }
        previous = unit;
    }
    EXPECT_EQ(previous, "ZZ");
}

}  // namespace
