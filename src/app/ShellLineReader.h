#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// Reads a script's lines, each at most kMostBytes long: the rest of a longer line is skipped without
// being kept, so that an endless line costs no more time or memory than a long one.
class ShellLineReader {
public:
    static constexpr std::size_t kMostBytes = std::size_t{1} << 20;

    enum class Result { Line, TooLong, End };

    explicit ShellLineReader(std::istream& in) : m_in(in), m_buffer(kMostBytes + 1) {}

    // The next line without its line break; TooLong when it held more than kMostBytes (the line is then
    // empty and the input stands after its end).
    Result next(std::string& line);

private:
    std::istream& m_in;
    std::vector<char> m_buffer;
};
