#include "app/ShellLineReader.h"

#include <limits>

ShellLineReader::Result ShellLineReader::next(std::string& line) {
    line.clear();
    m_in.getline(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    const auto count = static_cast<std::size_t>(m_in.gcount());
    if (!m_in.fail()) {
        // At the end of the input the last line has no line break to count.
        line.assign(m_buffer.data(), m_in.eof() ? count : count - 1);
        return Result::Line;
    }
    if (count == 0)
        return Result::End;
    // The buffer filled before the line ended.
    m_in.clear();
    m_in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return Result::TooLong;
}
