#pragma once

// Random texts over a small alphabet, for tests that hold the code against
// a reference on many inputs. A byte written twice in the alphabet is drawn
// twice as often.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace velmarok::test {

inline std::string randomText(std::mt19937& random, std::string_view alphabet, std::size_t length) {
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::string text(length, ' ');
    for (char& c : text) {
        c = alphabet[letter(random)];
    }
    return text;
}

} // namespace velmarok::test
